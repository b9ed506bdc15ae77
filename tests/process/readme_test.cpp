// README.md's blocks run as a sysop pastes them: the zunak.cfg blocks on
// copies of the shipped examples, the zunak lines of its sh and bat blocks
// with the paths of the table below replaced, the install line into a
// DESTDIR, the systemd units through systemd-analyze, the cron lines
// parsed and their commands run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "process/zunak_process.h"

namespace zunak::testing {
namespace {

namespace fs = std::filesystem;

// One fenced block of the README. The words are compared whole, in order, when a test picks its
// block, so a word added to a fence takes that block out of its test.
struct Block {
    std::vector<std::string> words;  // of the info string: language, then what it is
    int first_line = 0;              // of its first content line, from 1
    std::vector<std::string> lines;
};

// A file that cannot be opened gives an empty string, not an error, so the callers check what they
// need from the text. Binary mode keeps the bytes of Med.Fld and of line ends as they are on
// Windows too.
std::string file_text(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Splits at runs of whitespace, so tabs, repeated blanks and a trailing carriage return leave no
// trace in the words.
std::vector<std::string> words_of(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> readme_lines()
{
    std::istringstream in(file_text(ZUNAK_README));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Only a fence at the very start of a line opens or closes a block; an indented one counts as
// ordinary text. A block left open runs to the end of the file.
std::vector<Block> readme_blocks()
{
    std::vector<Block> blocks;
    const std::vector<std::string> lines = readme_lines();
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (lines[at].rfind("```", 0) != 0) continue;
        Block block;
        block.words = words_of(lines[at].substr(3));
        block.first_line = static_cast<int>(at) + 2;
        // The loop stops with the index on the closing fence, and the outer loop's increment steps
        // past it. Otherwise the closing fence would be taken for the opening of another block.
        for (++at; at < lines.size() && lines[at].rfind("```", 0) != 0; ++at) block.lines.push_back(lines[at]);
        blocks.push_back(block);
    }
    return blocks;
}

// The blocks whose info string is exactly these words.
std::vector<Block> blocks_tagged(const std::vector<std::string>& words)
{
    std::vector<Block> found;
    for (const Block& block : readme_blocks())
        if (block.words == words) found.push_back(block);
    return found;
}

// Throws where there is no such block or more than one, since a function that returns a value
// cannot use the ASSERT macros; GoogleTest reports the exception as a failure of the running test.
// A second block with the same words therefore breaks each test that asks for it.
Block the_block(const std::vector<std::string>& words)
{
    std::vector<Block> found = blocks_tagged(words);
    std::string name;
    for (const std::string& word : words) name += " " + word;
    if (found.size() != 1) throw std::runtime_error("README.md has " + std::to_string(found.size()) +
                                                    " blocks marked```" + name + " where the test needs one");
    return found.front();
}

using PathTable = std::vector<std::pair<std::string, std::string>>;

// Applies the table's entries in order, each to the result of those before it, so a longer path
// must stand before its own prefix. The search goes on behind the inserted text, which keeps an
// entry from matching its own replacement. The replacement may be empty, but the text searched for
// may not: it would match forever.
std::string replaced(std::string text, const PathTable& table)
{
    for (const auto& [from, to] : table)
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

// The paths of README's Linux setup, in the folder of the test's copy.
[[maybe_unused]] PathTable linux_paths(const TempFolder& folder)
{
    // Both configuration folders map to the one flat test folder, and the closing slash stays, so
    // /var/max/etc/zunak.cfg becomes zunak.cfg in that folder. Paths under /var/max/data are not
    // in the table and stay as README gives them.
    return {{"/usr/local/bin/zunak", ZUNAK_BINARY}, {"/usr/bin/zunak", ZUNAK_BINARY},
            {"/var/max/etc/", folder.path() + "/"}, {"/var/max/golded/", folder.path() + "/"}};
}

// Copies an example folder, its paths of README's setup replaced.
[[maybe_unused]] void copy_example(const std::string& name, const TempFolder& folder, const PathTable& table)
{
    // Only the files directly in the example folder are copied; its subfolders are passed over.
    const fs::path from = fs::path(ZUNAK_EXAMPLES) / name;
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) {
            const std::string file = entry.path().filename().string();
            std::string bytes = file_text(entry.path());
            // Med.Fld is copied byte for byte; the path table applies to the other files only.
            folder.write(file, file == "Med.Fld" ? bytes : replaced(bytes, table));
        }
}

// Ends every line with a newline, the last one too, so the result can be written as a file or have
// further lines appended.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// A README command line as words; a line the test cannot split as a shell
// would is no plain command.
std::vector<std::string> command_words(const std::string& line)
{
    // Quotes, pipes, redirections, variables and wildcards would mean something to a shell but
    // nothing to a split at blanks. Such a line stops the test instead of running as a different
    // command.
    if (line.find_first_of("|&;<>$`'\"*?()") != std::string::npos)
        throw std::runtime_error("README's command is no plain list of words: " + line);
    return words_of(line);
}

// Takes the lines that begin with zunak in the first column and returns their arguments without
// the program name, which the process runner is given separately. Comments and other commands in
// the block are passed over.
std::vector<std::vector<std::string>> zunak_commands(const Block& block, const PathTable& table)
{
    std::vector<std::vector<std::string>> commands;
    for (const std::string& line : block.lines)
        if (line.rfind("zunak ", 0) == 0) {
            // Paths are replaced before the line is split, so a replacement path that holds a
            // blank would fall apart into several arguments.
            std::vector<std::string> words = command_words(replaced(line, table));
            words.erase(words.begin());
            commands.push_back(words);
        }
    return commands;
}

bool has(const std::vector<std::string>& words, const std::string& word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Drops one closing newline first, so "a\nb\n" gives "b" and not an empty string. Text without a
// line break comes back whole.
std::string last_line(const std::string& text)
{
    std::string trimmed = text.substr(0, text.empty() || text.back() != '\n' ? text.size() : text.size() - 1);
    return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

std::string shown(const std::vector<std::string>& arguments)
{
    std::string text = "zunak";
    for (const std::string& word : arguments) text += " " + word;
    return text;
}

// A feature the README relies on that this zunak lacks shows as a usage
// or settings error: the test names it instead of a bare status.
void expect_feature(const ProcessResult& result, const std::string& feature)
{
    // FAIL leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to end
    // the test as well.
    if (result.status == 3 && (result.err.find("unknown option") != std::string::npos ||
                               result.err.find("zunak 495") != std::string::npos))
        FAIL() << "The lines need " << feature << ", which this zunak lacks, or are wrong:\n" << result.err;
}

// README's first run: --check, -n --list, then the run, each with the
// status given; the run installs the list the preview showed, and a second
// run, which adds nothing, installs nothing.
void first_run(const TempFolder& folder, const Block& block, const PathTable& table, int status,
               const std::string& feature)
{
    // The steps share one folder and build on each other: the check and the preview must see the
    // list before the third command changes it.
    std::vector<std::vector<std::string>> commands = zunak_commands(block, table);
    ASSERT_EQ(commands.size(), 3u) << "line " << block.first_line;
    // The third command must have exactly two arguments, settings file and list, because the
    // second one is used below to list the result.
    ASSERT_TRUE(has(commands[0], "--check") && has(commands[1], "-n") && has(commands[1], "--list") &&
                commands[2].size() == 2)
        << "README's first run is --check, -n --list, then the run";
    ProcessResult check = run_zunak_process(folder, commands[0]);
    ASSERT_NO_FATAL_FAILURE(expect_feature(check, feature));
    EXPECT_EQ(check.status, status) << shown(commands[0]) << "\n" << check.out << check.err;
    // At least one new area is required and none may be moved or unfollowed: "12 new, 0 gone, 0
    // moved, 0 unfollowed" passes, while "0 new" at the start fails.
    EXPECT_TRUE(std::regex_match(last_line(check.out), std::regex("[1-9][0-9]* new, [0-9]+ gone, 0 moved, 0 unfollowed")))
        << check.out;
    ProcessResult preview = run_zunak_process(folder, commands[1]);
    EXPECT_EQ(preview.status, status) << shown(commands[1]) << "\n" << preview.err;
    EXPECT_TRUE(std::regex_match(last_line(preview.out), std::regex("[0-9]+ records"))) << preview.out;
    // Read after the preview and before the run, as the run is what replaces the list; the backup
    // is compared with these bytes.
    const std::string list_before = folder.read("Med.Fld");
    ProcessResult run = run_zunak_process(folder, commands[2]);
    EXPECT_EQ(run.status, status) << shown(commands[2]) << "\n" << run.err;
    // The preview promises the messages of the real run too, not just its list.
    EXPECT_EQ(run.err, preview.err);
    ASSERT_NE(folder.read("Med.Fld"), "<absent>");
    EXPECT_TRUE(folder.read("Med.bak") == list_before) << "Med.bak is not the list from before the run";
    ProcessResult listing = run_zunak_process(folder, {"--list", commands[2][1]});
    EXPECT_EQ(listing.out, preview.out) << "the run installed another list than -n --list showed";

    const std::string list = folder.read("Med.Fld");
    const std::string backup = folder.read("Med.bak");
    ProcessResult idle = run_zunak_process(folder, commands[2]);
    // Status 1 belongs to a run that changed the list, so the idle run gives 0 instead. Another
    // status stays: the Windows example expects 2 both times, because its faulty lines are still
    // there.
    EXPECT_EQ(idle.status, status == 1 ? 0 : status) << idle.err;
    EXPECT_TRUE(folder.read("Med.Fld") == list) << "a run that added nothing changed the list";
    EXPECT_TRUE(folder.read("Med.bak") == backup)
        << "a run that added nothing replaced Med.bak: README relies on such a run installing nothing";
}

// The shipped zunak.cfg.example gives the built-in values: on the
// example, the list a run would install and its messages are those of a
// run without any settings file, but for the lines it leaves unfollowed.
TEST(SettingsExample, GivesTheBuiltInValues)
{
    TempFolder folder;
    for (const char* name : {"Squish.Cfg", "Local.Cfg", "AREAS.BBS", "Med.Fld"})
        folder.write(name, file_text(fs::path(ZUNAK_EXAMPLES) / name));
    // The name is not zunak.cfg, so the run without -c below does not pick the file up as its
    // settings.
    folder.write("example.cfg", file_text(ZUNAK_SETTINGS_EXAMPLE));
    const ProcessResult built_in = run_zunak_process(folder, {"-n", "--list", "Squish.Cfg", "Med.Fld"});
    // Status 2 is expected from both runs, as the example's Squish.Cfg holds faulty lines on
    // purpose.
    ASSERT_EQ(built_in.status, 2) << built_in.err;
    const ProcessResult example = run_zunak_process(folder, {"-n", "--list", "-c", "example.cfg", "Squish.Cfg", "Med.Fld"});
    ASSERT_NO_FATAL_FAILURE(expect_feature(example, "every statement of zunak.cfg.example "
                                                    "(AreaFile, FidoconfigModule and LocalArea too)"));
    EXPECT_EQ(example.status, 2);
    EXPECT_EQ(example.err, built_in.err);
    EXPECT_EQ(example.out, built_in.out);
    const ProcessResult check = run_zunak_process(folder, {"--check", "-c", "example.cfg", "Squish.Cfg", "Med.Fld"});
    EXPECT_NE(check.out.find("unfollowed\tSquish.Cfg\t29\tInclude\n"), std::string::npos) << check.out;
}

#ifndef _WIN32

// The settings are written after the example is copied, so README's block is what the run reads.
// Status 1 means a changed list without the faults that give the Windows example its 2.
TEST(Readme, TheLinuxSettingsOnTheLinuxExample)
{
    TempFolder folder;
    const PathTable table = linux_paths(folder);
    copy_example("linux", folder, table);
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "linux"}).lines));
    first_run(folder, the_block({"sh", "first-run"}), table, 1, "the Linux settings");
}

TEST(Readme, TheFidoconfigSettingsOnTheFidoconfigExample)
{
    TempFolder folder;
    const fs::path example = fs::path(ZUNAK_EXAMPLES) / "fidoconfig";
    // Stops early with a clear message; without this file the mapped path below would lead nowhere
    // and the run would fail with a less telling error.
    ASSERT_TRUE(fs::is_regular_file(example / "config"))
        << "examples/fidoconfig/config is missing: README's fidoconfig block needs reading fidoconfig "
           "(AreaFile Fidoconfig) and its example";
    PathTable table = linux_paths(folder);
    // This entry must come first. Behind the general /var/max/etc/ entry it would never match,
    // since that one would already have turned the path into squish.cfg in the test folder instead
    // of config.
    table.insert(table.begin(), {"/var/max/etc/squish.cfg", folder.at("config")});
    copy_example("fidoconfig", folder, table);
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "fidoconfig"}).lines));
    first_run(folder, the_block({"sh", "first-run"}), table, 1, "reading fidoconfig (AreaFile Fidoconfig)");
}

