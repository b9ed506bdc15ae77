#include "driver/install.h"

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "platform/platform.h"

namespace zunak {

namespace {

[[noreturn]] void rename_failed(const char* from, const char* to, int error)
{
    err_text("Can't rename file ");
    err_text(from);
    err_text(" to ");
    err_text(to);
    err_text(": ");
    err_text(platform().describe_error(error));
    err_end_line();
    end_run(exit_fatal);
}

void rename_or_die(const char* from, const char* to)
{
    if (int error = platform().rename_no_replace(from, to)) rename_failed(from, to, error);
}

// The two plain renames, for file systems without hard links. Between them
// the list's name is empty for a moment.
void install_by_two_renames(const char* list, const char* temporary, const char* backup)
{
    rename_or_die(list, backup);
    if (int error = platform().rename_no_replace(temporary, list)) {
        platform().rename_no_replace(backup, list);  // the old list back under its name
        rename_failed(temporary, list, error);
    }
}

}  // namespace

void install_new_list(const char* list, const char* temporary, const char* backup, bool list_existed)
{
    Platform& os = platform();
    if (!list_existed) {
        rename_or_die(temporary, list);
    } else {
        // A user who made the list private expects the new one to stay so.
        os.copy_permissions(list, temporary);
        // The old backup goes only now, when the new one is made: a run
        // that stopped earlier has left it as it was. The result is not
        // tested; whatever still stands there makes the next step fail.
        os.remove_file(backup);
        int linked = os.link_file(list, backup);
        if (linked == links_not_supported) {
            install_by_two_renames(list, temporary, backup);
        } else if (linked != 0) {
            rename_failed(list, backup, linked);
        } else if (int error = os.rename_replace(temporary, list)) {
            rename_failed(temporary, list, error);
        }
    }
    // The rename is only durable once the folder's entries are.
    os.sync_folder_of(list);
}

}  // namespace zunak
