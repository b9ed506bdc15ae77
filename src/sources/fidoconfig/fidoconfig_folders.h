// The new-folder pass over a fidoconfig (the main file and its includes):
// the same folders, telling and counts as the pass over Squish.Cfg.
#pragma once

#include "io/stream.h"
#include "sources/squish/new_folders.h"

namespace zunak {

// Reads the main file at path from in to its end and appends to out one
// folder for each new area the editor can read whose type is not ignored;
// telling report of its work where it is given, else printing each tag.
void add_fidoconfig_folders(Stream& in, Stream& out, const char* path, NewFolderPass pass,
    NewFolderReport* report);

}  // namespace zunak
