// The byte-order mark of the two files a run cannot do without.
#pragma once

#include "diag/diagnostics.h"
#include "io/stream.h"

namespace zunak {

// Passes over a UTF-8 mark at the start of zunak.cfg or Squish.Cfg just
// opened; one that is UTF-16 text stops the run (check 271), on line 1 of
// name, the file's name as its line messages show it.
void skip_text_mark_or_stop(Stream& stream, Diagnostics& diagnostics, const char* name);

}  // namespace zunak
