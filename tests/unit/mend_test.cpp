// A run that mends the folders that moved (-u): which folders it mends,
// the exact bytes of every record it leaves, what it prints, and where it
// refuses, on scenes of the fake file system.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// A folder of the editor's, with every field the mend must leave alone
// filled in.
Record editors_folder(const std::string& tag, const std::string& path, std::uint16_t flags = 0x0820)
{
    // Filled values matter because whole records are compared byte by byte: a mend that rebuilt a
    // record from its area line, rather than changing the old one, would lose these and fail.
    Record record = named_record("Title of " + tag, tag, path);
    record.string4 = "fourth";
    record.string5 = "fifth\x01";
    // The default 0x0820 and the 0x0821 of other folders differ in bit 0 alone, the Squish bit
    // that a mend sets or clears along with the path.
    record.folder_flags = flags;
    record.zone = 2;
    record.net = 5020;
    record.node = 7;
    record.attributes = 0x0104;
    record.reserved_fill = 0xA5;
    return record;
}

// Gives the expected result of a mend. The record is taken by value, so the shared constants below
// stay as they are. The flags are the complete new value, not a bit to add, so callers repeat
// 0x0820 even where the base format stays.
Record with_path(Record record, const std::string& path, std::uint16_t flags)
{
    record.path = path;
    record.folder_flags = flags;
    return record;
}

// Joins the records in the order given with nothing between them, so a longer or shorter path in
// one record shifts every later one. The expected list therefore also checks that no gap or old
// tail is left after a mend.
std::string list_of(const std::vector<Record>& records)
{
    std::string bytes;
    for (const Record& record : records) bytes += record_bytes(record);
    return bytes;
}

// The pair shows the two path forms: with flags 0x0820 the path ends in a separator, with 0x0821
// it has none.
const Record a_msg = editors_folder("A", "C:\\A\\");
const Record b_squish = editors_folder("B", "C:\\B", 0x0821);
const Record mine = editors_folder("MINE", "C:\\MINE\\");
// MINE stands between the two folders that scenes move, so it must come through unchanged even
// when the record before it grows. This line has to stay below the three records, since objects at
// namespace scope in one file are initialised in the order they are defined.
const std::string old_list = list_of({a_msg, mine, b_squish});

// One run and all that it must leave behind. Scenes are filled in by position, so a new or moved
// field means changing every scene.
struct Scene {
    const char* what;
    std::vector<std::string> options;
    std::map<std::string, std::string> files;
    // Compared with the whole output, so a scene that expects the banner puts banner_line in front
    // itself; under -q the string is empty.
    std::string out;  // after the banner, where there is one
    std::string err;
    // In these scenes 0 means nothing to change, 1 that a folder was mended or added, also under
    // -n where nothing is written, and 2 that an area line was faulty. A run with both mends and
    // faulty lines gives 2.
    int status;
    std::string list;  // Med.Fld afterwards
};

const std::string banner_line = banner_prefix + "by the zunak developers\n";

// Runs each scene on a platform of its own, so no file or output carries over to the next. The
// checks are EXPECT, not ASSERT, so one failing scene doesn't hide the rest; its text names it in
// the message.
void expect_runs(const Scene* scenes, std::size_t count)
{
    for (const Scene* scene = scenes; scene != scenes + count; ++scene) {
        FakePlatform os;
        for (const auto& [name, bytes] : scene->files) os.put(name, bytes);
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        arguments.insert(arguments.end(), scene->options.begin(), scene->options.end());
        // The two file names are fixed and come after the options, so a scene must use these names
        // as keys in its files.
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        const int status = run_in_process(os, arguments);
        EXPECT_EQ(os.out, scene->out) << scene->what;
        EXPECT_EQ(os.err, scene->err) << scene->what;
        EXPECT_EQ(status, scene->status) << scene->what;
        EXPECT_EQ(os.get("Med.Fld"), scene->list) << scene->what;
        // The temporary and lock files must be gone after every scene, including those that end
        // with status 2 and those that write nothing under -n.
        EXPECT_FALSE(os.has("Med.tmp")) << scene->what;
        EXPECT_FALSE(os.has("Med.lck")) << scene->what;
    }
}

