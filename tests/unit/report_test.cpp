// The report of --check, on the fake file system: every finding, the
// statuses, the hints, and that the report leaves every file as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

// What the report prints first when a scene has no zunak.cfg. Scenes that have one expect the
// current settings in its place.
const std::string defaults_line = "settings\t(built-in defaults)\n";

// A small file system and the exact report it must give. The files serve twice: they are laid out
// before the run and compared byte for byte after it.
struct Scene {
    const char* what;
    std::map<std::string, std::string> files;
    std::string out;
    std::string err;
    int status;
};

// The records are joined in the order given with nothing before, between or after them, so cutting
// or adding bytes at the end makes a damaged list.
std::string list_of(const std::vector<Record>& records)
{
    std::string bytes;
    for (const Record& record : records) bytes += record_bytes(record);
    return bytes;
}

// A folder for *.MSG files and one for a Squish base.
Record squish_record(const std::string& title, const std::string& tag, const std::string& path)
{
    Record record = named_record(title, tag, path);
    // The lowest bit is what marks a Squish base, and the report compares it as well as the path.
    record.folder_flags = 0x0001;
    return record;
}

// A.AREA has a closing backslash and B.AREA has none, as a run would write them for "c:\a" and
// "c:\b -$". Those two lines together therefore give no finding, and a scene changes one of them
// to get the finding it wants.
const std::string a_and_b = list_of({named_record("A", "A.AREA", "C:\\A\\"), squish_record("B", "B.AREA", "C:\\B")});

// Runs each scene on a fake file system of its own, through the same command line a user would
// give. The array's length is passed beside it because the scenes arrive as a bare pointer.
void expect_reports(const Scene* scenes, std::size_t count)
{
    for (const Scene* scene = scenes; scene != scenes + count; ++scene) {
        FakePlatform os;
        for (const auto& [name, bytes] : scene->files) os.put(name, bytes);
        const std::vector<std::string> before = os.file_names();
        int status = run_in_process(os, {"/opt/zunak/zunak", "--check", "Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(os.out, scene->out) << scene->what;
        EXPECT_EQ(os.err, scene->err) << scene->what;
        EXPECT_EQ(status, scene->status) << scene->what;
        // The names catch a file that was created or removed; the loop after this catches one
        // whose bytes were changed.
        EXPECT_EQ(os.file_names(), before) << scene->what;
        for (const auto& [name, bytes] : scene->files) EXPECT_EQ(os.get(name), bytes) << scene->what << ": " << name;
    }
}

// The status follows the findings: gone folders alone leave it at 0, while a new, moved or
// unfollowed one makes it 1. New and moved areas share one sequence in the order of Squish.Cfg,
// then come the gone folders, the unfollowed lines and the counts.
TEST(Check, EachKindOfFinding)
{
    const Scene scenes[] = {
        {"none", {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "EchoArea a.area c:\\a\nEchoArea B.AREA c:\\b -$\n"}},
            defaults_line + "0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
        {"new in the order of a run, with the path and type of the new folder",
            {{"Med.Fld", a_and_b},
                {"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\nEchoArea B.AREA c:\\b -$\nNetArea net c:\\net\n"
                        "BadArea bad c:\\bad\\ -$\nDupeArea dupe c:\\dupe\nEchoArea echo c:\\echo\n"}},
            defaults_line + "new\tNET\tC:\\NET\\\tNetArea\nnew\tBAD\tC:\\BAD\\\tBadArea\nnew\tDUPE\tC:\\DUPE\\\tDupeArea\n"
                "new\tECHO\tC:\\ECHO\\\tEchoArea\n4 new, 0 gone, 0 moved, 0 unfollowed\n",
            "", 1},
        {"gone alone is no difference", {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "EchoArea B.AREA c:\\b -$\n"}},
            defaults_line + "gone\tA.AREA\n0 new, 1 gone, 0 moved, 0 unfollowed\n", "", 0},
        {"moved: the list's path, then the new folder's",
            {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "EchoArea A.AREA d:\\a\nEchoArea B.AREA c:\\b -$\n"}},
            defaults_line + "moved\tA.AREA\tC:\\A\\\tD:\\A\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n",
            "", 1},
        {"unfollowed: every Include, the last AreasBBS",
            {{"Med.Fld", a_and_b},
                {"Squish.Cfg", primary + "AreasBBS first.bbs\ninclude x.cfg\nEchoArea A.AREA c:\\a\nAREASBBS last.bbs\n"
                        "EchoArea B.AREA c:\\b -$\nInclude\n"}},
            defaults_line + "unfollowed\tSquish.Cfg\t3\tinclude\nunfollowed\tSquish.Cfg\t5\tAREASBBS\n"
                "unfollowed\tSquish.Cfg\t7\tInclude\n0 new, 0 gone, 0 moved, 3 unfollowed\n",
            "", 1},
        {"all kinds, in their order",
            {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "Include x.cfg\nEchoArea NEW p\nEchoArea B.AREA q -$\nAreasBBS a.bbs\n"}},
            defaults_line + "new\tNEW\tP\\\tEchoArea\nmoved\tB.AREA\tC:\\B\tQ\ngone\tA.AREA\n"
                "unfollowed\tSquish.Cfg\t2\tInclude\nunfollowed\tSquish.Cfg\t5\tAreasBBS\n"
                "1 new, 1 gone, 1 moved, 2 unfollowed\n",
            "", 1},
        {"no list yet: everything new", {{"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\n"}},
            defaults_line + "new\tA.AREA\tC:\\A\\\tEchoArea\n1 new, 0 gone, 0 moved, 0 unfollowed\n", "", 1},
        {"bytes below 32 and 127 escaped",
            {{"Med.Fld", list_of({named_record("", std::string("T\x01\x7f", 3), "C:\\\t")})},
                {"Squish.Cfg", primary + "EchoArea N\x7fW p\x02q\n"}},
            defaults_line + "new\tN\\x7fW\tP\\x02Q\\\tEchoArea\ngone\tT\\x01\\x7f\n1 new, 1 gone, 0 moved, 0 unfollowed\n", "",
            1},
    };
    expect_reports(scenes, std::size(scenes));
}

