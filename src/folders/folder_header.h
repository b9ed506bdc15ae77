// The 58-byte head of a folder list record, as it lies on disk.
//
//   0 record_length   2 folder_flags   4 reserved_a    6 title_length
//   8 tag_length     10 path_length   12 string4_length 14 string5_length
//  16 address (zone, net, node, point)  24 attributes  28 reserved_b (30)
//
// Five strings follow at once: title, tag, path, string 4, string 5, each
// exactly as long as its length field, without terminators.
#pragma once

#include "zunak/records.h"

namespace zunak {

void encode_folder_header(const FolderHeader& header, unsigned char* out);
FolderHeader decode_folder_header(const unsigned char* in);

// The five string lengths, added without wrapping at 16 bits.
unsigned long folder_strings_total(const FolderHeader& header);

}  // namespace zunak
