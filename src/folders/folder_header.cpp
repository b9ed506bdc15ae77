/*
 * Lays a FolderHeader out as the head of a record on disk, each field stored at its own offset, so
 * that neither struct padding nor the host's byte order reaches the list.
 */
#include "folders/folder_header.h"

#include <cstring>

namespace zunak {

void encode_folder_header(const FolderHeader& header, unsigned char* out)
{
    namespace at = folder_header_at;
    // Bytes 28 to 57 belong to no field and no store below touches them; without this they would
    // carry whatever out held before.
    std::memset(out, 0, folder_header_size);
    store_u16(out + at::record_length, header.record_length);
    store_u16(out + at::folder_flags, header.folder_flags);
    store_u16(out + at::reserved_a, header.reserved_a);
    store_u16(out + at::title_length, header.title_length);
    store_u16(out + at::tag_length, header.tag_length);
    store_u16(out + at::path_length, header.path_length);
    store_u16(out + at::string4_length, header.string4_length);
    store_u16(out + at::string5_length, header.string5_length);
    store_s16(out + at::address, header.address.zone);
    store_s16(out + at::address + 2, header.address.net);
    store_s16(out + at::address + 4, header.address.node);
    store_s16(out + at::address + 6, header.address.point);
    store_u32(out + at::attributes, header.attributes);
}

}  // namespace zunak
