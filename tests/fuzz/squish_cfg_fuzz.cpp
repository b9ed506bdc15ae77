// Squish.Cfg of any shape: the run never faults, every folder it appends is
// a record the next run reads back with the tag that was printed, and a
// second run on its result adds nothing. Where the first byte is odd,
// Include and AreasBBS lines are followed, and the same bytes stand in the
// files they are likeliest to name, so one input is read in both syntaxes
// and at any depth; else the run reads Squish.Cfg alone, as it does without
// a Follow line. Where the second bit of the first byte is set, the rules
// of real setups hold too: flags anywhere, Unix paths and a path map.
#include <cerrno>

#include "fuzz/fuzz_support.h"
#include "support/folder_records.h"

using namespace zunak;
using namespace zunak::testing;

namespace {

// A file system on which a run opens at most so many files for reading.
// An input that includes itself on more than one line would have the run
// open it up to the program's limit of included files, 4096 times, and
// read it whole each time: what each of those reads can find, one of the
// first few finds too, so the fuzzer is spared the rest. A refused open is
// the line error of a missing file.
class BoundedOpens : public FakePlatform {
public:
    static constexpr int read_open_limit = 64;

    FileHandle open_file(const char* path, OpenMode mode, int& error) override
    {
        if (mode == OpenMode::read && ++read_opens_ > read_open_limit) {
            error = EMFILE;
            return no_file;
        }
        return FakePlatform::open_file(path, mode, error);
    }

private:
    int read_opens_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string old_list =
        record_bytes(named_record("Old", "fido.test", "C:\\OLD\\")) + record_bytes(named_record("", "", ""));
    const std::string squish(reinterpret_cast<const char*>(data), size);

    const bool follow = size > 0 && (data[0] & 1) != 0;
    const bool real_setup = size > 0 && (data[0] & 2) != 0;
    auto lay_out = [&squish, follow, real_setup](FakePlatform& os) {
        std::string settings = follow ? "Follow Include AreasBBS\n" : "";
        if (real_setup) settings += "AreaFlags Anywhere\nPathStyle Unix\nPathMap c:\\ /fido/\nPathMap /fido/x INC\n";
        if (!settings.empty()) os.put("zunak.cfg", settings);
        for (const char* name : {"Squish.Cfg", "inc.cfg", "areas.bbs"}) os.put(name, squish);
    };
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
