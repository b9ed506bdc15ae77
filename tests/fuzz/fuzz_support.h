// What the fuzz targets share: a whole run on the fake file system, and an
// independent reader of folder lists to hold the program's results to.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace zunak::testing {

// Stops the fuzzer with a finding when a property does not hold.
inline void require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

struct ListedRecord {
    std::uint16_t record_length, folder_flags;
    std::uint32_t attributes;
    std::string title, tag, path, string4, string5;
};

inline unsigned le16(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Splits a folder list into records; false when it is not a valid list.
inline bool read_list(const std::string& bytes, std::vector<ListedRecord>& records)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 58) return false;
        unsigned lengths[5];
        unsigned long total = 0;
        for (int i = 0; i < 5; ++i) total += lengths[i] = le16(bytes, at + 6 + 2 * i);
        if (total >= 4096 || bytes.size() - at - 58 < total) return false;
        ListedRecord r;
        r.record_length = static_cast<std::uint16_t>(le16(bytes, at));
        r.folder_flags = static_cast<std::uint16_t>(le16(bytes, at + 2));
        r.attributes = le16(bytes, at + 24) | (static_cast<std::uint32_t>(le16(bytes, at + 26)) << 16);
        std::size_t string_at = at + 58;
        std::string* fields[5] = {&r.title, &r.tag, &r.path, &r.string4, &r.string5};
        for (int i = 0; i < 5; ++i) {
            *fields[i] = bytes.substr(string_at, lengths[i]);
            string_at += lengths[i];
        }
        records.push_back(r);
        at = string_at;
    }
    return true;
}

// The lines that a run printed after its banner.
inline std::vector<std::string> printed_tags(const FakePlatform& os)
{
    std::vector<std::string> tags;
    std::size_t at = os.out.find('\n');
    while (at != std::string::npos && at + 1 < os.out.size()) {
        std::size_t end = os.out.find('\n', at + 1);
        tags.push_back(os.out.substr(at + 1, end - at - 1));
        at = end;
    }
    return tags;
}

inline bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

inline int run_standard(FakePlatform& os)
{
    return run_in_process(os, {"/opt/zunak/zunak", "Squish.Cfg", "Med.Fld"});
}


// A file system on which a run opens at most so many files for reading.
// An input that includes itself on more than one line would have the run
// open it up to the program's limit of included files, 4096 times, and
// read it whole each time: what each of those reads can find, one of the
// first few finds too, so the fuzzer is spared the rest. A refused open is
// the line error of a missing file.
class BoundedOpens : public FakePlatform {
public:
    static constexpr int read_open_limit = 64;

    CallResult<FileHandle> open_file(const char* path, OpenMode mode) override
    {
        if (mode == OpenMode::read && ++read_opens_ > read_open_limit) return {EMFILE, no_file};
        return FakePlatform::open_file(path, mode);
    }

private:
    int read_opens_ = 0;
};

// The properties of every run over an area file that lay_out puts on a
// fake file system with old_list as the folder list: the run never faults,
// every folder it appends is a record the next run reads back with the tag
// that was printed, and a second run on its result adds nothing.
template <typename LayOut>
int check_two_runs(LayOut lay_out, const std::string& old_list)
{
    BoundedOpens first;
    lay_out(first);
    first.put("Med.Fld", old_list);
    int status = run_standard(first);
    require(status >= 0 && status <= 3, "exit status is 0 to 3");
    if (status == 3) {
        require(first.get("Med.Fld") == old_list, "a fatal stop leaves the list as it was");
        require(!first.err.empty() && first.err.back() == '\n', "a fatal stop says why");
        return 0;
    }
    require(status != 2 || !first.err.empty(), "status 2 comes with messages");
    const std::string list = first.get("Med.Fld");
    require(list.compare(0, old_list.size(), old_list) == 0, "old records come first, unchanged");
    require(first.get("Med.bak") == old_list, "the old list is the backup");
    std::vector<ListedRecord> added;
    require(read_list(list.substr(old_list.size()), added), "new records are readable");
    std::vector<std::string> tags = printed_tags(first);
    require(tags.size() == added.size(), "one tag printed for each folder added");
    for (std::size_t i = 0; i < added.size(); ++i) {
        const ListedRecord& r = added[i];
        require(r.tag == tags[i] && r.title == r.tag, "title and tag are the printed tag");
        require(r.tag.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos, "tags are upper case");
        require(r.record_length == 58 + 2 * r.tag.size() + r.path.size(), "record length adds up");
        require(r.string4.empty() && r.string5.empty(), "strings 4 and 5 are empty");
        require((r.folder_flags & 0x80CE) == 0 && (r.attributes >> 16) == 0, "no bit outside the defaults");
    }

    BoundedOpens second;
    lay_out(second);
    second.put("Med.Fld", list);
    int again = run_standard(second);
    if (again == 3 && ends_with(second.err, "Too many areas defined (zunak 555)\n")) return 0;
    require(again == (status == 2 ? 2 : 0), "a second run adds nothing");
    require(second.get("Med.Fld") == list, "a second run leaves the list byte for byte");
    return 0;
}

}  // namespace zunak::testing
