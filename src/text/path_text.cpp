/*
 * Cuts and joins path texts at their separators: path_beside measures the directory part with
 * file_name_part and hands its length to join_path, which checks the size before it writes.
 */
#include "text/path_text.h"

#include <cstring>

namespace zunak {

const char* last_of_set(const char* text, const char* set)
{
    for (std::size_t at = std::strlen(text); at > 0; --at)
        if (std::strchr(set, text[at - 1]) != nullptr) return text + at - 1;
    return nullptr;
}

const char* file_name_part(const char* path)
{
    const char* separator = last_of_set(path, "\\/");
    return separator != nullptr ? separator + 1 : path;
}

std::size_t path_characters(const char* path, std::size_t length)
{
    if (!paths_count_utf16_units) return length;
    // Every byte but a UTF-8 continuation byte starts a unit; a four-byte
    // sequence takes a pair of them.
    std::size_t units = 0;
    for (std::size_t at = 0; at < length; ++at) {
        const auto byte = static_cast<unsigned char>(path[at]);
        // The bytes C3 A9 count as one unit, F0 9F 98 80 as two.
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

bool join_path(char* out, const char* path, std::size_t kept, const char* tail)
{
    std::size_t tail_length = std::strlen(tail);
    // The byte count guards the buffer, the character count the system's limit: where UTF-16 units
    // are counted, 300 ASCII letters would fit the buffer but are refused.
    if (kept + tail_length >= path_buffer_size
        || path_characters(path, kept) + path_characters(tail, tail_length) >= path_character_limit)
        return false;
    // memmove allows out to be path itself, with its tail replaced in place.
    std::memmove(out, path, kept);
    std::memmove(out + kept, tail, tail_length + 1);
    return true;
}

bool path_beside(char* out, const char* path, const char* name)
{
    return join_path(out, path, static_cast<std::size_t>(file_name_part(path) - path), name);
}

}  // namespace zunak
