// The area kinds that a folder can be made for, and their names.
#pragma once

#include <cstdint>
#include <string_view>

namespace zunak {

// The area kinds; area_type_index gives the index of area_type_names and
// the defaults.
enum class AreaType : std::uint8_t {
    NetArea = 0,
    BadArea = 1,
    DupeArea = 2,
    EchoArea = 3,
    PassThru = 4,
    LocalArea = 5,
};
inline constexpr int area_type_count = 6;

constexpr int area_type_index(AreaType type)
{
    return static_cast<int>(type);
}

// The names of the area types, the one table of them: Squish.Cfg's area
// keywords are the first four, and the settings file names all six (only a
// fidoconfig defines local areas). Each is zero-terminated.
inline constexpr std::string_view area_type_names[area_type_count] = {
    "NetArea", "BadArea", "DupeArea", "EchoArea", "PassThru", "LocalArea"};

}  // namespace zunak
