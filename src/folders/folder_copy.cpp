#include "folders/folder_copy.h"

#include "diag/diagnostics.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "text/tokens.h"

namespace zunak {

namespace {

// Registers the tag of a record whose strings have already been written:
// the buffer is free to be changed in place from here on.
void register_tag(FolderRecord& record)
{
    // title + tag <= total <= 4095, so the terminator fits the 4096 bytes.
    const FolderHeader& fields = record.fields;
    record.strings[fields.title_length + fields.tag_length] = '\0';
    char* tag = reinterpret_cast<char*>(record.strings + fields.title_length);
    upper_case(tag);
    known_check_add(tag);
}

}  // namespace

void copy_folders(Stream& in, Stream& out)
{
    FolderRecord record;
    while (read_folder_record(in, record)) {
        if (stream_write(out, record.header, folder_header_size) < folder_header_size)
            fatal("zunak", 579, "Can't write to temporary file");
        if (stream_write(out, record.strings, record.strings_length) < record.strings_length)
            fatal("zunak", 581, "Can't write to temporary file");
        register_tag(record);
    }
}

}  // namespace zunak
