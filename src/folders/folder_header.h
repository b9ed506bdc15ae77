// The 58-byte head of a folder list record, as it lies on disk.
//
//   0 record_length   2 folder_flags   4 reserved_a    6 title_length
//   8 tag_length     10 path_length   12 string4_length 14 string5_length
//  16 address (zone, net, node, point)  24 attributes  28 reserved_b (30)
//
// Five strings follow at once: title, tag, path, string 4, string 5, each
// exactly as long as its length field, without terminators.
#pragma once

#include "zunak/little_endian.h"
#include "zunak/records.h"

namespace zunak {

namespace folder_header_at {
enum Offset {
    record_length = 0,
    folder_flags = 2,
    reserved_a = 4,
    title_length = 6,
    tag_length = 8,
    path_length = 10,
    string4_length = 12,
    string5_length = 14,
    address = 16,
    attributes = 24,
};
}  // namespace folder_header_at

void encode_folder_header(const FolderHeader& header, unsigned char* out);

// Inline, as the copy of the list decodes every record's header in its loop.
inline FolderHeader decode_folder_header(const unsigned char* in)
{
    namespace at = folder_header_at;
    FolderHeader header;
    header.record_length = load_u16(in + at::record_length);
    header.folder_flags = load_u16(in + at::folder_flags);
    header.reserved_a = load_u16(in + at::reserved_a);
    header.title_length = load_u16(in + at::title_length);
    header.tag_length = load_u16(in + at::tag_length);
    header.path_length = load_u16(in + at::path_length);
    header.string4_length = load_u16(in + at::string4_length);
    header.string5_length = load_u16(in + at::string5_length);
    header.address.zone = load_s16(in + at::address);
    header.address.net = load_s16(in + at::address + 2);
    header.address.node = load_s16(in + at::address + 4);
    header.address.point = load_s16(in + at::address + 6);
    header.attributes = load_u32(in + at::attributes);
    return header;
}

// The five string lengths, added without wrapping at 16 bits.
inline unsigned long folder_strings_total(const FolderHeader& header)
{
    return static_cast<unsigned long>(header.title_length) + header.tag_length + header.path_length
        + header.string4_length + header.string5_length;
}

}  // namespace zunak
