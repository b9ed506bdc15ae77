// What the system counts in the length of a path: Windows the UTF-16 units
// of its wide names, which a path in the program's form (UTF-8 there) takes
// up to three bytes for; POSIX its bytes.
#pragma once

namespace zunak {

#ifdef _WIN32
inline constexpr bool paths_count_utf16_units = true;
#else
inline constexpr bool paths_count_utf16_units = false;
#endif

}  // namespace zunak
