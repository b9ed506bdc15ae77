// Which kind of file the areas of a run come from, and what a fidoconfig
// is read with:
//
//   AreaFile Fidoconfig
//   FidoconfigModule hpt
#pragma once

#include <cstddef>

namespace zunak {

enum class AreaFileFormat {
    squish,     // Squish.Cfg, with its includes and AREAS.BBS where followed
    fidoconfig  // the husky tosser's main file, with its includes
};

// The longest value a fidoconfig variable holds, [module] too.
inline constexpr std::size_t module_name_limit = 1024;

struct AreaFile {
    AreaFileFormat format = AreaFileFormat::squish;
    char module[module_name_limit + 1] = "hpt";  // the value of [module]
};

}  // namespace zunak
