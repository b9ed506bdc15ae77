// The built zunak on real Squish setups: the Linux example as shipped, and
// files named in another letter case on the system's own file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

// Fixes the setup to "linux". A file that can't be opened fails the test inside shipped_file and
// comes back empty, so the test still runs on to its own comparisons.
std::string shipped(const std::string& name)
{
    return shipped_file("linux", name);
}

TEST(RealSetups, LinuxExampleGivesAFolderForEveryAreaWithItsUnixPath)
{
    // Kept in the order folder.names() lists them, because the comparison at the end uses this
    // vector as it stands.
    const std::vector<std::string> files = {"areas.bbs", "echoes.cfg", "squish.cfg", "zunak.cfg"};
    TempFolder folder;
    for (const std::string& name : files) folder.write(name, shipped(name));
    // The example ships its file as squish.cfg in small letters, so standard_arguments, which says
    // Squish.Cfg, would not fit here.
    ProcessResult result = run_zunak_process(folder, {"squish.cfg", "Med.Fld"});
    // Status 1 is the normal result of a run that adds folders, not an error.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tags_of(result),
        "NETMAIL\nBAD_MSGS\nDUPES\nLOCAL.TEST\nSU.LINUX\nSU.GENERAL\nSU.FTN\nFIDO7.LINUX\nRU.UNIX\n");
    const std::string echo = "/var/max/data/echo/";
    // Records follow one another in the order of the tags above. For the echo areas the path and
    // the first number go together: a path ending in a slash has 0x0820, as su.ftn/ does, and one
    // without has 0x0821.
    EXPECT_EQ(folder.read("Med.Fld"),
        new_folder_bytes("NETMAIL", "/var/max/data/mail/netmail/", 0x0810, 0x0181)
            + new_folder_bytes("BAD_MSGS", "/var/max/data/mail/bad", 0x0001, 0x0100)
            + new_folder_bytes("DUPES", "/var/max/data/mail/dupes", 0x0001, 0x0100)
            + new_folder_bytes("LOCAL.TEST", echo + "localtest", 0x0821, 0x0100, 2, 5030, 177, 10)
            + new_folder_bytes("SU.LINUX", echo + "su.linux", 0x0821, 0x0100)
            + new_folder_bytes("SU.GENERAL", echo + "su.general", 0x0821, 0x0100)
            + new_folder_bytes("SU.FTN", echo + "su.ftn/", 0x0820, 0x0100)
            + new_folder_bytes("FIDO7.LINUX", echo + "fido7.linux", 0x0821, 0x0100)
            + new_folder_bytes("RU.UNIX", echo + "ru.unix/", 0x0820, 0x0100));
    std::vector<std::string> names = files;
    // A capital M sorts before the small letters, so the new list goes in front. The exact
    // comparison also shows that no temporary, lock or backup file remains.
    names.insert(names.begin(), "Med.Fld");
    EXPECT_EQ(folder.names(), names);
    for (const std::string& name : files) EXPECT_EQ(folder.read(name), shipped(name)) << name;
}

// zunak beside the tosser, the editor on DOS seeing the same folder as drive
// M:, with the settings pasted as a sysop writes them: a note after each
// statement. The files Squish.Cfg names are read where it says; only the
// folders get the editor's paths.
TEST(RealSetups, EditorOnDosOverADriveWithNotesAfterTheStatements)
{
    TempFolder folder;
    const std::string settings = "; zunak on the tosser's system, the editor on DOS over M:\n"
                                 "Address    2:5020/9999           ; our own\n"
                                 "Follow     Include AreasBBS      ; read the files Squish.Cfg names\n"
                                 "AreaFlags  Anywhere              ; as Squish reads them\n"
                                 "PathStyle  DOS                   ; the editor's\n"
                                 "PathMap    " + folder.path() + "/  M:\\MAX\\   ; this folder is M:\\MAX there\n"
                                 "Charset    OEM                   ; DOS names\n";
    folder.write("zunak.cfg", settings);
    // Each of the three areas comes from a different place: NETMAIL from this file, SU.LINUX from
    // the include and RU.UNIX from areas.bbs. The order of the tags below follows these
    // statements.
    const std::string squish = "NetArea NETMAIL " + folder.at("net") + "\nInclude " + folder.at("echoes.cfg")
        + "\nAreasBBS " + folder.at("areas.bbs") + "\n";
    folder.write("Squish.Cfg", squish);
    folder.write("echoes.cfg", "EchoArea SU.LINUX " + folder.at("su.linux") + " 2:5020/1 -$\n");
    // The first line is the title line of an areas.bbs and must give no folder.
    folder.write("areas.bbs", "Our BBS ! Sysop\n" + folder.at("ru.unix") + " RU.UNIX 2:5020/2\n");
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tags_of(result), "NETMAIL\nSU.LINUX\nRU.UNIX\n");
    // PathMap swaps the front of the path and the DOS style does the rest: <folder>/su.linux
    // becomes M:\MAX\SU.LINUX. That area has -$ and keeps a bare name, while RU.UNIX has no such
    // flag and gets a closing backslash.
    EXPECT_EQ(folder.read("Med.Fld"),
        new_folder_bytes("NETMAIL", "M:\\MAX\\NET\\", 0x0810, 0x0181)
            + new_folder_bytes("SU.LINUX", "M:\\MAX\\SU.LINUX", 0x0821, 0x0100)
            + echo_folder("RU.UNIX", "M:\\MAX\\RU.UNIX\\"));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Squish.Cfg", "areas.bbs", "echoes.cfg", "zunak.cfg"}));
    EXPECT_EQ(folder.read("zunak.cfg"), settings);
    EXPECT_EQ(folder.read("Squish.Cfg"), squish);

    // A word at fault is quoted, each control byte by its number.
    folder.write("zunak.cfg", "Follow  Include AreaBBS    ; read the files Squish.Cfg names\n"
                              "Charset\tOEM\x7f          ; DOS names\n");
    ProcessResult faulty = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(faulty.status, 3);
    // Both faults are reported in one run, and the summary comes last. The doubled backslash in
    // the literal expects four printed characters, \x7f, in place of the single byte.
    EXPECT_EQ(faulty.err, "zunak.cfg 1: Unknown statement to follow 'AreaBBS'\n"
                          "zunak.cfg 2: Unknown charset 'OEM\\x7f'\n"
                          "Errors in zunak config file (zunak 495)\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Squish.Cfg", "areas.bbs", "echoes.cfg", "zunak.cfg"}));
}

