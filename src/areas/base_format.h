// The forms a message base of an area is stored in.
#pragma once

#include <cstdint>

namespace zunak {

enum class BaseFormat : std::uint8_t {
    msg_files,   // a folder of *.MSG files, one a message
    squish,      // a Squish message base
    unreadable,  // a form the message editor does not read (JAM, for one): it gets no folder
};

}  // namespace zunak
