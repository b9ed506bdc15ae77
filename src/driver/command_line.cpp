#include "driver/command_line.h"

#include <cstring>

namespace zunak {

namespace {

// Each option a bit, so a repeated option is no different from one.
enum Option : unsigned {
    option_dry_run = 1,
    option_list = 2,
    option_help = 4,
    option_version = 8,
    option_unknown = 16,
};

struct OptionName {
    const char* name;
    Option option;
};

constexpr OptionName option_names[] = {
    {"-n", option_dry_run}, {"--dry-run", option_dry_run}, {"--list", option_list},
    {"-h", option_help},    {"--help", option_help},       {"--version", option_version},
};

Option find_option(const char* argument)
{
    for (const OptionName& entry : option_names)
        if (std::strcmp(argument, entry.name) == 0) return entry.option;
    return option_unknown;
}

// The one mode that a set of options and a number of paths make, if any.
RunMode mode_of(unsigned options, int paths)
{
    switch (options) {
    case 0: return paths == 2 ? RunMode::update : RunMode::wrong;
    case option_dry_run: return paths == 2 ? RunMode::dry_run : RunMode::wrong;
    case option_list: return paths == 1 ? RunMode::list : RunMode::wrong;
    case option_help: return paths == 0 ? RunMode::help : RunMode::wrong;
    case option_version: return paths == 0 ? RunMode::version : RunMode::wrong;
    default: return RunMode::wrong;
    }
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv)
{
    unsigned options = 0;
    int first_path = 1;
    for (; first_path < argc; ++first_path) {
        const char* argument = argv[first_path];
        if (argument[0] != '-') break;
        if (std::strcmp(argument, "--") == 0) {
            ++first_path;
            break;
        }
        options |= find_option(argument);
    }
    const int paths = argc > first_path ? argc - first_path : 0;

    CommandLine command;
    command.mode = mode_of(options, paths);
    if (command.mode == RunMode::update || command.mode == RunMode::dry_run) {
        command.squish_path = argv[first_path];
        command.list_path = argv[first_path + 1];
    } else if (command.mode == RunMode::list) {
        command.list_path = argv[first_path];
    }
    return command;
}

}  // namespace zunak
