// Real Squish setups as Squish reads them: flags anywhere after the path,
// files named in another letter case, byte-order marks, and the paths of
// followed files mapped.
#include <gtest/gtest.h>

#include <string>

#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// One area line and what it must give under each of the two rules. An empty list means that the
// line adds no folder, so Med.Fld has no bytes to read back.
struct FlagCase {
    const char* line;
    std::string anywhere_list;  // with AreaFlags Anywhere
    const char* anywhere_err;
    std::string first_list;     // by the first-words rule
    const char* first_err;
};

// Each line is run under both rules, and the two results differ wherever a flag stands after an
// ordinary word. In "-p1 word -p2" the first-words rule stops at "word" and keeps 2:5030/1, while
// Anywhere meets the second -p and refuses the line.
TEST(AreaFlags, AnywhereReadsEveryDashWordAfterThePath)
{
    // Pass-through areas are added with their own attributes, so that the
    // type shows in the record.
    const std::string settings = "Address 2:5030/177\nPassThru +Crash\n";
    // With -$ read, the path has no closing backslash and the flags are 0x0821 in place of 0x0820.
    // The four numbers at the end come from -p2:5030/177.10.
    const std::string star = new_folder_bytes("31.TEST", "D:\\TC\\ECHO\\STARINFO", 0x0821, 0x0100, 2, 5030, 177, 10);
    // A repeated -$ is accepted, but a repeated -0 or -p is an error. A short address such as -p7
    // takes its zone and net from the Address line and becomes 2:5030/7. The rows with a valid -0
    // expect 0x0102 where others have 0x0100, which is how PassThru +Crash shows.
    const FlagCase cases[] = {
        {"EchoArea 31.TEST d:\\tc\\echo\\starinfo -$ -$gL -$n\"Local echo of the node\" -p2:5030/177.10 2:5030/177",
            star, "", new_folder_bytes("31.TEST", "D:\\TC\\ECHO\\STARINFO", 0x0821, 0x0100), ""},
        {"EchoArea T p 2:5030/1 -$ 2:5030/2 -p7", new_folder_bytes("T", "P", 0x0821, 0x0100, 2, 5030, 7, 0), "",
            echo_folder("T", "P\\"), ""},
        {"EchoArea T p -0 -$ -0", new_folder_bytes("T", "P", 0x0821, 0x0102), "", "",
            "Squish.Cfg 2: Bad flag for this area type\n"},
        {"EchoArea T p -$ -$", new_folder_bytes("T", "P", 0x0821, 0x0100), "",
            new_folder_bytes("T", "P", 0x0821, 0x0100), ""},
        {"NetArea T p 2:5030/1 -0", "", "Squish.Cfg 2: Bad flag for this area type\n",
            new_folder_bytes("T", "P\\", 0x0810, 0x0181), ""},
        {"EchoArea T p -p1 word -p2", "", "Squish.Cfg 2: Address redefined\n",
            new_folder_bytes("T", "P\\", 0x0820, 0x0100, 2, 5030, 1, 0), ""},
        {"EchoArea T p word -pxyz", "", "Squish.Cfg 2: Bad area address\n", echo_folder("T", "P\\"), ""},
        // A word that begins with ";" ends the line; one inside a word does not.
        {"EchoArea T p 2:5030/1 ; -0", echo_folder("T", "P\\"), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p a;b -$", new_folder_bytes("T", "P", 0x0821, 0x0100), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p ;-$", echo_folder("T", "P\\"), "", echo_folder("T", "P\\"), ""},
        // No quoting: a word of a description that begins with "-" is a flag.
        {"EchoArea T p \"Test - -$ area\"", new_folder_bytes("T", "P", 0x0821, 0x0100), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p \"Test -0\"", new_folder_bytes("T", "P\\", 0x0820, 0x0102), "", echo_folder("T", "P\\"), ""},
    };
    for (const FlagCase& c : cases) {
        for (bool anywhere : {true, false}) {
            FakePlatform os;
            os.put("zunak.cfg", settings + (anywhere ? "AreaFlags Anywhere\n" : "AreaFlags First\n"));
            os.put("Squish.Cfg", std::string("\n") + c.line + "\n");
            run_zunak(os);
            const std::string where = std::string(c.line) + (anywhere ? " (anywhere)" : " (first)");
            EXPECT_EQ(os.err, anywhere ? c.anywhere_err : c.first_err) << where;
            const std::string& list = anywhere ? c.anywhere_list : c.first_list;
            EXPECT_EQ(os.get("Med.Fld"), list) << where;
        }
    }
}

