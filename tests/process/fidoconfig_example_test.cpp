// The built zunak on the husky setup shipped in examples/fidoconfig: a run,
// --check and -n --list, with the exact bytes of every file left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

// Each test copies the shipped setup into a temporary folder of its own, runs the program there
// and compares status, output and the folder's contents with values written out in full. The list
// a run must leave is built in one place, while the tests of --check and the preview spell out
// their text. A change to the shipped config therefore has to be followed in all of these. The
// names stand in the order in which the folder's listing is compared.
const std::vector<std::string> example_files = {"areas", "config", "zunak.cfg"};

void lay_out_example(TempFolder& folder)
{
    for (const std::string& name : example_files) folder.write(name, shipped_file("fidoconfig", name));
}

// The folders of the example: the Squish bases, the one *.MSG base with
// its trailing slash, the own address of SU.FTN; RU.UNIX is JAM and
// N5020.LOCAL passed through, so neither has one.
std::string example_folders()
{
    const std::string base = "/home/ivan/fido/msgbase/";
    // The bytes are compared as a whole, so the records must stand in the order in which the run
    // prints their tags. FIDO7.LINUX alone has 0x0820 where the other echo areas have 0x0821; the
    // preview test shows it as *.MSG and those as Squish. The last four numbers of SU.FTN are its
    // address, 2:5020/9999.1.
    return new_folder_bytes("NETMAILAREA", base + "netmail", 0x0811, 0x0181)
        + new_folder_bytes("BADAREA", base + "bad", 0x0001, 0x0100)
        + new_folder_bytes("DUPEAREA", base + "dupes", 0x0001, 0x0100)
        + new_folder_bytes("CARBON", base + "carbon", 0x0001, 0x0100)
        + new_folder_bytes("SU.LINUX", base + "su.linux", 0x0821, 0x0100)
        + new_folder_bytes("RU.LINUX", base + "ru.linux", 0x0821, 0x0100)
        + new_folder_bytes("SU.GENERAL", base + "su.general", 0x0821, 0x0100)
        + new_folder_bytes("FIDO7.LINUX", base + "fido7.linux/", 0x0820, 0x0100)
        + new_folder_bytes("SU.FTN", base + "su.ftn", 0x0821, 0x0100, 2, 5020, 9999, 1);
}

