// The built zunak: the dry run that lists the list it would install, the
// quiet run, and the places a settings file is found in by a real process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "driver/run.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

const std::string banner_line = std::string(banner) + "\n";
// The first record has a title, the second an empty title and a lower case tag. The scene with
// "EchoArea SECOND p" adds nothing, so tags match whatever their case.
const std::string old_list = record_bytes(named_record("Old area", "OLD.AREA", "C:\\OLD\\"))
    + record_bytes(named_record("", "second", "C:\\SECOND\\"));

// One folder to lay out and run in. A file left out of the map is absent from the folder, and
// status is what the real run must end with and, through it, the preview as well.
struct Scene {
    const char* what;
    std::map<std::string, std::string> files;
    int status;
};

// The preview of each scene is what --list shows of the list the real run
// leaves, with the dry run's messages and status; after a fatal stop, the
// rows so far and no count line.
TEST(DryRunList, ShowsTheListTheRunInstalls)
{
    // OLD.AREA is in old_list already, so with that list just NEW.ONE and NM are new.
    const std::string adds = "Address 2:5020/1\nEchoArea OLD.AREA c:\\old\nEchoArea NEW.ONE c:\\new -$\nNetArea NM n -p1:2/3\n";
    const Scene scenes[] = {
        {"folders added", {{"Med.Fld", old_list}, {"Squish.Cfg", adds}, {"zunak.cfg", "EchoArea +Hold\n"}}, 1},
        {"nothing to add", {{"Med.Fld", old_list}, {"Squish.Cfg", "Address 1:1/1\nEchoArea SECOND p\n"}}, 0},
        {"no list yet", {{"Squish.Cfg", adds}}, 1},
        {"no list and nothing to add", {{"Squish.Cfg", "Address 1:1/1\n"}}, 0},
        {"faulty lines", {{"Med.Fld", old_list}, {"Squish.Cfg", adds + "EchoArea\n"}}, 2},
        {"path rules", {{"Med.Fld", old_list}, {"Squish.Cfg", adds}, {"zunak.cfg", "PathStyle Unix\nPathMap c:\\ /mnt/c/\n"}},
            1},
    };
    for (const Scene& scene : scenes) {
        TempFolder folder;
        for (const auto& [name, bytes] : scene.files) folder.write(name, bytes);
        // Both dry runs come before the real one, which replaces the list they must start from.
        // The check of the files after them shows that neither wrote over its input.
        ProcessResult preview = run_zunak_process(folder, {"-n", "--list", "Squish.Cfg", "Med.Fld"});
        ProcessResult dry = run_zunak_process(folder, {"--dry-run", "Squish.Cfg", "Med.Fld"});
        for (const auto& [name, bytes] : scene.files) EXPECT_EQ(folder.read(name), bytes) << scene.what;
        ProcessResult real = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
        ProcessResult listed = run_zunak_process(folder, {"--list", "Med.Fld"});
        EXPECT_EQ(real.status, scene.status) << scene.what << ": " << real.err;
        EXPECT_EQ(preview.status, real.status) << scene.what;
        EXPECT_EQ(preview.err, dry.err) << scene.what;
        EXPECT_EQ(preview.out, listed.out) << scene.what;
    }

    TempFolder folder;
    // Two whole records and then 20 bytes that cannot make a third: the run stops with status 3
    // after the first two rows have gone out.
    folder.write("Med.Fld", old_list + std::string(20, 'x'));
    folder.write("Squish.Cfg", adds);
    ProcessResult stopped = run_zunak_process(folder, {"--list", "--dry-run", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(stopped.status, 3);
    EXPECT_EQ(stopped.err, "Folder list file corrupt (zunak 573)\n");
    EXPECT_EQ(stopped.out,
        "record\ttag\ttitle\tpath\tbase\tkind\taddress\toptions\tattributes\tother_options\tother_attributes\n"
        "1\tOLD.AREA\tOld area\tC:\\OLD\\\t*.MSG\t-\t\t\t\t\t\n"
        "2\tsecond\t\"\"\tC:\\SECOND\\\t*.MSG\t-\t\t\t\t\t\n");
}

// The preview reads the settings file that -c names, as the run does: the
// option goes with -n --list in any order.
TEST(DryRunList, TakesTheSettingsFileOfTheOption)
{
    const std::string adds = "Address 2:5020/1\nEchoArea NEW.ONE c:\\new\n";
    // The first element spells out its type so that the braces become a list of
    // std::vector<std::string>; the bare braces after it convert to the same type.
    for (const std::vector<std::string>& options :
        {std::vector<std::string>{"-n", "--list", "-c", "my.cfg"}, {"-c", "my.cfg", "--list", "-n"}}) {
        TempFolder folder;
        folder.write("Med.Fld", old_list);
        folder.write("Squish.Cfg", adds);
        folder.write("my.cfg", "EchoArea +Hold\n");
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        ProcessResult preview = run_zunak_process(folder, arguments);
        EXPECT_EQ(preview.status, 1) << preview.err;
        EXPECT_EQ(preview.err, "");
        EXPECT_EQ(folder.read("Med.Fld"), old_list);
        ProcessResult real = run_zunak_process(folder, {"-q", "-c", "my.cfg", "Squish.Cfg", "Med.Fld"});
        ProcessResult listed = run_zunak_process(folder, {"--list", "Med.Fld"});
        EXPECT_EQ(real.status, 1) << real.err;
        EXPECT_EQ(preview.out, listed.out);
        // Without this check the two outputs could agree while both runs passed my.cfg over: Hold
        // comes from no other file here.
        EXPECT_NE(listed.out.find("Hold"), std::string::npos) << listed.out;
    }
}

TEST(Quiet, NeitherBannerNorTagsButTheSameMessagesAndStatus)
{
    const std::string squish = "Address 2:5020/1\nEchoArea NEW p\nEchoArea\n";
    for (const char* quiet : {"-q", "--quiet"}) {
        for (const bool dry : {true, false}) {
            TempFolder folder;
            folder.write("Squish.Cfg", squish);
            std::vector<std::string> arguments{quiet};
            if (dry) arguments.insert(arguments.begin(), "-n");
            arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
            ProcessResult result = run_zunak_process(folder, arguments);
            EXPECT_EQ(result.status, 2) << quiet;
            EXPECT_EQ(result.out, "") << quiet;
            EXPECT_EQ(result.err, "Squish.Cfg 3: No areatag\n") << quiet;
            // A missing file reads as "<absent>", so one comparison covers both cases: after a dry
            // run Med.Fld must not exist, after a real run it must.
            EXPECT_EQ(folder.read("Med.Fld") == "<absent>", dry) << quiet;
        }
    }
}

TEST(CommandLine, OptionsInAnyOrderBeforeThePaths)
{
    // Long and short forms are mixed, and in the last row -c and -n are given twice, which is
    // accepted and changes nothing.
    const std::vector<std::string> orders[] = {
        {"-n", "-q", "-c", "my.cfg"},
        {"-c", "my.cfg", "--quiet", "--dry-run"},
        {"--config", "my.cfg", "-q", "-c", "my.cfg", "-n", "-n"},
    };
    for (const std::vector<std::string>& options : orders) {
        TempFolder folder;
        folder.write("my.cfg", "Address 2:5020/1\n");
        folder.write("Squish.Cfg", "EchoArea NEW p\n");
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        ProcessResult result = run_zunak_process(folder, arguments);
        EXPECT_EQ(result.status, 1) << options[0] << ": " << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"Squish.Cfg", "my.cfg"}));
    }
}

