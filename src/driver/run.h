// One whole run, from the banner to the exit status.
#pragma once

#include "folders/folder_at.h"
#include "folders/folder_mends.h"
#include "io/stream.h"
#include "platform/platform.h"

namespace zunak {

// The banner's first words, as every version prints them. The version is
// the project's, from the build; the date stays as every version has
// printed it.
inline constexpr char banner[] = "zunak v" ZUNAK_VERSION " (Dec 22 1999) by the zunak developers";
inline constexpr char licence_line[] = "License: MIT";
inline constexpr char usage[] =
    "Usage: zunak [-n | --dry-run] [-q | --quiet] [-u | --update-paths] [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --check [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak -n --list [-u] [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --list <path to Med.Fld>\n"
    "       zunak -h | --help\n"
    "       zunak --version\n";

// The large buffers of a run: the blocks of its streams, over a megabyte,
// more than a thread's stack holds on Windows; the folders a run that mends
// finds to mend, and the list as a report or a mending run looks at it,
// far more. The program's entry keeps them in static storage, all zero, so
// they take no room in the program file and a run touches only the pages
// it uses.
struct RunBuffers {
    StreamBlocks streams;
    MendStorage mends;
    ListImage list_image;
};

// Runs zunak with the given arguments and gives the exit status, after a
// fatal stop too: nothing below it ends the process.
int run(int argc, const char* const* argv, Platform& os, RunBuffers& buffers);

}  // namespace zunak
