#include "settings/settings_lookup.h"

#include <cerrno>
#include <cstring>

#include "diag/text_mark_check.h"
#include "platform/current_folder.h"
#include "settings/settings_file.h"
#include "text/path_text.h"

namespace zunak {

namespace {

void read_settings_file(const SettingsSearch& run, Settings& settings, const char* path, const char* name)
{
    Stream& file = open_or_stop(run.streams, run.diagnostics, path, StreamMode::read_text);
    // Where a folder opens (POSIX), its first read would fail without a
    // word of which file it was: it is refused as Windows refuses to open it.
    if (run.names.entry_kind(path).value == EntryKind::folder) run.diagnostics.cannot_open(path, "rt", EISDIR);
    skip_text_mark_or_stop(file, run.diagnostics, name);
    read_settings(file, name, settings, run.diagnostics);
    close_or_stop(file, run.diagnostics, path);
}

// The program's path as the directory of a settings file: argv[0] when it
// names a directory, else where the platform says the program is.
const char* program_location(ProgramEnvironment& os, const char* argv0, char* buffer, std::size_t size)
{
    if (last_of_set(argv0, "\\/") != nullptr) return argv0;
    return os.program_path(buffer, size).failed() ? argv0 : buffer;
}

// The variable's value, kept: the platform's own copy may not outlive the
// next call into it.
const char* named_by_variable(const SettingsSearch& run, SettingsFound& found)
{
    const char* value = run.environment.environment_value(settings_variable).value;
    if (value == nullptr || value[0] == '\0') return nullptr;
    const std::size_t length = std::strlen(value);
    if (length >= sizeof found.buffer) run.diagnostics.fatal(248, "Filename too long");
    std::memcpy(found.buffer, value, length + 1);
    return found.buffer;
}

// A place that the lookup looks at holds a settings file: a folder there
// is passed over (pipes and devices are read).
bool holds_settings(FileNames& os, const char* path)
{
    return os.exists(path).value && os.entry_kind(path).value != EntryKind::folder;
}

void read_found(const SettingsSearch& run, Settings& settings, const char* path, const char* name, SettingsFound& found)
{
    found.path = path;
    read_settings_file(run, settings, path, name);
}

// The file of the current folder is opened by its plain name and shown
// with the folder, so that it is not taken for a name looked up elsewhere.
void read_current_folder_file(const SettingsSearch& run, Settings& settings, SettingsFound& found)
{
    std::memcpy(found.buffer, current_folder_prefix, sizeof current_folder_prefix - 1);
    std::memcpy(found.buffer + sizeof current_folder_prefix - 1, settings_file_name, sizeof settings_file_name);
    found.path = found.buffer;
    read_settings_file(run, settings, settings_file_name, settings_file_name);
}

}  // namespace

void load_settings(const SettingsSearch& run, const char* named_path, const char* argv0, Settings& settings,
    SettingsFound& found)
{
    found.path = nullptr;
    const char* named = named_path != nullptr ? named_path : named_by_variable(run, found);
    if (named != nullptr) {
        read_found(run, settings, named, named, found);
        return;
    }
    if (holds_settings(run.names, settings_file_name)) {
        read_current_folder_file(run, settings, found);
        return;
    }
    char program[4096];
    char beside_program[path_buffer_size];
    if (!path_beside(beside_program, program_location(run.environment, argv0, program, sizeof program), settings_file_name))
        run.diagnostics.fatal(249, "Filename too long");
    if (holds_settings(run.names, beside_program)) {
        std::memcpy(found.buffer, beside_program, sizeof beside_program);
        read_found(run, settings, found.buffer, settings_file_name, found);
        return;
    }
    const char* system_wide = run.environment.system_settings_path();
    if (system_wide != nullptr && holds_settings(run.names, system_wide)) read_found(run, settings, system_wide, system_wide, found);
}

}  // namespace zunak