// In a --check report this first line names the settings file read. Output with no newline comes
// back whole, because find then gives npos and substr takes the rest.
std::string settings_line(const ProcessResult& result)
{
    return result.out.substr(0, result.out.find('\n'));
}

TEST(SettingsPlaces, TheVariableNamesTheFile)
{
    TempFolder folder;
    folder.write("Squish.Cfg", "Address 2:5020/1\n");
    folder.make_directory("sub");
    folder.write("sub/env.cfg", "; from the environment\n");
    ProcessOptions variable;
    variable.environment = {"ZUNAK_CONFIG=sub/env.cfg"};
    EXPECT_EQ(settings_line(run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"}, variable)),
        "settings\tsub/env.cfg");
    // An empty variable counts as none set: the search goes on, finds no zunak.cfg in this folder
    // and ends at the defaults.
    variable.environment = {"ZUNAK_CONFIG="};
    EXPECT_EQ(settings_line(run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"}, variable)),
        "settings\t(built-in defaults)");
}

TEST(SettingsPlaces, TheSystemWideFileComesLast)
{
    // This path lies outside the temporary folder, so the test makes the file and its folders
    // itself and has to delete the file again.
    const std::string system_wide = ZUNAK_TREE_SETTINGS;
    if (system_wide.empty()) GTEST_SKIP() << "no system-wide settings file on this system";
    TempFolder folder;
    folder.write("Squish.Cfg", "Address 2:5020/1\n");
    std::filesystem::create_directories(std::filesystem::path(system_wide).parent_path());
    {
        std::ofstream file(system_wide, std::ios::binary);
        file << "NetArea +Crash\nBogus\n";
    }
    // No zunak.cfg is in the folder yet, so the search gets as far as the system-wide file, and
    // its unknown second line stops the run with status 3.
    ProcessResult faulty = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"}, {}, ZUNAK_TREE_SETTINGS_BINARY);
    // With a zunak.cfg in the current folder the same faulty file does no harm, since the search
    // ends before it.
    folder.write("zunak.cfg", "; first\n");
    ProcessResult current = run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"}, {}, ZUNAK_TREE_SETTINGS_BINARY);
    // Deleted before the results are checked, so that the file does not stay behind for a later
    // run of this binary to read.
    std::filesystem::remove(system_wide);
    EXPECT_EQ(faulty.status, 3);
    EXPECT_EQ(faulty.err, system_wide + " 2: Unknown area type\nErrors in zunak config file (zunak 495)\n");
    #ifdef _WIN32
    EXPECT_EQ(settings_line(current), "settings\t.\\zunak.cfg");
#else
    EXPECT_EQ(settings_line(current), "settings\t./zunak.cfg");
#endif
    ProcessResult help = run_zunak_process(folder, {"--help"}, {}, ZUNAK_TREE_SETTINGS_BINARY);
    EXPECT_NE(help.out.find("system-wide file " + system_wide + ".\n"), std::string::npos) << help.out;
}

// Reads in binary mode so that line ends come through unchanged on Windows as well. A file that
// cannot be opened gives an empty string, not an error.
std::string file_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A first Linux setup with only the two lines that matter to almost everyone:
// the report names the file read and the two settings it lacks, and leaves
// every file as it was.
TEST(CheckReport, AFirstLinuxSetupGetsTheTwoHints)
{
    TempFolder folder;
    const std::string settings = "; my first settings\n"
                                 "Address 2:5020/9999        ; our own\n"
                                 "Follow  Include AreasBBS   ; read the files Squish.Cfg names\n";
    // The second line puts its -$ after an address, where it is not read as a flag by default.
    // That brings up the AreaFlags hint and leaves the backslash on the SU.LINUX path in the
    // report.
    const std::string squish = "NetArea NETMAIL /var/spool/fido/msgbase/netmsg\n"
                               "EchoArea SU.LINUX /var/spool/fido/msgbase/su.linux 2:5020/1 -$\n";
    folder.write("zunak.cfg", settings);
    folder.write("Squish.Cfg", squish);
    ProcessResult result = run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
#ifdef _WIN32
    const std::string read = ".\\zunak.cfg";
#else
    const std::string read = "./zunak.cfg";
#endif
    EXPECT_EQ(result.out, "settings\t" + read + "\n"
        "new\tNETMAIL\t/VAR/SPOOL/FIDO/MSGBASE/NETMSG\\\tNetArea\n"
        "new\tSU.LINUX\t/VAR/SPOOL/FIDO/MSGBASE/SU.LINUX\\\tEchoArea\n"
        "hint\tPathStyle Unix keeps paths that begin with \"/\" as written\n"
        "hint\tAreaFlags Anywhere reads flags after the description\n"
        "2 new, 0 gone, 0 moved, 0 unfollowed\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Squish.Cfg", "zunak.cfg"}));
    EXPECT_EQ(folder.read("zunak.cfg"), settings);
    EXPECT_EQ(folder.read("Squish.Cfg"), squish);
}

