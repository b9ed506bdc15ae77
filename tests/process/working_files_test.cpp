// The built zunak and the files it works with beside the list: the backup
// it keeps, the temporary file it creates, and names that must never be
// deleted or written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

using Names = std::vector<std::string>;

// The configuration names one area, NEW, that old_list lacks. A run that succeeds on old_list
// therefore has exactly one record to append, which is what new_list holds.
const std::string squish = "Address 1:1/1\nEchoArea NEW p\n";
const std::string old_list = record_bytes(named_record("Old", "OLD"));
const std::string new_list = old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100);

// With no Med.Fld there is nothing to back up, so the run must build a list of the NEW record
// alone and keep its hands off the Med.bak that is already there. In these tests status 1 goes
// with a list that was written, and 3 with an error message.
TEST(WorkingFiles, RunWithoutAListLeavesAnOldBackupAlone)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish);
    folder.write("Med.bak", old_list);
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(folder.read("Med.Fld"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(folder.read("Med.bak"), old_list);
}

// The list is Med.Fld, so the working names are Med.bak and Med.tmp. Each case makes the
// configuration coincide with one of them in a different way, or only seem to. On a real clash the
// run must stop before it changes anything, since making the backup or the temporary file would
// destroy its own input.
TEST(WorkingFiles, SquishConfigUnderAWorkingNameIsNeverDeleted)
{
    struct {
        const char* name;
        std::string config;  // argument 1
        bool (*lay_out)(const TempFolder&);  // false where the system cannot make it
        // True where the run must refuse with status 3 and leave the folder as it was; false where
        // it must finish normally. MED.BAK counts as a clash even on a file system that tells
        // capitals apart.
        bool clash;
    } const cases[] = {
        {"the backup's name in capitals", "MED.BAK", [](const TempFolder& f) { f.write("MED.BAK", squish); return true; },
            true},
        {"the temporary name", "Med.tmp", [](const TempFolder& f) { f.write("Med.tmp", squish); return true; }, true},
        {"the backup's name spelt another way", "./Med.bak",
            [](const TempFolder& f) { f.write("Med.bak", squish); return true; }, true},
        {"a hard link under the backup's name", "Squish.Cfg",
            [](const TempFolder& f) {
                f.write("Squish.Cfg", squish);
                // The two names have nothing in common as text yet lead to one file, so comparing
                // path text alone would miss this clash.
                std::filesystem::create_hard_link(f.at("Squish.Cfg"), f.at("Med.bak"));
                return true;
            },
            true},
        {"a symbolic link to the backup", "config",
            [](const TempFolder& f) {
                f.write("Med.bak", squish);
                // The link text is relative and resolves in the folder that holds the link, so
                // config leads to the Med.bak beside it.
                return f.make_symbolic_link("Med.bak", "config");
            },
            true},
        {"a symbolic link under the backup's name is its own entry", "Squish.Cfg",
            [](const TempFolder& f) {
                f.write("Squish.Cfg", squish);
                // The reverse direction: replacing the entry Med.bak removes just the link, and
                // Squish.Cfg keeps its contents. So this is no clash.
                return f.make_symbolic_link("Squish.Cfg", "Med.bak");
            },
            false},
    };
    std::string left_out;
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Med.Fld", old_list);
        // A layout the system cannot make is noted and passed over, so the remaining cases still
        // run.
        if (!c.lay_out(folder)) {
            left_out += std::string(left_out.empty() ? "" : "; ") + c.name;
            continue;
        }
        // Taken after the layout and before the run, so that a file added or removed by a refused
        // run shows up.
        const Names names_before = folder.names();
        ProcessResult result = run_zunak_process(folder, {c.config, "Med.Fld"});
        // Read through the same spelling the run was given, so links are followed and the
        // configuration itself is compared.
        EXPECT_EQ(folder.read(c.config), squish) << c.name;
        if (c.clash) {
            EXPECT_EQ(result.status, 3) << c.name;
            EXPECT_EQ(result.err, "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n") << c.name;
            EXPECT_EQ(folder.names(), names_before) << c.name;
            EXPECT_EQ(folder.read("Med.Fld"), old_list) << c.name;
        } else {
            EXPECT_EQ(result.status, 1) << c.name << ": " << result.err;
            EXPECT_EQ(folder.read("Med.Fld"), new_list) << c.name;
            EXPECT_EQ(folder.read("Med.bak"), old_list) << c.name << ": the link was replaced, not written through";
        }
    }
    // GTEST_SKIP returns from the test, so it has to wait until the loop has been through the
    // other cases.
    if (!left_out.empty()) GTEST_SKIP() << "no symbolic link can be made here; the other cases ran; left out: " << left_out;
}

