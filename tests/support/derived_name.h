// A working name derived from the folder list's path as a run derives it,
// or the message of the stop where it cannot be.
#pragma once

#include <string>

#include "install/working_names.h"
#include "support/step_parts.h"

namespace zunak::testing {

inline std::string derived(const std::string& path, const char* ext)
{
    StepParts run;
    char out[path_buffer_size];
    try {
        replace_extension(out, path.c_str(), ext, run.diagnostics);
    } catch (const FatalStop&) {
        return "stopped: " + run.os.err;
    }
    return out;
}

}  // namespace zunak::testing