// Both followed files hold the same late -$. In inc.cfg it is read and gives the path "P" with
// 0x0821; in areas.bbs it is passed over, and BBS is added as a plain echo folder with "P\".
TEST(AreaFlags, AnywhereHoldsInIncludedFilesButNotInAreasBbs)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both + "AreaFlags Anywhere\n");
    os.put("Squish.Cfg", "Include inc.cfg\nAreasBBS areas.bbs\n");
    os.put("inc.cfg", "EchoArea INC p 2:5020/2 -$\n");
    os.put("areas.bbs", "p BBS 2:5020/2 -$\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("INC", "P", 0x0821, 0x0100) + echo_folder("BBS", "P\\"));
}

struct LookupCase {
    const char* written;  // on the Include line of /fido/cfg/Squish.Cfg
    const char* err;      // empty when INC is added
};

// Folders in the path are matched as well as the file name: Sub/Deeper.cfg leads to
// SUB/deeper.cfg, and /FIDO is found as /fido. For twice.cfg no file has the exact name but two
// match it in other letters, so the line is refused rather than one of them picked.
TEST(AnyCase, IncludedFilesAreFoundInAnotherLetterCase)
{
    const LookupCase cases[] = {
        {"inc.cfg", ""},
        {"Inc.Cfg", ""},
        {"INC.CFG", ""},
        {"Sub/Deeper.cfg", ""},
        {"/FIDO/cfg/inc.cfg", ""},
        {"/fido/cfg/twice.cfg",
            "Squish.Cfg 1: Can't open include file /fido/cfg/twice.cfg: more than one file matches in another letter case\n"},
        {"sub/missing.cfg", "Squish.Cfg 1: Can't open include file sub/missing.cfg: No such file or directory\n"},
        {"nosub/deeper.cfg", "Squish.Cfg 1: Can't open include file nosub/deeper.cfg: No such file or directory\n"},
        {"inc.cfg/x", "Squish.Cfg 1: Can't open include file inc.cfg/x: No such file or directory\n"},
    };
    for (const LookupCase& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("/fido/cfg/Squish.Cfg", std::string("Include ") + c.written + "\n");
        // Its lines are named by the name as written beside Squish.Cfg's; a
        // line naming a further file starts from the folder found.
        os.put("/fido/cfg/INC.cfg", "EchoArea\nInclude next.cfg\n");
        os.put("/fido/cfg/SUB/deeper.cfg", "EchoArea\nInclude next.cfg\n");
        os.put("/fido/cfg/SUB/next.cfg", "EchoArea INC p\n");
        os.put("/fido/cfg/next.cfg", "EchoArea INC p\n");
        os.put("/fido/cfg/TWICE.cfg", "");
        os.put("/fido/cfg/twice.CFG", "");
        int status = run_zunak(os, "/fido/cfg/Squish.Cfg");
        const std::string as_written = c.written;
        if (*c.err == '\0') {
            // The status is 2 here too, because the found file opens with an EchoArea line that
            // has no tag. What tells a found file from a missing one is the message from inside it
            // and the INC area.
            EXPECT_EQ(status, 2) << c.written;
            EXPECT_EQ(os.err, as_written + " 1: No areatag\n") << c.written;
            EXPECT_EQ(tags_printed(os), "INC\n") << c.written;
        } else {
            EXPECT_EQ(status, 2) << c.written;
            EXPECT_EQ(os.err, c.err) << c.written;
        }
    }
}

TEST(AnyCase, TheIncludingFilesFolderIsNotLookedUp)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("/Fido/Squish.Cfg", "Include inc.cfg\n");
    os.put("/fido/inc.cfg", "EchoArea WRONG p\n");
    os.put("/Fido/INC.CFG", "EchoArea RIGHT p\n");
    EXPECT_EQ(run_zunak(os, "/Fido/Squish.Cfg"), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "RIGHT\n");
}

