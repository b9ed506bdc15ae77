/*
 * Keeps a run's source name and counts in globals, which reset_run_state returns to their starting
 * values.
 */
#include "zunak/run_state.h"

namespace zunak {

const char* source_name = nullptr;
std::int32_t line_number = 0;
std::int32_t error_count = 0;
std::int32_t added_count = 0;

void reset_run_state()
{
    source_name = nullptr;
    line_number = 0;
    error_count = 0;
    added_count = 0;
}

}  // namespace zunak
