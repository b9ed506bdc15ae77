// One whole run, from the banner to the exit status.
#pragma once

#include "io/stream.h"
#include "platform/platform.h"

namespace zunak {

// The banner's first words, as every version prints them. The version is
// the project's, from the build; the date stays as every version has
// printed it.
inline constexpr char banner[] = "zunak v" ZUNAK_VERSION " (Dec 22 1999) by the zunak developers";
inline constexpr char licence_line[] = "License: MIT";
inline constexpr char usage[] =
    "Usage: zunak [-n | --dry-run] [-q | --quiet] [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --check [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak -n --list [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --list <path to Med.Fld>\n"
    "       zunak -h | --help\n"
    "       zunak --version\n";

// Runs zunak with the given arguments and gives the exit status, after a
// fatal stop too: nothing below it ends the process. blocks are the
// buffers of the run's streams: over a megabyte, more than a thread's stack
// holds on Windows, so the program's entry keeps them in static storage.
int run(int argc, const char* const* argv, Platform& os, StreamBlocks& blocks);

}  // namespace zunak
