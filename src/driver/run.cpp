#include "driver/run.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "driver/command_line.h"
#include "driver/folder_listing.h"
#include "driver/install.h"
#include "driver/list_lock.h"
#include "driver/paths.h"
#include "driver/settings_lookup.h"
#include "driver/working_names.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "settings/area_defaults.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"
#include "report/list_check.h"
#include "report/list_preview.h"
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
    "  -n, --dry-run      read and check everything and print what a run would\n"
    "                     print, but write, delete and rename nothing\n"
    "  -n --list          the dry run, printing the list it would install as\n"
    "                     the --list table\n"
    "  --check            print where the list and Squish.Cfg differ: new, gone\n"
    "                     and moved areas, statements not followed; no writes\n"
    "  --list             print the folder list as a table, fields separated by tabs\n"
    "  -q, --quiet        print neither the banner nor the tags (for cron)\n"
    "  -c, --config FILE  read the settings from FILE and no other\n"
    "  -h, --help         print this help\n"
    "  --version          print the version line and the licence\n"
    "  --                 end of options: the arguments after it are paths\n"
    "\n"
    "The settings file is the first of: the file of -c or --config; the file\n"
    "that the environment variable ZUNAK_CONFIG names; zunak.cfg in the current\n"
    "directory; zunak.cfg in the directory of the zunak program";
// After the system-wide file, where there is one.
constexpr char help_end[] =
    ".\n"
    "Without one the built-in defaults stand.\n"
    "Exit status: 0 nothing added, 1 folders added, 2 faulty lines in\n"
    "Squish.Cfg, 3 a fatal error (the folder list is as it was). --check: 0 no\n"
    "difference, 1 areas new or moved or statements not followed, 2 and 3 the same.\n";

// The answers that the command line alone gives, reading no file.
int answer_command_line(const CommandLine& command)
{
    report_usage_error(command);
    out_line(banner);
    if (command.mode == RunMode::version) out_line(licence_line);
    if (command.mode != RunMode::version) out_text(usage);
    if (command.mode == RunMode::help) {
        out_text(help);
        if (const char* system_wide = platform().system_settings_path()) {
            out_text("; the\nsystem-wide file ");
            out_text(system_wide);
        }
        out_text(help_end);
    }
    out_flush();
    return command.mode == RunMode::wrong ? exit_fatal : exit_success;
}

void ignore_added(const AddedFolder&) {}
constexpr NewFolderReport quiet_run = {nullptr, ignore_added};

const NewFolderReport& report_of(const CommandLine& command)
{
    if (command.list_preview) return preview_new_folders;
    return command.quiet ? quiet_run : print_added_tags;
}

// The run that brings the list up to date. A dry run is the same run with
// what writes left out: the lock, the deletes, the temporary file (a
// stream that keeps nothing stands in for it) and the install.
int update_list(const CommandLine& command, const char* argv0)
{
    const bool writing = command.mode != RunMode::dry_run;
    const char* squish_path = command.squish_path;
    if (command.list_preview)
        preview_start();
    else if (!command.quiet)
        out_line(banner);

    SettingsFound settings;
    load_settings(command.settings_path, argv0, settings);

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
        if (command.list_preview)
            preview_old_folders(list);
        else
            copy_folders(list, temporary);
        close_or_die(list, list_path);
    }
    add_new_folders(squish, temporary, squish_path, report_of(command));
    close_or_die(squish, squish_path);
    close_or_die(temporary, temporary_path);

    if (writing) install_new_list(list_path, names, list_existed);
    if (command.list_preview) preview_end();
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
    case RunMode::check: return check_list(command.squish_path, command.list_path, command.settings_path,
        argv[0] != nullptr ? argv[0] : "");
    case RunMode::wrong:
    case RunMode::help:
    case RunMode::version: break;
    }
    return answer_command_line(command);
}

}  // namespace zunak