// Going back: after a run that added a folder to an existing list,
// Med.bak is the list from before it, and README's lines show it.
TEST(Readme, TheRestoreShowsTheListBeforeTheLastChange)
{
    TempFolder folder;
    const PathTable table = linux_paths(folder);
    copy_example("linux", folder, table);
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "linux"}).lines));
    const std::vector<std::string> run{"squish.cfg", "Med.Fld"};
    ASSERT_EQ(run_zunak_process(folder, run).status, 1);
    // Taken between the first and the second run: this is the list that the second run has to put
    // into Med.bak.
    const ProcessResult first_list = run_zunak_process(folder, {"--list", "Med.Fld"});
    // One more area in the configuration gives the second run something to add, hence its status
    // 1.
    folder.write("squish.cfg", folder.read("squish.cfg") + "EchoArea  NEW.AREA  /var/max/data/echo/new  -$\n");
    ASSERT_EQ(run_zunak_process(folder, run).status, 1);
    // The third run finds nothing to add. Were it to install the list all the same, Med.bak would
    // hold the list with NEW.AREA and the comparison below would fail.
    ASSERT_EQ(run_zunak_process(folder, run).status, 0);
    std::vector<std::vector<std::string>> commands = zunak_commands(the_block({"sh", "restore"}), table);
    ASSERT_EQ(commands.size(), 1u);
    ProcessResult backup = run_zunak_process(folder, commands[0]);
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(backup.out, first_list.out) << "Med.bak is not the list from before the last change: README "
                                             "relies on a run that adds nothing installing nothing";
}

