// The settings file and the defaults table it changes.
#include <gtest/gtest.h>

#include <string>

#include <memory>

#include "settings/area_defaults.h"
#include "settings/settings_file.h"
#include "support/fake_platform.h"

namespace zunak::testing {
namespace {

class Settings : public ::testing::Test {
protected:
    FakePlatform os;
    Console console{os};
    std::unique_ptr<StreamBlocks> blocks = std::make_unique<StreamBlocks>();
    StreamPool streams{os, *blocks};
    std::unique_ptr<Diagnostics> diagnostics;
    zunak::Settings settings;
    int status = -1;  // set when the file stopped the run

    // A run's start: the built-in settings, no error counted.
    void SetUp() override
    {
        settings = zunak::Settings{};
        diagnostics = std::make_unique<Diagnostics>(console, os);
    }

    void read(const std::string& content)
    {
        os.put("settings", content);
        int error = 0;
        Stream* stream = streams.open("settings", StreamMode::read_text, error);
        ASSERT_NE(stream, nullptr);
        try {
            read_settings(*stream, "zunak.cfg", settings, *diagnostics);
        } catch (const FatalStop&) {
            status = exit_fatal;
        }
        stream->close(false);
    }
};

TEST_F(Settings, BuiltInDefaults)
{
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
        std::uint16_t flag = 0xABCD;
        std::uint32_t attribute = 0xABCDEF;
        EXPECT_EQ(find_folder_flag(c.name, flag), c.flag_found) << c.name;
        EXPECT_EQ(flag, c.flag_found ? c.flag : 0xABCD) << c.name;
        EXPECT_EQ(find_attribute(c.name, attribute), c.attribute_found) << c.name;
        EXPECT_EQ(attribute, c.attribute_found ? c.attribute : 0xABCDEFu) << c.name;
    }
}

TEST_F(Settings, GoodFilesChangeTheDefaults)
{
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
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 3}));
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::NetArea)].attributes, 0x0102u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::NetArea)].explicit_, 1);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].folder_flags, 0x0220);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].ignore, 0) << "a later line of the type clears Ignore";
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::EchoArea)].attributes, 0x1100u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::PassThru)].ignore, 0);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::PassThru)].folder_flags, 0x0820);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].ignore, 1);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].attributes, 0x0000u);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::BadArea)].folder_flags, 0x1000);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::DupeArea)].explicit_, 0);
    EXPECT_EQ(settings.defaults[area_type_index(AreaType::DupeArea)].ignore, 0);
}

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
    EXPECT_TRUE(same_address(settings.primary_address, {1, 2, 3, 0}));
    settings = zunak::Settings{};
    read("");
    EXPECT_EQ(status, -1);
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
        SetUp();
        os.err.clear();
        status = -1;
        read(c.file);
        EXPECT_EQ(settings.followed.include, c.include) << c.file;
        EXPECT_EQ(settings.followed.areas_bbs, c.areas_bbs) << c.file;
        const std::string fatal = *c.err != '\0' ? "Errors in zunak config file (zunak 495)\n" : "";
        EXPECT_EQ(os.err, c.err + fatal) << c.file;
        EXPECT_EQ(status, *c.err != '\0' ? 3 : -1) << c.file;
    }
}

TEST_F(Settings, AnAddressNumberOutOfRangeIsABadAddressNotAWrappedOne)
{
    read("Address 2:5020/70000\n"
         "Address 2:5020/32767.-32768\n");
    EXPECT_EQ(status, 3);
    EXPECT_EQ(os.err, "zunak.cfg 1: Bad primary address\nErrors in zunak config file (zunak 495)\n");
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 32767, -32768}));
}

TEST_F(Settings, ReadErrorEndsTheRunBeforeTheErrorCount)
{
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
    EXPECT_EQ(os.err, "Zunak config file corrupt (zunak 494)\n");
}

}  // namespace
}  // namespace zunak::testing