TEST(AnyCase, AreasBbsToo)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "AreasBBS Areas.BBS\n");
    os.put("AREAS.BBS", "; not an origin line\np ONE\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "ONE\n");
    // Now AREAS.BBS and areas.bbs both match Areas.BBS and neither is spelled that way, so the
    // line that worked in the first run becomes an error.
    os.put("areas.bbs", "p TWO\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open areas file Areas.BBS: more than one file matches in another letter case\n");
}

TEST(AnyCase, NotLookedUpWhereNamesAreCaseBlind)
{
    FakePlatform os;
    // The fake still finds files only by their exact spelling, so a search of the folder would
    // have turned up inc.cfg. The plain open error, and no read_folder among the calls, show that
    // no search was made.
    os.case_sensitive_names = false;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "Include Inc.Cfg\n");
    os.put("inc.cfg", "EchoArea INC p\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file Inc.Cfg: No such file or directory\n");
    for (const std::string& call : os.call_log) EXPECT_NE(call, "read_folder");
}

TEST(AnyCase, AFolderThatCannotBeReadIsTheReason)
{
    // Shared by the test's own scene and by call_number, since the number of a call holds only for
    // a scene laid out in the same way.
    auto lay_out = [](FakePlatform& os) {
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "Include Inc.Cfg\n");
        os.put("inc.cfg", "EchoArea INC p\n");
    };
    FakePlatform os;
    lay_out(os);
    os.fail_call = call_number(lay_out, "read_folder");
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 2);
    // The message gives the error of the folder read, not the "No such file or directory" of the
    // open that came before it.
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file Inc.Cfg: Input/output error\n");
}

// A folder that stands as written is used as it is, though a twin in
// another letter case stands beside it; only the name missing is looked up.
TEST(AnyCase, ExactlyNamedFolderIsUsedBesideItsTwin)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "Include conf/Echoes.Cfg\n");
    os.make_directory("conf");
    os.make_directory("CONF");
    // Neither folder has Echoes.Cfg as written. If CONF were searched as well, its ECHOES.CFG
    // would be a second match and the line would fail.
    os.put("conf/echoes.cfg", "EchoArea LOWER p\n");
    os.put("CONF/ECHOES.CFG", "EchoArea UPPER p\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(tags_printed(os), "LOWER\n");
}

// PathMap maps the paths of Include and AreasBBS lines before they are
// opened, and the letter case is then looked up on the mapped path.
TEST(PathMap, FollowedFilesOfADosSetupReadOnLinux)
{
    FakePlatform os;
    // The AreasBBS path fits both maps, and the longer one must win although it stands second: the
    // file is looked for in /home/bbs. The Include path fits only the first and becomes
    // /home/fido/SQUISH/AREAS.CFG, which is then found as squish/areas.cfg.
    os.put("zunak.cfg", follow_both + "PathMap C:\\ /home/fido/\nPathMap c:\\squish\\bbs /home/bbs\n");
    os.put("/home/fido/squish/Squish.Cfg", "Include C:\\SQUISH\\AREAS.CFG\nAreasBBS c:\\squish\\bbs\\AREAS.BBS\n");
    os.put("/home/fido/squish/areas.cfg", "EchoArea\nEchoArea INC c:\\echo\\inc\n");
    os.put("/home/bbs/areas.bbs", "c:\\echo\\bbs BBS\n");
    EXPECT_EQ(run_zunak(os, "/home/fido/squish/Squish.Cfg"), 2);
    // Named as the line wrote it, not as it was mapped.
    EXPECT_EQ(os.err, "C:\\SQUISH\\AREAS.CFG 1: No areatag\n");
    // The area paths inside the followed files go through the map too, and are then put in
    // capitals with a closing backslash, as no PathStyle is set.
    EXPECT_EQ(os.get("Med.Fld"), echo_folder("INC", "/HOME/FIDO/ECHO/INC\\") + echo_folder("BBS", "/HOME/FIDO/ECHO/BBS\\"));
}

TEST(PathMap, MessagesNameTheFileAsTheLineWritesIt)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both + "PathMap C:\\ /home/fido/\n");
    // The 300-letter name fails in a different way from a missing file, so two kinds of open error
    // are checked for showing the path before mapping.
    os.put("Squish.Cfg", "Include C:\\SQUISH\\AREAS.CFG\nAreasBBS C:\\x\\" + std::string(300, 'a') + "\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file C:\\SQUISH\\AREAS.CFG: No such file or directory\n"
                      "Squish.Cfg 2: Can't open areas file C:\\x\\" + std::string(300, 'a') + ": File name too long\n");
}