TEST(Check, TagsSharedByFoldersOrAreasAreReportedOnce)
{
    // Tags are compared without regard to letter case, so this list holds two folders for TWO and
    // two for GONE. In each pair only the first one counts, and a finding prints the tag as that
    // first folder spells it.
    const std::string doubled = list_of({named_record("", "TWO", "C:\\ONE\\"), named_record("", "two", "C:\\OTHER\\"),
        named_record("", "GONE", "G\\"), named_record("", "gone", "H\\")});
    const Scene scenes[] = {
        {"the first folder of a tag is compared with the first line that defines it",
            {{"Med.Fld", doubled}, {"Squish.Cfg", primary + "EchoArea two c:\\one\nEchoArea TWO c:\\other\n"}},
            defaults_line + "gone\tGONE\n0 new, 1 gone, 0 moved, 0 unfollowed\n", "", 0},
        {"the first line decides for a moved folder too",
            {{"Med.Fld", doubled}, {"Squish.Cfg", primary + "EchoArea two c:\\other\nEchoArea TWO c:\\one\nEchoArea GONE g\n"}},
            defaults_line + "moved\tTWO\tC:\\ONE\\\tC:\\OTHER\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"a new tag defined twice is new once",
            {{"Med.Fld", doubled}, {"Squish.Cfg", primary + "EchoArea TWO c:\\one\nEchoArea GONE g\nEchoArea X a\nEchoArea x b\n"}},
            defaults_line + "new\tX\tA\\\tEchoArea\n1 new, 0 gone, 0 moved, 0 unfollowed\n", "", 1},
    };
    expect_reports(scenes, std::size(scenes));
}

