#include "install/install.h"

namespace zunak {

void remove_leftover(Platform& os, const WorkingNames& names)
{
    os.remove_file(names.temporary);
}

Stream& create_temporary(StreamPool& streams, Diagnostics& diagnostics, const WorkingNames& names)
{
    return open_or_stop(streams, diagnostics, names.temporary, "wb");
}

void finish_temporary(Stream& temporary, Diagnostics& diagnostics, const WorkingNames& names)
{
    close_or_stop(temporary, diagnostics, names.temporary);
}

namespace {

void rename_or_stop(Platform& os, Diagnostics& diagnostics, const char* from, const char* to)
{
    if (int error = os.rename_no_replace(from, to)) diagnostics.cannot_rename(from, to, error);
}

// The two plain renames, for file systems without hard links. Between them
// the list's name is empty for a moment.
void install_by_two_renames(Platform& os, Diagnostics& diagnostics, const char* list, const WorkingNames& names)
{
    rename_or_stop(os, diagnostics, list, names.backup);
    if (int error = os.rename_no_replace(names.temporary, list)) {
        os.rename_no_replace(names.backup, list);  // the old list back under its name
        diagnostics.cannot_rename(names.temporary, list, error);
    }
}

}  // namespace

void install_new_list(const char* list, const WorkingNames& names, bool list_existed, Platform& os,
    Diagnostics& diagnostics)
{
    if (!list_existed) {
        rename_or_stop(os, diagnostics, names.temporary, list);
    } else {
        // A user who made the list private expects the new one to stay so.
        os.copy_permissions(list, names.temporary);
        // The old backup goes only now, when the new one is made: a run
        // that stopped earlier has left it as it was. The result is not
        // tested; whatever still stands there makes the next step fail.
        os.remove_file(names.backup);
        int linked = os.link_file(list, names.backup);
        if (linked == links_not_supported) {
            install_by_two_renames(os, diagnostics, list, names);
        } else if (linked != 0) {
            diagnostics.cannot_rename(list, names.backup, linked);
        } else if (int error = os.rename_replace(names.temporary, list)) {
            diagnostics.cannot_rename(names.temporary, list, error);
        }
    }
    // The rename is only durable once the folder's entries are.
    os.sync_folder_of(list);
}

}  // namespace zunak
