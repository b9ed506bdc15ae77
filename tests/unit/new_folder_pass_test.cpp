// The new-folder pass over an area source of any file format.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pass/new_folders.h"
#include "support/fake_platform.h"
#include "support/folder_records.h"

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

    // The definition handed out points into the strings of areas_, so its tag and path hold only
    // while this source lives. At the end, false is returned and area stays as it was.
    bool next(AreaDefinition& area) override
    {
        if (at_ == areas_.size()) return false;
        // Taken by reference: the pointers set below would dangle if listed were a local copy.
        ListedArea& listed = areas_[at_++];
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
    // Members are built in this order, and later ones are handed earlier ones: the console takes
    // os, the diagnostics take both, the pool takes *blocks.
    FakePlatform os;
    Console console{os};
    Diagnostics diagnostics{console, os};
    std::unique_ptr<StreamBlocks> blocks = std::make_unique<StreamBlocks>();
    StreamPool streams{os, *blocks};
    zunak::Settings settings;
    KnownAreas known;

    // The records that the pass appends for the areas, in order.
    std::string pass_over(std::vector<ListedArea> areas)
    {
        ListedAreas source(std::move(areas));
        Stream& out = open_or_stop(streams, diagnostics, "out", StreamMode::create_binary);
        add_new_folders(source, out, NewFolderPass{settings, known, console, diagnostics});
        // Closed before its bytes are read back; the flush then brings the printed tags into
        // os.out.
        close_or_stop(out, diagnostics, "out");
        console.out_flush();
        return os.get("out");
    }
};

TEST_F(NewFolderPassTest, AreaInABaseTheEditorCannotReadGetsNoFolderButKeepsItsTag)
{
    // JAMMED gets no record, yet its tag is registered, so jammed counts as a duplicate in another
    // letter case. SQUISH keeps its bare path, while MSG gets a backslash and an attribute without
    // bit 0x0001.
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
    // A position set beforehand must not show in the message, which has to name the place given in
    // the definition.
    diagnostics.at_line("elsewhere", 99);
    pass_over({{"SHORT", "p", BaseFormat::msg_files, "first.cfg", 3},
        {std::string(1000, 'T'), std::string(2095, 'P'), BaseFormat::msg_files, "echoes.cfg", 12}});
    // The tag counts twice: 2 x 1000 + 2095 + 1 added backslash = 4096, one above the limit.
    EXPECT_EQ(os.err, "echoes.cfg 12: Area tag and path too long\n");
    EXPECT_EQ(os.out, "SHORT\n");
}

}  // namespace
}  // namespace zunak::testing
