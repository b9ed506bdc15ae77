// The temporary and backup names a run derives from the folder list's
// path, checked before any file of those names is deleted.
#pragma once

namespace zunak {

// Ends the run when deleting or creating a working name could destroy a
// file the run does not own: a list path that names a folder rather than a
// file (268), a list named like its own working names (266), or a Squish
// config that is one of them (267).
void check_working_names(const char* squish_path, const char* list_path, const char* temporary_path,
    const char* backup_path);

}  // namespace zunak
