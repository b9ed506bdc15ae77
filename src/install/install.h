// The install: how the new folder list comes to stand in place of the old
// one, in the order a run takes the steps. The working names are made and
// checked first (install/working_names.h), and the lock on the list is
// taken (install/list_lock.h); a dry run takes none of the steps here.
#pragma once

#include "diag/diagnostics.h"
#include "install/working_names.h"
#include "io/stream.h"

namespace zunak {

// Deletes the temporary and the old-list files that an earlier run left;
// a delete that fails for any reason but a missing file stops the run
// ("Can't delete file ...", status 3). The old backup stays until the new
// one is made.
void remove_leftovers(Platform& os, Diagnostics& diagnostics, const WorkingNames& names);

// Creates the temporary file anew, refusing a name that exists in any form
// (a file, a directory, a link), so that nothing somebody else put there is
// written through; or stops the run.
Stream& create_temporary(StreamPool& streams, Diagnostics& diagnostics, const WorkingNames& names);

// Writes out the temporary file, syncs it to the disk and closes it; or
// stops the run.
void finish_temporary(Stream& temporary, Diagnostics& diagnostics, const WorkingNames& names);

// Moves the finished temporary file to the list's name. Where the list
// existed, the list from before the run ends as a file of its own under
// the backup name, and the list's name holds a complete list at every
// moment; with no list before, any old backup is left alone. A step that
// fails is reported and stops the run with the list from before the run
// under the list's name and the backup as it was.
void install_new_list(const char* list, const WorkingNames& names, bool list_existed, Platform& os,
    StreamPool& streams, Diagnostics& diagnostics);

}  // namespace zunak
