// Squish.Cfg's Include and AreasBBS statements, followed when the settings
// file says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// Runs the program with Include and AreasBBS statements and checks which folders they add and
// which messages they cause. A test puts zunak.cfg, Squish.Cfg and the files these name on a fake
// platform, calls run_zunak, then compares status, printed tags, Med.Fld and messages. Included
// lines are taken where the Include stands, while the areas file is read after Squish.Cfg and what
// it includes. Status 0 means nothing was added, 1 that folders were, 2 that a line was faulty
// though good lines still counted, 3 that the run stopped. The shared follow_both text also
// supplies a primary address.
struct AreasBbsCase {
    const char* line;
    std::string expected_list;  // the folders the line gives
    // Also decides the expected status: any message here means 2.
    const char* expected_err;
};

// Each case becomes the second line of an AREAS.BBS file and gets a run of its own, so the record,
// the message and the status belong to that one line.
TEST(AreasBbs, LineForms)
{
    // Pass-through areas are added here, with their own attributes, so that
    // the type shows in the record.
    const std::string settings = follow_both + "PassThru +Crash\n";
    // A "$" turns 0x0820 into 0x0821 and leaves the path without its closing backslash; a "#"
    // turns 0x0100 into 0x0102. Repeating a mark changes nothing. Marks count only before the
    // path: "p$#" is a path and "-$" after a path is a tag. The first word that is more than marks
    // is the path, so "$ tag" has a path and no tag, while "# $ $#" has not even a path.
    const AreasBbsCase cases[] = {
        {"c:\\echo\\a fido.test 2:5020/2 2:5020/3", echo_folder("FIDO.TEST", "C:\\ECHO\\A\\"), ""},
        {"  c:\\Echo\\mixed\tTag.Mixed  ", echo_folder("TAG.MIXED", "C:\\ECHO\\MIXED\\"), ""},
        {"c:\\echo\\b\\ tag", echo_folder("TAG", "C:\\ECHO\\B\\"), ""},
        {"$c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A", 0x0821, 0x0100), ""},
        {"#c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A\\", 0x0820, 0x0102), ""},
        {"#$c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A", 0x0821, 0x0102), ""},
        // Any mix of marks, glued to the path or as words of their own.
        {"$#p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"##p tag", new_folder_bytes("TAG", "P\\", 0x0820, 0x0102), ""},
        {"$$p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0100), ""},
        {"# $ p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"$ p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0100), ""},
        {"#\t$# #p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"p$# tag", echo_folder("TAG", "P$#\\"), ""},
        {"p -$", echo_folder("-$", "P\\"), ""},
        // A ";" cuts the line wherever it stands.
        {"p tag;x 2:5020/2", echo_folder("TAG", "P\\"), ""},
        {"p tag ; 2:5020/2", echo_folder("TAG", "P\\"), ""},
        {"p ;tag", "", "areas.bbs 2: No areatag\n"},
        {"; p comment", "", ""},
        {"  ;p tag", "", ""},
        {"", "", ""},
        {"#", "", "areas.bbs 2: No basepath\n"},
        {"# $ $#", "", "areas.bbs 2: No basepath\n"},
        {"#$;p tag", "", "areas.bbs 2: No basepath\n"},
        {"$# tag", "", "areas.bbs 2: No areatag\n"},
        {"$ tag", "", "areas.bbs 2: No areatag\n"},
        {"#$ tag", "", "areas.bbs 2: No areatag\n"},
        {"p", "", "areas.bbs 2: No areatag\n"},
        {"#$p\t ", "", "areas.bbs 2: No areatag\n"},
    };
    for (const AreasBbsCase& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", settings);
        os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
        os.put("areas.bbs", std::string("My BBS ! Me\r\n") + c.line + "\r\n");
        int status = run_zunak(os);
        // An error wins over the list: 2 with a message, otherwise 0 for a line that gives no
        // folder and 1 for one that does.
        EXPECT_EQ(status, *c.expected_err != '\0' ? 2 : c.expected_list.empty() ? 0 : 1) << c.line;
        EXPECT_EQ(os.err, c.expected_err) << c.line;
        EXPECT_EQ(os.get("Med.Fld"), c.expected_list) << c.line;
    }
}

