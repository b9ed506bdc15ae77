// Finding a file that a configuration names in another letter case, as
// setups moved from DOS or OS/2 do, on a system whose names are
// case-sensitive.
#pragma once

#include <cstddef>

#include "platform/file_names.h"

namespace zunak {

enum class AnyCaseFound {
    one,      // out holds the path of the file
    none,     // error says why: as it was when no entry matches
    several,  // a component matches more than one entry
};

// Looks path up from its byte from on (what stands before is taken as it
// is), one component at a time: a component that does not exist as written
// is matched against the entries of its folder, ASCII letter case ignored;
// "." and ".." are kept. Components are separated by "/", the separator of
// the systems whose names are case-sensitive. out: path_buffer_size bytes;
// error: why path itself did not open.
AnyCaseFound find_in_any_case(FileNames& os, const char* path, std::size_t from, char* out, int& error);

}  // namespace zunak
