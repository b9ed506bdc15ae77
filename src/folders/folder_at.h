// Records of a folder list read where they begin, in any order, after the
// list has been read through once and found whole: a report looks at a
// folder when the area line that names its tag comes, not in list order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "platform/file_reader.h"

namespace zunak {

// The list's bytes as its first reading found them, where they fit: the
// records are then looked at there, with no call of the system each.
struct ListImage {
    static constexpr std::size_t capacity = (known_area_slots + 1) * std::size_t{folder_header_size + folder_strings_limit};
    unsigned char bytes[capacity] = {};
    std::size_t size = 0;
    bool whole = false;  // the image holds the whole list
};

class FolderListAt {
public:
    // Opens the list at path for reading, or stops the run as opening it
    // as a stream would; where image holds the whole list, nothing is
    // opened and the records are taken from it.
    FolderListAt(FileReader& os, const char* path, Diagnostics& diagnostics, const ListImage* image = nullptr);
    // Closed at the end of its scope, after a fatal stop too. The file was
    // only read: its close has nothing to lose.
    ~FolderListAt();
    FolderListAt(const FolderListAt&) = delete;
    FolderListAt& operator=(const FolderListAt&) = delete;

    // The record that begins offset bytes into the list, into record.copy.
    // A list that no longer holds it whole (another program changed it
    // since) or cannot be read stops the run as the reader's checks do.
    void read(std::uint64_t offset, FolderRecord& record);

private:
    FileReader& os_;
    Diagnostics& diagnostics_;
    const ListImage* image_;
    FileHandle file_;
};

}  // namespace zunak
