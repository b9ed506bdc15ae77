// One area as an area file defines it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "areas/area_defaults.h"
#include "areas/base_format.h"
#include "fidonet/address.h"
#include "platform/charset.h"

namespace zunak {

// Tag and path point into the source's line, as written; their lengths are
// the ones the token split found, so that nothing after the parse has to
// look for their ends again. Building the folder of an area upper-cases
// them there in place.
struct AreaDefinition {
    AreaType type = AreaType::EchoArea;  // PassThru: an echo area passed through, kept in no base of its own
    BaseFormat base = BaseFormat::msg_files;
    char* tag = nullptr;
    char* path = nullptr;
    std::size_t tag_length = 0;
    std::size_t path_length = 0;
    NetAddress address;
    // Where the area is defined, as messages about it name it: the file's
    // name and the line, counted from 1.
    const char* source = nullptr;
    std::int32_t line = 0;
    Charset names = Charset::oem;  // what the bytes of tag and path are
};

}  // namespace zunak
