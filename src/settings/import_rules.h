// How the lines of a real Squish setup are read and its paths written for
// the editor's system: the settings file's PathStyle, PathMap and
// AreaFlags statements, and the Charset that the file names and tags of
// Squish.Cfg are written in.
//
//   PathStyle Unix
//   PathMap /var/max M:\MAX
//   AreaFlags Anywhere
//   Charset ANSI
#pragma once

#include "platform/charset.h"
#include "text/path_rules.h"

namespace zunak {

struct ImportRules {
    PathRules paths;
    // Flags stand anywhere after an area's path, as Squish reads them,
    // not only before its first other word.
    bool flags_anywhere = false;
    // What the bytes of Squish.Cfg and its files are, where a file's own
    // UTF-8 byte-order mark does not say.
    Charset names = Charset::oem;
};

}  // namespace zunak
