// A run that reads the area files twice (one that mends folders) cannot
// take them from a pipe, a FIFO or a device: whichever area source it
// reads stops at such a file, before the run changes anything.
#pragma once

#include "diag/diagnostics.h"
#include "platform/file_names.h"

namespace zunak {

// Stops the run, "Area files must be regular files for --update-paths"
// (check 273), unless path (links followed) is a regular file.
void stop_unless_regular_file(FileNames& os, const char* path, Diagnostics& diagnostics);

}  // namespace zunak