// A first run with wrong settings (no PathStyle Unix, no AreaFlags
// Anywhere), then README's lines with its Linux settings.
TEST(Readme, TheUndoMendsAFirstRunMadeWithWrongSettings)
{
    TempFolder folder;
    const PathTable table = linux_paths(folder);
    copy_example("linux", folder, table);
    // These settings make the first run store the netmail folder in upper case with a backslash at
    // its end, which is the damage the later lines have to mend.
    folder.write("zunak.cfg", "Follow Include AreasBBS\n");
    ASSERT_EQ(run_zunak_process(folder, {"squish.cfg", "Med.Fld"}).status, 1);
    // From here on README's settings apply to the list that the wrong ones made.
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "linux"}).lines));
    std::vector<std::vector<std::string>> commands = zunak_commands(the_block({"sh", "undo"}), table);
    ASSERT_EQ(commands.size(), 2u);
    ASSERT_TRUE(has(commands[0], "--check") && has(commands[1], "-u"));
    ProcessResult check = run_zunak_process(folder, commands[0]);
    EXPECT_EQ(check.status, 1) << check.err;
    // The check reports the stored folder first and the configured one second, separated by tabs.
    EXPECT_NE(check.out.find("moved\tNETMAIL\t/VAR/MAX/DATA/MAIL/NETMAIL\\\t/var/max/data/mail/netmail/\n"),
              std::string::npos)
        << check.out;
    ProcessResult mend = run_zunak_process(folder, commands[1]);
    ASSERT_NO_FATAL_FAILURE(expect_feature(mend, "-u (--update-paths), the mending of moved folders"));
    EXPECT_EQ(mend.status, 1) << mend.err;
    // The same check again: a mended list no longer reports the area as moved, and the listing
    // below shows the folder as configured.
    ProcessResult after = run_zunak_process(folder, commands[0]);
    EXPECT_EQ(after.out.find("moved\tNETMAIL"), std::string::npos) << after.out;
    ProcessResult listing = run_zunak_process(folder, {"--list", "Med.Fld"});
    EXPECT_NE(listing.out.find("\tNETMAIL\t\t/var/max/data/mail/netmail/\t"), std::string::npos) << listing.out;
}

