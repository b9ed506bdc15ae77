// How this system writes a file of the current folder as a path: the
// folder "." and its separator before the name.
#pragma once

namespace zunak {

#ifdef _WIN32
inline constexpr char current_folder_prefix[] = ".\\";
#else
inline constexpr char current_folder_prefix[] = "./";
#endif

}  // namespace zunak
