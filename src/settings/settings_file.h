// The settings file "zunak.cfg": the primary address and the defaults of
// each area type.
//
//   Address 2:5020/1.0
//   EchoArea -AddOrigin +AddINTL +Explicit
//   PassThru +Ignore
#pragma once

#include "platform/stream.h"

namespace zunak {

// Reads the whole file and applies it; a faulty file ends the run after all
// its lines have been reported. name is the file name of the messages.
void read_settings(Stream& stream, const char* name);

}  // namespace zunak
