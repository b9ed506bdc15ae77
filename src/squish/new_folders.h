// The pass over Squish.Cfg (with the files it names) that appends a folder
// for every new area.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/stream.h"
#include "zunak/records.h"

namespace zunak {

// A folder the pass has just appended: its header, and its strings as the
// record holds them (the title is the tag; a *.MSG folder's path may take
// one more separator than the area's path holds).
struct AddedFolder {
    const FolderHeader& header;
    const AreaDefinition& area;  // tag and path as written into the record
    bool ends_in_backslash;      // the path is followed by one more backslash
    Charset names;               // what the bytes of its tag and path are
};

// What the pass tells of its work: each area line it accepts (an ignored
// type too), with the CRC-32 of the tag's capitals, and each folder it
// adds. By default it prints the tag of each added folder.
struct NewFolderReport {
    void (*area_defined)(const AreaDefinition& area, std::uint32_t tag_crc) = nullptr;
    void (*folder_added)(const AddedFolder& folder);
};
extern const NewFolderReport print_added_tags;

// The path that a folder made from area now would hold, into out (size
// bytes); its length, or size when it would not fit. Upper-cases the area's
// tag and path in place as adding it would.
std::size_t new_folder_path(AreaDefinition& area, char* out, std::size_t size);

// Reads in, Squish.Cfg at path, to its end (with the files it includes
// and its AREAS.BBS, where followed) and appends to out one folder record
// for each area whose tag is not yet known and whose type is not ignored,
// telling of it through report. Leaves error_count and added_count at the
// counts of the pass.
void add_new_folders(Stream& in, Stream& out, const char* path, const NewFolderReport& report = print_added_tags);

}  // namespace zunak