TEST(AreasBbs, OriginLineIsTheFirstThatIsNeitherBlankNorCommentAndHoldsAnExclamationMark)
{
    // In the first case blank and comment lines are passed over, the line with "!" is the origin
    // line although it looks like an area, and the 0x1A byte ends the file before TWO. The literal
    // is split behind "\x1a" because the "c" that follows would be read as one more hex digit. A
    // "!" behind a ";" does not count, and on a later area line it is just another word.
    const struct {
        const char* areas;
        const char* tags;
    } cases[] = {
        {"\n; list of echoes\n  \t\nc:\\origin ORIGIN.LOOKALIKE !\nc:\\one one\n\x1a" "c:\\two two\n", "ONE\n"},
        {"My BBS!Me\nc:\\one one\n", "ONE\n"},
        // Without a "!" the first line is an area line.
        {"c:\\origin ORIGIN.LOOKALIKE\nc:\\one one\n", "ORIGIN.LOOKALIKE\nONE\n"},
        {"c:\\origin ORIGIN.LOOKALIKE ; ! in a comment\nc:\\one one\n", "ORIGIN.LOOKALIKE\nONE\n"},
        // Only the first line can be the origin line.
        {"My BBS ! Me\nc:\\one one !\n", "ONE\n"},
        {"c:\\one one\nc:\\bbs BBS ! sysop\n", "ONE\nBBS\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
        os.put("areas.bbs", c.areas);
        EXPECT_EQ(run_zunak(os), 1) << c.areas << os.err;
        EXPECT_EQ(tags_printed(os), c.tags) << c.areas;
    }
}

TEST(AreasBbs, PassThroughAreasAreLeftOutByDefaultAndKeepTheirTag)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
    // "#p PASSED" adds no folder but makes its tag known, so the plain "p passed" on the next line
    // is not added either, whatever its case.
    os.put("areas.bbs", "origin !\n#p PASSED\np passed\np kept\n");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(tags_printed(os), "KEPT\n");
}

TEST(AreasBbs, PrimaryAddressComesFirst)
{
    // These settings leave out follow_both because it would bring an address along. In the first
    // case the bare "#" stops the run for want of an address before its missing path is looked at.
    // An origin line alone needs none. An Address line below the AreasBBS line still counts, as
    // the areas file is read later, and so does one from an included file.
    struct {
        std::string settings, squish, areas;
        int status;
        std::string err;
    } const cases[] = {
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\n", "origin !\n#\n", 3,
            "areas.bbs 2: No primary address defined\nFatal error (zunak 636)\n"},
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\n", "origin ! line only\n", 0, ""},
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\nAddress 1:2/3\n", "origin !\np tag\n", 1, ""},
        {"Follow AreasBBS Include\n", "Include inc.cfg\nAreasBBS areas.bbs\n", "origin !\np tag\n", 1, ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", c.settings);
        os.put("Squish.Cfg", c.squish);
        os.put("inc.cfg", "Address 1:2/3\n");
        os.put("areas.bbs", c.areas);
        EXPECT_EQ(run_zunak(os), c.status) << c.squish;
        EXPECT_EQ(os.err, c.err) << c.squish;
    }
}

TEST(AreasBbs, SquishCfgLineWinsForAnAreaInBoth)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    // The AreasBBS line stands first, yet the EchoArea line wins, because the areas file is read
    // after the end of Squish.Cfg and finds BOTH known by then. Its "-$" and "-p7" show in the
    // record as 0x0821, the path without a backslash and the 7.
    os.put("Squish.Cfg", "AreasBBS areas.bbs\nEchoArea both c:\\sq -$ -p7\n");
    os.put("areas.bbs", "origin !\nc:\\bbs\\a BOTH\nc:\\bbs\\b ONLY.BBS\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "BOTH\nONLY.BBS\n");
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("BOTH", "C:\\SQ", 0x0821, 0x0100, 2, 5020, 7, 0)
            + echo_folder("ONLY.BBS", "C:\\BBS\\B\\"));
}

