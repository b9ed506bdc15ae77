#include "folders/known_areas.h"

#include "diag/diagnostics.h"

namespace zunak {

std::uint32_t known_areas[known_area_slots];

namespace {

// Open addressing, at most half full so that every probe run ends at an
// empty entry. An entry holds the CRC itself, so that a probe compares it
// at once instead of looking it up in its slot; 0 is empty, as a CRC of 0
// is never added.
constexpr std::uint32_t index_size = 2 * known_area_slots;
std::uint32_t crc_index[index_size];
int entry_count = 0;

std::uint32_t home_of(std::uint32_t crc)
{
    return (crc ^ (crc >> 13)) & (index_size - 1);
}

}  // namespace

void known_clear()
{
    // Where nothing has been added since the set was last cleared, or since
    // the start, when all is zero, there is nothing to clear.
    if (entry_count == 0) return;
    for (std::uint32_t& slot : known_areas) slot = 0;
    for (std::uint32_t& entry : crc_index) entry = 0;
    entry_count = 0;
}

int known_check_add(const char* tag)
{
    return known_check_add_crc(crc32_string(tag));
}

int known_check_add_crc(std::uint32_t crc)
{
    // The slots are scanned equality first, so a CRC of 0 (an empty slot's
    // mark) counts as known while any slot is empty, and never takes one.
    if (crc == 0) {
        if (entry_count < known_area_slots) return 1;
        fatal("zunak", 555, "Too many areas defined");
    }
    std::uint32_t probe = home_of(crc);
    for (; crc_index[probe] != 0; probe = (probe + 1) & (index_size - 1))
        if (crc_index[probe] == crc) return 1;
    if (entry_count == known_area_slots) fatal("zunak", 555, "Too many areas defined");
    known_areas[entry_count] = crc;
    crc_index[probe] = crc;
    ++entry_count;
    return 0;
}

}  // namespace zunak
