/*
 * Looks a CRC up by linear probing and enters it when it is absent.
 */
#include "sources/fidoconfig/duplicate_tags.h"

namespace zunak {

TagDefined DuplicateTags::define(std::uint32_t crc)
{
    if (crc == 0) {
        const bool again = zero_defined_;
        zero_defined_ = true;
        return again ? TagDefined::again : TagDefined::first;
    }
    std::uint32_t at = crc & (index_size - 1);
    while (index_[at] != 0) {
        if (index_[at] == crc) return TagDefined::again;
        at = (at + 1) & (index_size - 1);
    }
    // Tested after the search, so a full table still recognises the tags it holds.
    if (count_ == defined_tag_limit) return TagDefined::table_full;
    index_[at] = crc;
    ++count_;
    return TagDefined::first;
}

}  // namespace zunak