TEST(AreasBbs, OnlyTheLastAreasBbsLineCounts)
{
    struct {
        std::string squish;
        int status;
        std::string tags, err;
    } const cases[] = {
        {"AreasBBS missing.bbs\nAreasBBS second.bbs\n", 1, "SECOND\n", ""},
        {"AreasBBS\nareasbbs first.bbs\n", 1, "FIRST\n", ""},
        {"AreasBBS first.bbs\nAREASBBS\nEchoArea\n", 2, "", "Squish.Cfg 3: No areatag\nSquish.Cfg 2: No areas file\n"},
        {"AreasBBS second.bbs\nAreasBBS missing.bbs extra\nEchoArea\n", 2, "",
            "Squish.Cfg 3: No areatag\nSquish.Cfg 2: Can't open areas file missing.bbs: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", c.squish);
        os.put("first.bbs", "origin !\np first\n");
        os.put("second.bbs", "origin !\np second\n");
        EXPECT_EQ(run_zunak(os), c.status) << c.squish;
        EXPECT_EQ(tags_printed(os), c.tags) << c.squish;
        EXPECT_EQ(os.err, c.err) << c.squish;
    }
}

TEST(Include, LinesAreReadInPlaceWithTheirOwnNamesAndNumbers)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("/fido/SQUISH.CFG", "Address 2:5020/1\n"      // 1
                               "EchoArea ONE p\n"        // 2
                               "include a.cfg\n"         // 3
                               "EchoArea\n"              // 4
                               "Include b.cfg\n"         // 5
                               "EchoArea THREE p\n");    // 6
    os.put("/fido/a.cfg", "\n; comment\nEchoArea\nINCLUDE deeper.cfg\nAreasBBS gone.bbs\nEchoArea TWO p\n");
    os.put("/fido/deeper.cfg", "EchoArea DEEP p\nEchoArea\n");
    os.put("/fido/b.cfg", "EchoArea\n");
    EXPECT_EQ(run_zunak(os, "/fido/SQUISH.CFG"), 2);
    EXPECT_EQ(tags_printed(os), "ONE\nDEEP\nTWO\nTHREE\n");
    EXPECT_EQ(os.err,
        "a.cfg 3: No areatag\n"
        "deeper.cfg 2: No areatag\n"
        "SQUISH.CFG 4: No areatag\n"
        "b.cfg 1: No areatag\n"
        "a.cfg 5: Can't open areas file gone.bbs: No such file or directory\n");
}

TEST(Include, FaultyIncludeLinesAreReportedAndTheRunGoesOn)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include\nInclude missing.cfg\nInclude inc.cfg ignored words\nEchoArea LAST p\n");
    os.put("inc.cfg", "EchoArea INC p\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err,
        "Squish.Cfg 2: No include file\n"
        "Squish.Cfg 3: Can't open include file missing.cfg: No such file or directory\n");
    // Status 2 does not hold back the good lines: both folders are installed although two lines
    // failed.
    EXPECT_EQ(os.get("Med.Fld"), echo_folder("INC", "P\\") + echo_folder("LAST", "P\\"));
}

// Squish.Cfg includes f1, and each f<n> includes f<n+1> up to f<last>.
void lay_out_chain(FakePlatform& os, int last)
{
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include f1\nEchoArea TOP p\n");
    for (int n = 1; n <= last; ++n) {
        const std::string number = std::to_string(n);
        // The last file has no Include line, which ends the chain.
        const std::string include = n < last ? "Include f" + std::to_string(n + 1) + "\n" : "";
        os.put("f" + number, "EchoArea AT." + number + " p -$\n" + include + "EchoArea AFTER." + number + " p -$\n");
    }
}

