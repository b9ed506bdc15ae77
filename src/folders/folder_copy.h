// Carrying the records of the existing folder list into the new one.
#pragma once

#include "platform/stream.h"

namespace zunak {

// Copies every record of in to out byte for byte and registers each tag in
// the known-area set. Returns at the clean end of in; any fault ends the run.
void copy_folders(Stream& in, Stream& out);

}  // namespace zunak
