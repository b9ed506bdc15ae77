// The run as a whole: arguments, settings file, names, status, the mend
// (-u), and every call into the platform failing in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver/run.h"
#include "install/working_names.h"
#include "support/derived_name.h"
#include "support/folder_records.h"
#include "support/scene.h"
#include "support/step_parts.h"

namespace zunak::testing {
namespace {

// Runs the whole program in process on a FakePlatform, which holds the files, logs the platform
// calls and can make a chosen one fail, then compares status, output and the bytes left behind.
// The statuses are 0 for nothing to change, 1 for folders added or mended, 2 for faulty lines and
// 3 for a stop. Files and output stay on a platform between runs, so nearly every run gets a fresh
// one. The fault sweeps number the calls of an undisturbed run, then repeat it with one call
// failing at a time; the mend tests feed tables of scenes to one checker.
const std::string old_list = record_bytes(named_record("Old", "OLD"));

TEST(Run, WrongArgumentCountsPrintUsage)
{
    // One, two and four arguments, the program's own name included: the counts around the valid
    // three.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"zunak"}, {"zunak", "a"}, {"zunak", "a", "b", "c"}}) {
        FakePlatform os;
        // A usable config under the name given as argument, so a run that wrongly went ahead would
        // have something to work on and would leave more files than this one.
        os.put("a", primary + "EchoArea X p\n");
        EXPECT_EQ(run_in_process(os, args), 3);
        EXPECT_EQ(tags_printed(os), std::string(usage));
        EXPECT_EQ(os.out.rfind(banner_prefix, 0), 0u);
        EXPECT_EQ(os.err, "");
        EXPECT_EQ(os.file_names(), std::vector<std::string>{"a"});
    }
    // An argument vector without even a program name must end in the same status, and not in a
    // read of its missing first element.
    FakePlatform none;
    EXPECT_EQ(run_in_process(none, {}), 3);
}

// Each of the two settings files sets a different attribute bit, so the result tells which was
// read: 0x0181 with Crash (0x0002) is 0x0183, with Hold (0x0200) it is 0x0381. Merging both files
// would give 0x0383.
TEST(Run, SettingsFileInTheCurrentFolderWins)
{
    FakePlatform os;
    os.put("zunak.cfg", "NetArea +Crash\n");
    os.put("/opt/zunak/zunak.cfg", "NetArea +Hold\n");
    os.put("Squish.Cfg", primary + "NetArea N p\n");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0183));
}

