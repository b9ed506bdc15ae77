// What the per-line messages and the exit status are made of.
#pragma once

#include <cstdint>

namespace zunak {

// File name shown in per-line messages; set by each line pass.
extern const char* source_name;
// Line being parsed, counted from 1; every physical line counts.
extern std::int32_t line_number;
// Per-line errors reported in the current pass.
extern std::int32_t error_count;
// Folders appended by the Squish.Cfg pass.
extern std::int32_t added_count;

void reset_run_state();

}  // namespace zunak
