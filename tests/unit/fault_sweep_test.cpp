// Every call into the platform failing in turn, in one realistic run.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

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

TEST(FaultSweep, NoFailedCallEverCostsTheList)
{
    FakePlatform clean;
    set_scene(clean);
    ASSERT_EQ(run_zunak(clean), 1) << clean.err;
    const std::string new_list = clean.get("Med.Fld");
    ASSERT_EQ(clean.get("Med.bak"), old_list);
    const long total_calls = clean.calls;
    ASSERT_GT(total_calls, 10);
    // The install step begins by deleting the old backup.
    const long install_begins = call_number(set_scene, "remove_file", 2);
    ASSERT_GT(install_begins, 0);

    int fatal_stops = 0;
    for (long n = 1; n <= total_calls; ++n) {
        FakePlatform os;
        set_scene(os);
        os.fail_call = n;
        int status = run_zunak(os);
        const std::string failed = clean.call_log[static_cast<std::size_t>(n - 1)];
        const std::string where = "call " + std::to_string(n) + " (" + failed + ")";
        if (status == 3) {
            ++fatal_stops;
            EXPECT_EQ(os.get("Med.Fld"), old_list) << where;
            if (n < install_begins) {
                EXPECT_EQ(os.get("Med.bak"), "stale backup") << where;
            }
            EXPECT_FALSE(os.err.empty()) << where;
            EXPECT_EQ(os.err.back(), '\n') << where;
        } else if (failed == "exists") {
            // A file that seems absent changes what the run does, never the old records.
            EXPECT_EQ(os.get("Med.Fld").rfind(old_list, 0), 0u) << where;
        } else {
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            EXPECT_EQ(os.get("Med.Fld"), new_list) << where;
            EXPECT_EQ(os.get("Med.bak"), old_list) << where;
            EXPECT_EQ(os.err, "") << where;
        }
    }
    EXPECT_GT(fatal_stops, 5);
    std::printf("platform calls failed in turn: %ld, of which %d stopped the run\n", total_calls, fatal_stops);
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

TEST(FaultSweep, DryRunNeverMakesACallThatWrites)
{
    const std::set<std::string> writing_calls = {"remove_file", "open_file to write", "write_file", "sync_file",
        "rename_no_replace", "rename_replace", "link_file", "copy_permissions", "sync_folder_of"};
    FakePlatform real;
    set_scene(real);
    ASSERT_EQ(run_zunak(real), 1);
    FakePlatform clean;
    set_scene(clean);
    const auto files_before = files_of(clean);
    ASSERT_EQ(run_dry(clean), 1);
    EXPECT_EQ(clean.out, real.out);
    EXPECT_EQ(clean.err, real.err);

    // Call 0 fails nothing: the clean dry run is checked with the rest.
    for (long n = 0; n <= clean.calls; ++n) {
        FakePlatform os;
        set_scene(os);
        os.fail_call = n;
        int status = run_dry(os);
        const std::string failed = n == 0 ? "none" : clean.call_log[static_cast<std::size_t>(n - 1)];
        const std::string where = "call " + std::to_string(n) + " (" + failed + ")";
        for (const std::string& call : os.call_log) EXPECT_EQ(writing_calls.count(call), 0u) << where << ": " << call;
        EXPECT_EQ(files_of(os), files_before) << where;
        if (status == 3) {
            EXPECT_EQ(os.err.empty() ? '-' : os.err.back(), '\n') << where;
        } else if (failed != "exists") {
            EXPECT_EQ(status, 1) << where << ": " << os.err;
            EXPECT_EQ(os.out, clean.out) << where;
            EXPECT_EQ(os.err, "") << where;
        }
    }
    std::printf("platform calls of a dry run failed in turn: %ld\n", clean.calls);
}

TEST(FaultSweep, FailedCloseOfTheTemporaryFileIsFatal)
{
    for (const char* failing : {"sync_file", "close_file"}) {
        FakePlatform os;
        set_scene(os);
        // The temporary file is the last stream closed, so its close is the last close.
        os.fail_call = call_number(set_scene, failing);
        ASSERT_GT(os.fail_call, 0) << failing;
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