TEST(Run, SettingsFileBesideTheProgram)
{
    FakePlatform os;
    // The address has to come from here, as this Squish.Cfg has no address line of its own. The
    // area's -p then overrides just the node, which is why the record ends in 1, 2, 4, 0.
    os.put("/opt/zunak/zunak.cfg", "NetArea +Hold\nAddress 1:2/3\n");
    os.put("Squish.Cfg", "NetArea N p -p1:2/4\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0381, 1, 2, 4, 0));

    // An error in the settings stops the run with status 3, unlike one in Squish.Cfg, which gives
    // 2. The file names afterwards show that neither a list nor a working file was created.
    FakePlatform faulty;
    faulty.put("/opt/zunak/zunak.cfg", "Bogus\n");
    faulty.put("Squish.Cfg", primary);
    EXPECT_EQ(run_zunak(faulty), 3);
    EXPECT_EQ(faulty.err, "zunak.cfg 1: Unknown area type\nErrors in zunak config file (zunak 495)\n");
    EXPECT_EQ(faulty.file_names(), (std::vector<std::string>{"/opt/zunak/zunak.cfg", "Squish.Cfg"}));
}

// With a bare "zunak" as first argument there is no folder to take from it, so the platform is
// asked where the program is. Hold in the result (0x0381) proves that the settings beside that
// path were read.
TEST(Run, ProgramFoundThroughThePlatformWhenArgvZeroHasNoFolder)
{
    FakePlatform os;
    os.program = "/usr/local/bin/zunak";
    os.put("/usr/local/bin/zunak.cfg", "NetArea +Hold\n");
    os.put("Squish.Cfg", primary + "NetArea N p\n");
    EXPECT_EQ(run_in_process(os, {"zunak", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("N", "P\\", 0x0810, 0x0381));

    // If the platform can't tell either, the run goes on without settings and still adds the
    // folder.
    FakePlatform unknown;
    unknown.program_known = false;
    unknown.put("Squish.Cfg", primary + "NetArea N p\n");
    EXPECT_EQ(run_in_process(unknown, {"zunak", "Squish.Cfg", "Med.Fld"}), 1);
}

TEST(Run, ProgramFolderLengthBound)
{
    // The folder is a slash, length - 2 letters and a slash. With the nine characters of
    // zunak.cfg, 246 makes a name of 255, which is accepted, and 247 makes 256, which stops the
    // run.
    for (std::size_t length : {246u, 247u}) {
        FakePlatform os;
        os.put("Squish.Cfg", primary);
        const std::string folder = "/" + std::string(length - 2, 'd') + "/";
        EXPECT_EQ(run_in_process(os, {folder + "zunak", "Squish.Cfg", "Med.Fld"}), length == 246 ? 0 : 3);
        EXPECT_EQ(os.err, length == 246 ? "" : "Filename too long (zunak 249)\n");
    }
    // The length matters only when the program's folder is needed. A zunak.cfg in the current
    // folder, even an empty one, ends the search first, so a folder of over 400 characters does no
    // harm here.
    FakePlatform with_local_settings;
    with_local_settings.put("zunak.cfg", "");
    with_local_settings.put("Squish.Cfg", primary);
    EXPECT_EQ(run_in_process(with_local_settings, {"/" + std::string(400, 'd') + "/zunak", "Squish.Cfg", "Med.Fld"}), 0);
}

TEST(Run, WorkingNamesThatCouldDestroyAFileStopTheRunBeforeAnyDelete)
{
    const std::string list_is_a_working_name = "Folder list name clashes with its .tmp or .bak name (zunak 266)\n";
    const std::string config_is_a_working_name =
        "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n";
    const std::string names_no_file = "Folder list path names no file (zunak 268)\n";
    // A run deletes or replaces the .tmp and .bak names derived from the list's name. If the list
    // itself or the Squish config has such a name, going on would destroy it, hence 266 and 267; a
    // path that ends in no file name gives 268. Letter case doesn't count: Med.Tmp clashes as
    // FOLDERS.TMP does. Where two messages would fit, the case pins which comes first: x.tmp with
    // X.BAK clashes both ways and reports 266.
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
            // derived() gives a text that begins with "stopped: " where no name can be formed, so
            // there is no file to put. The second test spares the config where it is itself the
            // working name: med.tmp beside med.fld must keep its own text.
            if (name.rfind("stopped: ", 0) != 0 && !os.has(name)) os.put(name, "somebody's");
        }
        // Taken after the extra files are in place, so that the comparison below also catches the
        // loss of one of them.
        const auto before = contents(os);
        const int status = run_zunak(os, c.squish, c.list);
        const std::string where = c.squish + " " + c.list;
        if (c.message.empty()) {
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            // No list existed in these cases, so the result is the one new folder alone.
            EXPECT_EQ(os.get(c.list), new_folder_bytes("X", "P\\", 0x0820, 0x0100)) << where;
            continue;
        }
        EXPECT_EQ(status, 3) << where;
        EXPECT_EQ(os.err, c.message) << where;
        EXPECT_EQ(contents(os), before) << where;
    }
}

TEST(Run, SquishConfigThatIsTheBackupThroughAHardLink)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea X p\n");
    os.put("Med.Fld", old_list);
    // Both names now share one node, as with a hard link. The two names have nothing in common as
    // text, so the clash can be found only by comparing the identity of the files. Replacing the
    // backup would otherwise take place on a name of the config.
    os.nodes["Med.bak"] = os.nodes["Squish.Cfg"];
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n");
    EXPECT_EQ(contents(os), before);
}

TEST(Run, LeftoverTemporaryFileIsDeletedAndTheOldBackupReplacedOnlyByANewOne)
{
    // Four runs: installing by hard links or by renames, each with and without an old list. The
    // temporary file goes in all of them. The backup changes only where there was a list to back
    // up; without one, the old backup is still the best copy and stays.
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
    // A directory can't be removed as a file, so clearing the temporary name fails. This must end
    // the run before the list or its backup is touched.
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
    // An empty list still counts as an existing one. The config fails to open before anything is
    // installed, so neither the list nor the backup changes, and no temporary or lock file is
    // left.
    os.put("Med.Fld", "");
    os.put("Med.bak", "old backup");
    EXPECT_EQ(run_zunak(os, "C:\\FIDO\\SQUISH.CFG"), 3);
    EXPECT_EQ(os.err, "Can't open file C:\\FIDO\\SQUISH.CFG (rt): No such file or directory\n");
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak"}));
    EXPECT_EQ(os.get("Med.bak"), "old backup");
}