// The source install into a DESTDIR: the program lands under the prefix
// and names the system-wide settings file README gives.
TEST(Readme, TheSourceInstallLines)
{
    int installs = 0;
    for (const Block& block : blocks_tagged({"sh"}))
        for (std::string line : block.lines) {
            // The install goes into a temporary folder, so it needs no root rights and runs
            // without sudo.
            if (line.rfind("sudo ", 0) == 0) line.erase(0, 5);
            if (line.rfind("cmake --install ", 0) != 0) continue;
            ++installs;
            std::vector<std::string> words = command_words(replaced(line, {{"build/release", ZUNAK_BUILD_DIR}}));
            // The word cmake is dropped, as the program to run is passed separately as
            // ZUNAK_CMAKE.
            words.erase(words.begin());
            TempFolder destination;
            ProcessOptions options;
            // CMake puts DESTDIR in front of the absolute install paths: with the prefix
            // /usr/local the program lands in usr/local/bin below the temporary folder, and the
            // system stays untouched.
            options.environment = {"DESTDIR=" + destination.path()};
            ProcessResult install = run_zunak_process(destination, words, options, ZUNAK_CMAKE);
            ASSERT_EQ(install.status, 0) << line << "\n" << install.err;
            const std::string program = destination.path() + ZUNAK_INSTALL_PREFIX "/bin/zunak";
            ASSERT_TRUE(fs::is_regular_file(program)) << line;
            ProcessResult help = run_zunak_process(destination, {"--help"}, {}, program);
            EXPECT_EQ(help.status, 0);
            // The help must name the path without DESTDIR, since that folder only stages the files
            // and is not part of the installed paths.
            const std::string system_file = ZUNAK_INSTALL_PREFIX "/etc/zunak.cfg";
            EXPECT_NE(help.out.find(system_file), std::string::npos) << help.out;
            // README gives the path for the prefix /usr/local; a build with another prefix has
            // nothing to compare there.
            if (std::string(ZUNAK_INSTALL_PREFIX) == "/usr/local") {
                EXPECT_NE(file_text(ZUNAK_README).find("reads `" + system_file + "`"), std::string::npos)
                    << "README does not say that a source install reads " << system_file;
            }
        }
    // Catches an install line that was reworded so that the filter above misses it; the loop alone
    // would then pass without testing anything.
    EXPECT_EQ(installs, 1);
}

