// Carrying the records of the existing folder list into the new one.
#pragma once

#include "diag/diagnostics.h"
#include "folders/known_areas.h"
#include "io/stream.h"

namespace zunak {

// Copies every record of in to out byte for byte and registers each tag in
// known. Returns at the clean end of in; any fault stops the run.
void copy_folders(Stream& in, Stream& out, KnownAreas& known, Diagnostics& diagnostics);

}  // namespace zunak
