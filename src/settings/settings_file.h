// The settings file "zunak.cfg": the primary address, the defaults of each
// area type, and the statements of Squish.Cfg that are followed.
//
//   Address 2:5020/1.0
//   Follow Include AreasBBS
//   EchoArea -AddOrigin +AddINTL +Explicit
//   PassThru +Ignore
#pragma once

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"

namespace zunak {

// Reads the whole file into settings; a faulty file stops the run after all
// its lines have been reported. name is the file name of the messages.
void read_settings(Stream& stream, const char* name, Settings& settings, Diagnostics& diagnostics);

}  // namespace zunak
