// An open file as the system's calls name it, and where a file lives.
#pragma once

#include <cstdint>

namespace zunak {

using FileHandle = int;
inline constexpr FileHandle no_file = -1;

// At most this many files are open at once. The most a run needs is 18,
// while the deepest of 16 nested includes is read: Squish.Cfg, the 16
// included files and the temporary file. The settings file is closed before
// them, the folder list is closed before the first line of Squish.Cfg is
// read, and an AREAS.BBS is opened only after every include has been closed
// (then three are open).
inline constexpr int most_open_files = 18;

// Where a file lives: its device (volume) and its number there.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t index;
};

// Two identities name one file only when both numbers agree: an index is
// unique on its own device alone.
constexpr bool same_file(FileIdentity a, FileIdentity b)
{
    return a.device == b.device && a.index == b.index;
}

}  // namespace zunak
