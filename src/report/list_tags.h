// The distinct tags of a folder list, in the order of their first folders,
// each with the first accepted area line that defines it. Tags are told
// apart by the CRC-32 of their capitals, as a run tells them apart; a list
// holds at most as many as the known-area set.
#pragma once

#include <cstdint>

namespace zunak {

inline constexpr std::int32_t not_defined = -1;

struct ListTag {
    std::uint32_t crc = 0;
    std::int32_t first_definition = not_defined;  // the ordinal of the area line, from 1
    bool reported = false;                        // a report has named the tag's first folder
};

// Empties the table.
void list_tags_clear();

// The tag of crc, added when it is new: its entry; null when the table is full.
ListTag* list_tags_add(std::uint32_t crc);

// The tag of crc; null when the list has none.
ListTag* list_tags_find(std::uint32_t crc);

// Marks every tag unreported again, for the next pass over the list.
void list_tags_unreport();

}  // namespace zunak
