#include "folders/folder_header.h"

#include <cstring>

#include "zunak/little_endian.h"

namespace zunak {

namespace {
enum Offset {
    record_length_at = 0,
    folder_flags_at = 2,
    reserved_a_at = 4,
    title_length_at = 6,
    tag_length_at = 8,
    path_length_at = 10,
    string4_length_at = 12,
    string5_length_at = 14,
    address_at = 16,
    attributes_at = 24,
};
}  // namespace

void encode_folder_header(const FolderHeader& header, unsigned char* out)
{
    std::memset(out, 0, folder_header_size);
    store_u16(out + record_length_at, header.record_length);
    store_u16(out + folder_flags_at, header.folder_flags);
    store_u16(out + reserved_a_at, header.reserved_a);
    store_u16(out + title_length_at, header.title_length);
    store_u16(out + tag_length_at, header.tag_length);
    store_u16(out + path_length_at, header.path_length);
    store_u16(out + string4_length_at, header.string4_length);
    store_u16(out + string5_length_at, header.string5_length);
    store_s16(out + address_at, header.address.zone);
    store_s16(out + address_at + 2, header.address.net);
    store_s16(out + address_at + 4, header.address.node);
    store_s16(out + address_at + 6, header.address.point);
    store_u32(out + attributes_at, header.attributes);
}

FolderHeader decode_folder_header(const unsigned char* in)
{
    FolderHeader header;
    header.record_length = load_u16(in + record_length_at);
    header.folder_flags = load_u16(in + folder_flags_at);
    header.reserved_a = load_u16(in + reserved_a_at);
    header.title_length = load_u16(in + title_length_at);
    header.tag_length = load_u16(in + tag_length_at);
    header.path_length = load_u16(in + path_length_at);
    header.string4_length = load_u16(in + string4_length_at);
    header.string5_length = load_u16(in + string5_length_at);
    header.address.zone = load_s16(in + address_at);
    header.address.net = load_s16(in + address_at + 2);
    header.address.node = load_s16(in + address_at + 4);
    header.address.point = load_s16(in + address_at + 6);
    header.attributes = load_u32(in + attributes_at);
    return header;
}

unsigned long folder_strings_total(const FolderHeader& header)
{
    return static_cast<unsigned long>(header.title_length) + header.tag_length + header.path_length
        + header.string4_length + header.string5_length;
}

}  // namespace zunak