TEST(Run, LineErrorsAndNewFoldersTogether)
{
    FakePlatform os;
    os.put("Med.Fld", record_bytes(named_record("T", "OLD")));
    // The third line is faulty, as -0 is not allowed for a NetArea. It costs only its own folder:
    // NEW is still added and the backup made, and status 2 takes the place of 1.
    os.put("Squish.Cfg", primary + "EchoArea NEW p\nNetArea X y -0\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.get("Med.Fld"), record_bytes(named_record("T", "OLD")) + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(os.get("Med.bak"), record_bytes(named_record("T", "OLD")));
}

TEST(Run, NewListKeepsTheOldPermissions)
{
    FakePlatform os;
    os.put("Med.Fld", "");
    // The install puts a new file in the list's place, so the mode has to be carried over from the
    // old one; a list private to its owner would otherwise get the mode of a newly created file.
    os.nodes["Med.Fld"]->mode = 0600;
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(os.nodes["Med.Fld"]->mode, 0600u);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing::fault_sweep {
namespace {

// The second tag is in small letters while the scenes' configs say OLD.TWO. Tags match without
// regard to case, so this area counts as present and is not added again.
const std::string old_list = record_bytes(named_record("Old one", "OLD.ONE", "C:\\OLD\\"))
    + record_bytes(named_record("Old two", "old.two", "C:\\OLD2\\"));

// Lays out a run that passes through as many steps as possible: settings to read, an old list to
// copy, two areas to add, and a stale backup and temporary file to get rid of. The distinct stale
// texts let a sweep tell whether the backup has been replaced yet.
void set_scene(FakePlatform& os)
{
    os.put("zunak.cfg", "Address 2:5020/1\nEchoArea +Crash\n");
    os.put("Squish.Cfg", "EchoArea OLD.TWO p\nEchoArea NEW.ONE c:\\new\\one\nNetArea NET c:\\net -$\n");
    os.put("Med.Fld", old_list);
    os.put("Med.bak", "stale backup");
    os.put("Med.tmp", "stale temporary");
}

// A failed open of a file that Squish.Cfg names is a line error: the run
// ends as one where that file is missing, with the error of the failure.
struct LineErrorOutcome {
    std::string err;
    std::string list;
};

// Makes the expected outcome for a file that fails to open by running the same scene with that
// file missing. Only the reason differs between the two, so it is exchanged in the message. The
// name must be the one the file is stored under, such as inc.cfg, not the spelling in the config.
template <typename LayOut>
LineErrorOutcome without_file(LayOut lay_out, const std::string& missing)
{
    FakePlatform os;
    lay_out(os);
    os.nodes.erase(missing);
    EXPECT_EQ(run_zunak(os), 2) << missing;
    const std::string absent = "No such file or directory";
    std::string err = os.err;
    std::size_t at = err.find(absent);
    EXPECT_NE(at, std::string::npos) << err;
    if (at != std::string::npos) err.replace(at, absent.size(), "Input/output error");
    return {err, os.get("Med.Fld")};
}

// The calls whose failure is a line error of the line that names a file:
// its open, and where it is named in another letter case, the read of its
// folder and the open of the file found.
bool names_a_file(const std::string& call)
{
    // Expects the names as the fake platform logs them. Opens for writing are logged as "open_file
    // to write" and so don't match.
    return call == "open_file" || call == "read_folder";
}

// A run with options before the two paths.
int run_with(FakePlatform& os, const std::vector<std::string>& options)
{
    std::vector<std::string> arguments{"/opt/zunak/zunak"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
    return run_in_process(os, arguments);
}

// Runs the scene undisturbed to get the expected list and the call log, then once per logged call
// with that call failing. Up to the failure both runs make the same calls, so the log of the first
// names the call that fails in the second. line_errors holds the outcomes allowed for status 2; an
// empty one means that no failure may end that way. The scene must use old_list and reach status 1
// undisturbed.
template <typename LayOut>
void sweep(LayOut lay_out, const std::vector<LineErrorOutcome>& line_errors = {}, std::size_t calls_per_named_file = 1,
    const std::vector<std::string>& options = {})
{
    FakePlatform clean;
    lay_out(clean);
    ASSERT_EQ(run_with(clean, options), 1) << clean.err;
    const std::string new_list = clean.get("Med.Fld");
    ASSERT_EQ(clean.get("Med.bak"), old_list);
    const long total_calls = clean.calls;
    // Guards against a sweep that passes because it had next to nothing to fail.
    ASSERT_GT(total_calls, 10);
    // Calls whose failure lets the run go on without its lock, or leaves
    // the lock file behind for the next run to use.
    const std::set<std::string> lock_calls = {"lock_file", "identity_of", "identity_of_open", "remove_file"};

    int fatal_stops = 0;
    std::size_t line_error_stops = 0;
    for (long n = 1; n <= total_calls; ++n) {
        FakePlatform os;
        lay_out(os);
        // Calls are numbered from 1 and the log is indexed from 0, hence n - 1 below; fail_call 0
        // would fail nothing.
        os.fail_call = n;
        // The list is watched throughout the run, because a moment without a Med.Fld would not
        // show in the files left at the end, yet would lose the list if the machine stopped just
        // then.
        os.watched = "Med.Fld";
        int status = run_with(os, options);
        const std::string failed = clean.call_log[static_cast<std::size_t>(n - 1)];
        const std::string where = "call " + std::to_string(n) + " (" + failed + ")";
        EXPECT_FALSE(os.watched_went_missing) << where;
        if (os.has("Med.lck")) {
            EXPECT_EQ(lock_calls.count(failed), 1u) << where;
        }
        if (status == 3) {
            ++fatal_stops;
            EXPECT_EQ(os.get("Med.Fld"), old_list) << where;
            // The backup is replaced by the install's last step only.
            EXPECT_EQ(os.get("Med.bak"), "stale backup") << where;
            EXPECT_FALSE(os.err.empty()) << where;
            EXPECT_EQ(os.err.back(), '\n') << where;
        } else if (failed == "exists") {
            // A file that seems absent changes what the run does, never the old records.
            EXPECT_EQ(os.get("Med.Fld").rfind(old_list, 0), 0u) << where;
        } else if (status == 2) {
            ++line_error_stops;
            EXPECT_TRUE(names_a_file(failed)) << where;
            // The log gives the kind of call but not which file it was for, so the result may
            // match the outcome of either named file. Message and list must match the same
            // outcome, not one each.
            bool expected = false;
            for (const LineErrorOutcome& outcome : line_errors)
                expected = expected || (os.err == outcome.err && os.get("Med.Fld") == outcome.list);
            EXPECT_TRUE(expected) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.bak"), old_list) << where;
        } else {
            // What remains are failures the run can do without. They must leave no trace: same
            // list, same backup, nothing on the error stream.
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.Fld"), new_list) << where;
            EXPECT_EQ(os.get("Med.bak"), old_list) << where;
            EXPECT_EQ(os.err, "") << where;
        }
    }
    EXPECT_GT(fatal_stops, 5);
    // Two named files with one call each make 2 such runs; with three calls each, 6. A lower count
    // means that a failed open was passed over or became fatal.
    EXPECT_EQ(line_error_stops, line_errors.size() * calls_per_named_file) << "each named file opened once";
    std::printf("platform calls failed in turn: %ld, of which %d stopped the run\n", total_calls, fatal_stops);
}

TEST(FaultSweep, NoFailedCallEverCostsTheList)
{
    // The copy of the old records between the files is among the calls.
    FakePlatform clean;
    set_scene(clean);
    ASSERT_EQ(run_zunak(clean), 1);
    // Checks that the scene really reaches these calls, since the sweep fails only what the
    // undisturbed run has made.
    for (const char* call : {"copy_file_part", "file_state", "seek_file"})
        EXPECT_NE(std::find(clean.call_log.begin(), clean.call_log.end(), call), clean.call_log.end()) << call;
    sweep(set_scene);
}

// The scene's OLD.TWO now has another path: a run with -u mends it. A
// file that a line names and that fails to open in one of the run's two
// readings only stops the run, as the readings then differ.
TEST(FaultSweep, ARunThatMendsToo)
{
    sweep(set_scene, {}, 1, {"-u"});
}

TEST(FaultSweep, WithoutHardLinksToo)
{
    // Without hard links the install has to go by renames, a different series of calls with its
    // own points of failure.
    sweep([](FakePlatform& os) {
        set_scene(os);
        os.hard_links = false;
    });
}

void set_follow_scene(FakePlatform& os)
{
    // Starts from the plain scene and replaces its two config files; the old list and the stale
    // files stay. NEW.ONE moves to the included file and BBS.ONE comes from the areas file, so
    // losing either file shows as a missing folder.
    set_scene(os);
    os.put("zunak.cfg", "Address 2:5020/1\nEchoArea +Crash\nFollow Include AreasBBS\n");
    os.put("Squish.Cfg", "EchoArea OLD.TWO p\nInclude inc.cfg\nAreasBBS areas.bbs\nNetArea NET c:\\net -$\n");
    os.put("inc.cfg", "EchoArea NEW.ONE c:\\new\\one\n");
    os.put("areas.bbs", "My BBS ! Me\n$c:\\bbs BBS.ONE\n");
}

TEST(FaultSweep, FollowedFilesToo)
{
    sweep(set_follow_scene, {without_file(set_follow_scene, "inc.cfg"), without_file(set_follow_scene, "areas.bbs")});
}

TEST(FaultSweep, ARunThatMendsOverFollowedFilesToo)
{
    // The same scene that allows two line errors without -u passes none here, so a failed open of
    // inc.cfg or areas.bbs must not end in status 2.
    sweep(set_follow_scene, {}, 1, {"-u"});
}

// A Linux setup of a DOS configuration: its files named in another letter
// case, a byte-order mark, and the rules of real setups.
void set_real_setup_scene(FakePlatform& os)
{
    set_follow_scene(os);
    os.put("zunak.cfg", "Address 2:5020/1\nEchoArea +Crash\nFollow Include AreasBBS\nPathStyle Unix\n"
                        "PathMap c:\\ /fido/\nAreaFlags Anywhere\n");
    // The literal is split after the byte-order mark because a hex escape takes in all hex digits
    // that follow, and the E of EchoArea is one. The included files are written here in another
    // case than they are stored under, so the open as written fails and the folder is searched.
    os.put("Squish.Cfg", "\xEF\xBB\xBF" "EchoArea OLD.TWO p\nInclude INC.CFG\nAreasBBS Areas.Bbs\n"
                         "NetArea NET c:\\net 2:5020/9 -$\n");
}

TEST(FaultSweep, FilesNamedInAnotherLetterCaseToo)
{
    // Each named file: its open as written, the read of its folder, and
    // the open of the file found.
    sweep(set_real_setup_scene,
        {without_file(set_real_setup_scene, "inc.cfg"), without_file(set_real_setup_scene, "areas.bbs")}, 3);
}

int run_dry(FakePlatform& os)
{
    return run_in_process(os, {"/opt/zunak/zunak", "--dry-run", "Squish.Cfg", "Med.Fld"});
}

// Names with their bytes, so that one comparison finds files created, deleted or changed.
std::map<std::string, std::string> files_of(const FakePlatform& os)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : os.file_names()) files[name] = os.get(name);
    return files;
}

// First checks that a dry run prints and returns just what the real run does, with the files
// unchanged. Then it fails the dry run's calls in turn and checks that no failure leads it to a
// call that writes.
template <typename LayOut>
void dry_sweep(LayOut lay_out)
{
    // Locking and the check for deletability are in the set too: a dry run must not create a lock
    // file or wait on one. Plain "open_file" is absent because reading is allowed.
    const std::set<std::string> writing_calls = {"remove_file", "open_file to write", "write_file", "sync_file",
        "rename_no_replace", "rename_replace", "link_file", "copy_permissions", "sync_folder_of", "open_lock_file", "copy_file_part", "seek_file",
        "lock_file", "check_deletable"};
    FakePlatform real;
    lay_out(real);
    ASSERT_EQ(run_zunak(real), 1);
    FakePlatform clean;
    lay_out(clean);
    const auto files_before = files_of(clean);
    ASSERT_EQ(run_dry(clean), 1);
    EXPECT_EQ(clean.out, real.out);
    EXPECT_EQ(clean.err, real.err);

    // Call 0 fails nothing: the clean dry run is checked with the rest.
    for (long n = 0; n <= clean.calls; ++n) {
        FakePlatform os;
        lay_out(os);
        os.fail_call = n;
        int status = run_dry(os);
        const std::string failed = n == 0 ? "none" : clean.call_log[static_cast<std::size_t>(n - 1)];
        const std::string where = "call " + std::to_string(n) + " (" + failed + ")";
        // Looks at the log of the disturbed run, not of the undisturbed one, because handling a
        // failure may lead to calls that otherwise don't occur, such as a clean-up that deletes.
        for (const std::string& call : os.call_log) EXPECT_EQ(writing_calls.count(call), 0u) << where << ": " << call;
        EXPECT_EQ(files_of(os), files_before) << where;
        if (status == 3) {
            // back() on an empty string is undefined, so an empty message is turned into a
            // character that fails the check.
            EXPECT_EQ(os.err.empty() ? '-' : os.err.back(), '\n') << where;
        } else if (status == 2) {
            // A file that a line names could not be opened: reported on that line.
            EXPECT_TRUE(names_a_file(failed)) << where;
            EXPECT_NE(os.err.find("Can't open"), std::string::npos) << where << ": " << os.err;
        } else if (failed != "exists") {
            // A failed "exists" is left out, since taking a file for absent may rightly change the
            // output. The checks above on calls and files still hold for it.
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            EXPECT_EQ(os.out, clean.out) << where;
            EXPECT_EQ(os.err, "") << where;
        }
    }
    std::printf("platform calls of a dry run failed in turn: %ld\n", clean.calls);
}

TEST(FaultSweep, DryRunNeverMakesACallThatWrites)
{
    dry_sweep(set_scene);
}

TEST(FaultSweep, DryRunOverFollowedFilesNeverMakesACallThatWrites)
{
    dry_sweep(set_follow_scene);
}

TEST(FaultSweep, DryRunOverFilesNamedInAnotherLetterCaseNeverMakesACallThatWrites)
{
    dry_sweep(set_real_setup_scene);
}

TEST(FaultSweep, FailedCloseOfTheTemporaryFileIsFatal)
{
    for (const char* failing : {"sync_file", "close_file"}) {
        FakePlatform os;
        set_scene(os);
        // The temporary file is the last stream closed, so its sync is the
        // last sync, and its close follows that.
        const long last_sync = call_number(set_scene, "sync_file");
        ASSERT_GT(last_sync, 0);
        // If the last sync is call n, the close is n + 1. The probe run below confirms that the
        // number chosen belongs to the call meant, so a change in the order of calls can't make
        // this test fail the wrong one unnoticed.
        os.fail_call = std::string(failing) == "sync_file" ? last_sync : last_sync + 1;
        FakePlatform probe;
        set_scene(probe);
        run_zunak(probe);
        ASSERT_EQ(probe.call_log.at(static_cast<std::size_t>(os.fail_call - 1)), failing);
        EXPECT_EQ(run_zunak(os), 3) << failing;
        // Both failures give the same message, as data that did not reach the disk is as much lost
        // after a failed sync as after a failed close.
        EXPECT_EQ(os.err, "Can't close file Med.tmp: Input/output error\n") << failing;
        EXPECT_EQ(os.get("Med.Fld"), old_list);
    }
}

TEST(FaultSweep, DiskFullWhileWritingTheTemporaryFile)
{
    FakePlatform probe;
    set_scene(probe);
    ASSERT_EQ(run_zunak(probe), 1);
    // The size of the finished list is the room the temporary file needs. Each amount from 0 to
    // one byte short of it is tried, so the disk fills at every possible place, within a record as
    // well as between two.
    const long size = static_cast<long>(probe.get("Med.Fld").size());
    for (long space = 0; space < size; ++space) {
        FakePlatform os;
        set_scene(os);
        os.disk_space = space;
        EXPECT_EQ(run_zunak(os), 3) << space;
        EXPECT_EQ(os.err, "Can't close file Med.tmp: No space left on device\n") << space;
        EXPECT_EQ(os.get("Med.Fld"), old_list);
    }
}

TEST(FaultSweep, SettingsReadErrorOutranksItsLineErrors)
{
    // A settings file longer than one read, whose second read fails.
    auto lay_out = [](FakePlatform& os) {
        // 6 + 70000 + 1 bytes: the first read brings the faulty line whole, so its error is
        // already reported when the second read fails.
        os.put("zunak.cfg", "Bogus\n" + std::string(70000, ';') + "\n");
        os.put("Squish.Cfg", primary);
    };
    FakePlatform os;
    lay_out(os);
    os.fail_call = call_number(lay_out, "read_file", 2);
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 3);
    // The line error is still printed, but the run ends with 494 for the failed read and not with
    // 495, which stands for errors in the lines alone.
    EXPECT_EQ(os.err, "zunak.cfg 1: Unknown area type\nZunak config file corrupt (zunak 494)\n");
}

}  // namespace
}  // namespace zunak::testing::fault_sweep

