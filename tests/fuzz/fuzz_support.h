// What the fuzz targets share: a whole run on the fake file system, and an
// independent reader of folder lists to hold the program's results to.
#pragma once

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

}  // namespace zunak::testing
