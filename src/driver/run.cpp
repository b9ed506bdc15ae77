#include "driver/run.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "driver/command_line.h"
#include "driver/folder_listing.h"
#include "driver/install.h"
#include "driver/list_lock.h"
#include "driver/paths.h"
#include "driver/working_names.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "settings/area_defaults.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"
#include "settings/settings_file.h"
#include "squish/new_folders.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {

// Everything program-wide starts as a new process would have it.
void start_fresh()
{
    call_at_run_end(nullptr);
    reset_run_state();
    reset_area_settings();
    reset_followed_statements();
    reset_import_rules();
    console_reset();
}

void read_settings_file(const char* open_path, const char* close_path)
{
    Stream& settings = open_or_die(open_path, "rt");
    skip_text_mark_or_die(settings, settings_file_name);
    read_settings(settings, settings_file_name);
    close_or_die(settings, close_path);
}

// The program's path as the directory of a settings file: argv[0] when it
// names a directory, else where the platform says the program is.
const char* program_location(const char* argv0, char* buffer, std::size_t size)
{
    if (last_of_set(argv0, "\\/") != nullptr) return argv0;
    return platform().program_path(buffer, size) ? buffer : argv0;
}

void load_settings(const char* argv0)
{
    if (file_exists(settings_file_name)) {
        read_settings_file(settings_file_name, settings_file_name);
        return;
    }
    char program[4096];
    char beside_program[path_buffer_size];
    sibling_path(beside_program, program_location(argv0, program, sizeof program), settings_file_name);
    if (file_exists(beside_program)) read_settings_file(beside_program, beside_program);
}

int exit_status()
{
    if (error_count >= 1) return exit_line_errors;
    if (added_count >= 1) return exit_folders_added;
    return exit_nothing_added;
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
int answer_command_line(RunMode mode)
{
    out_line(banner);
    if (mode != RunMode::version) out_text(usage);
    if (mode == RunMode::help) out_text(help);
    out_flush();
    return mode == RunMode::wrong ? exit_fatal : exit_success;
}

// The run that brings the list up to date. A dry run is the same run with
// what writes left out: the lock, the deletes, the temporary file (a
// stream that keeps nothing stands in for it) and the install.
int update_list(const CommandLine& command, const char* argv0)
{
    const bool writing = command.mode != RunMode::dry_run;
    const char* squish_path = command.squish_path;
    out_line(banner);

    load_settings(argv0);

    char followed[path_buffer_size];
    const char* list_path = followed_list_path(command.list_path, followed);
    WorkingNames names;
    derive_and_check_working_names(squish_path, list_path, names);
    if (writing) {
        lock_list(names.lock);
        // The old backup stays until the new one is made.
        delete_leftovers(names);
    }
    const char* temporary_path = names.temporary;

    crc_init();
    known_clear();

    Stream& squish = open_or_die(squish_path, "rt");
    skip_text_mark_or_die(squish, file_name_part(squish_path));
    Stream& temporary = writing ? open_or_die(temporary_path, "wb") : open_sink_or_die(temporary_path);
    bool list_existed = file_exists(list_path);
    if (list_existed) {
        Stream& list = open_or_die(list_path, "rb");
        copy_folders(list, temporary);
        close_or_die(list, list_path);
    }
    add_new_folders(squish, temporary, squish_path);
    close_or_die(squish, squish_path);
    close_or_die(temporary, temporary_path);

    if (writing) install_new_list(list_path, names, list_existed);
    out_flush();
    unlock_list();
    return exit_status();
}

}  // namespace

int run(int argc, const char* const* argv, Platform& os)
{
    use_platform(os);
    start_fresh();

    const CommandLine command = parse_command_line(argc, argv);
    switch (command.mode) {
    case RunMode::update:
    case RunMode::dry_run: return update_list(command, argv[0] != nullptr ? argv[0] : "");
    case RunMode::list: return list_folders(command.list_path);
    case RunMode::wrong:
    case RunMode::help:
    case RunMode::version: break;
    }
    return answer_command_line(command.mode);
}

}  // namespace zunak
