// What the command line asks for, before anything is read.
#pragma once

#include "io/console.h"

namespace zunak {

enum class RunMode {
    wrong,    // not a command line zunak knows: banner and usage, status 3
    help,     // -h or --help
    version,  // --version
    update,   // <Squish.Cfg> <Med.Fld>: the run that brings the list up to date
    dry_run,  // -n or --dry-run <Squish.Cfg> <Med.Fld>: the same run, writing nothing
    list,     // --list <Med.Fld>: the folder list as a table
    check     // --check <Squish.Cfg> <Med.Fld>: where the list and Squish.Cfg differ
};

// Why a command line with options in it is wrong; each has its one line.
enum class UsageError {
    none,
    unknown_option,  // zunak: unknown option '<first>'
    needs_file,      // zunak: option '<first>' needs a file
    given_twice,     // zunak: option '<first>' given twice
    clash,           // zunak: '<first>' and '<second>' do not go together
    path_count       // zunak: <first> takes one path / two paths; a run takes two paths
};

struct CommandLine {
    RunMode mode = RunMode::wrong;
    const char* squish_path = nullptr;    // update, dry_run and check
    const char* list_path = nullptr;      // update, dry_run, list and check
    const char* settings_path = nullptr;  // -c or --config: the one settings file to read
    bool quiet = false;                   // -q or --quiet: no banner and no tags
    bool list_preview = false;            // dry_run with --list: the new list as a table
    bool update_paths = false;            // -u or --update-paths: moved folders are mended too
    UsageError error = UsageError::none;  // for a wrong command line that has options
    const char* first = nullptr;          // the argument or mode the error line names
    const char* second = nullptr;         // the later of two that clash
};

// Options come first, in any order: every argument that begins with "-", a
// lone "-" included, up to the first path or a "--", after which every
// argument is a path. -c and --config take the next argument as their file,
// whatever it is. argv holds argc elements, the program's own path first.
CommandLine parse_command_line(int argc, const char* const* argv);

// The one line on standard error that a usage error gives; nothing for a
// wrong command line without options.
void report_usage_error(const CommandLine& command, Console& console);

}  // namespace zunak
