// How the path of a new folder is written, and how the paths of
// Squish.Cfg are seen from the system that reads them: the path style of
// the editor's system, and a table of path prefixes to replace.
//
//   PathStyle Unix
//   PathMap /var/max M:\MAX
#pragma once

#include <cstddef>

#include "text/path_text.h"

namespace zunak {

enum class PathStyle {
    dos_style,  // upper case, and a *.MSG folder ends in a backslash
    unix_style  // as written, and a *.MSG folder ends in a slash
};

// One prefix to replace: a path that begins with from (ASCII letter case
// ignored, slash and backslash alike) gets to in its place.
struct PathMap {
    char from[path_buffer_size];
    char to[path_buffer_size];
    std::size_t from_length = 0;
    std::size_t to_length = 0;
};

inline constexpr int path_map_limit = 32;

struct PathRules {
    PathStyle style = PathStyle::dos_style;
    int map_count = 0;
    PathMap maps[path_map_limit];
};

enum class PathMapAdded { added, from_too_long, to_too_long, table_full };

PathMapAdded add_path_map(PathRules& rules, const char* from, const char* to);

// Whether the rules change anything: without them a folder's path is
// written as the plain DOS rule writes it.
inline bool path_rules_change_paths(const PathRules& rules)
{
    return rules.style != PathStyle::dos_style || rules.map_count > 0;
}

// Whether the rules would write a path that begins with "/" (one of a
// system that is no DOS) in the DOS style, no map giving it another start:
// in capitals and with backslashes, which that system cannot read.
bool dos_style_takes_unix_path(const PathRules& rules, const char* path, std::size_t length);

// The length bytes of path with the best matching map applied, into out
// (size bytes, with its terminator); the length written, or size when it
// would not fit. A path no map matches is copied as it is.
std::size_t map_path(const PathRules& rules, const char* path, std::size_t length, char* out, std::size_t size);

// The path of a new folder as it goes into its record: mapped, then in the
// rules' style, with the separator that ends a *.MSG folder (not a Squish
// base). The length written, or size when it would not fit.
std::size_t apply_path_rules(const PathRules& rules, const char* path, std::size_t length, bool squish_base,
    char* out, std::size_t size);

}  // namespace zunak
