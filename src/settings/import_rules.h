// How the lines of a real Squish setup are read and its paths written for
// the editor's system: the settings file's PathStyle, PathMap and
// AreaFlags statements.
//
//   PathStyle Unix
//   PathMap /var/max M:\MAX
//   AreaFlags Anywhere
#pragma once

#include "text/path_rules.h"

namespace zunak {

struct ImportRules {
    PathRules paths;
    // Flags stand anywhere after an area's path, as Squish reads them,
    // not only before its first other word.
    bool flags_anywhere = false;
};

}  // namespace zunak
