#include "report/list_tags.h"

#include "folders/known_areas.h"

namespace zunak {

namespace {

// As many tags as the known-area set holds, and the empty tag, whose CRC of
// 0 the set counts as known without a slot.
constexpr std::int32_t tag_limit = known_area_slots + 1;
ListTag tags[tag_limit];
std::int32_t tag_count = 0;

// Open addressing over the entries, at most half full: each place holds an
// entry's number plus one, 0 for none.
constexpr std::uint32_t index_size = 2 * known_area_slots;
std::int32_t tag_index[index_size];

std::uint32_t home_of(std::uint32_t crc)
{
    return (crc ^ (crc >> 13)) & (index_size - 1);
}

// The place of crc in the index: where it stands, or the empty place where
// it would go.
std::uint32_t place_of(std::uint32_t crc)
{
    std::uint32_t place = home_of(crc);
    while (tag_index[place] != 0 && tags[tag_index[place] - 1].crc != crc) place = (place + 1) & (index_size - 1);
    return place;
}

}  // namespace

void list_tags_clear()
{
    for (std::int32_t& place : tag_index) place = 0;
    tag_count = 0;
}

ListTag* list_tags_add(std::uint32_t crc)
{
    const std::uint32_t place = place_of(crc);
    if (tag_index[place] != 0) return &tags[tag_index[place] - 1];
    if (tag_count == tag_limit) return nullptr;
    tags[tag_count] = ListTag{crc, not_defined, false};
    tag_index[place] = ++tag_count;
    return &tags[tag_count - 1];
}

ListTag* list_tags_find(std::uint32_t crc)
{
    const std::uint32_t place = place_of(crc);
    return tag_index[place] != 0 ? &tags[tag_index[place] - 1] : nullptr;
}

void list_tags_unreport()
{
    for (std::int32_t at = 0; at < tag_count; ++at) tags[at].reported = false;
}

}  // namespace zunak
