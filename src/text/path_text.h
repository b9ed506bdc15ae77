// Path names as plain zero-terminated texts, for every part that names
// files. Backslash and slash both separate directories; a drive letter's
// colon does not.
#pragma once

#include <cstddef>

namespace zunak {

// A path and its zero byte fit in this many bytes, or it is not used.
inline constexpr std::size_t path_buffer_size = 256;

// The last character of text that occurs in set, or null.
const char* last_of_set(const char* text, const char* set);

// What follows the last separator of path; path itself when it has none.
const char* file_name_part(const char* path);

// The first kept characters of path followed by tail, into a buffer of
// path_buffer_size bytes; false, with out untouched, when they would not
// fit (256 characters or more).
bool join_path(char* out, const char* path, std::size_t kept, const char* tail);

// The directory part of path (up to and with its last separator) followed
// by name, as join_path does it.
bool path_beside(char* out, const char* path, const char* name);

}  // namespace zunak
