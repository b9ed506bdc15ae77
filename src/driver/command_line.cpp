/*
 * Turns the arguments into a CommandLine in two stages. First the leading options are taken one by
 * one, each checked against those before it and remembered with its place in argv; then the whole
 * set decides the mode and how many paths must follow. The mode stays wrong until every check has
 * passed, so an early return needs only the error filled in. The error's words and the paths point
 * into argv or at literals and are not copied, so argv must outlive the result. report_usage_error
 * later words the error.
 */
#include "driver/command_line.h"

#include <cstring>
#include <initializer_list>

#include "io/console.h"

namespace zunak {

namespace {

// One bit each, so that a set of options fits in an unsigned and 0 is free to mean no option.
// take_option's loop runs up to option_update, which therefore has to stay the highest.
enum Option : unsigned {
    option_dry_run = 1,
    option_list = 2,
    option_help = 4,
    option_version = 8,
    option_check = 16,
    option_quiet = 32,
    option_config = 64,
    option_update = 128,
};

struct OptionName {
    const char* name;
    Option option;
};

constexpr OptionName option_names[] = {
    {"-n", option_dry_run}, {"--dry-run", option_dry_run}, {"--list", option_list}, {"-h", option_help},
    {"--help", option_help}, {"--version", option_version}, {"--check", option_check}, {"-q", option_quiet},
    {"--quiet", option_quiet}, {"-c", option_config}, {"--config", option_config}, {"-u", option_update},
    {"--update-paths", option_update},
};

unsigned find_option(const char* argument)
{
    // Only whole arguments match: "-c" and its file cannot be written as one word, nor can "-n"
    // and "-q" be joined as "-nq".
    for (const OptionName& entry : option_names)
        if (std::strcmp(argument, entry.name) == 0) return entry.option;
    return 0;
}

// Which options each one goes together with.
unsigned goes_with(unsigned option)
{
    // The table must stay symmetric: take_option asks only the earlier option about the later one,
    // so a pair entered on one side alone would be accepted in one order and refused in the other.
    // Help and version fall to the default and go with no other option.
    switch (option) {
    case option_dry_run: return option_quiet | option_config | option_list | option_update;
    case option_list: return option_dry_run | option_config | option_update;  // these only with -n: see list_clash
    case option_check: return option_config;
    case option_quiet: return option_dry_run | option_config | option_update;
    case option_config: return option_dry_run | option_list | option_check | option_quiet | option_update;
    case option_update: return option_dry_run | option_quiet | option_config | option_list;
    default: return 0;
    }
}

// Options as they were given: each with where it was first named.
struct GivenOptions {
    unsigned set = 0;
    int named_at[9] = {};

