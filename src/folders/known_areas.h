// The set of area tags met in one run, kept as the CRC-32 of each tag as it
// reads in capitals, in 4096 fixed slots filled from slot 0 upwards. Two
// tags with the same CRC-32 are the same area to it. A fixed hash index
// beside the slots answers each lookup in a few probes instead of a scan of
// them all. The callers take the CRC (folders/crc32.h), so the set never
// sees the tags.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"

namespace zunak {

inline constexpr int known_area_slots = 4096;

class KnownAreas {
public:
    // True when the CRC-32 is known, false when it has just been added. A new
    // CRC-32 meeting a full set stops the run: "Too many areas defined".
    bool check_add(std::uint32_t crc, Diagnostics& diagnostics);

    // The CRC-32 in each slot, in the order they were added; 0 for a free one.
    const std::uint32_t* slots() const { return slots_; }

private:
    // Open addressing, at most half full so that every probe run ends at an
    // empty entry. An entry holds the CRC itself, so that a probe compares
    // it at once instead of looking it up in its slot; 0 is empty, as a CRC
    // of 0 is never added.
    static constexpr std::uint32_t index_size = 2 * known_area_slots;

    std::uint32_t slots_[known_area_slots] = {};
    std::uint32_t index_[index_size] = {};
    int count_ = 0;
};

}  // namespace zunak
