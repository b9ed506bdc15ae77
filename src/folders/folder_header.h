// The 58-byte head of a folder list record, as it lies on disk.
//
//   0 record_length   2 folder_flags   4 reserved_a    6 title_length
//   8 tag_length     10 path_length   12 string4_length 14 string5_length
//  16 address (zone, net, node, point)  24 attributes  28 reserved_b (30)
//
// Five strings follow at once: title, tag, path, string 4, string 5, each
// exactly as long as its length field, without terminators.
#pragma once

#include <cstdint>

#include "fidonet/address.h"
#include "bytes/little_endian.h"

namespace zunak {

// The fixed head of a record, in memory.
struct FolderHeader {
    std::uint16_t record_length = 0;
    std::uint16_t folder_flags = 0;
    std::uint16_t reserved_a = 0;
    std::uint16_t title_length = 0;
    std::uint16_t tag_length = 0;
    std::uint16_t path_length = 0;
    std::uint16_t string4_length = 0;
    std::uint16_t string5_length = 0;
    NetAddress address;
    std::uint32_t attributes = 0;
    // reserved_b: 30 zero bytes on disk, not held in memory.
};

// The folder option bits that say what a folder is; no keyword names them.
inline constexpr std::uint16_t folder_squish_base = 0x0001;  // else a folder of *.MSG files
inline constexpr std::uint16_t folder_netmail = 0x0010;
inline constexpr std::uint16_t folder_echomail = 0x0020;

inline constexpr std::uint16_t folder_header_size = 58;
// The strings of one record must fit a 4096-byte buffer, as the message
// editor reads them.
inline constexpr unsigned folder_strings_limit = 4096;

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
