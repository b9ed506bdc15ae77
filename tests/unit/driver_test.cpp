// The run as a whole: arguments, settings file, names, install and status.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "driver/run.h"
#include "install/working_names.h"
#include "support/folder_records.h"
#include "support/step_parts.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// Runs the program against a FakePlatform, whose files live in memory, and compares exit status,
// messages and the bytes left under each name. A test puts files in place, may make one platform
// call fail through fail_call, starts the run and looks at what remains. In these scenes status 0
// means nothing was added, 1 that folders were added, 2 that some lines had errors and 3 that the
// run stopped. This helper returns the path with its new extension, or the printed error behind
// "stopped: ", a prefix that the working-name test looks for as well.
std::string derived(const std::string& path, const char* ext)
{
    StepParts run;
    char out[path_buffer_size];
    try {
        replace_extension(out, path.c_str(), ext, run.diagnostics);
    } catch (const FatalStop&) {
        return "stopped: " + run.os.err;
    }
    return out;
}

// A list with one record. Tests compare it byte for byte, so any change to the old records shows
// up, whether in the list or in its backup.
const std::string old_list = record_bytes(named_record("Old", "OLD"));

TEST(Paths, ReplaceExtensionWorksOnTheFileNameOnly)
{
    // Only a dot in the last path part counts, so the dot of FIDO.2 stays, and of several dots the
    // last one wins. The limit applies to the result: 251 characters plus ".tmp" make 255 and fit,
    // 252 make 256 and stop. With ".fld" already there, 251 characters still end at 255, because
    // the old extension goes first.
    struct {
        std::string path;
        std::string expected;
    } const cases[] = {
        {"C:\\MED\\MED.FLD", "C:\\MED\\MED.tmp"},
        {"C:\\MED\\FOLDERS", "C:\\MED\\FOLDERS.tmp"},
        {"C:\\FIDO.2\\FOLDERS", "C:\\FIDO.2\\FOLDERS.tmp"},
        {"/home/me/.fido/folders", "/home/me/.fido/folders.tmp"},
        {"med.fld.old", "med.fld.tmp"},
        {".fld", ".tmp"},
        {"C:MED.FLD", "C:MED.tmp"},
        {"dir/", "dir/.tmp"},
        {std::string(251, 'a'), std::string(251, 'a') + ".tmp"},
        {std::string(252, 'a'), "stopped: Filename too long (zunak 264)\n"},
        {std::string(251, 'a') + ".fld", std::string(251, 'a') + ".tmp"},
        {"d.d/" + std::string(252, 'a') + ".x", "stopped: Filename too long (zunak 264)\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(derived(c.path, ".tmp"), c.expected) << c.path;
}

TEST(Paths, NameParts)
{
    EXPECT_STREQ(file_name_part("C:\\FIDO\\SQUISH.CFG"), "SQUISH.CFG");
    EXPECT_STREQ(file_name_part("a/b\\c"), "c");
    // A drive colon does not end the folder part here, so the whole text comes back.
    EXPECT_STREQ(file_name_part("C:SQUISH.CFG"), "C:SQUISH.CFG");
    EXPECT_STREQ(file_name_part("dir/"), "");
    EXPECT_EQ(last_of_set("", "\\/"), nullptr);
    const char text[] = "a/b/c";
    // Both slashes match the set, at offsets 1 and 3; the later one must be returned.
    EXPECT_EQ(last_of_set(text, "\\/"), text + 3);
}

TEST(Run, WrongArgumentCountsPrintUsage)
{
    // A run needs the program name and two paths, three arguments in all, so the lists have one,
    // two and four. File "a" is a valid config, which shows that the count alone decides.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"zunak"}, {"zunak", "a"}, {"zunak", "a", "b", "c"}}) {
        FakePlatform os;
        os.put("a", primary + "EchoArea X p\n");
        EXPECT_EQ(run_in_process(os, args), 3);
        EXPECT_EQ(tags_printed(os), std::string(usage));
        EXPECT_EQ(os.out.rfind(banner_prefix, 0), 0u);
        EXPECT_EQ(os.err, "");
        // Nothing was created beside "a": the usage stop comes before any file is written.
        EXPECT_EQ(os.file_names(), std::vector<std::string>{"a"});
    }
    FakePlatform none;
    // Even the program name is missing here, so the argument list must not be read before it is
    // counted.
    EXPECT_EQ(run_in_process(none, {}), 3);
}

TEST(Run, SettingsFileInTheCurrentFolderWins)
{
    FakePlatform os;
    os.put("zunak.cfg", "NetArea +Crash\n");
    os.put("/opt/zunak/zunak.cfg", "NetArea +Hold\n");
    os.put("Squish.Cfg", primary + "NetArea N p\n");
    // The two settings files differ in one flag, so the last word of the record tells which was
    // read: 0x0183 goes with +Crash, while +Hold gives 0x0381 in the next tests.
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0183));
}

