// The pass over Squish.Cfg (with the files it names) that appends a folder
// for every new area.
#pragma once

#include "diag/diagnostics.h"
#include "folders/known_areas.h"
#include "io/console.h"
#include "io/stream.h"
#include "settings/settings.h"

namespace zunak {

// What the pass reads and changes besides its two streams.
struct NewFolderPass {
    Settings& settings;        // the first Address line may set the primary address
    KnownAreas& known;         // the tags of the list; each added area's joins them
    StreamPool& streams;       // for the files Squish.Cfg names
    Console& console;          // each added tag is printed
    Diagnostics& diagnostics;  // per-line messages, the count of added folders
};

// Reads in, Squish.Cfg at path, to its end (with the files it includes
// and its AREAS.BBS, where followed) and appends to out one folder record
// for each area whose tag is not yet known and whose type is not ignored,
// printing each added tag.
void add_new_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass);

}  // namespace zunak