TEST(Include, SixteenLevelsDeepAndNoDeeper)
{
    FakePlatform sixteen;
    lay_out_chain(sixteen, 16);
    EXPECT_EQ(run_zunak(sixteen), 1) << sixteen.err;
    std::string tags;
    // AT tags come on the way down, f1 to f16; AFTER tags on the way back, f16 to f1; TOP last,
    // when Squish.Cfg goes on.
    for (int n = 1; n <= 16; ++n) tags += "AT." + std::to_string(n) + "\n";
    for (int n = 16; n >= 1; --n) tags += "AFTER." + std::to_string(n) + "\n";
    EXPECT_EQ(tags_printed(sixteen), tags + "TOP\n");

    FakePlatform seventeen;
    lay_out_chain(seventeen, 17);
    EXPECT_EQ(run_zunak(seventeen), 2);
    // With 17 files the Include in f16 is refused, but f16 and the files above it are still read
    // to their ends, so the tags are the same as before.
    EXPECT_EQ(seventeen.err, "f16 2: Include nested too deeply\n");
    EXPECT_EQ(tags_printed(seventeen), tags + "TOP\n") << "f17 is never read";
}

TEST(Include, FileThatIncludesItselfEndsAtTheDepthLimit)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include Squish.Cfg\nEchoArea A p\nEchoArea\n");
    EXPECT_EQ(run_zunak(os), 2);
    std::string err = "Squish.Cfg 2: Include nested too deeply\n";
    for (int level = 0; level <= 16; ++level) err += "Squish.Cfg 4: No areatag\n";
    EXPECT_EQ(os.err, err);
    EXPECT_EQ(tags_printed(os), "A\n");
}

TEST(Include, IncludedFilesPerRunAreLimited)
{
    std::string squish = primary;
    for (int n = 1; n <= 4097; ++n) squish += "Include empty.cfg\n";
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", squish + "EchoArea LAST p\n");
    os.put("empty.cfg", "");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 4098: Too many include files\n");
    EXPECT_EQ(tags_printed(os), "LAST\n");

    // A file that includes itself twice ends at the limit, not after 2^17 opens.
    FakePlatform twice;
    twice.put("zunak.cfg", follow_both);
    twice.put("Squish.Cfg", primary + "Include Squish.Cfg\nInclude Squish.Cfg\n");
    EXPECT_EQ(run_zunak(twice), 2);
    long opens = 0;
    // rfind with position 0 tests whether the entry begins with "open_file", whatever follows the
    // name of the call.
    for (const std::string& call : twice.call_log) opens += call.rfind("open_file", 0) == 0 ? 1 : 0;
    EXPECT_EQ(opens, 3 + 4096) << "zunak.cfg, Squish.Cfg, the temporary file and the included files";
    // A search and not a comparison, because copies at the depth limit report their own refused
    // Includes as well.
    EXPECT_NE(twice.err.find("Too many include files"), std::string::npos);
}