TEST(Run, SettingsFileBesideTheProgram)
{
    FakePlatform os;
    os.put("/opt/zunak/zunak.cfg", "NetArea +Hold\nAddress 1:2/3\n");
    // No address line stands in this config, since the settings file supplies one. The -p address
    // 1:2/4 then appears in the new record in place of 1:2/3.
    os.put("Squish.Cfg", "NetArea N p -p1:2/4\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0381, 1, 2, 4, 0));

    FakePlatform faulty;
    faulty.put("/opt/zunak/zunak.cfg", "Bogus\n");
    faulty.put("Squish.Cfg", primary);
    EXPECT_EQ(run_zunak(faulty), 3);
    // The message names the settings file without its folder. Its line error becomes a stop, and
    // the file list below shows that no list or temporary file was begun.
    EXPECT_EQ(faulty.err, "zunak.cfg 1: Unknown area type\nErrors in zunak config file (zunak 495)\n");
    EXPECT_EQ(faulty.file_names(), (std::vector<std::string>{"/opt/zunak/zunak.cfg", "Squish.Cfg"}));
}

TEST(Run, ProgramFoundThroughThePlatformWhenArgvZeroHasNoFolder)
{
    FakePlatform os;
    // The first argument "zunak" holds no folder, so the folder must come from the platform's own
    // answer.
    os.program = "/usr/local/bin/zunak";
    os.put("/usr/local/bin/zunak.cfg", "NetArea +Hold\n");
    os.put("Squish.Cfg", primary + "NetArea N p\n");
    EXPECT_EQ(run_in_process(os, {"zunak", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0381));

    FakePlatform unknown;
    // When the platform cannot tell where the program is, the run goes on without settings instead
    // of stopping.
    unknown.program_known = false;
    unknown.put("Squish.Cfg", primary + "NetArea N p\n");
    EXPECT_EQ(run_in_process(unknown, {"zunak", "Squish.Cfg", "Med.Fld"}), 1);
}

TEST(Run, ProgramFolderLengthBound)
{
    // The folder with both its slashes has exactly this length. Adding the nine characters of
    // "zunak.cfg" gives 255 for 246, which fits, and 256 for 247, which stops the run.
    for (std::size_t length : {246u, 247u}) {
        FakePlatform os;
        os.put("Squish.Cfg", primary);
        const std::string folder = "/" + std::string(length - 2, 'd') + "/";
        EXPECT_EQ(run_in_process(os, {folder + "zunak", "Squish.Cfg", "Med.Fld"}), length == 246 ? 0 : 3);
        EXPECT_EQ(os.err, length == 246 ? "" : "Filename too long (zunak 249)\n");
    }
    // A settings file in the current folder is taken first, even an empty one, so the path beside
    // the program is never needed and its 400-character folder does no harm.
    FakePlatform with_local_settings;
    with_local_settings.put("zunak.cfg", "");
    with_local_settings.put("Squish.Cfg", primary);
    EXPECT_EQ(run_in_process(with_local_settings, {"/" + std::string(400, 'd') + "/zunak", "Squish.Cfg", "Med.Fld"}), 0);
}

// Snapshot of each path with its bytes, to compare before and after a run. A node reached by two
// names appears under both, so a lost name shows up as well as changed content.
std::map<std::string, std::string> contents(const FakePlatform& os)
{
    std::map<std::string, std::string> bytes;
    for (const auto& [path, node] : os.nodes) bytes[path] = node->bytes;
    return bytes;
}

// Working names are the list path with .tmp and .bak, compared without regard to letter case.
// Clashes count only for the same folder, so other\Med.bak may serve as config for Med.Fld. A
// single letter with a colon is a drive and names no file, while "CC:" and "1:" are file names.
TEST(Run, WorkingNamesThatCouldDestroyAFileStopTheRunBeforeAnyDelete)
{
    const std::string list_is_a_working_name = "Folder list name clashes with its .tmp or .bak name (zunak 266)\n";
    const std::string config_is_a_working_name =
        "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n";
    const std::string names_no_file = "Folder list path names no file (zunak 268)\n";
    struct {
        std::string squish;
        std::string list;
        std::string message;  // empty: the run goes on
    } const cases[] = {
        {"Squish.Cfg", "FOLDERS.TMP", list_is_a_working_name},
        {"Squish.Cfg", "folders.bak", list_is_a_working_name},
        {"Squish.Cfg", "C:\\MED\\Med.Tmp", list_is_a_working_name},
        {"MED.BAK", "MED.FLD", config_is_a_working_name},
        {"med.tmp", "med.fld", config_is_a_working_name},
        {"C:\\MED\\MED.BAK", "C:\\MED\\Med.Fld", config_is_a_working_name},
        {"Squish.Cfg", "", names_no_file},
        {"Squish.Cfg", "dir/", names_no_file},
        {"Squish.Cfg", "C:\\MED\\", names_no_file},
        {"Squish.Cfg", ".", names_no_file},
        {"Squish.Cfg", "..", names_no_file},
        {"Squish.Cfg", "dir/.", names_no_file},
        {"Squish.Cfg", "C:\\MED\\..", names_no_file},
        {"Squish.Cfg", "C:", names_no_file},
        {"Squish.Cfg", "z:", names_no_file},
        {"Squish.Cfg", "dir/C:", names_no_file},
        // The checks in their order: the derived names first, then 268, 266, 267.
        {"Squish.Cfg", std::string(252, 'd') + "/.", "Filename too long (zunak 264)\n"},
        {"dir/.tmp", "dir/", names_no_file},
        {"x.tmp", "X.BAK", list_is_a_working_name},
        // Names of files, which run as ever.
        {"Squish.Cfg", ".fld", ""},
        {"Squish.Cfg", "..x", ""},
        {"Squish.Cfg", "...", ""},
        {"Squish.Cfg", "C:MED.FLD", ""},
        {"Squish.Cfg", "CC:", ""},
        {"Squish.Cfg", "1:", ""},
        {"other\\Med.bak", "Med.Fld", ""},
        {"Med.bak.cfg", "Med.Fld", ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put(c.squish, primary + "EchoArea X p\n");
        // Files under the working names that nobody may delete.
        for (const char* ext : {".tmp", ".bak"}) {
            const std::string name = derived(c.list, ext);
            // Skips names too long to exist, and keeps the config's own content where its path is
            // one of the working names.
            if (name.rfind("stopped: ", 0) != 0 && !os.has(name)) os.put(name, "somebody's");
        }
        const auto before = contents(os);
        const int status = run_zunak(os, c.squish, c.list);
        const std::string where = c.squish + " " + c.list;
        if (c.message.empty()) {
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            // No list existed before, so the result is the new folder's record alone.
            EXPECT_EQ(os.get(c.list), new_folder_bytes("X", "P\\", 0x0820, 0x0100)) << where;
            continue;
        }
        EXPECT_EQ(status, 3) << where;
        EXPECT_EQ(os.err, c.message) << where;
        // A refused run must leave all files as they were, including those under the working
        // names, so the checks have to come before the stale .tmp is deleted.
        EXPECT_EQ(contents(os), before) << where;
    }
}

TEST(Run, SquishConfigThatIsTheBackupThroughAHardLink)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea X p\n");
    os.put("Med.Fld", old_list);
    // Both names now share one node. Comparing names cannot find this, so the run has to compare
    // the files themselves.
    os.nodes["Med.bak"] = os.nodes["Squish.Cfg"];
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n");
    EXPECT_EQ(contents(os), before);
}

TEST(Run, LeftoverTemporaryFileIsDeletedAndTheOldBackupReplacedOnlyByANewOne)
{
    // Covers both ways of keeping the old list, each with and without a list to keep.
    for (bool hard_links : {true, false}) {
        for (bool list_existed : {true, false}) {
            FakePlatform os;
            os.hard_links = hard_links;
            os.put("Squish.Cfg", primary + "EchoArea X p\n");
            os.put("Med.tmp", "stale");
            os.put("Med.bak", "old backup");
            if (list_existed) os.put("Med.Fld", old_list);
            const std::string where = std::string(hard_links ? "hard links" : "renames") + (list_existed ? ", a list" : "");
            EXPECT_EQ(run_zunak(os), 1) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.Fld"), (list_existed ? old_list : "") + new_folder_bytes("X", "P\\", 0x0820, 0x0100))
                << where;
            EXPECT_FALSE(os.has("Med.tmp")) << where;
            // Without an old list there is nothing to back up, so the earlier backup stays.
            EXPECT_EQ(os.get("Med.bak"), list_existed ? old_list : "old backup") << where;
        }
    }
}

TEST(Run, TemporaryNameThatCannotBeDeletedStopsTheRun)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea X p\n");
    os.put("Med.Fld", old_list);
    os.put("Med.bak", "old backup");
    // A directory under the temporary name cannot be deleted as a file. The run must stop there,
    // with the list and the backup still untouched.
    os.make_directory("Med.tmp");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't delete file Med.tmp: Is a directory\n");
    EXPECT_TRUE(os.nodes["Med.tmp"]->directory);
    EXPECT_EQ(os.get("Med.Fld"), old_list);
    EXPECT_EQ(os.get("Med.bak"), "old backup");
}

TEST(Run, SquishCfgThatCannotBeOpened)
{
    FakePlatform os;
    os.put("Med.Fld", "");
    os.put("Med.bak", "old backup");
    EXPECT_EQ(run_zunak(os, "C:\\FIDO\\SQUISH.CFG"), 3);
    EXPECT_EQ(os.err, "Can't open file C:\\FIDO\\SQUISH.CFG (rt): No such file or directory\n");
    // The missing config is noticed before a temporary file is made.
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak"}));
    EXPECT_EQ(os.get("Med.bak"), "old backup");
}

TEST(Run, LineErrorsAndNewFoldersTogether)
{
    FakePlatform os;
    os.put("Med.Fld", record_bytes(named_record("T", "OLD")));
    // The NetArea line is in error but does not stop the run: NEW is still added and X is left
    // out. Status 2 takes precedence over the 1 for new folders.
    os.put("Squish.Cfg", primary + "EchoArea NEW p\nNetArea X y -0\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.get("Med.Fld"), record_bytes(named_record("T", "OLD")) + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(os.get("Med.bak"), record_bytes(named_record("T", "OLD")));
}

TEST(Run, NewListKeepsTheOldPermissions)
{
    FakePlatform os;
    os.put("Med.Fld", "");
    os.nodes["Med.Fld"]->mode = 0600;
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    EXPECT_EQ(run_zunak(os), 1);
    // The list is replaced by a newly made file, so the old mode has to be carried over to it.
    EXPECT_EQ(os.nodes["Med.Fld"]->mode, 0600u);
}

TEST(Install, BackupNameTakenByADirectory)
{
    for (bool hard_links : {true, false}) {
        FakePlatform os;
        os.hard_links = hard_links;
        os.put("Med.Fld", "");
        os.make_directory("Med.bak");
        os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        EXPECT_EQ(run_zunak(os), 3) << hard_links;
        EXPECT_EQ(os.err, "Can't delete file Med.bak: Is a directory\n") << hard_links;
        EXPECT_EQ(os.get("Med.Fld"), "") << hard_links;
        EXPECT_TRUE(os.nodes["Med.bak"]->directory) << hard_links;
        EXPECT_FALSE(os.has("Med.old")) << hard_links << ": the check comes before the old list is kept";
        // The finished new list stays under the temporary name, so the stop comes after writing
        // but before the install changes anything.
        EXPECT_EQ(os.get("Med.tmp"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100)) << hard_links;
    }
}

// A function of its own, so that call_number can lay out the same scene when it looks for the call
// to fail.
void lay_out_without_links(FakePlatform& os)
{
    os.hard_links = false;
    os.put("Med.Fld", old_list);
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
}

TEST(Install, WithoutHardLinksTheOldListIsCopied)
{
    FakePlatform os;
    lay_out_without_links(os);
    // Watches the list's name during the whole run: the old list must be copied, as renaming it
    // away would leave a moment without any list.
    os.watched = "Med.Fld";
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(os.get("Med.Fld"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(os.get("Med.bak"), old_list);
    EXPECT_FALSE(os.watched_went_missing);
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg"}));
}

TEST(Install, WithoutHardLinksAFailedReplaceRemovesTheCopy)
{
    FakePlatform os;
    lay_out_without_links(os);
    os.put("Med.bak", "old backup");
    // The number is found in a scene without Med.bak, so it fits this run only while the extra
    // file adds no platform call before the rename.
    os.fail_call = call_number(lay_out_without_links, "rename_replace", 1);
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't rename file Med.tmp to Med.Fld: Input/output error\n");
    EXPECT_EQ(os.get("Med.Fld"), old_list);
    // The old backup survives because it is replaced only after the new list is in place.
    EXPECT_EQ(os.get("Med.bak"), "old backup");
    EXPECT_FALSE(os.has("Med.old"));
    EXPECT_EQ(os.get("Med.tmp"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

TEST(Install, FailedReplaceLeavesBothLists)
{
    auto lay_out = [](FakePlatform& os) {
        os.put("Med.Fld", old_list);
        os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    };
    FakePlatform os;
    lay_out(os);
    os.fail_call = call_number(lay_out, "rename_replace", 1);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't rename file Med.tmp to Med.Fld: Input/output error\n");
    EXPECT_EQ(os.get("Med.Fld"), old_list);
    // There was no backup before, and a failed replace must not leave one, nor the kept copy
    // Med.old.
    EXPECT_FALSE(os.has("Med.bak"));
    EXPECT_FALSE(os.has("Med.old"));
    EXPECT_EQ(os.get("Med.tmp"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

}  // namespace
}  // namespace zunak::testing
