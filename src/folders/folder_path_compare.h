// Whether two paths name the same folder as the editor's system reads them.
#pragma once

#include <cstddef>

#include "text/path_rules.h"

namespace zunak {

// A trailing separator does not count; under the DOS path style neither
// does the case of the ASCII letters.
bool same_folder_path(const char* a, std::size_t a_length, const char* b, std::size_t b_length, PathStyle style);

}  // namespace zunak
