#include "folders/folder_copy.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "folders/folder_header.h"
#include "folders/known_areas.h"

namespace zunak {

namespace {

// Registers the tag of a record: its CRC-32 as it reads in capitals (up to
// a zero byte in it, as a text ends), taken from the bytes as they stand,
// which are left alone.
void register_tag(const FolderHeader& header, const unsigned char* strings)
{
    known_check_add_crc(crc32_capitals(reinterpret_cast<const char*>(strings + header.title_length), header.tag_length));
}

// The next size bytes of the list: in place in the read buffer where they
// lie whole there, as all but a few records do, else read into spare. got
// tells how many there were.
const unsigned char* take(Stream& in, std::size_t size, unsigned char* spare, std::size_t& got)
{
    if (const unsigned char* bytes = stream_view(in, size)) {
        got = size;
        return bytes;
    }
    got = stream_read(in, spare, size);
    return spare;
}

// Writes a record as two writes, its header and its strings, so that a
// full disk is told apart at each. A record that lies whole in the read
// buffer and fits in the block being written needs no flush and so can
// meet no full disk: it is written in one.
void write_record(Stream& out, const unsigned char* header, const unsigned char* strings, std::size_t total)
{
    if (strings == header + folder_header_size && stream_fits(out, folder_header_size + total)) {
        stream_write(out, header, folder_header_size + total);
        return;
    }
    if (stream_write(out, header, folder_header_size) < folder_header_size)
        fatal("zunak", 579, "Can't write to temporary file");
    if (stream_write(out, strings, total) < total) fatal("zunak", 581, "Can't write to temporary file");
}

}  // namespace

void copy_folders(Stream& in, Stream& out)
{
    unsigned char header_copy[folder_header_size];
    unsigned char spare_strings[folder_strings_limit];
    for (;;) {
        std::size_t got = 0;
        const unsigned char* header = take(in, folder_header_size, header_copy, got);
        if (got == 0) {
            if (in.error) fatal("zunak", 587, "Folder list file corrupt");
            return;
        }
        if (got < folder_header_size) fatal("zunak", 573, "Folder list file corrupt");
        FolderHeader fields = decode_folder_header(header);
        unsigned long total = folder_strings_total(fields);
        if (total >= folder_strings_limit) fatal("zunak", 575, "Folder list file corrupt");
        const unsigned char* strings = stream_view(in, total);
        if (strings == nullptr) {
            // Reading the strings refills the buffer the header may lie in.
            if (header != header_copy) header = static_cast<const unsigned char*>(std::memcpy(header_copy, header, folder_header_size));
            strings = spare_strings;
            if (stream_read(in, spare_strings, total) < total) fatal("zunak", 577, "Folder list file corrupt");
        }
        write_record(out, header, strings, total);
        register_tag(fields, strings);
    }
}

}  // namespace zunak
