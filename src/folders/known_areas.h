// The set of area tags met in one run, kept as the CRC-32 of each
// upper-cased tag in 4096 fixed slots filled from slot 0 upwards. Two tags
// with the same CRC-32 are the same area to it. A fixed hash index over the
// slots answers each lookup in a few probes instead of a scan of them all.
#pragma once

#include <cstdint>

#include "folders/crc32.h"

namespace zunak {

inline constexpr int known_area_slots = 4096;

extern std::uint32_t known_areas[known_area_slots];

void known_clear();

// 1 when the tag's CRC-32 is known, 0 when it has just been added. A new
// CRC-32 meeting a full set ends the run: "Too many areas defined".
int known_check_add(const char* tag);

// The same for a CRC-32 value itself.
int known_check_add_crc(std::uint32_t crc);

}  // namespace zunak
