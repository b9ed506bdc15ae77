#include "folders/folder_copy.h"

#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"
#include "text/tokens.h"

namespace zunak {

namespace {

// Registers the tag of a record whose strings have already been written:
// the buffer is free to be changed in place from here on.
void register_tag(const FolderHeader& header, unsigned char* strings)
{
    // title + tag <= total <= 4095, so the terminator fits the 4096 bytes.
    strings[header.title_length + header.tag_length] = '\0';
    char* tag = reinterpret_cast<char*>(strings + header.title_length);
    upper_case(tag);
    known_check_add(tag);
}

}  // namespace

void copy_folders(Stream& in, Stream& out)
{
    unsigned char header[folder_header_size];
    unsigned char strings[folder_strings_limit];
    for (;;) {
        std::size_t got = stream_read(in, header, folder_header_size);
        if (got == 0) {
            if (in.error) fatal("zunak", 587, "Folder list file corrupt");
            return;
        }
        if (got < folder_header_size) fatal("zunak", 573, "Folder list file corrupt");
        FolderHeader fields = decode_folder_header(header);
        unsigned long total = folder_strings_total(fields);
        if (total >= folder_strings_limit) fatal("zunak", 575, "Folder list file corrupt");
        if (stream_read(in, strings, total) < total) fatal("zunak", 577, "Folder list file corrupt");
        if (stream_write(out, header, folder_header_size) < folder_header_size)
            fatal("zunak", 579, "Can't write to temporary file");
        if (stream_write(out, strings, total) < total) fatal("zunak", 581, "Can't write to temporary file");
        register_tag(fields, strings);
    }
}

}  // namespace zunak
