// The settings file and the defaults table it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include <memory>
#include <vector>

#include "settings/area_defaults.h"
#include "settings/import_rule_lines.h"
#include "settings/settings_file.h"
#include "support/fake_platform.h"
#include "support/folder_records.h"
#include "support/scene.h"
#include "text/path_rules.h"

namespace zunak::testing {
namespace {

// Checks how settings text becomes a Settings value, and what whole runs do with it. The fixture's
// read() stores text on the fake platform, opens it through the stream pool and hands it to
// read_settings, turning a FatalStop into status; tests then look at settings, status and os.err.
// SetUp can be called again within a test to start from the built-in settings with no errors
// counted, but it leaves os.err and status alone. The PathRules tests run the program and compare
// the list it writes, or apply rule lines directly. The SettingsLookup tests run it with several
// candidate files to see which is read.
class Settings : public ::testing::Test {
protected:
    FakePlatform os;
    // Members are built in the order they are declared, so os must come before the console, and
    // both os and blocks before the stream pool that takes them.
    Console console{os};
    std::unique_ptr<StreamBlocks> blocks = std::make_unique<StreamBlocks>();
    StreamPool streams{os, *blocks};
    // Held by pointer so that SetUp can replace it, which is how the error count goes back to
    // zero.
    std::unique_ptr<Diagnostics> diagnostics;
    // The qualifier is needed because the fixture itself is called Settings.
    zunak::Settings settings;
    int status = -1;  // set when the file stopped the run

    // A run's start: the built-in settings, no error counted.
    void SetUp() override
    {
        settings = zunak::Settings{};
        diagnostics = std::make_unique<Diagnostics>(console, os);
    }

