// Path names as plain zero-terminated texts, for every part that names
// files. Backslash and slash both separate directories; a drive letter's
// colon does not.
#pragma once

#include <cstddef>

#include "platform/path_units.h"

namespace zunak {

// A path is shorter than this many characters, or it is not used: bytes
// on POSIX, UTF-16 units on Windows, so that a path in any letters has the
// limit of an ASCII one there.
inline constexpr std::size_t path_character_limit = 256;
// A path that is short enough and its zero byte fit in this many bytes.
// One UTF-16 unit takes at most three bytes of UTF-8 (a pair of them four).
inline constexpr std::size_t path_buffer_size =
    paths_count_utf16_units ? 3 * (path_character_limit - 1) + 1 : path_character_limit;

// The characters of the first length bytes of path, as the system counts them.
std::size_t path_characters(const char* path, std::size_t length);

// The last character of text that occurs in set, or null.
const char* last_of_set(const char* text, const char* set);

// What follows the last separator of path; path itself when it has none.
const char* file_name_part(const char* path);

// The first kept bytes of path followed by tail, into a buffer of
// path_buffer_size bytes; false, with out untouched, when they would not
// fit (path_character_limit characters or more).
bool join_path(char* out, const char* path, std::size_t kept, const char* tail);

// The directory part of path (up to and with its last separator) followed
// by name, as join_path does it.
bool path_beside(char* out, const char* path, const char* name);

}  // namespace zunak