TEST(RealSetups, FilesNamedInAnotherLetterCaseOnTheSystemsOwnFiles)
{
#ifdef _WIN32
    GTEST_SKIP() << "names are case-blind here: nothing to look up";
#else
    // On disk are conf/echoes.cfg, conf/twice.cfg and conf/TWICE.CFG. Conf/Echoes.Cfg has one
    // match, so it opens; conf/Twice.cfg equals neither file exactly and matches both when case is
    // ignored, so it is refused rather than picked.
    const struct {
        const char* include;
        // Empty means the include opens; the expected status below is chosen from this.
        std::string err;
        const char* tags;
    } cases[] = {
        {"Conf/Echoes.Cfg", "", "INC\n"},
        {"./CONF/../Conf/ECHOES.cfg", "", "INC\n"},
        {"conf/Twice.cfg", "Squish.Cfg 2: Can't open include file conf/Twice.cfg: more than one file matches in another letter case\n", ""},
        {"Conf/None.cfg", "Squish.Cfg 2: Can't open include file Conf/None.cfg: No such file or directory\n", ""},
        {"Conf/echoes.cfg/x", "Squish.Cfg 2: Can't open include file Conf/echoes.cfg/x: Not a directory\n", ""},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case: a Med.Fld that already held INC would leave nothing to add
        // and change the status.
        TempFolder folder;
        folder.write("zunak.cfg", "Follow Include\n");
        folder.write("Squish.Cfg", std::string("Address 2:5020/1\nInclude ") + c.include + "\n");
        folder.make_directory("conf");
        folder.write("conf/echoes.cfg", "EchoArea INC p\n");
        folder.write("conf/twice.cfg", "EchoArea ONE p\n");
        // Needs a file system that tells case apart; elsewhere this write would replace twice.cfg
        // and leave nothing ambiguous.
        folder.write("conf/TWICE.CFG", "EchoArea TWO p\n");
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(result.status, c.err.empty() ? 1 : 2) << c.include;
        EXPECT_EQ(result.err, c.err) << c.include;
        EXPECT_EQ(tags_of(result), c.tags) << c.include;
    }
#endif
}

TEST(RealSetups, ByteOrderMarks)
{
    TempFolder folder;
    // The literal is split because a hex escape takes in every hex digit after it, and the A and d
    // of Address are hex digits.
    folder.write("zunak.cfg", "\xEF\xBB\xBF" "Address 2:5020/1\r\n");
    folder.write("Squish.Cfg", "\xEF\xBB\xBF" "EchoArea ONE p\r\n");
    ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(result.status, 1);
    // The tag appears only if the mark is not read as part of the word EchoArea.
    EXPECT_EQ(tags_of(result), "ONE\n");
    // The length is given because the text holds zero bytes and would otherwise end after the E:
    // two bytes of mark and four characters of two bytes make 10.
    folder.write("Squish.Cfg", std::string("\xFF\xFE" "E\0c\0h\0o\0", 10));
    result = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "Squish.Cfg 1: File is UTF-16 text\nFatal error (zunak 271)\n");
    // The list from the first run is still there, and the refused run leaves no temporary or lock
    // file beside it.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Squish.Cfg", "zunak.cfg"}));
}

}  // namespace
}  // namespace zunak::testing