    // Status changes only when the run is stopped, and settings are not reset first, so a second
    // call in one test builds on the first. The ASSERT leaves this helper, not the test that
    // called it.
    void read(const std::string& content)
    {
        os.put("settings", content);
        int error = 0;
        Stream* stream = streams.open("settings", StreamMode::read_text, error);
        ASSERT_NE(stream, nullptr);
        try {
            // The name in messages comes from this argument, not from the stream, so errors say
            // "zunak.cfg" although the stored file is called "settings".
            read_settings(*stream, "zunak.cfg", settings, *diagnostics);
        } catch (const FatalStop&) {
            status = exit_fatal;
        }
        // Placed after the catch so that the stream is closed whether or not reading was stopped.
        stream->close(false);
    }
};

TEST_F(Settings, BuiltInDefaults)
{
    // Rows stand in the order of the area type indexes, and the loop below uses the type as the
    // subscript, so the table needs one row for each type.
    struct Row {
        std::uint16_t explicit_, ignore, folder_flags;
        std::uint32_t attributes;
    } const expected[] = {
        {0, 0, 0x0810, 0x0181}, {0, 0, 0x0000, 0x0100}, {0, 0, 0x0000, 0x0100}, {0, 0, 0x0820, 0x0100}, {0, 1, 0x0820, 0x0100},
        {0, 0, 0x0000, 0x0100},
    };
    for (int type = 0; type < area_type_count; ++type) {
        EXPECT_EQ(settings.defaults[type].explicit_, expected[type].explicit_) << type;
        EXPECT_EQ(settings.defaults[type].ignore, expected[type].ignore) << type;
        EXPECT_EQ(settings.defaults[type].folder_flags, expected[type].folder_flags) << type;
        EXPECT_EQ(settings.defaults[type].attributes, expected[type].attributes) << type;
    }
    EXPECT_FALSE(settings.primary_address_set);
}

TEST_F(Settings, KeywordTables)
{
    // Matching ignores case but takes whole words: "addintl" is found, while "AddINT" and "Locals"
    // are not. Explicit and Ignore are in neither table, although area lines accept them.
    struct {
        const char* name;
        int flag_found;
        std::uint16_t flag;
        int attribute_found;
        std::uint32_t attribute;
    } const cases[] = {
        {"TwitFolder", 1, 0x0100, 0, 0}, {"addintl", 1, 0x0200, 0, 0}, {"ADDDOMAIN", 1, 0x0400, 0, 0},
        {"AddOrigin", 1, 0x0800, 0, 0},  {"RandOrigin", 1, 0x1000, 0, 0}, {"ShowTwits", 1, 0x2000, 0, 0},
        {"NoSentMail", 1, 0x4000, 0, 0}, {"Private", 0, 0, 1, 0x0001},   {"KillSnt", 0, 0, 1, 0x0080},
        {"crash", 0, 0, 1, 0x0002},      {"Receipt", 0, 0, 1, 0x1000},   {"Hold", 0, 0, 1, 0x0200},
        {"LOCAL", 0, 0, 1, 0x0100},      {"AddINT", 0, 0, 0, 0},         {"Locals", 0, 0, 0, 0},
        {"KillSent", 0, 0, 0, 0},        {"HoldForPickup", 0, 0, 0, 0},  {"ReturnReceiptRequest", 0, 0, 0, 0},
        {"Explicit", 0, 0, 0, 0},        {"Ignore", 0, 0, 0, 0},         {"", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Both start with values that no row expects, so a miss that wrote to its output would
        // show. For "AddINT" they must still be 0xABCD and 0xABCDEF afterwards.
        std::uint16_t flag = 0xABCD;
        std::uint32_t attribute = 0xABCDEF;
        EXPECT_EQ(find_folder_flag(c.name, flag), c.flag_found) << c.name;
        EXPECT_EQ(flag, c.flag_found ? c.flag : 0xABCD) << c.name;
        // Each name is put to both finders, so a keyword that appeared in both tables would fail
        // here.
        EXPECT_EQ(find_attribute(c.name, attribute), c.attribute_found) << c.name;
        EXPECT_EQ(attribute, c.attribute_found ? c.attribute : 0xABCDEFu) << c.name;
    }
}

TEST_F(Settings, GoodFilesChangeTheDefaults)
{
    // Mixes line endings, letter case and repeated area types, since lines for one type add up
    // rather than start again from the built-in values.
    read("; my settings\r\n"
         "\n"
         "Address 2:5020/1.3 extra words\n"
         "NetArea -Private -KillSnt\n"
         "netarea +crash +Explicit\n"
         "EchoArea -AddOrigin +AddINTL\n"
         "EchoArea +Ignore\n"
         "EchoArea +Receipt\n"
         "PassThru\n"
         "BadArea +Ignore -Local +RandOrigin\n"
         "DupeArea +Explicit -Explicit +Ignore -Ignore\n");
    EXPECT_EQ(status, -1) << os.err;
    EXPECT_EQ(os.err, "");
    EXPECT_TRUE(settings.primary_address_set);
    // The words after the address are ignored.
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 3}));
    // From 0x0181, -Private takes 0x0001 and -KillSnt takes 0x0080, leaving 0x0100; the second
    // line's +crash adds 0x0002.
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::NetArea)].attributes, 0x0102u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::NetArea)].explicit_, 1);
    // From 0x0820, -AddOrigin takes 0x0800 and +AddINTL adds 0x0200, giving 0x0220. The two later
    // lines leave these flags alone.
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].folder_flags, 0x0220);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].ignore, 0) << "a later line of the type clears Ignore";
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].attributes, 0x1100u);
    // A line with no flags at all is enough to clear Ignore.
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::PassThru)].ignore, 0);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::PassThru)].folder_flags, 0x0820);
    // Ignore survives the words that follow it on its own line; it takes a new line for the type
    // to clear it.
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].ignore, 1);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].attributes, 0x0000u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].folder_flags, 0x1000);
    // Within a line the words apply from left to right, so the last sign wins.
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::DupeArea)].explicit_, 0);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::DupeArea)].ignore, 0);
}

// Minus must clear the bit, not flip it. Flipping would turn EchoArea's 0x0100 into 0x0102 on
// -Crash, while NetArea's -Hold +Hold -Hold must end where it began, at 0x0181.
TEST_F(Settings, MinusClearsABitThatWasNeverSet)
{
    read("EchoArea -Crash -TwitFolder\nNetArea -Hold +Hold -Hold\n");
    EXPECT_EQ(status, -1) << os.err;
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].attributes, 0x0100u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].folder_flags, 0x0820);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::NetArea)].attributes, 0x0181u);
}