// The packages README names are this version's.
TEST(Readme, ThePackageNamesHoldTheVersion)
{
    const std::string text = file_text(ZUNAK_README);
    // Matches a version between separators: zunak_1.2.3_ and zunak-1.2.3- both capture 1.2.3. The
    // version has to start and end with a digit, so a full stop behind it is not captured.
    const std::regex names("zunak[_-]([0-9][0-9.]*[0-9])[_-]");
    int found = 0;
    for (auto at = std::sregex_iterator(text.begin(), text.end(), names); at != std::sregex_iterator(); ++at, ++found)
        EXPECT_EQ((*at)[1].str(), ZUNAK_VERSION) << (*at)[0].str();
    // Without a minimum, a README whose package names no longer match the pattern would pass with
    // nothing compared.
    EXPECT_GE(found, 2);
}

// One screen to a first run.
TEST(Readme, TheFirstRunWithinSixtyLines)
{
    const Block block = the_block({"sh", "first-run"});
    const std::vector<std::vector<std::string>> commands = zunak_commands(block, {});
    ASSERT_FALSE(commands.empty());
    int line = block.first_line;
    // Looks for the run itself, the first zunak line of three words: program, settings file and
    // list. The check and the preview carry options and are longer. Line numbers count from 1,
    // hence the index one lower, and the test for the zunak prefix comes first because
    // command_words throws on shell characters.
    while (readme_lines()[line - 1].rfind("zunak ", 0) != 0 || command_words(readme_lines()[line - 1]).size() != 3)
        ++line;
    EXPECT_LE(line, 60);
}