// Areas that agree with MINE and B in old_list apart from letter case and a trailing separator, so
// they cause no mend and a scene can move A alone. They take two lines, which counts where a
// message gives a line number.
const std::string tail = "EchoArea MINE c:\\mine\nEchoArea B c:\\b -$\n";

TEST(Mend, WhichFoldersAreMendedAndTheirBytes)
{
    // The wanted path is built from the area line, then compared with the folder's. For "EchoArea
    // A d:\a" it is D:\A\, which differs from C:\A\, so A is mended; adding -$ to c:\a drops the
    // separator and turns 0x0820 into 0x0821. A printed line holds the folder's own tag, the old
    // path and the new one, split by tabs. Escapes such as \x01 appear only in print, while the
    // list keeps the raw byte. In the fidoconfig scene an area without options gets 0x0821.
    const Scene scenes[] = {
        {"path changed: only the path, its length and the record's length change",
            {"-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A d:\\a\n" + tail}},
            banner_line + "mended\tA\tC:\\A\\\tD:\\A\\\n", "", 1,
            list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish})},
        {"a longer path and a shorter one: the later records follow at once",
            {"-u"},
            {{"Med.Fld", old_list},
                {"Squish.Cfg", primary + "EchoArea A d:\\much\\longer\\a\nEchoArea MINE c:\\mine\nEchoArea B b -$\n"}},
            banner_line + "mended\tA\tC:\\A\\\tD:\\MUCH\\LONGER\\A\\\nmended\tB\tC:\\B\tB\n", "", 1,
            list_of({with_path(a_msg, "D:\\MUCH\\LONGER\\A\\", 0x0820), mine, with_path(b_squish, "B", 0x0821)})},
        {"letter case only, under PathStyle DOS: no move",
            {"-u"}, {{"Med.Fld", list_of({editors_folder("A", "c:\\a\\")})}, {"Squish.Cfg", primary + "EchoArea A C:\\A\n"}},
            banner_line, "", 0, list_of({editors_folder("A", "c:\\a\\")})},
        {"letter case only, under PathStyle Unix: mended",
            {"-u"},
            {{"Med.Fld", list_of({editors_folder("A", "/var/A/")})}, {"zunak.cfg", "PathStyle Unix\n"},
                {"Squish.Cfg", primary + "EchoArea A /var/a\n"}},
            banner_line + "mended\tA\t/var/A/\t/var/a/\n", "", 1,
            list_of({editors_folder("A", "/var/a/")})},
        {"a trailing separator only: no move",
            {"-u"}, {{"Med.Fld", list_of({editors_folder("A", "C:\\A")})}, {"Squish.Cfg", primary + "EchoArea A c:\\a\n"}},
            banner_line, "", 0, list_of({editors_folder("A", "C:\\A")})},
        {"the base format only: the Squish bit set, and cleared",
            {"-u"},
            {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A c:\\a -$\nEchoArea MINE c:\\mine\nEchoArea B c:\\b\n"}},
            banner_line + "mended\tA\tC:\\A\\\tC:\\A\nmended\tB\tC:\\B\tC:\\B\\\n", "", 1,
            list_of({with_path(a_msg, "C:\\A", 0x0821), mine, with_path(b_squish, "C:\\B\\", 0x0820)})},
        {"an area turned pass-through: its folder stays",
            {"-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A d:\\a -0\n" + tail}},
            banner_line, "", 0, old_list},
        {"a folder of the editor's own with no area, and one whose area has no path: they stay",
            {"-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea B c:\\b -$\n"}}, banner_line, "", 0,
            old_list},
        {"two folders of one tag: the first is mended, against the first line",
            {"-u"},
            {{"Med.Fld", list_of({a_msg, editors_folder("a", "C:\\OTHER\\")})},
                {"Squish.Cfg", primary + "EchoArea a e:\\a\nEchoArea A f:\\a\n"}},
            banner_line + "mended\tA\tC:\\A\\\tE:\\A\\\n", "", 1,
            list_of({with_path(a_msg, "E:\\A\\", 0x0820), editors_folder("a", "C:\\OTHER\\")})},
        {"new folders are added as in every run, before the mended lines",
            {"-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A d:\\a\nEchoArea NEW n\n" + tail}},
            banner_line + "NEW\nmended\tA\tC:\\A\\\tD:\\A\\\n", "", 1,
            list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish}) + echo_folder("NEW", "N\\")},
        {"bytes below 32 and 127 escaped",
            {"-u"},
            {{"Med.Fld", list_of({editors_folder("T", std::string("C:\\\x7f\\", 5))})},
                {"Squish.Cfg", primary + "EchoArea T c:\\\x01\n"}},
            banner_line + "mended\tT\tC:\\\\x7f\\\tC:\\\\x01\\\n", "", 1,
            list_of({editors_folder("T", "C:\\\x01\\")})},
        {"-q: mended, nothing printed",
            {"-q", "-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A d:\\a\n" + tail}}, "", "", 1,
            list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish})},
        {"-n: the lines, nothing written",
            {"-n", "-u"}, {{"Med.Fld", old_list}, {"Squish.Cfg", primary + "EchoArea A d:\\a\n" + tail}},
            banner_line + "mended\tA\tC:\\A\\\tD:\\A\\\n", "", 1, old_list},
        {"with PathMap: the path a new folder would get",
            {"-u"},
            {{"Med.Fld", list_of({editors_folder("M", "C:\\MAX\\M\\")})}, {"zunak.cfg", "PathMap /var/max M:\\MAX\n"},
                {"Squish.Cfg", primary + "EchoArea M /var/max/m\n"}},
            banner_line + "mended\tM\tC:\\MAX\\M\\\tM:\\MAX\\M\\\n", "", 1,
            list_of({editors_folder("M", "M:\\MAX\\M\\")})},
        {"with Follow: the areas of an included file",
            {"-u"},
            {{"Med.Fld", old_list}, {"zunak.cfg", "Follow Include\n"},
                {"Squish.Cfg", primary + "Include inc.cfg\n" + tail}, {"inc.cfg", "EchoArea A d:\\a\n"}},
            banner_line + "mended\tA\tC:\\A\\\tD:\\A\\\n", "", 1,
            list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish})},
        {"a fidoconfig: its path and its base format",
            {"-u"},
            {{"Med.Fld", list_of({a_msg})}, {"zunak.cfg", "AreaFile Fidoconfig\n"},
                {"Squish.Cfg", "Address 2:5020/1@fidonet\nEchoArea a /m/a\n"}},
            banner_line + "mended\tA\tC:\\A\\\t/M/A\n", "", 1, list_of({with_path(a_msg, "/M/A", 0x0821)})},
    };
    // The count is taken from the array, so a scene added above is run without any other change.
    expect_runs(scenes, std::size(scenes));
}