TEST_F(Settings, BlankAndCommentLinesCount)
{
    read("; my settings\n\nBogus\n \t\n;\nNetArea +Bogus\n");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(os.err, "zunak.cfg 3: Unknown area type\nzunak.cfg 6: Unknown flag\nErrors in zunak config file (zunak 495)\n");
}

TEST_F(Settings, AddressWithoutPointAndEmptyFiles)
{
    read("Address 1:2/3\n");
    // An address without a point gets point 0.
    EXPECT_TRUE(same_address(settings.primary_address, {1, 2, 3, 0}));
    settings = zunak::Settings{};
    read("");
    EXPECT_EQ(status, -1);
    // Ctrl-Z ends the text, so the words after it are never taken for an unknown area type.
    read("\x1a" "garbage after Ctrl-Z\n");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(os.err, "");
}

TEST_F(Settings, EveryFaultyLineIsReportedThenTheRunEnds)
{
    read("Address 100/5\n"           // 1
         "Address 1:100/5\n"         // 2
         "Address 1:100/5\n"         // 3
         "Areas +Crash\n"            // 4
         "EchoArea Crash ++Crash + - +Bogus ; comment\n"  // 5
         "Address\n"                 // 6 (redefined, not bad)
         + std::string(5000, 'x') + "\n"  // 7
         "NetArea +Hold\n");         // 8
    EXPECT_EQ(status, 3);
    EXPECT_EQ(os.err,
        "zunak.cfg 1: Bad primary address\n"
        "zunak.cfg 3: Primary address redefined\n"
        "zunak.cfg 4: Unknown area type\n"
        "zunak.cfg 5: Flag not signed\n"
        "zunak.cfg 5: Unknown flag\n"
        "zunak.cfg 5: Empty flag\n"
        "zunak.cfg 5: Empty flag\n"
        "zunak.cfg 5: Unknown flag\n"
        "zunak.cfg 5: Flag not signed\n"
        "zunak.cfg 5: Flag not signed\n"
        "zunak.cfg 6: Primary address redefined\n"
        "zunak.cfg 7: Unknown area type\n"
        "Errors in zunak config file (zunak 495)\n");
    EXPECT_TRUE(same_address(settings.primary_address, {1, 100, 5, 0}));
}

TEST_F(Settings, FollowLines)
{
    // A faulty word does not stop the line: "Follow Includes AreasBBS Area" reports two words and
    // still turns on areas_bbs. Repeating a word is no error, and a second Follow line adds to the
    // first.
    struct {
        const char* file;
        bool include, areas_bbs;
        const char* err;
    } const cases[] = {
        {"Follow Include AreasBBS\n", true, true, ""},
        {"follow\tAREASBBS  include\n", true, true, ""},
        {"FOLLOW include\n", true, false, ""},
        {"Follow AreasBbs\n", false, true, ""},
        {"Follow Include\nFollow AreasBBS\n", true, true, ""},
        {"Follow Include Include\n", true, false, ""},
        {"Follow\n", false, false, "zunak.cfg 1: Nothing to follow\n"},
        {"Follow \t\n", false, false, "zunak.cfg 1: Nothing to follow\n"},
        {"Follow Includes AreasBBS Area\n", false, true,
            "zunak.cfg 1: Unknown statement to follow 'Includes'\nzunak.cfg 1: Unknown statement to follow 'Area'\n"},
        // A word that begins with ";" ends the line; one inside a word does not.
        {"Follow Include ; areas AreasBBS\n", true, false, ""},
        {"Follow Include ;AreasBBS\n", true, false, ""},
        {"Follow ; Include\n", false, false, "zunak.cfg 1: Nothing to follow\n"},
        {"Follow Include; AreasBBS\n", false, true, "zunak.cfg 1: Unknown statement to follow 'Include;'\n"},
        // Control bytes and DEL in the word are shown by their number.
        {"Follow Include\x01\x7f\x1f\xe4\n", false, false,
            "zunak.cfg 1: Unknown statement to follow 'Include\\x01\\x7f\\x1f\xe4'\n"},
        {"Follows Include\n", false, false, "zunak.cfg 1: Unknown area type\n"},
        {"; Follow Include\n", false, false, ""},
    };
    for (const auto& c : cases) {
        // Rows share one fixture, so without this the followed marks and the error count of one
        // row would carry into the next. The two lines after it reset what SetUp leaves alone.
        SetUp();
        os.err.clear();
        status = -1;
        read(c.file);
        EXPECT_EQ(settings.followed.include, c.include) << c.file;
        EXPECT_EQ(settings.followed.areas_bbs, c.areas_bbs) << c.file;
        // The closing line comes once, after all messages of the row, and only when there are
        // some.
        const std::string fatal = *c.err != '\0' ? "Errors in zunak config file (zunak 495)\n" : "";
        EXPECT_EQ(os.err, c.err + fatal) << c.file;
        EXPECT_EQ(status, *c.err != '\0' ? 3 : -1) << c.file;
    }
}

