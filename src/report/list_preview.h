// The list a run would install, as the --list table, before it exists: the
// dry run's output in place of the banner and the tags.
#pragma once

#include "platform/stream.h"
#include "squish/new_folders.h"

namespace zunak {

// The header line, and the count of the rows starts again.
void preview_start();

// A row for each record of the list, registering its tag as copying it
// would; in place of copy_folders.
void preview_old_folders(Stream& list);

// A row for each folder the pass adds, numbered on from the old ones.
extern const NewFolderReport preview_new_folders;

// The count line.
void preview_end();

}  // namespace zunak
