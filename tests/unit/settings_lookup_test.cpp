// Which settings file a run reads: the named one, the one the environment
// names, the current folder's, the program folder's, the system-wide one;
// and how messages name each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/scene.h"

namespace zunak::testing {
namespace {

// Runs the whole program against a fake platform and checks which settings file it picks, judged
// by exit status, output and error text. The order under test is the option, then ZUNAK_CONFIG,
// the current folder, the program's folder and last the system-wide path. For the lookup tables,
// scene_of lays out the places a row leaves in, check_arguments builds the command line, and
// run_in_process leaves its text in os.out and os.err. The files in every_place hold a lone
// comment line, so the choice shows in the report's settings line and nowhere else. Each scene is
// a fresh FakePlatform, so rows share no state.
const std::map<std::string, std::string> every_place = {
    {"my.cfg", "; named\n"},
    {"env.cfg", "; from the environment\n"},
    {"zunak.cfg", "; current folder\n"},
    {"/opt/zunak/zunak.cfg", "; beside the program\n"},
    {"/etc/zunak.cfg", "; system-wide\n"},
};

struct Lookup {
    const char* what;
    std::vector<std::string> absent;  // places of every_place left out
    bool named;
    // An empty string differs from null: it sets the variable to nothing, which the lookup must
    // treat as no name.
    const char* variable;  // ZUNAK_CONFIG, or null when not set
    std::string read;      // as the report's settings line names it
};

// Starts from all five places and drops those listed in absent. Names are compared exactly, so a
// misspelt entry would silently leave its file in place.
FakePlatform scene_of(const Lookup& lookup)
{
    FakePlatform os;
    os.system_settings = "/etc/zunak.cfg";
    for (const auto& [name, bytes] : every_place)
        if (std::find(lookup.absent.begin(), lookup.absent.end(), name) == lookup.absent.end()) os.put(name, bytes);
    if (lookup.variable != nullptr) os.environment["ZUNAK_CONFIG"] = lookup.variable;
    os.put("Squish.Cfg", primary);
    return os;
}

std::vector<std::string> check_arguments(bool named)
{
    std::vector<std::string> arguments{"/opt/zunak/zunak", "--check"};
    // The option and its value go in as a pair, ahead of the two file names.
    if (named) arguments.insert(arguments.end(), {"-c", "my.cfg"});
    arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
    return arguments;
}

TEST(SettingsLookup, TheFirstPlaceThatHasOneIsRead)
{
    const std::vector<std::string> all_but_system = {"my.cfg", "env.cfg", "zunak.cfg", "/opt/zunak/zunak.cfg"};
    // Later rows take away the winner of the row before, so the next place must win. The first row
    // also sets the variable, which proves that the option beats it.
    const Lookup lookups[] = {
        {"the option first", {}, true, "env.cfg", "my.cfg"},
        {"then the variable", {}, false, "env.cfg", "env.cfg"},
        {"an empty variable counts as none", {}, false, "", current_folder_settings},
        {"then the current folder", {}, false, nullptr, current_folder_settings},
        {"then the program's folder", {"zunak.cfg"}, false, nullptr, "/opt/zunak/zunak.cfg"},
        {"then the system-wide file", {"zunak.cfg", "/opt/zunak/zunak.cfg"}, false, nullptr, "/etc/zunak.cfg"},
        {"or none", {"zunak.cfg", "/opt/zunak/zunak.cfg", "/etc/zunak.cfg"}, false, nullptr, "(built-in defaults)"},
    };
    for (const Lookup& lookup : lookups) {
        FakePlatform os = scene_of(lookup);
        EXPECT_EQ(run_in_process(os, check_arguments(lookup.named)), 0) << lookup.what << ": " << os.err;
        EXPECT_EQ(os.out, "settings\t" + lookup.read + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n") << lookup.what;
    }

    // The file /etc/zunak.cfg is still put in the scene; what goes away is the platform's
    // knowledge of that path. The expected text is written out below, so read stays empty.
    Lookup no_system_place{"a system without a system-wide place", {"zunak.cfg", "/opt/zunak/zunak.cfg"}, false, nullptr, ""};
    FakePlatform os = scene_of(no_system_place);
    // Must follow scene_of, which sets this path.
    os.system_settings.clear();
    EXPECT_EQ(run_in_process(os, check_arguments(false)), 0);
    EXPECT_EQ(os.out, "settings\t(built-in defaults)\n0 new, 0 gone, 0 moved, 0 unfollowed\n");
}

// The run reads the same file the report names, and its line messages name
// a named or system-wide file by its path, the two places of old by the
// plain name.
TEST(SettingsLookup, MessagesNameTheFileAsFound)
{
    const struct {
        const char* what;
        std::string faulty;
        bool named;
        const char* variable;
        std::string shown;
    } cases[] = {
        {"named by option", "sub/my.cfg", true, nullptr, "sub/my.cfg"},
        {"named by the variable", "../env.cfg", false, "../env.cfg", "../env.cfg"},
        {"the current folder", "zunak.cfg", false, nullptr, "zunak.cfg"},
        {"beside the program", "/opt/zunak/zunak.cfg", false, nullptr, "zunak.cfg"},
        {"system-wide", "/etc/zunak.cfg", false, nullptr, "/etc/zunak.cfg"},
    };
    for (const auto& c : cases) {
        // No other settings file is put here, so the lookup has to come down to the faulty one.
        FakePlatform os;
        os.system_settings = "/etc/zunak.cfg";
        // The first line is good and the second is not, so the message must carry line number 2.
        os.put(c.faulty, "NetArea +Crash\nBogus\n");
        // The area line gives the run something to write, so a missing Med.Fld shows that it
        // stopped first.
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        if (c.variable != nullptr) os.environment["ZUNAK_CONFIG"] = c.variable;
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        if (c.named) arguments.insert(arguments.end(), {"--config", c.faulty});
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(run_in_process(os, arguments), 3) << c.what;
        EXPECT_EQ(os.err, c.shown + " 2: Unknown area type\nErrors in zunak config file (zunak 495)\n") << c.what;
        EXPECT_FALSE(os.has("Med.Fld")) << c.what;
    }
}

TEST(SettingsLookup, ANamedFileMustExist)
{
    for (const bool by_option : {true, false}) {
        FakePlatform os;
        // A usable file in the current folder: falling back to it would let the run go on, and the
        // test would fail.
        os.put("zunak.cfg", "; would do\n");
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        std::vector<std::string> arguments{"/opt/zunak/zunak", "-n"};
        if (by_option)
            arguments.insert(arguments.end(), {"-c", "missing.cfg"});
        else
            os.environment["ZUNAK_CONFIG"] = "missing.cfg";
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(run_in_process(os, arguments), 3);
        // The reason text comes from the platform's own table, so its wording is not fixed here.
        EXPECT_EQ(os.err, "Can't open file missing.cfg (rt): " + std::string(os.describe_error(2)) + "\n");
    }
}

// A folder where the lookup looks is passed over for the next place; a
// folder that the option or the variable names stops the run, naming it.
TEST(SettingsLookup, FoldersAreNoSettingsFiles)
{
    const Lookup lookups[] = {
        {"the current folder's", {"zunak.cfg"}, false, nullptr, "/opt/zunak/zunak.cfg"},
        {"the program folder's", {"zunak.cfg", "/opt/zunak/zunak.cfg"}, false, nullptr, "/etc/zunak.cfg"},
        {"the system-wide one", {"zunak.cfg", "/opt/zunak/zunak.cfg", "/etc/zunak.cfg"}, false, nullptr,
            "(built-in defaults)"},
    };
    for (const Lookup& lookup : lookups) {
        FakePlatform os = scene_of(lookup);
        // The places scene_of left out now become folders of the same names. In the first row
        // zunak.cfg is a folder, so the program's folder must supply the file.
        for (const std::string& place : lookup.absent) os.make_directory(place);
        EXPECT_EQ(run_in_process(os, check_arguments(false)), 0) << lookup.what << ": " << os.err;
        EXPECT_EQ(os.out, "settings\t" + lookup.read + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n") << lookup.what;
    }
    for (const bool by_option : {true, false}) {
        FakePlatform os;
        // Shows that a named folder does not fall back to a good file further down the order.
        os.put("zunak.cfg", "; would do\n");
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        os.make_directory("/etc");
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        if (by_option)
            arguments.insert(arguments.end(), {"-c", "/etc"});
        else
            os.environment["ZUNAK_CONFIG"] = "/etc";
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(run_in_process(os, arguments), 3) << by_option;
        EXPECT_EQ(os.err, "Can't open file /etc (rt): Is a directory\n") << by_option;
        EXPECT_FALSE(os.has("Med.Fld")) << by_option;
    }
}

}  // namespace
}  // namespace zunak::testing
