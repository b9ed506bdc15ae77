// Path operations on zero-terminated texts. Backslash and slash both
// separate directories; a drive letter's colon does not.
#pragma once

#include <cstddef>

namespace zunak {

inline constexpr std::size_t path_buffer_size = 256;

// 1 when the file system knows the path, a directory included.
int file_exists(const char* path);

// The last character of text that occurs in set, or null.
const char* last_of_set(const char* text, const char* set);

// What follows the last separator of path; path itself when it has none.
const char* file_name_part(const char* path);

// The directory part of path followed by name, into a 256-byte buffer;
// a result of 256 characters or more ends the run ("Filename too long").
void sibling_path(char* out, const char* path, const char* name);

// path with the extension of its file name replaced by ext (appended when
// the file name has none), into a 256-byte buffer; a result of 256
// characters or more ends the run ("Filename too long").
void replace_extension(char* out, const char* path, const char* ext);

}  // namespace zunak
