// Folders for the new areas of Squish.Cfg.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "io/stream.h"
#include "pass/new_folders.h"
#include "support/fake_platform.h"
#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

struct AddCase {
    const char* line;
    std::string expected_record;
};

TEST(NewFolders, EachTypeGetsItsDefaults)
{
    const AddCase cases[] = {
        {"EchoArea fido.test c:\\mail\\test -$", new_folder_bytes("FIDO.TEST", "C:\\MAIL\\TEST", 0x0821, 0x0100)},
        {"EchoArea fido.test c:\\mail\\test", new_folder_bytes("FIDO.TEST", "C:\\MAIL\\TEST\\", 0x0820, 0x0100)},
        {"NetArea NETMAIL c:\\net\\", new_folder_bytes("NETMAIL", "C:\\NET\\", 0x0810, 0x0181)},
        {"NetArea NETMAIL c:\\net -$", new_folder_bytes("NETMAIL", "C:\\NET", 0x0811, 0x0181)},
        {"BadArea BAD /var/bad/", new_folder_bytes("BAD", "/VAR/BAD/\\", 0x0000, 0x0100)},
        {"DupeArea DUPES d -$", new_folder_bytes("DUPES", "D", 0x0001, 0x0100)},
        {"EchoArea A p -p2:300/7.1", new_folder_bytes("A", "P\\", 0x0820, 0x0100, 2, 300, 7, 1)},
        {"EchoArea A p -p9", new_folder_bytes("A", "P\\", 0x0820, 0x0100, 2, 5020, 9, 0)},
        {"EchoArea A p -p2:5020/1", new_folder_bytes("A", "P\\", 0x0820, 0x0100)},
        {"EchoArea A \x84\x8e\\ -$", new_folder_bytes("A", "\x84\x8e\\", 0x0821, 0x0100)},
    };
    for (const AddCase& c : cases) {
        FakePlatform os;
        os.put("Squish.Cfg", primary + c.line + "\n");
        EXPECT_EQ(run_zunak(os), 1) << c.line << os.err;
        EXPECT_EQ(os.get("Med.Fld"), c.expected_record) << c.line;
        EXPECT_FALSE(os.has("Med.bak")) << "no list before the run";
    }
}

TEST(NewFolders, EchoAreaRecordIsLaidOutAsOnDisk)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea fido.test c:\\mail\\test -$\n");
    ASSERT_EQ(run_zunak(os), 1);
    const std::string bytes = os.get("Med.Fld");
    // 58 bytes of fixed fields, then the strings: 9 for the tag, 9 for the tag again and 12 for
    // the path.
    ASSERT_EQ(bytes.size(), 88u);
    // Numbers are stored low byte first: 0x0058 is the record size of 88, 0x0821 the attribute,
    // then come the string lengths 9, 9 and 12. The explicit 16 is needed because the literal
    // holds zero bytes.
    const std::string head("\x58\x00\x21\x08\x00\x00\x09\x00\x09\x00\x0c\x00\x00\x00\x00\x00", 16);
    EXPECT_EQ(bytes.substr(0, 16), head);
    EXPECT_EQ(bytes.substr(16, 8), std::string(8, '\0'));
    EXPECT_EQ(bytes.substr(24, 4), std::string("\x00\x01\x00\x00", 4));
    EXPECT_EQ(bytes.substr(28, 30), std::string(30, '\0'));
    EXPECT_EQ(bytes.substr(58), "FIDO.TESTFIDO.TESTC:\\MAIL\\TEST");
    // The first output line is taken as it is, so this checks that the tag is all that follows it;
    // the next check covers how that line begins.
    EXPECT_EQ(os.out, os.out.substr(0, os.out.find('\n') + 1) + "FIDO.TEST\n");
    EXPECT_EQ(os.out.rfind(banner_prefix, 0), 0u);
}

TEST(NewFolders, EachTagGivesOneFolderAndIgnoredTypesKeepTheirTag)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary
            + "EchoArea ONE p\n"
              "EchoArea one q\n"
              "EchoArea PT p -0\n"
              "EchoArea PT p\n"
              "NetArea PT p\n"
              "EchoArea LATER\n"
              "EchoArea LATER p\n"
              "EchoArea TWO p\n");
    // A line error decides the status, although three folders were added.
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(tags_printed(os), "ONE\nLATER\nTWO\n");
    EXPECT_EQ(os.err, "Squish.Cfg 7: No basepath\n");
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("ONE", "P\\", 0x0820, 0x0100)
            + new_folder_bytes("LATER", "P\\", 0x0820, 0x0100) + new_folder_bytes("TWO", "P\\", 0x0820, 0x0100));
}

