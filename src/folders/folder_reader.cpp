/*
 * Finishes the records that view_folder_record could not take whole, resuming at the header or at
 * the strings by whether record.header is null, and finds the title, tag and path by summing the
 * decoded lengths.
 */
#include "folders/folder_reader.h"

#include <cstring>

namespace zunak {

int read_folder_record_in_steps(Stream& in, FolderRecord& record, Diagnostics& diagnostics)
{
    // A header that is already set comes with decoded fields and strings_length, so only the
    // strings remain to be read.
    if (record.header == nullptr) {
        std::size_t got = in.read(record.copy, folder_header_size);
        if (got == 0) {
            // Only a read that brings nothing and no error is the list's end.
            if (in.failed()) diagnostics.fatal(587, "Folder list file corrupt");
            return 0;
        }
        if (got < folder_header_size) diagnostics.fatal(573, "Folder list file corrupt");
        record.header = record.copy;
        record.fields = decode_folder_header(record.header);
        record.strings_length = folder_strings_total(record.fields);
    }
    // Must come before the strings are read: copy has room for folder_strings_limit bytes behind
    // the header, and a longer record would run past it.
    if (record.strings_length >= folder_strings_limit) diagnostics.fatal(575, "Folder list file corrupt");
    record.strings = in.view(record.strings_length);
    if (record.strings == nullptr) {
        // Reading the strings refills the buffer the header may lie in.
        if (record.header != record.copy) {
            std::memcpy(record.copy, record.header, folder_header_size);
            record.header = record.copy;
        }
        unsigned char* strings = record.copy + folder_header_size;
        record.strings = strings;
        if (in.read(strings, record.strings_length) < record.strings_length)
            diagnostics.fatal(577, "Folder list file corrupt");
    }
    return 1;
}

FolderString folder_title(const FolderRecord& record)
{
    return {record.strings, record.fields.title_length};
}

FolderString folder_tag(const FolderRecord& record)
{
    return {record.strings + record.fields.title_length, record.fields.tag_length};
}

FolderString folder_path(const FolderRecord& record)
{
    FolderString tag = folder_tag(record);
    // With a title of 5 bytes and a tag of 3, the path starts at byte 8 of the strings.
    return {tag.bytes + tag.length, record.fields.path_length};
}

}  // namespace zunak
