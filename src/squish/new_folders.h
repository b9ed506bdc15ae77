// The pass over Squish.Cfg (with the files it names) that appends a folder
// for every new area.
#pragma once

#include "platform/stream.h"

namespace zunak {

// Reads in, Squish.Cfg at path, to its end (with the files it includes
// and its AREAS.BBS, where followed) and appends to out one folder record
// for each area whose tag is not yet known and whose type is not ignored,
// printing each added tag. Leaves error_count and added_count at the counts
// of the pass.
void add_new_folders(Stream& in, Stream& out, const char* path);

}  // namespace zunak
