// The byte-order mark of the two files a run cannot do without.
#pragma once

#include "platform/stream.h"

namespace zunak {

// Passes over a UTF-8 mark at the start of zunak.cfg or Squish.Cfg just
// opened; one that is UTF-16 text ends the run (check 271), on line 1 of
// name, the file's name as its line messages show it.
void skip_text_mark_or_die(Stream& stream, const char* name);

}  // namespace zunak
