/*
 * Keeps the tags in insertion order in one array and finds them through a hash index with linear
 * probing. No entry is ever removed, so a probe may stop at the first empty place.
 */
#include "report/list_tags.h"

namespace zunak {

std::uint32_t ListTags::place_of(std::uint32_t crc) const
{
    // The mask wraps correctly only while index_size is a power of two.
    std::uint32_t place = (crc ^ (crc >> 13)) & (index_size - 1);
    while (index_[place] != 0 && tags_[index_[place] - 1].crc != crc) place = (place + 1) & (index_size - 1);
    return place;
}

ListTag* ListTags::add(std::uint32_t crc)
{
    const std::uint32_t place = place_of(crc);
    if (index_[place] != 0) return &tags_[index_[place] - 1];
    if (count_ == tag_limit) return nullptr;
    tags_[count_] = ListTag{crc, not_defined, false};
    // The first tag sits in tags_[0] and is stored as 1.
    index_[place] = ++count_;
    return &tags_[count_ - 1];
}

ListTag* ListTags::find(std::uint32_t crc)
{
    const std::uint32_t place = place_of(crc);
    return index_[place] != 0 ? &tags_[index_[place] - 1] : nullptr;
}

void ListTags::unreport()
{
    for (std::int32_t at = 0; at < count_; ++at) tags_[at].reported = false;
}

}  // namespace zunak
