// The install: how the new folder list comes to stand in place of the old
// one, in the order a run takes the steps. The working names are made and
// checked first (install/working_names.h), and the lock on the list is
// taken (install/list_lock.h); a dry run takes none of the steps here.
#pragma once

#include "diag/diagnostics.h"
#include "install/list_changes.h"
#include "install/working_names.h"
#include "io/stream.h"
#include "platform/file_mover.h"

namespace zunak {

// Deletes the temporary and the old-list files that an earlier run left;
// a delete that fails for any reason but a missing file stops the run
// ("Can't delete file ...", status 3). An old-list file whose bytes
// differ from the list's is the list from before a change that a run
// killed in its install had put in place: it replaces the backup, as that
// run's last step would have. Otherwise the old backup stays until a new
// one is made.
void remove_leftovers(const char* list, const WorkingNames& names, FileMover& os, StreamPool& streams,
    Diagnostics& diagnostics);

// Creates the temporary file anew, refusing a name that exists in any form
// (a file, a directory, a link), so that nothing somebody else put there is
// written through; or stops the run.
Stream& create_temporary(StreamPool& streams, Diagnostics& diagnostics, const WorkingNames& names);

// Writes out the temporary file, syncs it to the disk and closes it; or
// stops the run.
void finish_temporary(Stream& temporary, Diagnostics& diagnostics, const WorkingNames& names);

// Stops the run ("Folder list file is open in another program", 272)
// where it would replace a list that another program holds open
// (FileMover::is_held_open_elsewhere): its later writes would go to the
// backup. A run with nothing to install never asks.
void check_list_not_held(const char* list, const ListChanges& changes, FileMover& os, Diagnostics& diagnostics);

// The end of a run that writes: where the run changed the list, the new
// one installed (install_new_list); else the temporary file deleted, a
// failure ignored (the next run deletes it), and list and backup left
// as they were.
void install_changes(const char* list, const WorkingNames& names, const ListChanges& changes, FileMover& os,
    StreamPool& streams, Diagnostics& diagnostics);

// Moves the finished temporary file to the list's name. Where the list
// existed, the list from before the run ends as a file of its own under
// the backup name, and the list's name holds a complete list at every
// moment; with no list before, any old backup is left alone. A step that
// fails is reported and stops the run with the list from before the run
// under the list's name and the backup as it was.
void install_new_list(const char* list, const WorkingNames& names, bool list_existed, FileMover& os,
    StreamPool& streams, Diagnostics& diagnostics);

}  // namespace zunak