TEST_F(Settings, AnAddressNumberOutOfRangeIsABadAddressNotAWrappedOne)
{
    // In 16 bits 70000 would wrap to 4464 and pass for a valid node, so it has to be refused. The
    // second line is not a redefinition, because the bad one set nothing, and it shows that both
    // ends of the signed range are accepted.
    read("Address 2:5020/70000\n"
         "Address 2:5020/32767.-32768\n");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(os.err, "zunak.cfg 1: Bad primary address\nErrors in zunak config file (zunak 495)\n");
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 32767, -32768}));
}

TEST_F(Settings, ReadErrorEndsTheRunBeforeTheErrorCount)
{
    // A folder in place of the file can be opened here but not read. The steps of read() are
    // repeated below because that helper would first put a file under this name.
    os.make_directory("settings");
    int error = 0;
    Stream* stream = streams.open("settings", StreamMode::read_text, error);
    ASSERT_NE(stream, nullptr);
    try {
        read_settings(*stream, "zunak.cfg", settings, *diagnostics);
    } catch (const FatalStop&) {
        status = exit_fatal;
    }
    stream->close(false);
    EXPECT_EQ(status, 3);
    // The read error stops the run at once, so the usual closing line about errors in the file
    // does not follow.
    EXPECT_EQ(os.err, "Zunak config file corrupt (zunak 494)\n");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// The expected list for a lone netmail area. The two numbers are NetArea's built-in folder flags
// and attributes, which the settings in these rows leave unchanged.
std::string net(const std::string& path)
{
    return new_folder_bytes("NET", path, 0x0810, 0x0181);
}

// Whole runs: the statements of the settings file, and what they do to a
// netmail area's folder.
TEST(PathRules, SettingsStatements)
{
    const std::string path_line = "NetArea net /var/max/Net\n";
    const struct {
        std::string settings;
        std::string err;
        std::string list;
    } cases[] = {
        {"", "", net("/VAR/MAX/NET\\")},
        {"PathStyle Unix\n", "", net("/var/max/Net/")},
        {"pathstyle unix\n", "", net("/var/max/Net/")},
        {"PathStyle Unix\nPATHSTYLE dos\n", "", net("/VAR/MAX/NET\\")},
        {"PathStyle DOS\nPathStyle Unix\n", "", net("/var/max/Net/")},
        {"PathMap /var/max/ M:\\MAX\\\n", "", net("M:\\MAX\\NET\\")},
        {"pathmap /VAR/MAX M:\npathmap /var/max/net N:\\\n", "", net("N:\\")},
        {"PathMap /var M:\nPathStyle unix\n", "", net("M:\\max\\Net/")},
        {"PathStyle\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathStyle Unix DOS\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathStyle OS/2\n", "zunak.cfg 1: Unknown path style 'OS/2'\n", ""},
        {"PathStyle Unix;DOS\n", "zunak.cfg 1: Unknown path style 'Unix;DOS'\n", ""},
        {"PathStyle Unix ; DOS\n", "", net("/var/max/Net/")},
        {"PathStyle ; Unix\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathMap\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var M: ; comment\n", "", net("M:\\MAX\\NET\\")},
        {"PathMap /var ;M:\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var " + std::string(256, 'x') + "\n", "zunak.cfg 1: PathMap path too long '" + std::string(256, 'x') + "'\n", ""},
        {"PathMap " + std::string(256, 'y') + " M:\n", "zunak.cfg 1: PathMap path too long '" + std::string(256, 'y') + "'\n", ""},
        {"AreaFlags\n", "zunak.cfg 1: Unknown flags rule\n", ""},
        {"AreaFlags Anywhere First\n", "zunak.cfg 1: Unknown flags rule\n", ""},
        {"AreaFlags Everywhere\n", "zunak.cfg 1: Unknown flags rule 'Everywhere'\n", ""},
        {"AreaFlags Anywhere ; note\n", "", net("/VAR/MAX/NET\\")},
        {"AreaFlags anywhere\nareaflags FIRST\n", "", net("/VAR/MAX/NET\\")},
        // Names are bytes here, whatever the charset: it is only checked.
        {"Charset OEM\n", "", net("/VAR/MAX/NET\\")},
        {"charset ansi\n", "", net("/VAR/MAX/NET\\")},
        {"CHARSET utf-8\n", "", net("/VAR/MAX/NET\\")},
        {"Charset\n", "zunak.cfg 1: Unknown charset\n", ""},
        {"Charset OEM ANSI\n", "zunak.cfg 1: Unknown charset\n", ""},
        {"Charset UTF8\n", "zunak.cfg 1: Unknown charset 'UTF8'\n", ""},
        {"Charset KOI8-R\n", "zunak.cfg 1: Unknown charset 'KOI8-R'\n", ""},
        {"Charset OEM ; comment\n", "", net("/VAR/MAX/NET\\")},
        {"Charset OEM\x7f\n", "zunak.cfg 1: Unknown charset 'OEM\\x7f'\n", ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", c.settings + primary);
        os.put("Squish.Cfg", path_line);
        int status = run_zunak(os);
        const std::string err = c.err.empty() ? "" : c.err + "Errors in zunak config file (zunak 495)\n";
        EXPECT_EQ(os.err, err) << c.settings;
        // A good run ends with 1 here, not 0, as it writes a list that was not there before.
        EXPECT_EQ(status, c.err.empty() ? 1 : 3) << c.settings;
        EXPECT_EQ(os.get("Med.Fld"), c.list.empty() ? "<absent>" : c.list) << c.settings;
    }
}

// The charset a line gives, and that a later line replaces an earlier one.
TEST(PathRules, CharsetLines)
{
    const struct {
        std::vector<std::string> lines;  // the one word of each
        Charset names;
    } cases[] = {
        {{}, Charset::oem},
        {{"ANSI"}, Charset::ansi},
        {{"Utf-8"}, Charset::utf8},
        {{"UTF-8", "oem"}, Charset::oem},
        {{"ANSI", "KOI8-R"}, Charset::ansi},  // a faulty line leaves it as it was
    };
    for (const auto& c : cases) {
        // Fresh rules for each row, so the row without lines shows the starting value, oem.
        ImportRules rules;
        for (const std::string& word : c.lines) {
            RuleWords rest;
            // Stores a pointer into the row's own string, which outlives the call below.
            rest.words[rest.count++] = word.c_str();
            // The result is not looked at, since what counts is rules.names afterwards. With
            // "ANSI" then "KOI8-R" the second line is refused and ansi stays.
            apply_import_rule_line(rules, "Charset", rest);
        }
        EXPECT_EQ(rules.names, c.names) << c.lines.size();
    }
}

TEST(PathRules, TooManyMapsIsALineError)
{
    std::string settings;
    for (int n = 0; n <= path_map_limit; ++n) settings += "PathMap /a" + std::to_string(n) + " b:\n";
    FakePlatform os;
    os.put("zunak.cfg", settings);
    os.put("Squish.Cfg", primary);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "zunak.cfg " + std::to_string(path_map_limit + 1)
            + ": Too many path maps\nErrors in zunak config file (zunak 495)\n");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Each place holds just a comment line, so whichever is read leaves the built-in settings as they
// are and the outcomes differ in the reported name alone.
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
    // Null leaves the variable out of the environment, while "" puts it there with no text; the
    // table below tests both.
    const char* variable;  // ZUNAK_CONFIG, or null when not set
    std::string read;      // as the report's settings line names it
};

// Works by leaving out: a row names the places that must be missing and gets the rest. The
// system-wide path is told to the platform even when its file is absent.
FakePlatform scene_of(const Lookup& lookup)
{
    FakePlatform os;
    os.system_settings = "/etc/zunak.cfg";
    for (const auto& [name, bytes] : every_place)
        if (std::find(lookup.absent.begin(), lookup.absent.end(), name) == lookup.absent.end()) os.put(name, bytes);
    if (lookup.variable != nullptr) os.environment["ZUNAK_CONFIG"] = lookup.variable;
    // No area lines are added, which fits the zero counts expected in the report.
    os.put("Squish.Cfg", primary);
    return os;
}

// The program's path comes first, and its folder is the one that holds /opt/zunak/zunak.cfg in the
// scene.
std::vector<std::string> check_arguments(bool named)
{
    std::vector<std::string> arguments{"/opt/zunak/zunak", "--check"};
    if (named) arguments.insert(arguments.end(), {"-c", "my.cfg"});
    arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
    return arguments;
}

TEST(SettingsLookup, TheFirstPlaceThatHasOneIsRead)
{
    const std::vector<std::string> all_but_system = {"my.cfg", "env.cfg", "zunak.cfg", "/opt/zunak/zunak.cfg"};
    // Reading down the table, places are removed in order of rank until none is left and the
    // report names the built-in defaults. The lookup must reach exactly the next one each time.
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

    // Both nearer places are absent, so /etc/zunak.cfg would be read if the platform still gave
    // its path. Clearing that path afterwards must lead to the defaults although the file exists.
    Lookup no_system_place{"a system without a system-wide place", {"zunak.cfg", "/opt/zunak/zunak.cfg"}, false, nullptr, ""};
    FakePlatform os = scene_of(no_system_place);
    os.system_settings.clear();
    EXPECT_EQ(run_in_process(os, check_arguments(false)), 0);
    EXPECT_EQ(os.out, "settings\t(built-in defaults)\n0 new, 0 gone, 0 moved, 0 unfollowed\n");
}

// The run reads the same file the report names, and its line messages name
// a named or system-wide file by its path, the two places of old by the
// plain name.
TEST(SettingsLookup, MessagesNameTheFileAsFound)
{
    // For the program's folder, faulty and shown differ: the file lies at /opt/zunak/zunak.cfg but
    // messages say zunak.cfg.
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
        FakePlatform os;
        os.system_settings = "/etc/zunak.cfg";
        os.put(c.faulty, "NetArea +Crash\nBogus\n");
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        if (c.variable != nullptr) os.environment["ZUNAK_CONFIG"] = c.variable;
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        // Uses the long spelling of the option, where check_arguments uses -c.
        if (c.named) arguments.insert(arguments.end(), {"--config", c.faulty});
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(run_in_process(os, arguments), 3) << c.what;
        EXPECT_EQ(os.err, c.shown + " 2: Unknown area type\nErrors in zunak config file (zunak 495)\n") << c.what;
        // The fault must stop the run before the list is written, although Squish.Cfg names an
        // area.
        EXPECT_FALSE(os.has("Med.Fld")) << c.what;
    }
}

