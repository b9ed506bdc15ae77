// Where a run finds its settings file, and the reading of it.
#pragma once

#include "diag/diagnostics.h"
#include "io/stream.h"
#include "platform/file_names.h"
#include "platform/program_environment.h"
#include "settings/settings.h"

namespace zunak {

inline constexpr char settings_file_name[] = "zunak.cfg";
// The environment variable that names the settings file.
inline constexpr char settings_variable[] = "ZUNAK_CONFIG";

// What the search and the reading work with.
struct SettingsSearch {
    FileNames& names;
    ProgramEnvironment& environment;
    StreamPool& streams;
    Diagnostics& diagnostics;
};

// The path of the settings file read, as it was opened (the file of the
// current folder with the folder, as in ./zunak.cfg); the buffer a found
// path is kept in for as long as the run's messages may name it.
struct SettingsFound {
    const char* path = nullptr;  // null: none was read, the built-in defaults stand
    char buffer[4096];
};

// Reads the one settings file of the run into settings: named_path (-c)
// when given; else the file that ZUNAK_CONFIG names when it is set and not
// empty; else the first that exists of zunak.cfg in the current folder,
// beside the program and, where the system has one, the system-wide file. A
// named file must exist. The line messages of the first two places of the
// search name the file "zunak.cfg"; those of a named or system-wide file
// name its path. A name beside the program of 256 characters or more stops
// the run (249, "Filename too long"), as does a ZUNAK_CONFIG value longer
// than the buffer (248).
void load_settings(const SettingsSearch& run, const char* named_path, const char* argv0, Settings& settings,
    SettingsFound& found);

}  // namespace zunak
