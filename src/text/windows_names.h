// Names that Windows reads as another file than the one they spell: it
// opens a stream of a file at a colon, drops the dots and blanks that end
// a name, and finds its devices in every folder, whatever the extension.
#pragma once

namespace zunak {

// True when Windows would read path as another file than its name says:
// it holds a colon other than a drive letter's, its file name ends in "."
// or " ", or that name, up to its first "." and without the blanks before
// it, is a device's (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9,
// LPT0 to LPT9, COM and LPT with a superscript 1, 2 or 3) in any letter
// case. path is in the program's form (UTF-8 on Windows).
bool windows_reads_otherwise(const char* path);

}  // namespace zunak