TEST(SettingsLookup, ANamedFileMustExist)
{
    // Both ways of naming a file are held to the same rule and the same message; the zunak.cfg put
    // below must not be used in its place.
    for (const bool by_option : {true, false}) {
        FakePlatform os;
        os.put("zunak.cfg", "; would do\n");
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        std::vector<std::string> arguments{"/opt/zunak/zunak", "-n"};
        if (by_option)
            arguments.insert(arguments.end(), {"-c", "missing.cfg"});
        else
            os.environment["ZUNAK_CONFIG"] = "missing.cfg";
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(run_in_process(os, arguments), 3);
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
        // Runs after scene_of, which left these names free. In the last row all three places are
        // folders, so the built-in defaults apply.
        for (const std::string& place : lookup.absent) os.make_directory(place);
        EXPECT_EQ(run_in_process(os, check_arguments(false)), 0) << lookup.what << ": " << os.err;
        EXPECT_EQ(os.out, "settings\t" + lookup.read + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n") << lookup.what;
    }
    for (const bool by_option : {true, false}) {
        FakePlatform os;
        os.put("zunak.cfg", "; would do\n");
        os.put("Squish.Cfg", primary + "NetArea N p\n");
        // The folder is named outright here, so the run must stop with status 3 instead of moving
        // on to the good zunak.cfg.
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
