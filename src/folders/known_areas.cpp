#include "folders/known_areas.h"

namespace zunak {

namespace {

std::uint32_t home_of(std::uint32_t crc, std::uint32_t index_size)
{
    return (crc ^ (crc >> 13)) & (index_size - 1);
}

}  // namespace

bool KnownAreas::check_add(std::uint32_t crc, Diagnostics& diagnostics)
{
    // The slots are scanned equality first, so a CRC of 0 (an empty slot's
    // mark) counts as known while any slot is empty, and never takes one.
    if (crc == 0) {
        if (count_ < known_area_slots) return true;
        diagnostics.fatal(555, "Too many areas defined");
    }
    std::uint32_t probe = home_of(crc, index_size);
    for (; index_[probe] != 0; probe = (probe + 1) & (index_size - 1))
        if (index_[probe] == crc) return true;
    if (count_ == known_area_slots) diagnostics.fatal(555, "Too many areas defined");
    slots_[count_] = crc;
    index_[probe] = crc;
    ++count_;
    return false;
}

}  // namespace zunak
