// The defaults that decide what a new folder looks like, the keyword
// tables of the settings file, and the system's primary address.
#pragma once

#include <cstdint>

#include "zunak/records.h"

namespace zunak {

extern AreaDefaults area_defaults[area_type_count];
extern NetAddress primary_address;
extern std::uint16_t primary_address_set;

// The names of the area types, as the settings file writes them.
extern const char* const area_type_names[area_type_count];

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

// Puts the built-in defaults back and forgets the primary address.
void reset_area_settings();

}  // namespace zunak
