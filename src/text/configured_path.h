// The path of a file that a configuration file names.
#pragma once

#include <cstddef>

#include "platform/charset.h"
#include "platform/file_names.h"

namespace zunak {

// name, bytes in charset, as the program's form of text, as it is when
// absolute, else beside the file at including_path (a path in the
// program's form, as every other path of the run). Into out (size bytes);
// named_from: where the part that name gave begins in it. False when it is
// too long for a path of the run (path_text.h) or for out. The folder and
// the name meet as the system counts a path's characters, so on Windows a
// folder in any letters meets a name in any code page.
bool configured_path(FileNames& os, const char* including_path, const char* name, Charset charset, char* out,
    std::size_t size, std::size_t& named_from);

}  // namespace zunak