// An area marked -0, or of a type set to +Ignore, still counts as defined. Its folder is therefore
// not gone and its path is still compared; the one finding it cannot give is "new".
TEST(Check, IgnoredTypesDefineButAddNothing)
{
    const Scene scenes[] = {
        {"a pass-through area keeps its folder and is never new",
            {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\nEchoArea B.AREA c:\\b\\ -0 -$\nEchoArea PT x -0\n"}},
            defaults_line + "0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
        {"its path is compared all the same",
            {{"Med.Fld", a_and_b}, {"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\nEchoArea B.AREA c:\\moved -0\n"}},
            defaults_line + "moved\tB.AREA\tC:\\B\tC:\\MOVED\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"an ignored type set in zunak.cfg",
            {{"Med.Fld", a_and_b}, {"zunak.cfg", "NetArea +Ignore\n"},
                {"Squish.Cfg", primary + "NetArea A.AREA c:\\a\nNetArea NET n\nEchoArea B.AREA c:\\b -$\n"}},
            "settings\t" + current_folder_settings + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
    };
    expect_reports(scenes, std::size(scenes));
}

TEST(Check, PathsCompareAsTheEditorsSystemReadsThem)
{
    // The tags here are in capitals and the Squish.Cfg lines have them in small letters. They must
    // still match under PathStyle Unix, where only the comparison of paths becomes strict:
    // /var/Case against /var/case/ is a move, /var/s against /var/s/ is not.
    const std::string unix_list = list_of({named_record("", "LOWER", "/var/mail/lower/"), squish_record("", "SLASH", "/var/s"),
        named_record("", "CASE", "/var/Case")});
    const Scene scenes[] = {
        {"DOS: letter case and a trailing separator do not count",
            {{"Med.Fld", list_of({named_record("", "A", "c:\\fido\\a"), squish_record("", "B", "C:\\B\\")})},
                {"Squish.Cfg", primary + "EchoArea A C:\\FIDO\\A\\\nEchoArea B c:\\b -$\n"}},
            defaults_line + "0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
        {"Unix: letter case counts, a trailing separator does not",
            {{"Med.Fld", unix_list}, {"zunak.cfg", "PathStyle Unix\n"},
                {"Squish.Cfg", primary + "EchoArea lower /var/mail/lower\nEchoArea slash /var/s/ -$\nEchoArea case /var/case\n"}},
            "settings\t" + current_folder_settings + "\nmoved\tCASE\t/var/Case\t/var/case/\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"PathMap applies to the new path",
            {{"Med.Fld", list_of({named_record("", "M", "M:\\MAX\\M\\")})}, {"zunak.cfg", "PathMap /var/max M:\\MAX\n"},
                {"Squish.Cfg", primary + "EchoArea M /var/max/m\n"}},
            "settings\t" + current_folder_settings + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
    };
    expect_reports(scenes, std::size(scenes));
}

TEST(Check, FollowedStatementsAreReadAsARunReadsThem)
{
    // The Address is set here because the first scene's Squish.Cfg has none, and without a primary
    // address the run would stop.
    const std::string follow = "Address 2:5020/1\nFollow Include AreasBBS\n";
    const Scene scenes[] = {
        {"followed: their areas count, their lines are not unfollowed",
            {{"Med.Fld", a_and_b}, {"zunak.cfg", follow},
                {"Squish.Cfg", "Include inc.cfg\nAreasBBS old.bbs\nAreasBBS areas.bbs\n"},
                {"inc.cfg", "EchoArea A.AREA c:\\a\nEchoArea INC i\n"}, {"areas.bbs", "BBS ! Sysop\n$c:\\b B.AREA\nd:\\bbs BBS\n"}},
            "settings\t" + current_folder_settings + "\nnew\tINC\tI\\\tEchoArea\nnew\tBBS\tD:\\BBS\\\tEchoArea\n2 new, 0 gone, 0 moved, 0 unfollowed\n",
            "", 1},
        {"only Include followed: the AreasBBS lines of included files are unfollowed, named as messages name them",
            {{"Med.Fld", a_and_b}, {"zunak.cfg", "Follow Include\n"},
                {"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\nInclude sub/inc.cfg\nEchoArea B.AREA c:\\b -$\n"},
                {"sub/inc.cfg", "; echo lists\nAreasBBS one.bbs\nAreasBBS two.bbs\n"}},
            "settings\t" + current_folder_settings + "\nunfollowed\tsub/inc.cfg\t3\tAreasBBS\n0 new, 0 gone, 0 moved, 1 unfollowed\n", "", 1},
        {"an Include that fails is reported, not unfollowed",
            {{"Med.Fld", a_and_b}, {"zunak.cfg", "Follow Include\n"},
                {"Squish.Cfg", primary + "EchoArea A.AREA c:\\a\nEchoArea B.AREA c:\\b -$\nInclude nowhere.cfg\n"}},
            "settings\t" + current_folder_settings + "\n0 new, 0 gone, 0 moved, 0 unfollowed\n",
            "Squish.Cfg 4: Can't open include file nowhere.cfg: No such file or directory\n", 2},
    };
    expect_reports(scenes, std::size(scenes));
}

// The two settings a first run most often lacks, each told once before the
// counts, neither counted nor changing the status.
TEST(Check, HintsAtSettingsTheSetupSeemsToWant)
{
    const std::string unix_hint = "hint\tPathStyle Unix keeps paths that begin with \"/\" as written\n";
    const std::string flags_hint = "hint\tAreaFlags Anywhere reads flags after the description\n";
    const std::string unix_area = "EchoArea U /var/u\n";
    const std::string late_flag = "EchoArea L c:\\l 2:5020/1 -$\n";
    const std::string current = "settings\t" + current_folder_settings + "\n";
    const std::string none_new = "0 new, 0 gone, 0 moved, 0 unfollowed\n";
    const std::string both_known = list_of({named_record("U", "U", "/VAR/U\\"), named_record("L", "L", "C:\\L\\")});
    // The first scene has the late flag before the Unix path and both more than once. The hints
    // must still come out once each, with PathStyle ahead of AreaFlags.
    const Scene scenes[] = {
        {"both, once each however many lines give them, in one order",
            {{"Med.Fld", both_known},
                {"Squish.Cfg", primary + late_flag + unix_area + late_flag + "EchoArea U2 /var/u2\n"}},
            defaults_line + "new\tU2\t/VAR/U2\\\tEchoArea\n" + unix_hint + flags_hint
                + "1 new, 0 gone, 0 moved, 0 unfollowed\n", "", 1},
        {"known areas give them as new ones do; no status of their own",
            {{"Med.Fld", both_known}, {"Squish.Cfg", primary + unix_area + late_flag}},
            defaults_line + unix_hint + flags_hint + none_new, "", 0},
        {"an area of an ignored type too",
            {{"Med.Fld", both_known}, {"Squish.Cfg", primary + unix_area + "EchoArea L c:\\l\nEchoArea P /p -0\n"}},
            defaults_line + unix_hint + none_new, "", 0},
        {"not under PathStyle Unix, nor where a map takes the path",
            {{"Med.Fld", both_known}, {"zunak.cfg", "PathMap /var M:\\\n"},
                {"Squish.Cfg", primary + "EchoArea U /var/u\nEchoArea L c:\\l\n"}},
            current + "moved\tU\t/VAR/U\\\tM:\\U\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"nor for a path that is no Unix one",
            {{"Med.Fld", both_known}, {"Squish.Cfg", primary + "EchoArea U \\var\\u\nEchoArea L c:\\l -$ 2:5020/1\n"}},
            defaults_line + "moved\tU\t/VAR/U\\\t\\VAR\\U\\\nmoved\tL\tC:\\L\\\tC:\\L\n0 new, 0 gone, 2 moved, 0 unfollowed\n",
            "", 1},
        {"not under AreaFlags Anywhere, nor after a note, nor in AREAS.BBS",
            {{"Med.Fld", both_known}, {"zunak.cfg", "Follow AreasBBS\n"},
                {"Squish.Cfg", primary + "EchoArea L c:\\l 2:5020/1 ; -$\nAreasBBS a.bbs\n"},
                {"a.bbs", "origin !\nc:\\u U 2:5020/1 -$\n"}},
            current + "moved\tU\t/VAR/U\\\tC:\\U\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"a flag after a description under AreaFlags Anywhere is read",
            {{"Med.Fld", both_known}, {"zunak.cfg", "AreaFlags Anywhere\nPathStyle Unix\n"},
                {"Squish.Cfg", primary + "EchoArea U /VAR/U\\\n" + late_flag}},
            current + "moved\tL\tC:\\L\\\tc:\\l\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"a faulty line gives none",
            {{"Med.Fld", both_known}, {"Squish.Cfg", primary + "EchoArea U /var/u -0 -0\nEchoArea L c:\\l -p1 -p2 x -$\n"}},
            defaults_line + "gone\tU\ngone\tL\n0 new, 2 gone, 0 moved, 0 unfollowed\n",
            "Squish.Cfg 2: Bad flag for this area type\nSquish.Cfg 3: Address redefined\n", 2},
    };
    expect_reports(scenes, std::size(scenes));
}

// How much of the report appears shows how far the run got. Faulty settings stop it with no
// output, a damaged list or a missing address after the settings line, and faulty area lines do
// not stop it at all: they raise the status to 2.
TEST(Check, FaultyLinesAndFatalStops)
{
    // The damaged list is two whole records with 20 bytes more, too few to be read as a third. Its
    // Squish.Cfg has a new area, and no "new" line may be printed for it.
    const Scene scenes[] = {
        {"faulty lines: the whole report, each message once, status 2",
            {{"Med.Fld", a_and_b},
                {"Squish.Cfg", primary + "EchoArea\nEchoArea A.AREA c:\\a\nNetArea N p -0\nEchoArea NEW p\nInclude x\n"}},
            defaults_line + "new\tNEW\tP\\\tEchoArea\ngone\tB.AREA\nunfollowed\tSquish.Cfg\t6\tInclude\n"
                "1 new, 1 gone, 0 moved, 1 unfollowed\n",
            "Squish.Cfg 2: No areatag\nSquish.Cfg 4: Bad flag for this area type\n", 2},
        {"no primary address: lines printed stay, no counts",
            {{"Med.Fld", a_and_b}, {"Squish.Cfg", "EchoArea A.AREA c:\\a\n"}}, defaults_line,
            "Squish.Cfg 1: No primary address defined\nFatal error (zunak 636)\n", 3},
        {"a damaged list stops before Squish.Cfg is read",
            {{"Med.Fld", a_and_b + std::string(20, 'x')}, {"Squish.Cfg", primary + "EchoArea NEW p\n"}}, defaults_line,
            "Folder list file corrupt (zunak 573)\n", 3},
        {"a faulty settings file stops before the report",
            {{"Med.Fld", a_and_b}, {"zunak.cfg", "Bogus\n"}, {"Squish.Cfg", primary}}, "",
            "zunak.cfg 1: Unknown area type\nErrors in zunak config file (zunak 495)\n", 3},
    };
    expect_reports(scenes, std::size(scenes));

    FakePlatform os;
    os.put("Squish.Cfg", primary);
    // A folder stands where the list should be. It is refused after the settings line has been
    // printed, not taken for a list that does not exist yet.
    os.make_directory("Med.Fld");
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "--check", "Squish.Cfg", "Med.Fld"}), 3);
    EXPECT_EQ(os.out, defaults_line);
    EXPECT_EQ(os.err, "Folder list path names no file (zunak 268)\n");

    FakePlatform clash;
    // The clash of names is refused under --check as well, though a report writes no Med.tmp. Here
    // Med.tmp is the config file itself and must still be there afterwards.
    clash.put("Med.tmp", primary);
    EXPECT_EQ(run_in_process(clash, {"/opt/zunak/zunak", "--check", "Med.tmp", "Med.Fld"}), 3);
    EXPECT_EQ(clash.err, "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n");
    EXPECT_EQ(clash.file_names(), std::vector<std::string>{"Med.tmp"});
}

TEST(Check, BaseFormatCountsAsAMove)
{
    // In the first two scenes the paths differ only by the closing separator, which by itself does
    // not count. It is the kind of base that makes the move, and the closing backslash in the
    // printed paths is what shows it.
    const Scene scenes[] = {
        {"a *.MSG folder whose area is now a Squish base",
            {{"Med.Fld", list_of({named_record("", "A", "C:\\A\\")})}, {"Squish.Cfg", primary + "EchoArea A c:\\a -$\n"}},
            defaults_line + "moved\tA\tC:\\A\\\tC:\\A\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"a Squish folder whose area is now *.MSG",
            {{"Med.Fld", list_of({squish_record("", "B", "C:\\B")})}, {"Squish.Cfg", primary + "EchoArea B c:\\b\n"}},
            defaults_line + "moved\tB\tC:\\B\tC:\\B\\\n0 new, 0 gone, 1 moved, 0 unfollowed\n", "", 1},
        {"the bit beside other flags",
            {{"Med.Fld", list_of({[] {
                Record record = squish_record("", "C", "C:\\C");
                // 0x0821 has the lowest bit set along with two others. Comparing whole flag values
                // with 0x0001 would report a move here.
                record.folder_flags = 0x0821;
                return record;
            }()})},
                {"Squish.Cfg", primary + "EchoArea C c:\\c -$\n"}},
            defaults_line + "0 new, 0 gone, 0 moved, 0 unfollowed\n", "", 0},
    };
    expect_reports(scenes, std::size(scenes));
}

// A list of the same folders in four orders against one Squish.Cfg: some
// moved, some gone, some areas new.
TEST(Check, AnyOrderOfTheListGivesTheSameFindings)
{
    std::string squish = primary;
    std::vector<Record> folders;
    for (int n = 0; n < 60; ++n) {
        // 37 and 60 have no common factor, so n from 0 to 59 gives each of the tags AREA.1000 to
        // AREA.1059 once, in scattered order: 1000, 1037, 1014 and so on.
        const std::string tag = "AREA." + std::to_string(1000 + (n * 37) % 60);
        // Leaves out the 9 values of n with remainder 3 by 7, and gives a different path to each
        // multiple of 5.
        if (n % 7 != 3) squish += "EchoArea " + tag + " c:\\" + tag + (n % 5 == 0 ? "\\moved" : "") + "\n";
        // Leaves out the 6 values of n with remainder 4 by 11, which makes those areas new if
        // Squish.Cfg has them.
        if (n % 11 != 4) folders.push_back(named_record("", tag, "C:\\" + tag + "\\"));
    }
    // As built, reversed, shuffled and sorted by tag.
    std::vector<std::vector<Record>> orders(4, folders);
    std::reverse(orders[1].begin(), orders[1].end());
    // The seed is fixed, so that the shuffle is the same in every run and a failure can be
    // repeated.
    XorShift random{0x5eed};
    // Walks down from the last place, swapping each with a place at or below it. The start at
    // size() - 1 relies on the list not being empty.
    for (std::size_t at = orders[2].size() - 1; at > 0; --at)
        std::swap(orders[2][at], orders[2][random.next() % (at + 1)]);
    std::sort(orders[3].begin(), orders[3].end(), [](const Record& a, const Record& b) { return a.tag < b.tag; });

    // The lines of the areas come in Squish.Cfg's order whatever the list's;
    // the gone folders in the list's.
    auto findings = [](const std::string& out) {
        std::vector<std::string> areas;
        std::vector<std::string> gone;
        std::size_t at = 0;
        for (std::size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = out.substr(at, end - at);
            (line.rfind("gone\t", 0) == 0 ? gone : areas).push_back(line);
        }
        // Sorting takes the list's order out of the comparison for gone folders only. The other
        // lines, the settings and counts among them, must agree in their order too.
        std::sort(gone.begin(), gone.end());
        return std::make_pair(areas, gone);
    };
    std::string first_out;
    for (const std::vector<Record>& order : orders) {
        FakePlatform os;
        os.put("Med.Fld", list_of(order));
        os.put("Squish.Cfg", squish);
        EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "--check", "Squish.Cfg", "Med.Fld"}), 1);
        EXPECT_EQ(os.err, "");
        if (first_out.empty()) {
            first_out = os.out;
            // Only n = 59 is left out on both sides, so 6 - 1 = 5 are new and 9 - 1 = 8 are gone.
            // Of the 12 multiples of 5, 10 and 45 are missing from Squish.Cfg and 15 from the
            // list, which leaves 9 moved.
            EXPECT_NE(first_out.find("\n5 new, 8 gone, 9 moved, 0 unfollowed\n"), std::string::npos) << first_out;
        }
        EXPECT_EQ(findings(os.out), findings(first_out));
    }
}

