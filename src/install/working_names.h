// The temporary and backup names a run derives from the folder list's
// path, checked before any file of those names is deleted.
#pragma once

#include "diag/diagnostics.h"
#include "platform/platform.h"
#include "text/path_text.h"

namespace zunak {

struct WorkingNames {
    char temporary[path_buffer_size];  // the new list is written here: Med.tmp
    char backup[path_buffer_size];     // the old list is kept here: Med.bak
};

// path with the extension of its file name replaced by ext (appended when
// the file name has none), into a buffer of path_buffer_size bytes; a
// result of 256 characters or more stops the run (264, "Filename too
// long").
void replace_extension(char* out, const char* path, const char* ext, Diagnostics& diagnostics);

// The list path with the extension of its file name replaced by ".tmp" and
// ".bak" (appended where it has none); a name of 256 characters or more
// stops the run (264, "Filename too long"). Then stops the run when
// deleting or creating a working name could destroy a file the run does
// not own: a list path that names a folder rather than a file (268), a list
// named like its own working names (266), or a Squish config that is one
// of them (267).
void make_working_names(const char* squish_path, const char* list_path, Platform& os, Diagnostics& diagnostics,
    WorkingNames& names);

}  // namespace zunak
