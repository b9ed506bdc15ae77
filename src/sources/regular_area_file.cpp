/*
 * Asks for the kind of entry at a path; a folder stops the run as a pipe does.
 */
#include "sources/regular_area_file.h"

namespace zunak {

void stop_unless_regular_file(FileNames& os, const char* path, Diagnostics& diagnostics)
{
    if (os.entry_kind(path).value != EntryKind::regular_file)
        diagnostics.fatal(273, "Area files must be regular files for --update-paths");
}

}  // namespace zunak
