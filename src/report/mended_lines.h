// The lines of a run that mends: one for each folder it mended, in the
// list's order, "mended<TAB>TAG<TAB>OLDPATH<TAB>NEWPATH", the strings shown
// as --list shows them.
#pragma once

#include "diag/diagnostics.h"
#include "folders/folder_mends.h"
#include "io/console.h"
#include "platform/charset.h"
#include "platform/file_reader.h"

namespace zunak {

// Prints them for the mends that the copy made, reading the old path of
// each folder from the list at list_path (not yet replaced); names: what
// the bytes of the strings are.
void print_mended_folders(Console& console, FileReader& os, const char* list_path, MendStorage& storage, Charset names,
    Diagnostics& diagnostics);

}  // namespace zunak