TEST(NewFolders, NothingNewMeansStatusZero)
{
    for (const std::string& cfg : {std::string(""), primary + "; only a comment\nFoo bar\nAddress 1:1/1\n"}) {
        FakePlatform os;
        os.put("Squish.Cfg", cfg);
        EXPECT_EQ(run_zunak(os), 0);
        // An empty string means the list exists with no records; a file that is absent reads back
        // as "<absent>".
        EXPECT_EQ(os.get("Med.Fld"), "");
        EXPECT_EQ(tags_printed(os), "");
    }
}

TEST(NewFolders, LineNumbersCountEveryPhysicalLine)
{
    FakePlatform os;
    os.put("C:\\FIDO\\SQUISH.CFG", "\n\n; comment\r\n" + primary + std::string(6000, ' ') + "\nEchoArea\n");
    EXPECT_EQ(run_zunak(os, "C:\\FIDO\\SQUISH.CFG"), 2);
    EXPECT_EQ(os.err, "SQUISH.CFG 6: No areatag\n");
}

TEST(NewFolders, NothingBehindACtrlZIsRead)
{
    // More area lines behind the Ctrl-Z than one read of the stream takes.
    std::string behind;
    // The number makes each tag different, so a line read by mistake would add a folder instead of
    // passing as a duplicate.
    for (int i = 0; behind.size() < 3 * stream_buffer_size; ++i) behind += "EchoArea BEHIND." + std::to_string(i) + " p\n";
    const std::string area = "EchoArea BEFORE p";
    // The text behind follows the Ctrl-Z directly, on the same line. In the last two cases BEFORE
    // has no line end of its own and must still be added.
    const std::pair<const char*, std::string> cases[] = {
        {"at the start of a line", area + "\n\x1a"},
        {"ending a line", area + "\x1a"},
        {"in the rest of a line too long to keep", area + std::string(5000, ' ') + "\x1a"},
    };
    for (const auto& [where, before] : cases) {
        FakePlatform os;
        os.put("Squish.Cfg", primary + before + behind);
        EXPECT_EQ(run_zunak(os), 1) << where << ": " << os.err;
        EXPECT_EQ(tags_printed(os), "BEFORE\n") << where;
        EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("BEFORE", "P\\", 0x0820, 0x0100)) << where;
    }
}

TEST(NewFolders, AreaTooLongForTheNextRunIsRefused)
{
    // Strings of 2 x 1000 + 2094 + 1 added backslash = 4095: the largest record the reader takes.
    const std::string tag(1000, 'T');
    const std::string fits = "EchoArea " + tag + " " + std::string(2094, 'P');
    // One byte too many in both: 2000 + 2095 + 1 backslash = 4096 here, and 2000 + 2096 = 4096 for
    // the -$ area, which gets no backslash.
    const std::string too_long = "EchoArea " + std::string(1000, 'U') + " " + std::string(2095, 'P');
    const std::string squish_too_long = "EchoArea " + std::string(1000, 'V') + " " + std::string(2096, 'P') + " -$";
    FakePlatform os;
    os.put("Squish.Cfg", primary + fits + "\n" + too_long + "\n" + squish_too_long + "\n"
            + "EchoArea " + std::string(1000, 'U') + " short\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 3: Area tag and path too long\nSquish.Cfg 4: Area tag and path too long\n");
    EXPECT_EQ(tags_printed(os), tag + "\n") << "the refused tag stays registered";
    const std::string list = os.get("Med.Fld");
    EXPECT_EQ(list, new_folder_bytes(tag, std::string(2094, 'P') + "\\", 0x0820, 0x0100));

    // The list is read back by the next run.
    os.out.clear();
    os.err.clear();
    os.put("Squish.Cfg", primary);
    EXPECT_EQ(run_zunak(os), 0) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), list);
}

TEST(NewFolders, ReadErrorInSquishCfg)
{
    FakePlatform os;
    // A directory in the place of the config file makes reading it fail.
    os.make_directory("Squish.Cfg");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Squish config file corrupt (zunak 750)\n");
    EXPECT_FALSE(os.has("Med.Fld"));
}

