// The defaults that decide what a new folder of one area type looks like.
#pragma once

#include <cstdint>

#include "areas/area_type.h"

namespace zunak {

struct AreaDefaults {
    bool explicit_;  // "explicit" is a C++ keyword: keep an own address equal to the primary one
    bool ignore;     // add no folder for areas of this type
    std::uint16_t folder_flags;
    std::uint32_t attributes;
};

}  // namespace zunak
