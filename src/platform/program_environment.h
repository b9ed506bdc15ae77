// Where the program runs from and what its environment holds: the
// capability of the settings lookup and of the variables of an area file.
#pragma once

#include <cstddef>

#include "platform/call_result.h"

namespace zunak {

class ProgramEnvironment {
public:
    // Writes the path of the running program into out, zero-terminated;
    // an error when it is not known or does not fit.
    virtual CallResult<> program_path(char* out, std::size_t size) = 0;
    // The value of an environment variable, good until the next call; null
    // when it is not set.
    virtual CallResult<const char*> environment_value(const char* name) = 0;
    // Where the system keeps its own settings file, as the build set it;
    // null on a system that has no such place.
    virtual const char* system_settings_path() = 0;

protected:
    ~ProgramEnvironment() = default;
};

}  // namespace zunak
