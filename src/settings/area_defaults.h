// The area types, the defaults that decide what a new folder of each looks
// like, and the keywords of the folder options and message attributes.
#pragma once

#include <cstdint>
#include <string_view>

namespace zunak {

// The area kinds; the value indexes area_type_names and the defaults.
enum AreaType : std::uint16_t {
    NetArea = 0,
    BadArea = 1,
    DupeArea = 2,
    EchoArea = 3,
    PassThru = 4,
};
inline constexpr int area_type_count = 5;

// The names of the area types, the one table of them: Squish.Cfg's area
// keywords are the first four, and the settings file names all five. Each
// is zero-terminated.
inline constexpr std::string_view area_type_names[area_type_count] = {
    "NetArea", "BadArea", "DupeArea", "EchoArea", "PassThru"};

// The defaults that a new folder of one area type gets.
struct AreaDefaults {
    std::uint16_t explicit_;  // "explicit" is a C++ keyword: keep an own address equal to the primary one
    std::uint16_t ignore;     // add no folder for areas of this type
    std::uint16_t folder_flags;
    std::uint32_t attributes;
};

// The defaults of a run whose settings file changes none.
extern const AreaDefaults built_in_defaults[area_type_count];

struct FolderFlagKeyword {
    const char* name;
    std::uint16_t bit;
};
struct AttributeKeyword {
    const char* name;
    std::uint32_t bit;
};

// Each ends with an entry that has no name.
extern const FolderFlagKeyword folder_flag_keywords[];
extern const AttributeKeyword attribute_keywords[];

int find_folder_flag(const char* name, std::uint16_t& bit_out);
int find_attribute(const char* name, std::uint32_t& bit_out);

}  // namespace zunak