TEST(Mend, MessagesOnceAndInLineOrderAndTheSizeLimit)
{
    // Strings of 4095 bytes at most: title, tag, path and strings 4 and 5
    // of the record come to 4000 without the path.
    Record big = editors_folder("BIG", "C:\\B\\");
    // Title and tag take 15 bytes and string5 takes 6, so string4 gets 4000 - 21 = 3979 and leaves
    // 95 bytes for the path.
    big.string4 = std::string(4000 - big.title.size() - big.tag.size() - big.string5.size(), 'x');
    // The separator added to the path counts too: 94 + 1 fills the 95 bytes and gives 4095, while
    // 95 + 1 gives 4096, one over the limit.
    const std::string fits(94, 'p');
    const std::string too_long(95, 'p');
    const Scene scenes[] = {
        {"the largest mended record is mended",
            {"-u"}, {{"Med.Fld", list_of({big})}, {"Squish.Cfg", primary + "EchoArea BIG " + fits + "\n"}},
            banner_line + "mended\tBIG\tC:\\B\\\t" + std::string(94, 'P') + "\\\n", "", 1,
            list_of({with_path(big, std::string(94, 'P') + "\\", 0x0820)})},
        {"one byte more: it stays, with the line error, status 2",
            {"-u"}, {{"Med.Fld", list_of({big})}, {"Squish.Cfg", primary + "EchoArea BIG " + too_long + "\n"}},
            banner_line, "Squish.Cfg 2: Area tag and path too long\n", 2, list_of({big})},
        {"faulty lines are told once, in line order, and status 2 with the mends made",
            {"-u"},
            {{"Med.Fld", old_list},
                {"Squish.Cfg", primary + "EchoArea\nEchoArea A d:\\a\nNetArea N p -0\n" + tail + "Bogus\nNetArea\n"}},
            banner_line + "mended\tA\tC:\\A\\\tD:\\A\\\n",
            "Squish.Cfg 2: No areatag\nSquish.Cfg 4: Bad flag for this area type\nSquish.Cfg 8: No areatag\n", 2,
            list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish})},
    };
    expect_runs(scenes, std::size(scenes));
}

