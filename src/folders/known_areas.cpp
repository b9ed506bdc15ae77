#include "folders/known_areas.h"

#include "diag/diagnostics.h"

namespace zunak {

std::uint32_t crc_table[256];
std::uint32_t known_areas[known_area_slots];

void crc_init()
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        crc_table[i] = c;
    }
}

std::uint32_t crc32_string(const char* text)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte)
        c = (c >> 8) ^ crc_table[(c ^ *byte) & 0xFF];
    return c ^ 0xFFFFFFFFu;
}

void known_clear()
{
    for (std::uint32_t& slot : known_areas) slot = 0;
}

int known_check_add(const char* tag)
{
    std::uint32_t crc = crc32_string(tag);
    // Equality is tested before emptiness, so a CRC of 0 meets the first
    // empty slot as "known" and never takes a slot.
    for (std::uint32_t& slot : known_areas) {
        if (slot == crc) return 1;
        if (slot == 0) {
            slot = crc;
            return 0;
        }
    }
    fatal("zunak", 555, "Too many areas defined");
}

}  // namespace zunak