// Each ini block is written out as the unit file its first line names, with paths replaced, so
// that the units can be verified together. The service's command is then run on the Linux example.
TEST(Readme, TheSystemdUnitsVerifyAndTheirCommandRuns)
{
    TempFolder folder;
    const PathTable table = linux_paths(folder);
    copy_example("linux", folder, table);
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "linux"}).lines));
    folder.make_directory("units");
    std::vector<std::string> units;
    std::vector<std::string> exec_start;
    for (const Block& block : blocks_tagged({"ini"})) {
        const std::string prefix = "# /etc/systemd/system/";
        // The name in this first comment line becomes the file name, and systemd tells the kind of
        // a unit by its suffix, so a block without it cannot be tested.
        ASSERT_TRUE(!block.lines.empty() && block.lines[0].rfind(prefix, 0) == 0)
            << "the ini block of line " << block.first_line << " does not name its unit file";
        const std::string name = block.lines[0].substr(prefix.size());
        folder.write("units/" + name, replaced(joined(block.lines), table));
        units.push_back(folder.at("units/" + name));
        for (const std::string& line : block.lines) {
            // Ten is the length of "ExecStart=". If several lines have it, the last one is kept.
            if (line.rfind("ExecStart=", 0) == 0) exec_start = command_words(replaced(line.substr(10), table));
            if (line.rfind("PathChanged=", 0) == 0) {
                // A watched path must be one of the copied files once it is replaced; otherwise
                // the path unit would wait for a file the setup does not have.
                EXPECT_TRUE(fs::is_regular_file(replaced(line.substr(12), table)))
                    << line << " names no file of the example";
            }
        }
    }
    for (const char* kind : {".service", ".timer", ".path"})
        EXPECT_TRUE(std::any_of(units.begin(), units.end(), [&](const std::string& unit) {
            return unit.size() > std::string(kind).size() && unit.ends_with(kind);
        })) << "README has no " << kind << " unit";
    // A machine without systemd-analyze still runs the rest of the test; the skipped part is
    // recorded in the test's result.
    if (std::string(ZUNAK_SYSTEMD_ANALYZE).empty()) {
        RecordProperty("systemd-analyze", "not installed: the units were not verified");
    } else {
        std::vector<std::string> arguments{"verify"};
        // All units go into one call, as a timer or path unit refers to its service.
        arguments.insert(arguments.end(), units.begin(), units.end());
        ProcessResult verify = run_zunak_process(folder, arguments, {}, ZUNAK_SYSTEMD_ANALYZE);
        EXPECT_EQ(verify.status, 0) << verify.err;
        // A warning can leave the status at 0, so any text on the error stream fails the test too.
        EXPECT_EQ(verify.err, "");
    }
    ASSERT_GE(exec_start.size(), 2u);
    // The first word is the program's path, already replaced by the built binary; the rest are its
    // arguments.
    const std::string program = exec_start.front();
    exec_start.erase(exec_start.begin());
    ProcessResult run = run_zunak_process(folder, exec_start, {}, program);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "") << "-q keeps a good run silent";
}

// A crontab time field: *, or a list of numbers and ranges (names for
// months and days), each with an optional /step.
bool cron_field(const std::string& field, int low, int high, const std::vector<std::string>& names)
{
    // Reads a name or a number of one or two digits. A name counts from the low end of the range:
    // "mar" has index 2 and months start at 1, so it gives 3, while "sun" gives 0. The limit of
    // two digits also keeps stoi from overflowing.
    auto number = [&](std::string text, int& value) {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        for (std::size_t n = 0; n < names.size(); ++n)
            if (text == names[n]) return value = low + static_cast<int>(n), true;
        if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
        value = std::stoi(text);
        return value >= low && value <= high;
    };
    std::istringstream parts(field);
    for (std::string part; std::getline(parts, part, ',');) {
        // Cuts off the step: "1-5/2" leaves the range "1-5" and the step 2. Without a slash the
        // whole part is the range.
        std::string range = part.substr(0, part.find('/'));
        if (part.find('/') != std::string::npos) {
            int step = 0;
            const std::string step_text = part.substr(part.find('/') + 1);
            if (step_text.empty() || !std::all_of(step_text.begin(), step_text.end(), ::isdigit)) return false;
            step = std::stoi(step_text);
            if (step < 1) return false;
        }
        if (range == "*") continue;
        int first = 0, last = 0;
        const std::size_t dash = range.find('-');
        if (!number(range.substr(0, dash), first)) return false;
        // A range may not run backwards: "fri-mon" is 5 to 1 and is refused, while "6-7" is
        // allowed for weekdays.
        if (dash != std::string::npos && (!number(range.substr(dash + 1), last) || last < first)) return false;
    }
    // getline gives no empty part after a closing comma and none at all for an empty field, so the
    // loop cannot notice either case.
    return !field.empty() && field.back() != ',';
}

