// The install: how the new folder list comes to stand in place of the old
// one, in the order a run takes the steps. The working names are made and
// checked first (install/working_names.h); a dry run takes none of the
// steps here.
#pragma once

#include "diag/diagnostics.h"
#include "install/working_names.h"
#include "io/stream.h"

namespace zunak {

// Deletes a temporary file left by an earlier run. The old backup stays
// until the new one is made.
void remove_leftover(Platform& os, const WorkingNames& names);

// Creates the temporary file anew, refusing a name that exists in any form
// (a file, a directory, a link), so that nothing somebody else put there is
// written through; or stops the run.
Stream& create_temporary(StreamPool& streams, Diagnostics& diagnostics, const WorkingNames& names);

// Writes out the temporary file, syncs it to the disk and closes it; or
// stops the run.
void finish_temporary(Stream& temporary, Diagnostics& diagnostics, const WorkingNames& names);

// Moves the finished temporary file to the list's name. Where the list
// existed, the old backup is deleted and the list stays beside the new one
// under the backup name, and the list's name never stands empty where the
// file system has hard links; with no list before, any old backup is left
// alone. A step that fails is reported and stops the run with the list's
// name holding a complete list.
void install_new_list(const char* list, const WorkingNames& names, bool list_existed, Platform& os,
    Diagnostics& diagnostics);

}  // namespace zunak
