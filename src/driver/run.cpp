#include "driver/run.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "driver/install.h"
#include "driver/paths.h"
#include "folders/folder_copy.h"
#include "folders/known_areas.h"
#include "settings/area_defaults.h"
#include "settings/followed_statements.h"
#include "settings/settings_file.h"
#include "squish/new_folders.h"
#include "text/tokens.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {

// Everything program-wide starts as a new process would have it.
void start_fresh()
{
    reset_run_state();
    reset_area_settings();
    reset_followed_statements();
    console_reset();
}

void read_settings_file(const char* open_path, const char* close_path)
{
    Stream& settings = open_or_die(open_path, "rt");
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

}  // namespace

int run(int argc, const char* const* argv, Platform& os)
{
    use_platform(os);
    start_fresh();

    out_line(banner);
    if (argc != 3) {
        out_line(usage);
        out_flush();
        return exit_fatal;
    }
    const char* squish_path = argv[1];
    const char* list_path = argv[2];

    load_settings(argv[0] != nullptr ? argv[0] : "");

    char temporary_path[path_buffer_size];
    char backup_path[path_buffer_size];
    replace_extension(temporary_path, list_path, ".tmp");
    replace_extension(backup_path, list_path, ".bak");
    // Deleting or creating either name would destroy the list itself.
    if (keyword_equal(temporary_path, list_path) || keyword_equal(backup_path, list_path))
        fatal("zunak", 266, "Folder list name clashes with its .tmp or .bak name");
    os.remove_file(temporary_path);
    os.remove_file(backup_path);

    crc_init();
    known_clear();

    Stream& squish = open_or_die(squish_path, "rt");
    Stream& temporary = open_or_die(temporary_path, "wb");
    bool list_existed = file_exists(list_path);
    if (list_existed) {
        Stream& list = open_or_die(list_path, "rb");
        copy_folders(list, temporary);
        close_or_die(list, list_path);
    }
    add_new_folders(squish, temporary, squish_path);
    close_or_die(squish, squish_path);
    close_or_die(temporary, temporary_path);

    install_new_list(list_path, temporary_path, backup_path, list_existed);
    out_flush();
    return exit_status();
}

}  // namespace zunak
