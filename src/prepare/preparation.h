// What every mode that reads the folder list makes ready before it reads:
// one preparation, so that a report is the run with its writing left out.
#pragma once

#include "prepare/run_parts.h"
#include "install/working_names.h"
#include "settings/settings.h"
#include "settings/settings_lookup.h"
#include "text/path_text.h"

namespace zunak {

// What a mode is prepared for.
enum class Purpose {
    list_table,  // --list: the list's path and that it names a file, no settings
    report,      // the dry run, -n --list and --check: everything but the writing
    run,         // a run that writes: the lock and the leftover deletes too
};

// What the command line says about the files.
struct PreparationRequest {
    Purpose purpose;
    const char* squish_path;
    const char* list_path;
    const char* settings_path;  // -c, or null
    const char* argv0;
};

// Is told of the settings file once it has been read, before any check of
// the list's path can stop the run.
class SettingsRead {
public:
    virtual void settings_read(const SettingsFound& found) = 0;

protected:
    ~SettingsRead() = default;
};

struct Preparation {
    Settings settings;
    SettingsFound found;
    const char* list_path = nullptr;  // the path the mode works on, its links followed
    char followed[path_buffer_size];
    WorkingNames names;
    bool list_exists = false;
};

// In this order, each failure stopping the run: the settings; the followed
// list path (264) and the working names with their checks (268, 266, 267,
// 270); for a run, the lock (269) and the deletes of leftover working
// files; whether the list exists. --list takes the list path's steps 264
// and 268 alone.
void prepare(const RunParts& run, const PreparationRequest& request, Preparation& out, SettingsRead* told = nullptr);

}  // namespace zunak
