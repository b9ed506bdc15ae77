// The distinct tags of a folder list, in the order of their first folders,
// each with where that folder's record begins in the list and what the
// area lines have said of it so far. Tags are told apart by the CRC-32 of
// their capitals, as a run tells them apart; a list holds at most as many
// as the known-area set.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/known_areas.h"
#include "io/stream.h"

namespace zunak {

// Every field of an empty entry is zero, so that a table in static storage
// takes no room in the program file.
inline constexpr std::int32_t no_mend = 0;

struct ListTag {
    std::uint32_t crc = 0;
    std::uint64_t offset = 0;     // of the first folder's record, from the list's start
    bool defined = false;         // an accepted area line has defined the tag
    std::int32_t mend = no_mend;  // the first folder's mend (folders/folder_mends.h) plus one, if any
};

class ListTags {
public:
    ListTags() = default;
    ListTags(const ListTags&) = delete;
    ListTags& operator=(const ListTags&) = delete;

    // The tag of crc, added with the offset of its record when it is new:
    // its entry; null when the table is full.
    ListTag* add(std::uint32_t crc, std::uint64_t offset);

    // The tag of crc; null when the list has none.
    ListTag* find(std::uint32_t crc);

    // Forgets every tag.
    void clear();

    // The tags in the order of their first folders.
    const ListTag* begin() const { return tags_; }
    const ListTag* end() const { return tags_ + count_; }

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

struct ListImage;

// Reads every record of list, as the run's copy reads it, registering each
// tag in known and the first folder of each in tags; and where image is
// given, keeps the list's bytes there as far as they fit.
void read_list_tags(Stream& list, KnownAreas& known, ListTags& tags, Diagnostics& diagnostics,
    ListImage* image = nullptr);

}  // namespace zunak