TEST(Mend, AreaFilesThatAreNotRegularFilesStopTheRunBeforeAnything)
{
    for (const char* special : {"Squish.Cfg", "inc.cfg"}) {
        FakePlatform os;
        os.put("Med.Fld", old_list);
        // Planted to show how far the run got: it survives only if the run stops before clearing
        // leftovers.
        os.put("Med.tmp", "left over");
        os.put("zunak.cfg", "Follow Include\n");
        os.put("Squish.Cfg", primary + "Include inc.cfg\n" + tail);
        os.put("inc.cfg", "EchoArea A d:\\a\n");
        // The file must already have been put, since at() finds only an existing node.
        os.nodes.at(special)->special = true;
        EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-u", "Squish.Cfg", "Med.Fld"}), 3) << special;
        EXPECT_EQ(os.err, "Area files must be regular files for --update-paths (zunak 273)\n") << special;
        // inc.cfg would move A to D:\A\, so an unchanged list shows that the run stopped before
        // any mend was written.
        EXPECT_EQ(os.get("Med.Fld"), old_list) << special;
        // Squish.Cfg is looked at before anything; an included file when the
        // first reading opens it, after the leftovers have gone.
        EXPECT_EQ(os.has("Med.tmp"), std::string(special) == "Squish.Cfg") << special;
        EXPECT_FALSE(os.has("Med.bak")) << special;
        EXPECT_FALSE(os.has("Med.lck")) << special;
    }

    // The same refusal through the other area file format, where the include is followed without a
    // Follow line in zunak.cfg.
    FakePlatform fidoconfig;
    fidoconfig.put("Med.Fld", old_list);
    fidoconfig.put("zunak.cfg", "AreaFile Fidoconfig\n");
    fidoconfig.put("Squish.Cfg", "Address 2:5020/1@fidonet\ninclude inc\n");
    fidoconfig.put("inc", "EchoArea a /m/a\n");
    fidoconfig.nodes.at("inc")->special = true;
    EXPECT_EQ(run_in_process(fidoconfig, {"/opt/zunak/zunak", "-u", "Squish.Cfg", "Med.Fld"}), 3);
    EXPECT_EQ(fidoconfig.err, "Area files must be regular files for --update-paths (zunak 273)\n");
    EXPECT_EQ(fidoconfig.get("Med.Fld"), old_list);
}

TEST(Mend, ThePreviewShowsTheMendedList)
{
    FakePlatform mended;
    mended.put("Med.Fld", list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish}));
    // ASSERT, because this output is the reference for both previews below and comparing with a
    // failed run would prove nothing.
    ASSERT_EQ(run_in_process(mended, {"/opt/zunak/zunak", "--list", "Med.Fld"}), 0);

    FakePlatform os;
    os.put("Med.Fld", old_list);
    os.put("Squish.Cfg", primary + "EchoArea A d:\\a\n" + tail);
    // Status 1 tells of the mend that would be made, yet the output equals a plain listing of the
    // mended list, so no "mended" lines are mixed in.
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-n", "--list", "-u", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.out, mended.out);
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(os.get("Med.Fld"), old_list);

    // With a settings file of -c, in any order of the options.
    os.put("my.cfg", "PathStyle DOS\n");
    // The platform is used again, so the first preview's output has to go before the second is
    // compared. Med.Fld needs no reset, as the first run left it unchanged.
    os.out.clear();
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-u", "-c", "my.cfg", "-n", "--list", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.out, mended.out);
    EXPECT_EQ(os.get("Med.Fld"), old_list);
}

}  // namespace
}  // namespace zunak::testing
