#include "driver/install.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "platform/platform.h"
#include "platform/stream.h"

namespace zunak {

// The install, where a list existed:
// 1. the old backup must be replaceable, or the run stops with nothing
//    changed;
// 2. the list from before the run gets a second, separate name (".old"): a
//    hard link, or where there is none, a copy of its bytes, made durable;
// 3. the new list replaces the list in one atomic rename: the list's name
//    never stands empty;
// 4. the ".old" file replaces the backup.
// A stop before 3 leaves list and backup as they were (and a leftover
// ".old" that the next run deletes); a failed 3 removes the ".old" name
// again; a failed 4 puts the old list back under the list's name.

namespace {

void report_rename_failure(const char* from, const char* to, int error)
{
    err_text("Can't rename file ");
    err_text(from);
    err_text(" to ");
    err_text(to);
    err_text(": ");
    err_text(platform().describe_error(error));
    err_end_line();
}

[[noreturn]] void delete_failed(const char* path, int error)
{
    err_text("Can't delete file ");
    err_text(path);
    err_text(": ");
    err_text(platform().describe_error(error));
    err_end_line();
    end_run(exit_fatal);
}

void delete_or_die(const char* path)
{
    if (int error = platform().remove_file(path)) delete_failed(path, error);
}

// The list's bytes under a new name, created exclusively, written and
// synced; a failure ends the run with the open or close message of the
// copy.
void copy_list(const char* list, const char* copy)
{
    Stream& from = open_or_die(list, "rb");
    Stream& to = open_or_die(copy, "wb");
    char block[stream_write_block];
    while (std::size_t got = stream_read(from, block, sizeof block)) stream_write(to, block, got);
    // A read that fails part way makes the copy short: it fails as the
    // copy's close, with the read's error.
    if (from.error && !to.error) {
        to.error = true;
        to.last_error = from.last_error;
    }
    close_or_die(from, list);
    close_or_die(to, copy);
}

void keep_old_list(const char* list, const char* old)
{
    // Whatever the link's failure (no hard links here, a refusal, an I/O
    // error), the copy does the same; nothing is ever renamed away from
    // the list's name.
    if (platform().link_file(list, old) != 0) copy_list(list, old);
}

}  // namespace

void delete_leftovers(const WorkingNames& names)
{
    delete_or_die(names.temporary);
    delete_or_die(names.old);
}

void install_new_list(const char* list, const WorkingNames& names, bool list_existed)
{
    Platform& os = platform();
    if (!list_existed) {
        if (int error = os.rename_no_replace(names.temporary, list)) {
            report_rename_failure(names.temporary, list, error);
            end_run(exit_fatal);
        }
    } else {
        // A user who made the list private expects the new one to stay so.
        os.copy_permissions(list, names.temporary);
        if (int error = os.check_deletable(names.backup)) delete_failed(names.backup, error);
        keep_old_list(list, names.old);
        if (int error = os.rename_replace(names.temporary, list)) {
            report_rename_failure(names.temporary, list, error);
            delete_or_die(names.old);
            end_run(exit_fatal);
        }
        if (int error = os.rename_replace(names.old, names.backup)) {
            report_rename_failure(names.old, names.backup, error);
            os.rename_replace(names.old, list);
            end_run(exit_fatal);
        }
    }
    // The renames are only durable once the folder's entries are.
    os.sync_folder_of(list);
}

}  // namespace zunak
