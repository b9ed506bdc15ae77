/*
 * Fills one Preparation in stages, each stage building on what the earlier ones left in it: the
 * followed list path, for instance, is what the working names are made from. The purpose decides
 * how many stages are taken.
 */
#include "prepare/preparation.h"

#include "install/install.h"

namespace zunak {

void prepare(const RunParts& run, const PreparationRequest& request, Preparation& out, SettingsRead* told)
{
    if (request.purpose != Purpose::list_table) {
        load_settings({run.names, run.environment, run.streams, run.diagnostics}, request.settings_path, request.argv0, out.settings,
            out.found);
        if (told != nullptr) told->settings_read(out.found);
    }
    out.list_path = followed_list_path(request.list_path, out.followed, run.names, run.diagnostics);
    if (request.purpose == Purpose::list_table) {
        // Before any open: a FIFO would keep it waiting.
        check_names_a_file(out.list_path, run.names, run.diagnostics);
        return;
    }
    make_working_names(request.squish_path, out.list_path, run.names, run.diagnostics, out.names);
    keep_list_from_followed(out.list_path, out.names, out.settings.followed);
    if (request.purpose == Purpose::run) {
        // Taken before the deletes: the leftovers carry names that another run on the same list
        // could be using until the lock is held.
        run.lock.take(out.names.lock, run.diagnostics);
        remove_leftovers(out.list_path, out.names, run.mover, run.streams, run.diagnostics);
    }
    out.list_exists = run.names.exists(out.list_path).value;
}

}  // namespace zunak
