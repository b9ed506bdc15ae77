// One whole run, from the banner to the exit status.
#pragma once

#include "platform/platform.h"

namespace zunak {

// The banner's first words, as every version prints them.
inline constexpr char banner[] = "zunak v0.99.2 (Dec 22 1999) by the zunak developers";
inline constexpr char licence_line[] = "License: MIT";
inline constexpr char usage[] =
    "Usage: zunak [-n | --dry-run] [-q | --quiet] [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --check [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak -n --list [-c <file>] <path to Squish.Cfg> <path to Med.Fld>\n"
    "       zunak --list <path to Med.Fld>\n"
    "       zunak -h | --help\n"
    "       zunak --version\n";

// Runs zunak with the given arguments and gives the exit status. A fatal
// stop ends the run through os.end_process instead.
int run(int argc, const char* const* argv, Platform& os);

}  // namespace zunak