// A list longer than the report keeps in memory (many folders of one tag):
// its folders are read where they lie in the file.
TEST(Check, AListTooLongToKeepIsReadAtItsRecordOffsets)
{
    Record filler = named_record("", "DUP", "C:\\DUP\\");
    // The long text brings the list to its size with a few thousand records instead of a great
    // many small ones.
    filler.string4 = std::string(4000, 'f');
    std::string list;
    const std::string one = record_bytes(filler);
    while (list.size() < 17100000) list += one;
    // These two lie behind more than 17 million bytes of fillers, so a wrong offset would show in
    // the path printed for A or in the tag of the gone folder. The fillers give no finding, as DUP
    // is defined with the same path.
    list += record_bytes(named_record("", "A", "C:\\A\\")) + record_bytes(named_record("", "GONE", "G\\"));
    FakePlatform os;
    os.put("Med.Fld", list);
    os.put("Squish.Cfg", primary + "EchoArea A d:\\a\nEchoArea DUP c:\\dup\n");
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "--check", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.out, defaults_line + "moved\tA\tC:\\A\\\tD:\\A\\\ngone\tGONE\n0 new, 1 gone, 1 moved, 0 unfollowed\n");
    EXPECT_EQ(os.err, "");
    // Ties the result to reads at an offset; the output alone would be the same for a list held in
    // memory.
    EXPECT_NE(std::find(os.call_log.begin(), os.call_log.end(), "read_file_at"), os.call_log.end());
}

TEST(Check, TakesNoLockAndReadsOnly)
{
    FakePlatform os;
    os.put("Med.Fld", a_and_b);
    // Both leftovers have names that a run uses for its own files, so they would show a report
    // that cleans up or replaces files as a run does.
    os.put("Med.bak", "older");
    os.put("Med.tmp", "left over");
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "--check", "Squish.Cfg", "Med.Fld"}), 1);
    // The whole log is searched, since a file that was written and then put back would not show in
    // the contents afterwards.
    for (const std::string& call : os.call_log) {
        EXPECT_NE(call, "open_lock_file");
        EXPECT_NE(call, "lock_file");
        EXPECT_NE(call, "remove_file");
        EXPECT_NE(call, "open_file to write");
        EXPECT_NE(call, "rename_no_replace");
        EXPECT_NE(call, "rename_replace");
    }
    EXPECT_EQ(os.get("Med.tmp"), "left over");
}

}  // namespace
}  // namespace zunak::testing
