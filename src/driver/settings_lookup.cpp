/*
 * Finds the one settings file of a run and reads it. Places are tried in a fixed order, and the
 * first that yields a file ends the search, so settings from two files never mix. The path read is
 * left in the caller's SettingsFound, null when no place had a file.
 */
#include "driver/settings_lookup.h"

#include <cstring>

#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "driver/paths.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace zunak {

namespace {

void read_settings_file(const char* path, const char* name)
{
    Stream& settings = open_or_die(path, "rt");
    skip_text_mark_or_die(settings, name);
    read_settings(settings, name);
    close_or_die(settings, path);
}

// The program's path as the directory of a settings file: argv[0] when it
// names a directory, else where the platform says the program is.
const char* program_location(const char* argv0, char* buffer, std::size_t size)
{
    // A bare "zunak" has no directory part, so the platform is asked; "bin/zunak" is used as it
    // stands.
    if (last_of_set(argv0, "\\/") != nullptr) return argv0;
    return platform().program_path(buffer, size) ? buffer : argv0;
}

// The variable's value, kept: the platform's own copy may not outlive the
// next call into it.
const char* named_by_variable(SettingsFound& found)
{
    const char* value = platform().environment_value(settings_variable);
    if (value == nullptr || value[0] == '\0') return nullptr;
    const std::size_t length = std::strlen(value);
    // The terminating null needs a place too, so a length equal to the buffer's size is already
    // refused.
    if (length >= sizeof found.buffer) fatal("zunak", 248, "Filename too long");
    std::memcpy(found.buffer, value, length + 1);
    return found.buffer;
}

void read_found(const char* path, const char* name, SettingsFound& found)
{
    found.path = path;
    read_settings_file(path, name);
}

}  // namespace

void load_settings(const char* named_path, const char* argv0, SettingsFound& found)
{
    found.path = nullptr;
    // A named file is not tested for existence: a missing one goes to open_or_die and does not
    // fall through to the later places.
    const char* named = named_path != nullptr ? named_path : named_by_variable(found);
    if (named != nullptr) {
        read_found(named, named, found);
        return;
    }
    if (file_exists(settings_file_name)) {
        read_found(settings_file_name, settings_file_name, found);
        return;
    }
    char program[4096];
    char beside_program[path_buffer_size];
    sibling_path(beside_program, program_location(argv0, program, sizeof program), settings_file_name);
    if (file_exists(beside_program)) {
        // beside_program ends with this call, while found.path must stay valid after it.
        std::memcpy(found.buffer, beside_program, sizeof beside_program);
        read_found(found.buffer, settings_file_name, found);
        return;
    }
    const char* system_wide = platform().system_settings_path();
    if (system_wide != nullptr && file_exists(system_wide)) read_found(system_wide, system_wide, found);
}

}  // namespace zunak
