// The built-in defaults of each area type, and the keywords of the folder
// options and message attributes that the settings file gives them.
#pragma once

#include <cstdint>

#include "areas/area_defaults.h"

namespace zunak {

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

bool find_folder_flag(const char* name, std::uint16_t& bit_out);
bool find_attribute(const char* name, std::uint32_t& bit_out);

}  // namespace zunak
