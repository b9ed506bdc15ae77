#include "driver/run.h"

#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "driver/command_line.h"
#include "driver/folder_listing.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "install/install.h"
#include "install/list_lock.h"
#include "install/working_names.h"
#include "io/console.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "squish/new_folders.h"
#include "text/path_text.h"

namespace zunak {

namespace {

// What every mode of a run works with; made afresh by each run.
struct RunParts {
    Platform& os;
    Console& console;
    Diagnostics& diagnostics;
    StreamPool& streams;
    ListLock& lock;
};

void read_settings_file(const RunParts& run, Settings& settings, const char* path)
{
    Stream& file = open_or_stop(run.streams, run.diagnostics, path, "rt");
    skip_text_mark_or_stop(file, run.diagnostics, settings_file_name);
    read_settings(file, settings_file_name, settings, run.diagnostics);
    close_or_stop(file, run.diagnostics, path);
}

// The program's path as the directory of a settings file: argv[0] when it
// names a directory, else where the platform says the program is.
const char* program_location(Platform& os, const char* argv0, char* buffer, std::size_t size)
{
    if (last_of_set(argv0, "\\/") != nullptr) return argv0;
    return os.program_path(buffer, size) ? buffer : argv0;
}

// The settings file of the current folder, or else the one beside the
// program, where there is one; a name beside the program of 256
// characters or more stops the run (249, "Filename too long").
void load_settings(const RunParts& run, Settings& settings, const char* argv0)
{
    if (run.os.exists(settings_file_name)) {
        read_settings_file(run, settings, settings_file_name);
        return;
    }
    char program[4096];
    char beside_program[path_buffer_size];
    if (!path_beside(beside_program, program_location(run.os, argv0, program, sizeof program), settings_file_name))
        run.diagnostics.fatal(249, "Filename too long");
    if (run.os.exists(beside_program)) read_settings_file(run, settings, beside_program);
}

constexpr char help[] =
    "\n"
    "Appends to the message editor's folder list (Med.Fld) a folder for every\n"
    "netmail, bad, dupe and echo area of Squish.Cfg that it does not hold yet,\n"
    "keeps every folder it has byte for byte, and keeps the old list as .bak.\n"
    "\n"
    "  -n, --dry-run  read and check everything and print what a run would\n"
    "                 print, but write, delete and rename nothing\n"
    "  --list         print the folder list as a table, fields separated by tabs\n"
    "  -h, --help     print this help\n"
    "  --version      print the version line\n"
    "  --             end of options: the arguments after it are paths\n"
    "\n"
    "The settings file zunak.cfg is read from the current directory, or else\n"
    "from the directory of the zunak program.\n"
    "Exit status: 0 nothing added, 1 folders added, 2 faulty lines in\n"
    "Squish.Cfg, 3 a fatal error (the folder list is as it was).\n";

// The answers that the command line alone gives, reading no file.
int answer_command_line(Console& console, RunMode mode)
{
    console.out_line(banner);
    if (mode != RunMode::version) console.out_text(usage);
    if (mode == RunMode::help) console.out_text(help);
    console.out_flush();
    return mode == RunMode::wrong ? exit_fatal : exit_success;
}

// The run that brings the list up to date. A dry run is the same run with
// what writes left out: the lock, the deletes, the temporary file (a
// stream that keeps nothing stands in for it) and the install.
int update_list(const CommandLine& command, const char* argv0, const RunParts& run)
{
    const bool writing = command.mode != RunMode::dry_run;
    const char* squish_path = command.squish_path;
    run.console.out_line(banner);

    Settings settings;
    load_settings(run, settings, argv0);

    char followed[path_buffer_size];
    const char* list_path = followed_list_path(command.list_path, followed, run.os, run.diagnostics);
    WorkingNames names;
    make_working_names(squish_path, list_path, run.os, run.diagnostics, names);
    if (writing) {
        run.lock.take(names.lock, run.diagnostics);
        remove_leftovers(run.os, run.diagnostics, names);
    }

    // On the stack, not in static storage: clearing it costs a fixed few
    // microseconds, and the pass runs some 36 instructions an area faster
    // with it here (measured with callgrind on a full list).
    KnownAreas known;
    Stream& squish = open_or_stop(run.streams, run.diagnostics, squish_path, "rt");
    skip_text_mark_or_stop(squish, run.diagnostics, file_name_part(squish_path));
    Stream& temporary = writing ? create_temporary(run.streams, run.diagnostics, names)
                                : open_sink_or_stop(run.streams, run.diagnostics, names.temporary);
    bool list_existed = run.os.exists(list_path);
    if (list_existed) {
        Stream& list = open_or_stop(run.streams, run.diagnostics, list_path, "rb");
        copy_folders(list, temporary, known, run.diagnostics);
        close_or_stop(list, run.diagnostics, list_path);
    }
    add_new_folders(squish, temporary, squish_path, {settings, known, run.streams, run.console, run.diagnostics});
    close_or_stop(squish, run.diagnostics, squish_path);
    finish_temporary(temporary, run.diagnostics, names);

    if (writing) install_new_list(list_path, names, list_existed, run.os, run.streams, run.diagnostics);
    run.console.out_flush();
    return run.diagnostics.exit_status();
}

int run_mode(const CommandLine& command, const char* argv0, const RunParts& run)
{
    switch (command.mode) {
    case RunMode::update:
    case RunMode::dry_run: return update_list(command, argv0, run);
    case RunMode::list: return list_folders(command.list_path, run.os, run.streams, run.console, run.diagnostics);
    case RunMode::wrong:
    case RunMode::help:
    case RunMode::version: break;
    }
    return answer_command_line(run.console, command.mode);
}

}  // namespace

int run(int argc, const char* const* argv, Platform& os, StreamBlocks& blocks)
{
    Console console(os);
    Diagnostics diagnostics(console, os);
    StreamPool streams(os, blocks);
    ListLock lock(os);
    const RunParts parts{os, console, diagnostics, streams, lock};
    const CommandLine command = parse_command_line(argc, argv);
    try {
        const int status = run_mode(command, argv[0] != nullptr ? argv[0] : "", parts);
        lock.release();
        return status;
    } catch (const FatalStop&) {
        // The message is out; what the run wrote so far goes out too, and
        // every file still open is closed. Nothing is deleted but the lock
        // file, last: a temporary file stays for the next run to delete.
        console.out_flush();
        streams.close_all();
        lock.release();
        return exit_fatal;
    }
}

}  // namespace zunak
