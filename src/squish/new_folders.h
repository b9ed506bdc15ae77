// The pass over Squish.Cfg that appends a folder for every new area.
#pragma once

#include "platform/stream.h"

namespace zunak {

// Reads in to its end and appends to out one folder record for each area
// whose tag is not yet known and whose type is not ignored, printing each
// added tag. Leaves error_count and added_count at the counts of the pass;
// name is the file name of the per-line messages.
void add_new_folders(Stream& in, Stream& out, const char* name);

}  // namespace zunak