// The list paths here end in no file name, so working names built from them would consist of
// little more than the extension: an empty path gives .tmp and .bak, and two dots give ..tmp and
// ..bak. Files with those names belong to others, and the run must stop with status 3 before it
// deletes them.
TEST(WorkingFiles, ListPathThatNamesAFolderDeletesNothing)
{
#ifdef _WIN32
    const std::string temporary_drive = std::filesystem::temp_directory_path().root_name().string();
#endif
    struct {
        std::string list;
        // The same text can mean different places: sub\.tmp is a file inside sub on Windows, but
        // on POSIX a backslash is an ordinary character and the file lies directly in the test
        // folder.
        Names bystanders;  // files its working names would be
    } const cases[] = {
        {"", {".tmp", ".bak"}},
        {".", {".tmp", ".bak"}},
        {"..", {"..tmp", "..bak"}},
#ifdef _WIN32
        // A drive alone is its current folder, the test's own on the
        // temporary folders' drive; a backslash parts folders.
        {temporary_drive, {".tmp", ".bak"}},
        {"sub\\", {"sub\\.tmp", "sub\\.bak"}},
#else
        {"C:", {"C:.tmp", "C:.bak"}},
        {"sub\\", {"sub\\.tmp", "sub\\.bak"}},
#endif
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish);
#ifdef _WIN32
        // write creates no folders, so sub has to exist before the bystanders are laid out in it.
        folder.make_directory("sub");
#endif
        for (const std::string& name : c.bystanders) folder.write(name, "belongs to somebody");
        const Names names_before = folder.names();
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", c.list});
        EXPECT_EQ(result.status, 3) << c.list;
        EXPECT_EQ(result.err, "Folder list path names no file (zunak 268)\n") << c.list;
        EXPECT_EQ(folder.names(), names_before) << c.list;
        // names() does not look into subfolders, so this reading is what covers the files in sub;
        // it also catches a bystander that was overwritten under its own name.
        for (const std::string& name : c.bystanders) EXPECT_EQ(folder.read(name), "belongs to somebody") << c.list;
    }
}

// Med.tmp starts as a link to a file in a second folder. Opening it for writing would overwrite
// that file, so the run has to remove the link and create a file of its own.
TEST(WorkingFiles, LinkLeftAtTheTemporaryNameIsDeletedNotFollowed)
{
    TempFolder folder;
    TempFolder elsewhere;
    elsewhere.write("target", "not zunak's");
    folder.write("Squish.Cfg", squish);
    folder.write("Med.Fld", old_list);
    // The target is given with its folder, because a bare name would be looked up beside the link.
    if (!folder.make_symbolic_link(elsewhere.at("target"), "Med.tmp")) GTEST_SKIP() << "no symbolic link can be made here";
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(elsewhere.read("target"), "not zunak's");
    EXPECT_EQ(folder.read("Med.Fld"), new_list);
    // Med.tmp must be gone at the end. Sorting is by character code, so Med.Fld comes before
    // Med.bak, capital F being lower than small b.
    EXPECT_EQ(folder.names(), (Names{"Med.Fld", "Med.bak", "Squish.Cfg"}));
}

// Deleting the leftover is not enough if the name is taken again before the file is created. The
// run must then fail on creation, leaving the list, the earlier backup and the planted link as
// they are.
TEST(WorkingFiles, NameTakenAgainAfterTheLeftoverWentIsNeverWrittenThrough)
{
    if (const char* reason = preload_refused()) GTEST_SKIP() << reason;
    // Writing through the link would change an existing target but create a missing one. The
    // second case catches that by expecting the target still to read as absent.
    for (bool target_exists : {true, false}) {
        TempFolder folder;
        TempFolder elsewhere;
        if (target_exists) elsewhere.write("target", "not zunak's");
        folder.write("Squish.Cfg", squish);
        folder.write("Med.Fld", old_list);
        folder.write("Med.bak", "the backup");
        folder.write("Med.tmp", "left by an earlier run");
        // Another program puts a link under the name right after the run
        // deleted the leftover.
        ProcessOptions planting;
        // The entries go into the environment of this one run; the test's own environment stays
        // unchanged.
        planting.environment = {std::string("LD_PRELOAD=") + ZUNAK_PLANT_LINK, "ZUNAK_PLANT_NAME=Med.tmp",
            "ZUNAK_PLANT_TARGET=" + elsewhere.at("target")};
        ProcessResult result = run_zunak_process(folder, standard_arguments, planting, ZUNAK_PRELOAD_SUBJECT);
        const std::string where = target_exists ? "link to a file" : "dangling link";
        EXPECT_EQ(result.status, 3) << where;
        // The tail is the platform's own text for this error, so it is asked for rather than spelt
        // out.
        EXPECT_EQ(result.err, "Can't open file Med.tmp (wb): " + platform_description(Fault::create_on_taken_name) + "\n") << where;
        EXPECT_EQ(elsewhere.read("target"), target_exists ? "not zunak's" : "<absent>") << where;
        EXPECT_EQ(folder.read("Med.Fld"), old_list) << where;
        EXPECT_EQ(folder.read("Med.bak"), "the backup") << where;
        // is_symlink looks at the entry itself, so it also holds for the dangling link.
        EXPECT_TRUE(std::filesystem::is_symlink(folder.at("Med.tmp"))) << where;
    }
}

}  // namespace
}  // namespace zunak::testing