TEST(FidoconfigExample, RunGivesAFolderForEveryAreaTheEditorReads)
{
    TempFolder folder;
    lay_out_example(folder);
    ProcessResult result = run_zunak_process(folder, {"config", "Med.Fld"});
    // Status 1 goes with folders added; the second run below, which adds none, ends with 0.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tags_of(result),
        "NETMAILAREA\nBADAREA\nDUPEAREA\nCARBON\nSU.LINUX\nRU.LINUX\nSU.GENERAL\nFIDO7.LINUX\nSU.FTN\n");
    EXPECT_EQ(folder.read("Med.Fld"), example_folders());
    std::vector<std::string> names = example_files;
    // Put in front because the comparison is by order, and a capital M sorts before the small
    // letters. As the whole listing must match, a leftover Med.tmp would fail the test too.
    names.insert(names.begin(), "Med.Fld");
    EXPECT_EQ(folder.names(), names);
    for (const std::string& name : example_files) EXPECT_EQ(folder.read(name), shipped_file("fidoconfig", name));

    // A second run finds nothing new and installs nothing: the list stays,
    // and no backup is made of it.
    ProcessResult again = run_zunak_process(folder, {"config", "Med.Fld"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(tags_of(again), "");
    EXPECT_EQ(folder.names(), names);
    EXPECT_EQ(folder.read("Med.Fld"), example_folders());
}

TEST(FidoconfigExample, CheckTellsTheJamAreaAndTheNewOnes)
{
    TempFolder folder;
    lay_out_example(folder);
    // One folder the config still gives and one it doesn't: SU.LINUX must bring no line at all,
    // and RU.UNIX, a JAM area, must be told as gone. Of the nine folders of the example that
    // leaves 9 - 1 = 8 new.
    folder.write("Med.Fld", new_folder_bytes("SU.LINUX", "/home/ivan/fido/msgbase/su.linux", 0x0821, 0x0100)
            + new_folder_bytes("RU.UNIX", "/home/ivan/fido/msgbase/ru.unix", 0x0821, 0x0100));
    const std::string list = folder.read("Med.Fld");
    ProcessResult result = run_zunak_process(folder, {"--check", "config", "Med.Fld"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    const std::string base = "/home/ivan/fido/msgbase/";
#ifdef _WIN32
    const std::string read = ".\\zunak.cfg";
#else
    const std::string read = "./zunak.cfg";
#endif
    EXPECT_EQ(result.out,
        "settings\t" + read + "\n"
        "new\tNETMAILAREA\t" + base + "netmail\tNetArea\n"
        "new\tBADAREA\t" + base + "bad\tBadArea\n"
        "new\tDUPEAREA\t" + base + "dupes\tDupeArea\n"
        "new\tCARBON\t" + base + "carbon\tLocalArea\n"
        "new\tRU.LINUX\t" + base + "ru.linux\tEchoArea\n"
        "new\tSU.GENERAL\t" + base + "su.general\tEchoArea\n"
        "new\tFIDO7.LINUX\t" + base + "fido7.linux/\tEchoArea\n"
        "new\tSU.FTN\t" + base + "su.ftn\tEchoArea\n"
        "gone\tRU.UNIX\n"
        "8 new, 1 gone, 0 moved, 0 unfollowed\n");
    // The check only reports: the list keeps its two records, and the names below show that no
    // file was added beside it.
    EXPECT_EQ(folder.read("Med.Fld"), list);
    std::vector<std::string> names = example_files;
    names.insert(names.begin(), "Med.Fld");
    EXPECT_EQ(folder.names(), names);
}

TEST(FidoconfigExample, PreviewShowsTheListARunWouldInstall)
{
    TempFolder folder;
    lay_out_example(folder);
    // There is no Med.Fld here, so the records shown are just those a first run would append,
    // numbered from 1.
    ProcessResult result = run_zunak_process(folder, {"-n", "--list", "config", "Med.Fld"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
    const std::string base = "/home/ivan/fido/msgbase/";
    // Every row has the ten tabs of the header's eleven columns, empty ones included: two tabs
    // after a tag mean an empty title, and the two at the end are the empty last columns.
    EXPECT_EQ(result.out,
        "record\ttag\ttitle\tpath\tbase\tkind\taddress\toptions\tattributes\tother_options\tother_attributes\n"
        "1\tNETMAILAREA\t\t" + base + "netmail\tSquish\tnetmail\t\tAddOrigin\tPrivate KillSnt Local\t\t\n"
        "2\tBADAREA\t\t" + base + "bad\tSquish\t-\t\t\tLocal\t\t\n"
        "3\tDUPEAREA\t\t" + base + "dupes\tSquish\t-\t\t\tLocal\t\t\n"
        "4\tCARBON\t\t" + base + "carbon\tSquish\t-\t\t\tLocal\t\t\n"
        "5\tSU.LINUX\t\t" + base + "su.linux\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "6\tRU.LINUX\t\t" + base + "ru.linux\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "7\tSU.GENERAL\t\t" + base + "su.general\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "8\tFIDO7.LINUX\t\t" + base + "fido7.linux/\t*.MSG\techomail\t\tAddOrigin\tLocal\t\t\n"
        "9\tSU.FTN\t\t" + base + "su.ftn\tSquish\techomail\t2:5020/9999.1\tAddOrigin\tLocal\t\t\n"
        "9 records\n");
    // Only the three files laid out remain: the preview made no Med.Fld.
    EXPECT_EQ(folder.names(), example_files);
}

}  // namespace
}  // namespace zunak::testing