TEST(Include, PathsAreResolvedFromTheIncludingFile)
{
    // Without windows_paths a name is absolute only if it starts with "/". "C:\\FIDO\\INC.CFG" is
    // therefore joined to the folder, though the folder itself is still cut behind a backslash.
    // With windows_paths a leading slash of either kind or a drive letter makes the name stand as
    // written, even "d:inc.cfg", which has no slash at all.
    struct {
        bool windows_paths;
        const char* squish;   // the path given to zunak
        const char* written;  // on the Include line
        const char* resolved;
    } const cases[] = {
        {false, "/fido/cfg/Squish.Cfg", "sub/inc.cfg", "/fido/cfg/sub/inc.cfg"},
        {false, "/fido/cfg/Squish.Cfg", "/etc/inc.cfg", "/etc/inc.cfg"},
        {false, "cfg/Squish.Cfg", "inc.cfg", "cfg/inc.cfg"},
        {false, "Squish.Cfg", "Inc.Cfg", "Inc.Cfg"},
        {false, "C:\\FIDO\\SQUISH.CFG", "C:\\FIDO\\INC.CFG", "C:\\FIDO\\C:\\FIDO\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "C:\\OTHER\\INC.CFG", "C:\\OTHER\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "\\INC.CFG", "\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "d:inc.cfg", "d:inc.cfg"},
        {true, "C:\\FIDO\\SQUISH.CFG", "echo\\inc.cfg", "C:\\FIDO\\echo\\inc.cfg"},
        {true, "C:\\FIDO\\SQUISH.CFG", "/inc.cfg", "/inc.cfg"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.windows_paths = c.windows_paths;
        os.put("zunak.cfg", follow_both);
        os.put(c.squish, std::string("Include ") + c.written + "\n");
        // The included file names the next one relative to its own folder.
        os.put(c.resolved, "Include next.cfg\nAreasBBS areas.bbs\n");
        // The folder keeps its closing separator. For a name without one, such as "Inc.Cfg" or
        // "d:inc.cfg", find_last_of gives npos, which wraps to 0 when 1 is added, so the folder is
        // empty.
        const std::string folder = std::string(c.resolved).substr(0, std::string(c.resolved).find_last_of("\\/") + 1);
        os.put(folder + "next.cfg", "EchoArea NEXT p\n");
        os.put(folder + "areas.bbs", "origin !\np AREAS\n");
        // What a run would find if paths went from the current directory.
        if (!folder.empty()) {
            // With an empty folder these two names would be the files just put above, and the
            // decoys would overwrite them.
            os.put("next.cfg", "EchoArea WRONG p\n");
            os.put("areas.bbs", "origin !\np WRONG\n");
        }
        EXPECT_EQ(run_zunak(os, c.squish), 1) << c.written << ": " << os.err;
        EXPECT_EQ(tags_printed(os), "NEXT\nAREAS\n") << c.written;
    }
}

TEST(Include, PathTooLongForAPathBufferIsALineError)
{
    // Squish.Cfg's folder is 200 characters with its slash: 55 more fit.
    const std::string folder = "/" + std::string(198, 'd') + "/";
    // 200 + 55 makes 255, the longest path that is taken; 56 makes 256 and is refused. At 300 the
    // name is too long even without the folder.
    for (std::size_t length : {55u, 56u, 300u}) {
        const std::string written(length, 'i');
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put(folder + "Squish.Cfg", primary + "Include " + written + "\nAreasBBS " + written + "\n");
        // The file does exist under the long path, so a refusal can come from the length alone and
        // not from a missing file.
        os.put(folder + written, "EchoArea FOUND p\n");
        run_zunak(os, folder + "Squish.Cfg");
        if (length == 55) {
            EXPECT_EQ(os.err, "");
            EXPECT_EQ(tags_printed(os), "FOUND\n") << "read as AREAS.BBS, its one line is the origin line";
            continue;
        }
        EXPECT_EQ(os.err, "Squish.Cfg 2: Can't open include file " + written + ": File name too long\n"
                          "Squish.Cfg 3: Can't open areas file " + written + ": File name too long\n") << length;
        EXPECT_EQ(tags_printed(os), "") << length;
    }
}

// The path maps are the editor's view: a file that is where the line says
// is read there, and only one that is not is looked for under the maps.
TEST(Include, AFileFoundAsWrittenIsReadThereAndOnlyAMissingOneIsMapped)
{
    struct {
        const char* what;
        std::vector<std::string> files;  // each holds the area of its own name
        const char* tags;
    } const cases[] = {
        {"as written only", {"/var/max/inc.cfg", "/var/max/areas.bbs"}, "INC_CFG\nAREAS_BBS\n"},
        {"as written before the mapped one", {"/var/max/inc.cfg", "/var/max/areas.bbs", "/mnt/max/inc.cfg",
            "/mnt/max/areas.bbs"}, "INC_CFG\nAREAS_BBS\n"},
        {"mapped only", {"/mnt/max/inc.cfg", "/mnt/max/areas.bbs"}, "INC_CFG_MAPPED\nAREAS_BBS_MAPPED\n"},
        {"one of each", {"/var/max/inc.cfg", "/mnt/max/areas.bbs"}, "INC_CFG\nAREAS_BBS_MAPPED\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        // Under this map /var/max/inc.cfg is looked for as /mnt/max/inc.cfg. The "one of each"
        // case shows that the choice is made for each file by itself.
        os.put("zunak.cfg", follow_both + "PathMap /var/max/ /mnt/max/\n");
        os.put("/var/max/squish.cfg", "Include /var/max/inc.cfg\nAreasBBS /var/max/areas.bbs\n");
        for (const std::string& file : c.files) {
            // The suffix puts the place of a file into its tag, so the printed tags tell which of
            // two copies was read.
            const bool mapped = file.rfind("/mnt/", 0) == 0;
            const std::string tag = file.find("inc") != std::string::npos ? "INC_CFG" : "AREAS_BBS";
            const std::string suffix = mapped ? "_MAPPED" : "";
            // An included file holds EchoArea lines with the tag first; an areas file needs its
            // origin line and then lines with the path first.
            if (tag == "INC_CFG")
                os.put(file, "EchoArea " + tag + suffix + " p\n");
            else
                os.put(file, "origin !\np " + tag + suffix + "\n");
        }
        EXPECT_EQ(run_zunak(os, "/var/max/squish.cfg"), 1) << c.what << ": " << os.err;
        EXPECT_EQ(tags_printed(os), c.tags) << c.what;
    }
}

TEST(Follow, WithoutFollowTheStatementsArePassedOverAsBefore)
{
    auto lay_out = [](FakePlatform& os, const std::string& settings) {
        os.put("zunak.cfg", settings);
        // Each keyword stands here bare and with a name. Unfollowed, even the bare ones must cause
        // no message.
        os.put("Squish.Cfg", primary + "Include\nAreasBBS\nInclude inc.cfg\nAreasBBS areas.bbs\nEchoArea OWN p\n");
        os.put("inc.cfg", "EchoArea INC p\n");
        os.put("areas.bbs", "origin !\np BBS\n");
    };
    struct {
        std::string settings, tags;
    } const cases[] = {
        {"", "OWN\n"},
        {"Follow Include\n", "INC\nOWN\n"},
        {"Follow AreasBBS\n", "OWN\nBBS\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os, c.settings);
        int status = run_zunak(os);
        // Just the tags are compared for all cases, since a followed bare Include is a line error
        // and changes the status to 2.
        EXPECT_EQ(tags_printed(os), c.tags) << c.settings;
        if (c.settings.empty()) {
            // Exactly what the same run gives with both lines made other statements.
            FakePlatform plain;
            lay_out(plain, "");
            // Replaces the Squish.Cfg that lay_out has just put. Foo and Bar keep the number and
            // form of the lines, so that output, messages and list can be compared as wholes.
            plain.put("Squish.Cfg", primary + "Foo\nBar\nFoo inc.cfg\nBar areas.bbs\nEchoArea OWN p\n");
            EXPECT_EQ(run_zunak(plain), status);
            EXPECT_EQ(plain.out, os.out);
            EXPECT_EQ(plain.err, os.err);
            EXPECT_EQ(plain.get("Med.Fld"), os.get("Med.Fld"));
            EXPECT_EQ(status, 1);
            EXPECT_EQ(os.err, "");
        }
    }
}

TEST(Follow, ReadErrorInAnyFileStopsTheRun)
{
    const std::string old_list = record_bytes(named_record("Old", "OLD", "C:\\OLD\\"));
    for (const char* directory : {"inc.cfg", "areas.bbs", "Squish.Cfg"}) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "Include inc.cfg\nAreasBBS areas.bbs\nEchoArea OWN p\n");
        os.put("inc.cfg", "EchoArea INC p\n");
        os.put("areas.bbs", "origin !\np BBS\n");
        os.put("Med.Fld", old_list);
        // The name stays but is now a directory, so the failure comes from reading and not from a
        // missing file. A missing include is a line error with status 2 and the run goes on; a
        // read error ends it with status 3, before the old list is replaced or backed up.
        os.make_directory(directory);
        EXPECT_EQ(run_zunak(os), 3) << directory;
        EXPECT_EQ(os.err, "Squish config file corrupt (zunak 750)\n") << directory;
        EXPECT_EQ(os.get("Med.Fld"), old_list) << directory;
        EXPECT_FALSE(os.has("Med.bak")) << directory;
    }
}

// Messages name an included file or AREAS.BBS by the path the run opened
// it by: the including file's name as they show it, joined with the name
// as the line wrote it; an absolute name as written.
TEST(Follow, MessagesNameFilesByThePathTheyWereOpenedBy)
{
    FakePlatform os;
    // The map leads /elsewhere/abs.cfg to /fido/cfg/abs.cfg, while its message below must keep the
    // name the Include line wrote.
    os.put("zunak.cfg", follow_both + "PathMap /elsewhere /fido/cfg\n");
    os.put("/fido/cfg/Squish.Cfg", "Include net1/areas.cfg\nInclude net2/areas.cfg\nInclude /elsewhere/abs.cfg\n"
                                    "AreasBBS net2/areas.bbs\n");
    os.put("/fido/cfg/net1/areas.cfg", "; the first net\nEchoArea ONE\nInclude more.cfg\n");
    // Named from net1/areas.cfg as plain "more.cfg", it is reported as "net1/more.cfg": the folder
    // is carried on from the including file.
    os.put("/fido/cfg/net1/more.cfg", "EchoArea MORE\n");
    os.put("/fido/cfg/net2/areas.cfg", "; the second net\nEchoArea TWO\n");
    os.put("/fido/cfg/abs.cfg", "EchoArea ABS\n");
    // The first line has no "!", so it is an area line and not an origin line, and both lines are
    // reported for a missing tag.
    os.put("/fido/cfg/net2/areas.bbs", "origin\nc:\\bbs\n");
    EXPECT_EQ(run_zunak(os, "/fido/cfg/Squish.Cfg"), 2);
    EXPECT_EQ(os.err, "net1/areas.cfg 2: No basepath\n"
                      "net1/more.cfg 1: No basepath\n"
                      "net2/areas.cfg 2: No basepath\n"
                      "/elsewhere/abs.cfg 1: No basepath\n"
                      "net2/areas.bbs 1: No areatag\n"
                      "net2/areas.bbs 2: No areatag\n");
}

// A followed statement that names the folder list or a file a run writes
// beside it is a line error, and that file is not read: its bytes as area
// lines would add folders made of the list itself.
TEST(Follow, ListAndItsWorkingNamesAreNotRead)
{
    // A list whose strings hold area lines of both syntaxes.
    const std::string list_bytes = record_bytes(named_record("\nEchoArea FROM.LIST p\np FROM.LIST\n", "OLD"));
    const std::string own = new_folder_bytes("OWN", "P\\", 0x0820, 0x0100);
    // Names are matched in any case. Med.tmp and Med.lck are not put below, so they must be
    // refused by name before an attempt to open them would report a missing file.
    for (const std::string named : {"Med.Fld", "MED.FLD", "Med.tmp", "med.BAK", "Med.old", "Med.lck", "Hard.Fld"}) {
        for (const std::string keyword : {"Include", "AreasBBS"}) {
            FakePlatform os;
            os.put("zunak.cfg", follow_both);
            os.put("Squish.Cfg", keyword + " " + named + "\nEchoArea OWN p\n");
            // Each holds area lines, which a run that read it would take.
            os.put("Med.Fld", list_bytes);
            // Puts the node of the list under a name unlike it. A check of names alone would let
            // this one through.
            os.nodes["Hard.Fld"] = os.nodes["Med.Fld"];
            for (const char* working : {"Med.bak", "Med.old"}) os.put(working, "EchoArea FROM.WORKING p\np FROM.WORKING\n");
            const std::string where = keyword + " " + named;
            EXPECT_EQ(run_zunak(os), 2) << where;
            const std::string message = keyword == "Include" ? "Include file is the folder list" : "Areas file is the folder list";
            EXPECT_EQ(os.err, "Squish.Cfg 1: " + message + "\n") << where;
            // A tag from the list or from a working file would show up here beside OWN. The
            // refused line costs status 2, but the rest of Squish.Cfg still counts.
            EXPECT_EQ(tags_printed(os), "OWN\n") << where;
            EXPECT_EQ(os.get("Med.Fld"), list_bytes + own) << where;
        }
    }
}

}  // namespace
}  // namespace zunak::testing
