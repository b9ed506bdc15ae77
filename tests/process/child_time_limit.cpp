// How long the process tests let a started program run.
#include <cstdlib>
#include <string>
#include <vector>

#include "process/zunak_process.h"

namespace zunak::testing {

// Read from the environment on each call, so a limit changed between two runs counts for the next;
// unset, zero, negative or without a leading number, it gives 60, since atoi yields 0 for such
// text.
int child_time_limit_seconds()
{
    const char* value = std::getenv("ZUNAK_TEST_CHILD_TIMEOUT");
    const int seconds = value != nullptr ? std::atoi(value) : 0;
    return seconds > 0 ? seconds : 60;
}

std::string overran_message(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string message = program;
    for (const std::string& argument : arguments) message += " " + argument;
    return message + ": ran longer than " + std::to_string(child_time_limit_seconds())
        + " s (ZUNAK_TEST_CHILD_TIMEOUT) and was ended";
}

}  // namespace zunak::testing
