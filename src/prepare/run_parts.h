// What every mode of a run works with; made afresh by each run and handed
// down from it.
#pragma once

#include "diag/diagnostics.h"
#include "folders/folder_at.h"
#include "folders/folder_mends.h"
#include "install/list_lock.h"
#include "io/console.h"
#include "io/stream.h"
#include "platform/error_text.h"
#include "platform/file_mover.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"
#include "platform/program_environment.h"
#include "sources/source_files.h"

namespace zunak {

struct RunParts {
    // The platform, each room's part of it handed out alone: the run's
    // entry makes them all from one Platform.
    FileReader& reader;               // the folder list's readers
    FileNames& names;                 // the working names, the area sources
    FileMover& mover;                 // the install
    ProgramEnvironment& environment;  // the settings lookup, an area file's variables
    ErrorText& errors;                // a second Diagnostics
    Console& console;
    Diagnostics& diagnostics;
    StreamPool& streams;
    ListLock& lock;
    MendStorage& mends;     // for a run that mends folders
    ListImage& list_image;  // for a report, and a run that mends

    SourceFiles source_files() const { return {names, environment}; }
};

}  // namespace zunak
