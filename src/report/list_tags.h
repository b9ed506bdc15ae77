// The distinct tags of a folder list, in the order of their first folders,
// each with the first accepted area line that defines it. Tags are told
// apart by the CRC-32 of their capitals, as a run tells them apart; a list
// holds at most as many as the known-area set.
#pragma once

#include <cstdint>

#include "folders/known_areas.h"

namespace zunak {

inline constexpr std::int32_t not_defined = -1;

struct ListTag {
    std::uint32_t crc = 0;
    std::int32_t first_definition = not_defined;  // the ordinal of the area line, from 1
    bool reported = false;                        // a report has named the tag's first folder
};

class ListTags {
public:
    ListTags() = default;
    ListTags(const ListTags&) = delete;
    ListTags& operator=(const ListTags&) = delete;

    // The tag of crc, added when it is new: its entry; null when the table is full.
    ListTag* add(std::uint32_t crc);

    // The tag of crc; null when the list has none.
    ListTag* find(std::uint32_t crc);

    // Marks every tag unreported again, for the next pass over the list.
    void unreport();

private:
    // As many tags as the known-area set holds, and the empty tag, whose
    // CRC of 0 the set counts as known without a slot.
    static constexpr std::int32_t tag_limit = known_area_slots + 1;
    // Open addressing over the entries, at most half full: each place holds
    // an entry's number plus one, 0 for none.
    static constexpr std::uint32_t index_size = 2 * known_area_slots;

    // The place of crc in the index: where it stands, or the empty place
    // where it would go.
    std::uint32_t place_of(std::uint32_t crc) const;

    ListTag tags_[tag_limit];
    std::int32_t count_ = 0;
    std::int32_t index_[index_size] = {};
};

}  // namespace zunak
