// The paths of a run: what exists, and the names made from other names.
// The text rules of path names are those of text/path_text.h.
#pragma once

#include "text/path_text.h"

namespace zunak {

// 1 when the file system knows the path, a directory included.
int file_exists(const char* path);

// The directory part of path followed by name, into a 256-byte buffer;
// a result of 256 characters or more ends the run ("Filename too long").
void sibling_path(char* out, const char* path, const char* name);

// path with the extension of its file name replaced by ext (appended when
// the file name has none), into a 256-byte buffer; a result of 256
// characters or more ends the run ("Filename too long").
void replace_extension(char* out, const char* path, const char* ext);

}  // namespace zunak
