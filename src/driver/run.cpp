#include "driver/run.h"

#include "diag/diagnostics.h"
#include "driver/command_line.h"
#include "driver/mend_plan.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "install/install.h"
#include "install/list_lock.h"
#include "install/working_names.h"
#include "io/console.h"
#include "pass/new_folders.h"
#include "prepare/preparation.h"
#include "prepare/run_parts.h"
#include "report/folder_listing.h"
#include "report/list_check.h"
#include "report/list_preview.h"
#include "report/mended_lines.h"
#include "settings/settings.h"
#include "settings/settings_lookup.h"
#include "sources/fidoconfig/fidoconfig_areas.h"
#include "sources/regular_area_file.h"
#include "sources/squish/squish_areas.h"
#include "text/path_text.h"

namespace zunak {

namespace {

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
    "  -u, --update-paths also mend every folder that --check reports as moved:\n"
    "                     its path and Squish bit become its area's\n"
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
    "Exit status: 0 nothing added, 1 folders added or mended, 2 faulty lines in\n"
    "Squish.Cfg, 3 a fatal error (the folder list is as it was). --check: 0 no\n"
    "difference, 1 areas new or moved or statements not followed, 2 and 3 the same.\n";

// The answers that the command line alone gives, reading no file.
int answer_command_line(const CommandLine& command, ProgramEnvironment& os, Console& console)
{
    report_usage_error(command, console);
    console.out_line(banner);
    if (command.mode == RunMode::version) console.out_line(licence_line);
    if (command.mode != RunMode::version) console.out_text(usage);
    if (command.mode == RunMode::help) {
        console.out_text(help);
        if (const char* system_wide = os.system_settings_path()) {
            console.out_text("; the\nsystem-wide file ");
            console.out_text(system_wide);
        }
        console.out_text(help_end);
    }
    console.out_flush();
    return command.mode == RunMode::wrong ? exit_fatal : exit_success;
}

// A quiet run tells nothing of the folders it adds.
struct QuietRun final : NewFolderReport {
    void area_defined(const AreaDefinition&, std::uint32_t) override {}
    void folder_added(const AddedFolder&) override {}
};

// What update_list has made ready when the areas come to be read.
struct ReadyRun {
    const CommandLine& command;
    const RunParts& run;
    Preparation& prepared;
    ListPreview& preview;
    bool writing;
};

// The list's copy, the pass over the areas of Source and the install. A
// form for each kind of area file, so that a run keeps only its own
// reader's storage on the stack.
template <typename Source>
void read_areas_and_install(const ReadyRun& ready)
{
    const CommandLine& command = ready.command;
    const RunParts& run = ready.run;
    Preparation& prepared = ready.prepared;
    ListPreview& preview = ready.preview;
    const bool writing = ready.writing;
    const char* squish_path = command.squish_path;
    const char* list_path = prepared.list_path;
    const WorkingNames& names = prepared.names;
    // On the stack, not in static storage: the pass reaches it directly,
    // not through a reference, and clearing it is a fixed cost of the run.
    KnownAreas known;
    const bool mending = command.update_paths;
    const std::int32_t first_reading_errors =
        mending ? find_mends(run, prepared.settings, squish_path, list_path, names.temporary, run.mends) : 0;
    // Every line was told by the first reading.
    run.diagnostics.mute_line_errors(mending);
    Source areas(squish_path, prepared.settings, run.streams, run.source_files(), run.diagnostics);
    Stream& temporary = writing ? create_temporary(run.streams, run.diagnostics, names)
                                : open_sink_or_stop(run.streams, run.diagnostics, names.temporary);
    if (prepared.list_exists) {
        Stream& list = open_or_stop(run.streams, run.diagnostics, list_path, StreamMode::read_binary);
        if (command.list_preview && mending)
            preview.old_folders_mended(list, known, run.mends, run.diagnostics);
        else if (command.list_preview)
            preview.old_folders(list, known, run.diagnostics);
        else if (mending)
            copy_mending_folders(list, temporary, known, run.mends, run.diagnostics);
        else
            copy_folders(list, temporary, known, run.diagnostics);
        close_or_stop(list, run.diagnostics, list_path);
    }
    const NewFolderPass pass{prepared.settings, known, run.console, run.diagnostics};
    QuietRun quiet;
    if (command.list_preview)
        add_new_folders(areas, temporary, pass, preview);
    else if (command.quiet)
        add_new_folders(areas, temporary, pass, quiet);
    else
        add_new_folders(areas, temporary, pass);
    areas.close();
    run.diagnostics.mute_line_errors(false);
    if (mending) {
        stop_unless_read_alike(run, first_reading_errors);
        run.diagnostics.count_mended(run.mends.mends.done_count());
        if (!command.quiet && !command.list_preview)
            print_mended_folders(run.console, run.reader, list_path, run.mends, prepared.settings.import_rules.names,
                run.diagnostics);
    }
    finish_temporary(temporary, run.diagnostics, names);

    const ListChanges changes{prepared.list_exists, run.diagnostics.added(), run.diagnostics.mended()};
    check_list_not_held(list_path, changes, run.mover, run.diagnostics);
    if (writing) install_changes(list_path, names, changes, run.mover, run.streams, run.diagnostics);
}

// The run that brings the list up to date. A dry run is the same run with
// what writes left out: the lock, the deletes, the temporary file (a
// stream that keeps nothing stands in for it) and the install; -n --list
// is the dry run that shows the list it would install in place of the
// banner and the tags.
int update_list(const CommandLine& command, const char* argv0, const RunParts& run)
{
    const bool writing = command.mode != RunMode::dry_run;
    const char* squish_path = command.squish_path;
    Preparation prepared;
    ListPreview preview(run.console, prepared.settings.import_rules);
    if (command.list_preview)
        preview.start();
    else if (!command.quiet)
        run.console.out_line(banner);
    // Mending reads the area file twice, and a pipe cannot be read again:
    // refused before anything is read or changed.
    if (command.update_paths) stop_unless_regular_file(run.names, squish_path, run.diagnostics);
    const Purpose purpose = writing ? Purpose::run : Purpose::report;
    prepare(run, {purpose, squish_path, command.list_path, command.settings_path, argv0}, prepared);

    const ReadyRun ready{command, run, prepared, preview, writing};
    if (prepared.settings.area_file.format == AreaFileFormat::fidoconfig)
        read_areas_and_install<FidoconfigAreas>(ready);
    else
        read_areas_and_install<SquishAreas>(ready);
    if (command.list_preview) preview.end();
    run.console.out_flush();
    return run.diagnostics.exit_status();
}

// The list as the --list table.
int show_list(const char* list_path, const RunParts& run)
{
    Preparation prepared;
    prepare(run, {Purpose::list_table, nullptr, list_path, nullptr, nullptr}, prepared);
    return list_folders(prepared.list_path, run.streams, run.console, run.diagnostics);
}

int run_mode(const CommandLine& command, const char* argv0, const RunParts& run)
{
    switch (command.mode) {
    case RunMode::update:
    case RunMode::dry_run: return update_list(command, argv0, run);
    case RunMode::list: return show_list(command.list_path, run);
    case RunMode::check: return check_list(run, command.squish_path, command.list_path, command.settings_path, argv0);
    case RunMode::wrong:
    case RunMode::help:
    case RunMode::version: break;
    }
    return answer_command_line(command, run.environment, run.console);
}

}  // namespace

int run(int argc, const char* const* argv, Platform& os, RunBuffers& buffers)
{
    Console console(os);
    Diagnostics diagnostics(console, os);
    StreamPool streams(os, buffers.streams);
    ListLock lock(os);
    const RunParts parts{os, os, os, os, os, console, diagnostics, streams, lock, buffers.mends, buffers.list_image};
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