TEST(Readme, TheCronLinesParseAndTheirCommandsRun)
{
    const std::vector<Block> blocks = blocks_tagged({"crontab"});
    ASSERT_EQ(blocks.size(), 2u) << "README has a crontab line and its /etc/cron.d form";
    const std::vector<std::string> months{"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::vector<std::string> days{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    int cron_d = 0;
    for (const Block& block : blocks) {
        // The comment on the first line tells the two forms apart. A file in /etc/cron.d has a
        // user name between the time and the command, which a personal crontab lacks.
        const bool system_file = !block.lines.empty() && block.lines[0].rfind("# /etc/cron.d/", 0) == 0;
        cron_d += system_file;
        std::string path;
        int jobs = 0;
        for (const std::string& line : block.lines) {
            std::vector<std::string> words = words_of(line);
            if (words.empty() || words[0][0] == '#') continue;
            if (std::regex_match(line, std::regex("[A-Za-z_][A-Za-z0-9_]*=.*"))) {
                // Colons around the value let the first and last folders be found in the same way
                // as those in the middle, by searching for ":/usr/bin:".
                if (line.rfind("PATH=", 0) == 0) path = ":" + line.substr(5) + ":";
                continue;
            }
            ++jobs;
            // Five time fields and a command make six words; the user name makes seven.
            ASSERT_GE(words.size(), system_file ? 7u : 6u) << line;
            // Weekdays run to 7, because cron takes both 0 and 7 as Sunday.
            EXPECT_TRUE(cron_field(words[0], 0, 59, {}) && cron_field(words[1], 0, 23, {}) &&
                        cron_field(words[2], 1, 31, {}) && cron_field(words[3], 1, 12, months) &&
                        cron_field(words[4], 0, 7, days))
                << "no crontab time: " << line;
            // Removes the time fields, and the user name where there is one, so that the command
            // comes first.
            words.erase(words.begin(), words.begin() + (system_file ? 6 : 5));
            EXPECT_EQ(line.find('%'), std::string::npos) << "cron reads % as a line end: " << line;
            ASSERT_EQ(words[0], "zunak") << line;
            // Both installs' programs are found.
            if (system_file) {
                EXPECT_NE(path.find(":/usr/bin:"), std::string::npos) << "the PATH lacks /usr/bin";
                EXPECT_NE(path.find(":/usr/local/bin:"), std::string::npos) << "the PATH lacks /usr/local/bin";
            }
            // Each job gets a fresh copy of the example; in a folder already used, the run would
            // have nothing to add and would not give status 1.
            TempFolder folder;
            const PathTable table = linux_paths(folder);
            copy_example("linux", folder, table);
            folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "linux"}).lines));
            // Joining puts each argument on its own line, which command_words splits again like
            // blanks; the detour applies the path table and refuses shell characters.
            words = command_words(replaced(joined(std::vector<std::string>(words.begin() + 1, words.end())), table));
            ProcessResult run = run_zunak_process(folder, words);
            EXPECT_EQ(run.status, 1) << line << "\n" << run.err;
            EXPECT_EQ(run.out, "") << "cron mails what a job prints: " << line;
        }
        // Ensures that a block whose job was commented out or lost does not pass untested.
        EXPECT_EQ(jobs, 1) << "line " << block.first_line;
    }
    EXPECT_EQ(cron_d, 1);
}

#else

// zunak.exe under wine on the Windows example with README's Windows
// settings and its Command Prompt lines.
TEST(Readme, TheWindowsSettingsOnTheExample)
{
    TempFolder folder;
    // Both folders are replaced by nothing, so C:\FIDO\SQUISH\Squish.Cfg becomes the bare name
    // Squish.Cfg, which is looked up in the test folder.
    const PathTable table{{"C:\\FIDO\\SQUISH\\", ""}, {"C:\\FIDO\\GOLDED\\", ""}};
    for (const char* name : {"Squish.Cfg", "Local.Cfg", "AREAS.BBS", "Med.Fld"})
        folder.write(name, file_text(fs::path(ZUNAK_EXAMPLES) / name));
    folder.write("zunak.cfg", joined(the_block({"zunak-cfg", "windows"}).lines));
    // The example's Squish.Cfg holds two faulty lines on purpose.
    first_run(folder, the_block({"bat", "first-run"}), table, 2, "the Windows settings");
}

#endif

}  // namespace
}  // namespace zunak::testing