// The sample of the report: the shipped example without its
// zunak.cfg, the new areas left out.
TEST(CheckReport, TheShippedExampleWithoutItsSettings)
{
    TempFolder folder;
    for (const char* name : {"Squish.Cfg", "Local.Cfg", "AREAS.BBS", "Med.Fld"})
        folder.write(name, file_bytes(std::string(ZUNAK_EXAMPLES) + "/" + name));
    ProcessResult report = run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(report.status, 2);
    std::string without_new;
    // Walks the report line by line; end is one past the newline, so a line keeps it. The loop
    // relies on the report ending in a newline.
    for (std::size_t at = 0; at < report.out.size();) {
        std::size_t end = report.out.find('\n', at) + 1;
        std::string line = report.out.substr(at, end - at);
        if (line.rfind("new\t", 0) != 0) without_new += line;
        at = end;
    }
    // The rows of new areas are dropped, but the last line still counts them, 22. With no Follow
    // setting the Include and AreasBBS lines are reported with their line numbers instead of being
    // read.
    EXPECT_EQ(without_new,
        "settings\t(built-in defaults)\n"
        "gone\tLOCAL.SYSOP\n"
        "gone\tPERSONAL\n"
        "unfollowed\tSquish.Cfg\t29\tInclude\n"
        "unfollowed\tSquish.Cfg\t34\tAreasBBS\n"
        "22 new, 2 gone, 0 moved, 2 unfollowed\n");
    EXPECT_EQ(report.err, "Squish.Cfg 72: No basepath\nSquish.Cfg 73: Bad flag for this area type\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"AREAS.BBS", "Local.Cfg", "Med.Fld", "Squish.Cfg"}));
}

}  // namespace
}  // namespace zunak::testing
