#include "folders/folder_copy.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"

namespace zunak {

namespace {

// Registers the tag of a record: its CRC-32 as it reads in capitals, taken
// from the bytes as they stand, which are left alone. A tag ends at a zero
// byte in it, as a text does.
void register_tag(const FolderHeader& header, const unsigned char* strings)
{
    const char* tag = reinterpret_cast<const char*>(strings + header.title_length);
    const void* zero = std::memchr(tag, '\0', header.tag_length);
    std::size_t length = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - tag) : header.tag_length;
    known_check_add_crc(crc32_capitals(tag, length));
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
