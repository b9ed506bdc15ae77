// What the command line asks for, before anything is read.
#pragma once

namespace zunak {

enum class RunMode {
    wrong,    // not a command line zunak knows: banner and usage, status 3
    help,     // -h or --help
    version,  // --version
    update,   // <Squish.Cfg> <Med.Fld>: the run that brings the list up to date
    dry_run,  // -n or --dry-run <Squish.Cfg> <Med.Fld>: the same run, writing nothing
    list      // --list <Med.Fld>: the folder list as a table
};

struct CommandLine {
    RunMode mode = RunMode::wrong;
    const char* squish_path = nullptr;  // update and dry_run
    const char* list_path = nullptr;    // update, dry_run and list
};

// Options come first: every argument that begins with "-", a lone "-"
// included, up to the first path or a "--", after which every argument is a
// path. argv holds argc elements, the program's own path first.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace zunak
