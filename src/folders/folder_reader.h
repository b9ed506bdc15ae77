// Reading the folder list one record at a time, with the checks that tell a
// good list from a damaged one.
#pragma once

#include <cstddef>

#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "io/stream.h"

namespace zunak {

// One record as it lies on disk: the header bytes, their fields, and the
// five strings one behind the other. Most records lie whole in the read
// buffer and are looked at there, with no copy; header and strings then
// point into it and stay good until the next read of the list. A record
// across the buffer's end is read into copy instead, its strings right
// behind its header as on disk.
struct FolderRecord {
    const unsigned char* header;
    FolderHeader fields;
    const unsigned char* strings;
    unsigned long strings_length;
    unsigned char copy[folder_header_size + folder_strings_limit];
};

// The rest of read_folder_record, for a record it could not look at whole
// in the read buffer: its header not looked at (header null), or looked at
// and decoded with its strings not.
int read_folder_record_in_steps(Stream& in, FolderRecord& record, Diagnostics& diagnostics);

// The usual record, whole in the read buffer: true with record filled and
// pointing there. False for every other; the steps then read it from
// where this left it, and nothing of the buffer has been refilled yet.
inline bool view_folder_record(Stream& in, FolderRecord& record)
{
    record.header = in.view(folder_header_size);
    if (record.header == nullptr) return false;
    record.fields = decode_folder_header(record.header);
    record.strings_length = folder_strings_total(record.fields);
    if (record.strings_length >= folder_strings_limit) return false;
    record.strings = in.view(record.strings_length);
    return record.strings != nullptr;
}

// Reads the next record of in: 1 with record filled, 0 at the clean end of
// the list. A record cut short, too long or unreadable stops the run
// ("Folder list file corrupt"), before anything of it is handed on.
// The usual record, whole in the read buffer, is taken here, in the loop
// of the caller, with no call of its own; every other goes in steps.
inline int read_folder_record(Stream& in, FolderRecord& record, Diagnostics& diagnostics)
{
    return view_folder_record(in, record) ? 1 : read_folder_record_in_steps(in, record, diagnostics);
}

// The first three strings of a record, by their place in record.strings.
struct FolderString {
    const unsigned char* bytes;
    std::size_t length;
};
FolderString folder_title(const FolderRecord& record);
FolderString folder_tag(const FolderRecord& record);
FolderString folder_path(const FolderRecord& record);

}  // namespace zunak
