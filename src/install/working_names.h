// The names a run derives from the folder list's path, and the checks
// that the list path and those names pass before any file is deleted.
#pragma once

#include "diag/diagnostics.h"
#include "platform/file_names.h"
#include "settings/followed_statements.h"
#include "text/path_text.h"

namespace zunak {

struct WorkingNames {
    char temporary[path_buffer_size];  // ".tmp": the new list while it is written
    char backup[path_buffer_size];     // ".bak": the list before the last run
    char old[path_buffer_size];        // ".old": the list before this run, during the install
    char lock[path_buffer_size];       // ".lck": the file the run's lock is taken on
};

// path with the extension of its file name replaced by ext (appended when
// the file name has none), into a buffer of path_buffer_size bytes; a
// result of 256 characters or more stops the run (264, "Filename too
// long").
void replace_extension(char* out, const char* path, const char* ext, Diagnostics& diagnostics);

// The list path a run works on: where list_path is a symbolic link, the
// path it leads to, followed to its end (a relative target taken from the
// link's folder as the system separates folders), into out; else
// list_path itself. Links the system cannot follow to an end stop the run
// first (268), and so does a chain that ends in a link still, which a run
// would write over; a path of 256 characters or more on the way stops it
// with "Filename too long" (264).
const char* followed_list_path(const char* list_path, char* out, FileNames& os, Diagnostics& diagnostics);

// Derives the four names ("Filename too long", 264, when one does not
// fit), then stops the run when deleting or creating one of them could
// destroy a file the run does not own, or the list cannot be replaced: a
// list path that names no file (268), a list named like a working name
// (266), a Squish config that is one (267), a read-only list (270).
void make_working_names(const char* squish_path, const char* list_path, FileNames& os, Diagnostics& diagnostics,
    WorkingNames& names);

// Makes followed statements refuse the list at list_path and its names.
void keep_list_from_followed(const char* list_path, const WorkingNames& names, FollowedStatements& followed);

// Stops the run when the list path names no file (268): a folder by its
// form, a name that Windows reads as another file (there), or an entry
// that is no regular file.
void check_names_a_file(const char* list_path, FileNames& os, Diagnostics& diagnostics);

}  // namespace zunak