const std::string utf8_mark = "\xEF\xBB\xBF";
// Little-endian first, then big-endian.
const std::string utf16_marks[] = {"\xFF\xFE", "\xFE\xFF"};

TEST(ByteOrderMark, Utf8IsPassedOverInEveryFile)
{
    // Each file's first line is one it must understand, and its second
    // line an error that shows the line numbers are unchanged.
    FakePlatform os;
    // The CR LF line ends here check that the mark and the carriage returns are both kept out of
    // the words.
    os.put("zunak.cfg", utf8_mark + "Address 2:5020/1\r\nFollow Include AreasBBS\r\n");
    os.put("Squish.Cfg", utf8_mark + "EchoArea TOP p\nEchoArea\nInclude inc.cfg\nAreasBBS areas.bbs\n");
    os.put("inc.cfg", utf8_mark + "EchoArea INC p\nEchoArea\n");
    os.put("areas.bbs", utf8_mark + "p BBS\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 2: No areatag\ninc.cfg 2: No areatag\n");
    EXPECT_EQ(tags_printed(os), "TOP\nINC\nBBS\n");
    // An origin line after the mark is still the origin line.
    os.put("areas.bbs", utf8_mark + "My BBS ! Me\np BBS2\n");
    // Without the old list all three areas are new again and are printed again. The output is
    // cleared because the fake adds to it from run to run.
    os.nodes.erase("Med.Fld");
    os.out.clear();
    run_zunak(os);
    EXPECT_EQ(tags_printed(os), "TOP\nINC\nBBS2\n");
}

TEST(ByteOrderMark, OnlyAtTheVeryStart)
{
    FakePlatform os;
    // The space moves the mark off the first byte, so it stays part of the first word, and that
    // word is then unknown.
    os.put("zunak.cfg", " " + utf8_mark + "Address 2:5020/1\n");
    os.put("Squish.Cfg", "");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "zunak.cfg 1: Unknown area type\nErrors in zunak config file (zunak 495)\n");
}

TEST(ByteOrderMark, Utf16SettingsOrSquishCfgStopsTheRunBeforeTheTemporaryFile)
{
    for (const std::string& mark : utf16_marks) {
        for (bool in_settings : {true, false}) {
            FakePlatform os;
            // The length is given because the text holds zero bytes; without it the string would
            // end after "A".
            const std::string text = mark + std::string("A\0d\0d\0", 6);
            os.put("zunak.cfg", in_settings ? text : primary);
            os.put("/fido/Squish.Cfg", in_settings ? primary : text);
            os.put("/fido/Med.Fld", "");
            EXPECT_EQ(run_zunak(os, "/fido/Squish.Cfg", "/fido/Med.Fld"), 3);
            EXPECT_EQ(os.err, std::string(in_settings ? "zunak.cfg" : "Squish.Cfg")
                    + " 1: File is UTF-16 text\nFatal error (zunak 271)\n");
            EXPECT_EQ(tags_printed(os), "");
            for (const std::string& call : os.call_log) EXPECT_NE(call, "open_file to write");
            // Only the three files of the scene may remain, so a temporary or lock file left
            // behind would fail here.
            EXPECT_EQ(os.file_names(), (std::vector<std::string>{"/fido/Med.Fld", "/fido/Squish.Cfg", "zunak.cfg"}));
        }
    }
}

TEST(ByteOrderMark, Utf16IncludedFileOrAreasBbsIsALineError)
{
    for (const std::string& mark : utf16_marks) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        // AreasBBS stands before Include, yet its message is expected second: the areas file is
        // opened only after the other lines have been read. LAST shows that neither error stops
        // the reading.
        os.put("Squish.Cfg", "AreasBBS areas.bbs\nInclude inc.cfg\nEchoArea LAST p\n");
        os.put("inc.cfg", mark + "EchoArea INC p\n");
        os.put("areas.bbs", mark + "p BBS\n");
        EXPECT_EQ(run_zunak(os), 2);
        EXPECT_EQ(os.err, "Squish.Cfg 2: Include file is UTF-16 text\nSquish.Cfg 1: Areas file is UTF-16 text\n");
        EXPECT_EQ(tags_printed(os), "LAST\n");
    }
}

}  // namespace
}  // namespace zunak::testing