namespace zunak::testing::mend {
namespace {

// A folder of the editor's, with every field the mend must leave alone
// filled in.
Record editors_folder(const std::string& tag, const std::string& path, std::uint16_t flags = 0x0820)
{
    Record record = named_record("Title of " + tag, tag, path);
    record.string4 = "fourth";
    record.string5 = "fifth\x01";
    record.folder_flags = flags;
    record.zone = 2;
    record.net = 5020;
    record.node = 7;
    record.attributes = 0x0104;
    // A fill other than zero: a record written anew with its reserved bytes cleared, and not
    // copied, would differ from the expected one.
    record.reserved_fill = 0xA5;
    return record;
}

// Builds the expected record of a mend. It works on a copy, so the shared constants stay as they
// are. The flags are given in full each time because a mend may also change the base format.
Record with_path(Record record, const std::string& path, std::uint16_t flags)
{
    record.path = path;
    record.folder_flags = flags;
    return record;
}

std::string list_of(const std::vector<Record>& records)
{
    std::string bytes;
    for (const Record& record : records) bytes += record_bytes(record);
    return bytes;
}

// A folder whose base is a directory: its path ends in a separator and bit 0x0001 of the flags is
// clear.
const Record a_msg = editors_folder("A", "C:\\A\\");

// A Squish base: bit 0x0001 is set and the path names the base itself, without a separator at the
// end. The two must change together when a mend switches the format.
const Record b_squish = editors_folder("B", "C:\\B", 0x0821);

const Record mine = editors_folder("MINE", "C:\\MINE\\");

// The unchanged folder stands between the two that get mended, so a change of length in the first
// moves two records and the second is mended at a shifted place.
const std::string old_list = list_of({a_msg, mine, b_squish});

struct Scene {
    const char* what;
    // Placed between the program's name and the two paths.
    std::vector<std::string> options;
    // Only these files exist at the start; without a zunak.cfg among them the run has its default
    // settings.
    std::map<std::string, std::string> files;
    std::string out;  // after the banner, where there is one
    std::string err;
    int status;
    std::string list;  // Med.Fld afterwards
};

const std::string banner_line = banner_prefix + "by the zunak developers\n";

// Runs each scene on a platform of its own, so no scene depends on the one before. A mismatch
// names its scene and the others still run. Whatever the status, neither a temporary nor a lock
// file may be left.
void expect_runs(const Scene* scenes, std::size_t count)
{
    for (const Scene* scene = scenes; scene != scenes + count; ++scene) {
        FakePlatform os;
        for (const auto& [name, bytes] : scene->files) os.put(name, bytes);
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        arguments.insert(arguments.end(), scene->options.begin(), scene->options.end());
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        const int status = run_in_process(os, arguments);
        EXPECT_EQ(os.out, scene->out) << scene->what;
        EXPECT_EQ(os.err, scene->err) << scene->what;
        EXPECT_EQ(status, scene->status) << scene->what;
        EXPECT_EQ(os.get("Med.Fld"), scene->list) << scene->what;
        EXPECT_FALSE(os.has("Med.tmp")) << scene->what;
        EXPECT_FALSE(os.has("Med.lck")) << scene->what;
    }
}

// Lines that agree with MINE and B as they stand in the list: c:\mine becomes C:\MINE\, and -$
// makes B a Squish base. Scenes that add this to a line for A can therefore expect a mend of A
// alone.
const std::string tail = "EchoArea MINE c:\\mine\nEchoArea B c:\\b -$\n";

// A mend gives a folder the path that a new folder for its area would get. By default d:\a becomes
// D:\A\, in capitals and with a separator, or D:\A if the area is a Squish base; PathStyle Unix
// keeps the case. The printed line has four fields parted by tabs: the word mended, the tag as the
// folder has it, the old path and the new one.
TEST(Mend, WhichFoldersAreMendedAndTheirBytes)
{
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
    expect_runs(scenes, std::size(scenes));
}

TEST(Mend, MessagesOnceAndInLineOrderAndTheSizeLimit)
{
    // Strings of 4095 bytes at most: title, tag, path and strings 4 and 5
    // of the record come to 4000 without the path.
    Record big = editors_folder("BIG", "C:\\B\\");
    // The fourth string takes up the rest: title 12, tag 3 and fifth string 6 make 21, so it gets
    // 3979. The path is then the only thing that decides about the limit.
    big.string4 = std::string(4000 - big.title.size() - big.tag.size() - big.string5.size(), 'x');
    // With the separator added, 94 letters make a path of 95 and strings of 4095, just within the
    // limit; 95 letters make 4096, one too many.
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

// A mend reads the area files twice and needs the same text both times, which a pipe, for one,
// can't give. Both the config named on the command line and a file it includes must therefore be
// refused before the list is touched.
TEST(Mend, AreaFilesThatAreNotRegularFilesStopTheRunBeforeAnything)
{
    for (const char* special : {"Squish.Cfg", "inc.cfg"}) {
        FakePlatform os;
        os.put("Med.Fld", old_list);
        // Shows how far the run got: it is still there only if the stop came before the leftovers
        // were cleared.
        os.put("Med.tmp", "left over");
        os.put("zunak.cfg", "Follow Include\n");
        os.put("Squish.Cfg", primary + "Include inc.cfg\n" + tail);
        os.put("inc.cfg", "EchoArea A d:\\a\n");
        os.nodes.at(special)->special = true;
        EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-u", "Squish.Cfg", "Med.Fld"}), 3) << special;
        EXPECT_EQ(os.err, "Area files must be regular files for --update-paths (zunak 273)\n") << special;
        EXPECT_EQ(os.get("Med.Fld"), old_list) << special;
        // Squish.Cfg is looked at before anything; an included file when the
        // first reading opens it, after the leftovers have gone.
        EXPECT_EQ(os.has("Med.tmp"), std::string(special) == "Squish.Cfg") << special;
        EXPECT_FALSE(os.has("Med.bak")) << special;
        EXPECT_FALSE(os.has("Med.lck")) << special;
    }

    // A fidoconfig's include is followed without a Follow setting, so the same refusal has to work
    // on that way in as well.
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
    // The expected output comes from listing a list that already holds the mended path. The test
    // thus compares two listings and doesn't depend on how a listing is laid out.
    FakePlatform mended;
    mended.put("Med.Fld", list_of({with_path(a_msg, "D:\\A\\", 0x0820), mine, b_squish}));
    ASSERT_EQ(run_in_process(mended, {"/opt/zunak/zunak", "--list", "Med.Fld"}), 0);

    FakePlatform os;
    os.put("Med.Fld", old_list);
    os.put("Squish.Cfg", primary + "EchoArea A d:\\a\n" + tail);
    // Status 1 although nothing is written: the preview returns what the real run would. The old
    // list must be unchanged afterwards, which also lets the second run below start from the same
    // files.
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-n", "--list", "-u", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.out, mended.out);
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(os.get("Med.Fld"), old_list);

    // With a settings file of -c, in any order of the options.
    os.put("my.cfg", "PathStyle DOS\n");
    // Output gathers on the platform from run to run, so the first listing has to go before the
    // second is compared.
    os.out.clear();
    EXPECT_EQ(run_in_process(os, {"/opt/zunak/zunak", "-u", "-c", "my.cfg", "-n", "--list", "Squish.Cfg", "Med.Fld"}), 1);
    EXPECT_EQ(os.out, mended.out);
    EXPECT_EQ(os.get("Med.Fld"), old_list);
}

}  // namespace
}  // namespace zunak::testing::mend
