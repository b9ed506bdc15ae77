#include "text/path_rules.h"

#include <cstring>

#include "text/ascii_case.h"

namespace zunak {

namespace {

bool is_separator(char c)
{
    return c == '/' || c == '\\';
}

bool same_path_byte(char a, char b)
{
    if (is_separator(a) && is_separator(b)) return true;
    return capital(static_cast<unsigned char>(a)) == capital(static_cast<unsigned char>(b));
}

// The length of from without the separators that end it: "/var/max/"
// names the folder /var/max as well.
std::size_t folder_length(const PathMap& map)
{
    std::size_t length = map.from_length;
    while (length > 0 && is_separator(map.from[length - 1])) --length;
    return length;
}

// A map matches whole components only: /var/max is no prefix of /var/maxi.
// A from that ends in a separator matches its folder's own path too.
bool map_matches(const PathMap& map, const char* path, std::size_t length)
{
    const std::size_t folder = folder_length(map);
    if (folder > length) return false;
    for (std::size_t at = 0; at < folder; ++at)
        if (!same_path_byte(map.from[at], path[at])) return false;
    if (folder == length) return true;
    if (map.from_length > length) return false;
    for (std::size_t at = folder; at < map.from_length; ++at)
        if (!same_path_byte(map.from[at], path[at])) return false;
    return map.from_length > folder || is_separator(path[map.from_length]);
}

// The longest from wins; of equal ones, the later line.
const PathMap* best_map(const PathRules& rules, const char* path, std::size_t length)
{
    const PathMap* best = nullptr;
    for (int index = 0; index < rules.map_count; ++index) {
        const PathMap& map = rules.maps[index];
        if (map_matches(map, path, length) && (best == nullptr || map.from_length >= best->from_length)) best = &map;
    }
    return best;
}

// The separator a replacement writes its folders with: its own last one.
char separator_of(const PathMap& map)
{
    const char* last = last_of_set(map.to, "\\/");
    return last != nullptr ? *last : '\\';
}

// Adds count bytes to out at filled, while they fit below size.
bool put(char* out, std::size_t size, std::size_t& filled, const char* bytes, std::size_t count)
{
    // Refusing a count equal to the space left keeps a byte for the terminator: with size 8 and
    // filled 5, two bytes go in and three do not.
    if (count >= size - filled) return false;
    std::memcpy(out + filled, bytes, count);
    filled += count;
    return true;
}

}  // namespace

PathMapAdded add_path_map(PathRules& rules, const char* from, const char* to)
{
    const std::size_t from_length = std::strlen(from);
    const std::size_t to_length = std::strlen(to);
    // Bytes of the settings file, counted as on every system.
    if (from_length >= path_character_limit) return PathMapAdded::from_too_long;
    if (to_length >= path_character_limit) return PathMapAdded::to_too_long;
    if (rules.map_count == path_map_limit) return PathMapAdded::table_full;
    PathMap& map = rules.maps[rules.map_count++];
    std::memcpy(map.from, from, from_length + 1);
    std::memcpy(map.to, to, to_length + 1);
    map.from_length = from_length;
    map.to_length = to_length;
    return PathMapAdded::added;
}

bool dos_style_takes_unix_path(const PathRules& rules, const char* path, std::size_t length)
{
    return rules.style == PathStyle::dos_style && length > 0 && path[0] == '/'
        && best_map(rules, path, length) == nullptr;
}

std::size_t map_path(const PathRules& rules, const char* path, std::size_t length, char* out, std::size_t size)
{
    std::size_t filled = 0;
    const PathMap* map = best_map(rules, path, length);
    if (map == nullptr) {
        if (!put(out, size, filled, path, length)) return size;
        out[filled] = '\0';
        return filled;
    }
    if (!put(out, size, filled, map->to, map->to_length)) return size;
    const char separator = separator_of(*map);
    std::size_t at = map->from_length < length ? map->from_length : length;
    // Exactly one separator between the replacement and a rest: the one the
    // replacement ends in, else the one its folders are written with.
    while (at < length && is_separator(path[at])) ++at;
    const bool to_ends_folder = map->to_length > 0 && is_separator(map->to[map->to_length - 1]);
    if (at < length && !to_ends_folder && !put(out, size, filled, &separator, 1)) return size;
    for (; at < length; ++at) {
        const char c = is_separator(path[at]) ? separator : path[at];
        if (!put(out, size, filled, &c, 1)) return size;
    }
    out[filled] = '\0';
    return filled;
}

std::size_t apply_path_rules(const PathRules& rules, const char* path, std::size_t length, bool squish_base,
    char* out, std::size_t size)
{
    std::size_t filled = map_path(rules, path, length, out, size);
    if (filled == size) return size;
    const char last = filled > 0 ? out[filled - 1] : '\0';
    if (rules.style == PathStyle::dos_style) {
        for (std::size_t at = 0; at < filled; ++at) out[at] = static_cast<char>(capital(static_cast<unsigned char>(out[at])));
        if (!squish_base && last != '\\' && !put(out, size, filled, "\\", 1)) return size;
    } else if (!squish_base && !is_separator(last) && !put(out, size, filled, "/", 1)) {
        return size;
    }
    // A separator added above has taken the place of the terminator that map_path wrote.
    out[filled] = '\0';
    return filled;
}

}  // namespace zunak
