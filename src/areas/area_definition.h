// One area as Squish.Cfg or AREAS.BBS defines it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fidonet/address.h"
#include "areas/area_defaults.h"

namespace zunak {

// Tag and path point into the caller's line, as written; their lengths are
// the ones the token split found, so that nothing after the parse has to
// look for their ends again. Building the folder of an area upper-cases
// them there in place.
struct AreaDefinition {
    AreaType type = EchoArea;
    std::uint16_t squish_base = 0;
    char* tag = nullptr;
    char* path = nullptr;
    std::size_t tag_length = 0;
    std::size_t path_length = 0;
    NetAddress address;
};

}  // namespace zunak