TEST(NewFolders, TooManyAreasStopsBeforeTheAreaIsWritten)
{
    std::string cfg = primary;
    // The loop includes 4096, which gives 4097 areas, A0 to A4096: one more than the table takes.
    for (int i = 0; i <= 4096; ++i) cfg += "EchoArea A" + std::to_string(i) + " p -$\n";
    FakePlatform os;
    os.put("Squish.Cfg", cfg);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Too many areas defined (zunak 555)\n");
    // Records go to Med.tmp first, so a run that stops midway leaves no Med.Fld.
    EXPECT_FALSE(os.has("Med.Fld"));
    const std::string written = os.get("Med.tmp");
    // The last 11 bytes are the tag twice and the bare path, 5 + 5 + 1. They belong to A4095, so
    // nothing of A4096 was written.
    EXPECT_EQ(written.substr(written.size() - 11), "A4095A4095P");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// An area as a source would define it, its strings kept here.
struct ListedArea {
    std::string tag;
    std::string path;
    BaseFormat base = BaseFormat::msg_files;
    const char* source = "areas";
    std::int32_t line = 1;
};

// A source that hands out the areas it is given, in order.
class ListedAreas final : public AreaSource {
public:
    explicit ListedAreas(std::vector<ListedArea> areas) : areas_(std::move(areas)) {}

    // Fills area with pointers into this object's own strings; the source has to outlive any use
    // of them.
    bool next(AreaDefinition& area) override
    {
        if (at_ == areas_.size()) return false;
        ListedArea& listed = areas_[at_++];
        // Clears what the previous area left behind, in case the caller passes the same definition
        // again.
        area = AreaDefinition{};
        area.tag = listed.tag.data();
        area.tag_length = listed.tag.size();
        area.path = listed.path.data();
        area.path_length = listed.path.size();
        area.base = listed.base;
        area.source = listed.source;
        area.line = listed.line;
        return true;
    }

private:
    std::vector<ListedArea> areas_;
    std::size_t at_ = 0;
};

class NewFolderPassTest : public ::testing::Test {
protected:
    FakePlatform os;
    Console console{os};
    Diagnostics diagnostics{console, os};
    // Must stand before streams, which is built on *blocks.
    std::unique_ptr<StreamBlocks> blocks = std::make_unique<StreamBlocks>();
    StreamPool streams{os, *blocks};
    zunak::Settings settings;
    KnownAreas known;

    // The records that the pass appends for the areas, in order.
    std::string pass_over(std::vector<ListedArea> areas)
    {
        // The source lives until the end of this call, longer than the pass that reads its
        // strings. The table of known tags belongs to the fixture instead, so a second call in one
        // test would still know the tags of the first.
        ListedAreas source(std::move(areas));
        Stream& out = open_or_stop(streams, diagnostics, "out", StreamMode::create_binary);
        add_new_folders(source, out, NewFolderPass{settings, known, console, diagnostics});
        close_or_stop(out, diagnostics, "out");
        console.out_flush();
        return os.get("out");
    }
};

TEST_F(NewFolderPassTest, AreaInABaseTheEditorCannotReadGetsNoFolderButKeepsItsTag)
{
    // Two tags are printed and two records written for four areas: the unreadable base is skipped,
    // and the lower-case repeat of its tag is taken as known already.
    const std::string records = pass_over({
        {"JAMMED", "j", BaseFormat::unreadable},
        {"jammed", "m"},
        {"SQUISH", "s", BaseFormat::squish},
        {"MSG", "m"},
    });
    EXPECT_EQ(records, new_folder_bytes("SQUISH", "S", 0x0821, 0x0100) + new_folder_bytes("MSG", "M\\", 0x0820, 0x0100));
    EXPECT_EQ(os.out, "SQUISH\nMSG\n");
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(diagnostics.exit_status(), exit_folders_added);
}

TEST_F(NewFolderPassTest, MessagesNameTheFileAndLineOfTheDefinition)
{
    diagnostics.at_line("elsewhere", 99);
    pass_over({{"SHORT", "p", BaseFormat::msg_files, "first.cfg", 3},
        {std::string(1000, 'T'), std::string(2095, 'P'), BaseFormat::msg_files, "echoes.cfg", 12}});
    // The expected place is that of the second definition, neither the 99 set above nor the line
    // of SHORT.
    EXPECT_EQ(os.err, "echoes.cfg 12: Area tag and path too long\n");
    EXPECT_EQ(os.out, "SHORT\n");
}

}  // namespace
}  // namespace zunak::testing
