// What an area source looks at besides the streams it reads.
#pragma once

#include "platform/file_names.h"
#include "platform/program_environment.h"

namespace zunak {

struct SourceFiles {
    FileNames& names;                  // what stands at the paths it names
    ProgramEnvironment& environment;   // the variables an area file may use
};

}  // namespace zunak