    // The option must be exactly one bit, or the loop does not end properly; option_check, 16,
    // gives index 4.
    int& place_of(unsigned option)
    {
        int bit = 0;
        while ((option >> bit) != 1u) ++bit;
        return named_at[bit];
    }
};

void err_quoted(Console& console, const char* argument, const char* before, const char* after)
{
    console.err_text(before);
    console.err_text("'");
    console.err_text(argument);
    console.err_text("'");
    console.err_text(after);
}

// Always gives false, so that a caller can record the error and return in one statement.
bool fail(CommandLine& command, UsageError error, const char* first, const char* second = nullptr)
{
    command.error = error;
    command.first = first;
    command.second = second;
    return false;
}

// Takes in the option argv[at] (and for -c its file); false, with the
// error, when the command line is wrong there.
bool take_option(int argc, const char* const* argv, int& at, GivenOptions& given, CommandLine& command)
{
    const char* argument = argv[at];
    const unsigned option = find_option(argument);
    if (option == 0) return fail(command, UsageError::unknown_option, argument);
    if (option == option_config) {
        if (at + 1 >= argc) return fail(command, UsageError::needs_file, argument);
        // Moves at onto the file, so the caller's loop goes on after it and a file name that
        // begins with "-" is not read as an option.
        const char* file = argv[++at];
        // Naming the same file again is accepted; only a different second one is an error.
        if (command.settings_path != nullptr && std::strcmp(command.settings_path, file) != 0)
            return fail(command, UsageError::given_twice, argument);
        command.settings_path = file;
    }
    // Options that change what the run writes are not repeated by mistake.
    if ((given.set & option) != 0) return option != option_update || fail(command, UsageError::given_twice, argument);
    // A repeated option has returned above, which matters because no option is listed as going
    // with itself. The lowest clashing bit is the one reported.
    for (unsigned other = 1; other <= option_update; other <<= 1)
        if ((given.set & other) != 0 && (goes_with(other) & option) == 0)
            return fail(command, UsageError::clash, argv[given.place_of(other)], argument);
    given.set |= option;
    // For -c, at already stands on the file, so the option itself is one place back.
    given.place_of(option) = option == option_config ? at - 1 : at;
    return true;
}

// --list reads no settings and mends nothing: -c and -u go with it only in
// a dry run's preview.
bool list_clash(const char* const* argv, GivenOptions& given, CommandLine& command)
{
    // Can be judged only after all options are in, since a -n may come last. Unlike take_option,
    // this gives true when there is an error.
    if ((given.set & option_list) == 0 || (given.set & option_dry_run) != 0) return false;
    for (unsigned option : {option_config, option_update}) {
        if ((given.set & option) == 0) continue;
        int list_at = given.place_of(option_list);
        int option_at = given.place_of(option);
        // The two are named in the order they were typed: "-u --list" gives '-u' and '--list' do
        // not go together.
        fail(command, UsageError::clash, argv[list_at < option_at ? list_at : option_at],
            argv[list_at < option_at ? option_at : list_at]);
        return true;
    }
    return false;
}

// The mode that the options make, and the number of paths it takes.
struct ModeOfOptions {
    RunMode mode;
    int paths;
    const char* name;  // as the path count's error line names it
};

// Dry run is tested before list because both may be set: "-n --list" is a dry run with two paths,
// not a listing with one. Quiet, config and update choose no mode and leave the plain run.
ModeOfOptions mode_of(unsigned options)
{
    if ((options & option_help) != 0) return {RunMode::help, 0, "--help"};
    if ((options & option_version) != 0) return {RunMode::version, 0, "--version"};
    if ((options & option_check) != 0) return {RunMode::check, 2, "--check"};
    if ((options & option_dry_run) != 0) return {RunMode::dry_run, 2, "--dry-run"};
    if ((options & option_list) != 0) return {RunMode::list, 1, "--list"};
    return {RunMode::update, 2, nullptr};
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv)
{
    CommandLine command;
    GivenOptions given;
    bool has_options = false;
    int first_path = 1;
    for (; first_path < argc; ++first_path) {
        const char* argument = argv[first_path];
        // An empty argument has no "-" and so counts as the first path.
        if (argument[0] != '-') break;
        has_options = true;
        if (std::strcmp(argument, "--") == 0) {
            ++first_path;
            break;
        }
        if (!take_option(argc, argv, first_path, given, command)) return command;
    }
    if (list_clash(argv, given, command)) return command;
    // With an argc of 0, first_path is still 1; the test keeps the count from becoming -1.
    const int paths = argc > first_path ? argc - first_path : 0;
    const ModeOfOptions wanted = mode_of(given.set);
    if (paths != wanted.paths) {
        // The error stays none here, so report_usage_error prints nothing. A lone "--" counts as
        // having options and does get an error line.
        if (!has_options) return command;
        // The count differs from 0, so at least one path is there to be named: "--help x" gives
        // '--help' and 'x' do not go together.
        if (wanted.paths == 0) {
            fail(command, UsageError::clash,
                argv[given.place_of(wanted.mode == RunMode::help ? option_help : option_version)], argv[first_path]);
            return command;
        }
        fail(command, UsageError::path_count, wanted.name);
        return command;
    }
    command.mode = wanted.mode;
    command.quiet = (given.set & option_quiet) != 0;
    command.list_preview = wanted.mode == RunMode::dry_run && (given.set & option_list) != 0;
    command.update_paths = (given.set & option_update) != 0;
    if (wanted.paths == 2) {
        command.squish_path = argv[first_path];
        command.list_path = argv[first_path + 1];
    } else if (wanted.paths == 1) {
        command.list_path = argv[first_path];
    }
    return command;
}

void report_usage_error(const CommandLine& command, Console& console)
{
    if (command.error == UsageError::none) return;
    console.err_text("zunak: ");
    switch (command.error) {
    case UsageError::none: break;
    case UsageError::unknown_option: err_quoted(console, command.first, "unknown option ", ""); break;
    case UsageError::needs_file: err_quoted(console, command.first, "option ", " needs a file"); break;
    case UsageError::given_twice: err_quoted(console, command.first, "option ", " given twice"); break;
    case UsageError::clash:
        err_quoted(console, command.first, "", " and ");
        err_quoted(console, command.second, "", " do not go together");
        break;
    case UsageError::path_count:
        // Only the plain run has no name in mode_of.
        if (command.first == nullptr) {
            console.err_text("a run takes two paths");
        } else {
            console.err_text(command.first);
            console.err_text(std::strcmp(command.first, "--list") == 0 ? " takes one path" : " takes two paths");
        }
        break;
    }
    console.err_end_line();
}

}  // namespace zunak
