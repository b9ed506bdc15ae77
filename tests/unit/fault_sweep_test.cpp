// Every call into the platform failing in turn, in one realistic run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

const std::string old_list = record_bytes(named_record("Old one", "OLD.ONE", "C:\\OLD\\"))
    + record_bytes(named_record("Old two", "old.two", "C:\\OLD2\\"));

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
    ASSERT_GT(total_calls, 10);
    // Calls whose failure lets the run go on without its lock, or leaves
    // the lock file behind for the next run to use.
    const std::set<std::string> lock_calls = {"lock_file", "identity_of", "identity_of_open", "remove_file"};

    int fatal_stops = 0;
    std::size_t line_error_stops = 0;
    for (long n = 1; n <= total_calls; ++n) {
        FakePlatform os;
        lay_out(os);
        os.fail_call = n;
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
            bool expected = false;
            for (const LineErrorOutcome& outcome : line_errors)
                expected = expected || (os.err == outcome.err && os.get("Med.Fld") == outcome.list);
            EXPECT_TRUE(expected) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.bak"), old_list) << where;
        } else {
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.Fld"), new_list) << where;
            EXPECT_EQ(os.get("Med.bak"), old_list) << where;
            EXPECT_EQ(os.err, "") << where;
        }
    }
    EXPECT_GT(fatal_stops, 5);
    EXPECT_EQ(line_error_stops, line_errors.size() * calls_per_named_file) << "each named file opened once";
    std::printf("platform calls failed in turn: %ld, of which %d stopped the run\n", total_calls, fatal_stops);
}

TEST(FaultSweep, NoFailedCallEverCostsTheList)
{
    // The copy of the old records between the files is among the calls.
    FakePlatform clean;
    set_scene(clean);
    ASSERT_EQ(run_zunak(clean), 1);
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
    sweep([](FakePlatform& os) {
        set_scene(os);
        os.hard_links = false;
    });
}

void set_follow_scene(FakePlatform& os)
{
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
    sweep(set_follow_scene, {}, 1, {"-u"});
}

// A Linux setup of a DOS configuration: its files named in another letter
// case, a byte-order mark, and the rules of real setups.
void set_real_setup_scene(FakePlatform& os)
{
    set_follow_scene(os);
    os.put("zunak.cfg", "Address 2:5020/1\nEchoArea +Crash\nFollow Include AreasBBS\nPathStyle Unix\n"
                        "PathMap c:\\ /fido/\nAreaFlags Anywhere\n");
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

std::map<std::string, std::string> files_of(const FakePlatform& os)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : os.file_names()) files[name] = os.get(name);
    return files;
}

template <typename LayOut>
void dry_sweep(LayOut lay_out)
{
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
        for (const std::string& call : os.call_log) EXPECT_EQ(writing_calls.count(call), 0u) << where << ": " << call;
        EXPECT_EQ(files_of(os), files_before) << where;
        if (status == 3) {
            EXPECT_EQ(os.err.empty() ? '-' : os.err.back(), '\n') << where;
        } else if (status == 2) {
            // A file that a line names could not be opened: reported on that line.
            EXPECT_TRUE(names_a_file(failed)) << where;
            EXPECT_NE(os.err.find("Can't open"), std::string::npos) << where << ": " << os.err;
        } else if (failed != "exists") {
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
        os.fail_call = std::string(failing) == "sync_file" ? last_sync : last_sync + 1;
        FakePlatform probe;
        set_scene(probe);
        run_zunak(probe);
        ASSERT_EQ(probe.call_log.at(static_cast<std::size_t>(os.fail_call - 1)), failing);
        EXPECT_EQ(run_zunak(os), 3) << failing;
        EXPECT_EQ(os.err, "Can't close file Med.tmp: Input/output error\n") << failing;
        EXPECT_EQ(os.get("Med.Fld"), old_list);
    }
}

TEST(FaultSweep, DiskFullWhileWritingTheTemporaryFile)
{
    FakePlatform probe;
    set_scene(probe);
    ASSERT_EQ(run_zunak(probe), 1);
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
        os.put("zunak.cfg", "Bogus\n" + std::string(70000, ';') + "\n");
        os.put("Squish.Cfg", primary);
    };
    FakePlatform os;
    lay_out(os);
    os.fail_call = call_number(lay_out, "read_file", 2);
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "zunak.cfg 1: Unknown area type\nZunak config file corrupt (zunak 494)\n");
}

}  // namespace
}  // namespace zunak::testing
