// The built zunak under a library that interrupts every read, write, fsync
// and copy_file_range once, as a signal can: the run must not notice.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

// Inputs longer than one read buffer, a settings file, an old list and
// the leftovers of an earlier run: every kind of call zunak makes.
void lay_out(const TempFolder& folder)
{
    std::string list;
    std::string squish = "; areas\r\n";
    for (int i = 0; i < 2000; ++i) {
        Record r = named_record("Folder " + std::to_string(i), "AREA." + std::to_string(i), "C:\\MAIL\\");
        r.string4 = std::string(static_cast<std::size_t>(i % 90), 's');
        list += record_bytes(r);
        squish += "EchoArea area." + std::to_string(i) + " c:\\mail\\" + std::to_string(i) + "\r\n";
    }
    for (int i = 0; i < 500; ++i) squish += "EchoArea NEW." + std::to_string(i) + " c:\\new\\" + std::to_string(i) + " -$\r\n";
    squish += "EchoArea BROKEN\r\n";
    folder.write("zunak.cfg", "Address 2:5020/1\nEchoArea +Crash -Local\n");
    folder.write("Squish.Cfg", squish);
    folder.write("Med.Fld", list);
    folder.write("Med.tmp", "left by an earlier run");
    folder.write("Med.bak", "older backup");
}

TEST(InterruptedCalls, EveryInterruptedCallIsMadeAgain)
{
    if (const char* reason = preload_refused()) GTEST_SKIP() << reason;
    TempFolder plain;
    lay_out(plain);
    ProcessResult expected = run_zunak_process(plain, standard_arguments);
    ASSERT_EQ(expected.status, 2) << expected.err;
    ASSERT_EQ(expected.err, "Squish.Cfg 2502: No basepath\n");

    TempFolder folder;
    TempFolder report;
    lay_out(folder);
    ProcessOptions interrupting;
    interrupting.environment = {std::string("LD_PRELOAD=") + ZUNAK_INTERRUPT_ONCE,
        "ZUNAK_INTERRUPTIONS=" + report.at("counts")};
    ProcessResult result = run_zunak_process(folder, standard_arguments, interrupting, ZUNAK_PRELOAD_SUBJECT);
    EXPECT_EQ(result.status, expected.status);
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(result.err, expected.err);
    EXPECT_EQ(folder.names(), plain.names());
    for (const std::string& name : plain.names()) EXPECT_EQ(folder.read(name), plain.read(name)) << name;

    // Proof that the library was in the way of every kind of call.
    long reads = 0, writes = 0, syncs = 0, copies = 0;
    ASSERT_EQ(std::sscanf(report.read("counts").c_str(), "read %ld write %ld fsync %ld copy_file_range %ld", &reads,
                  &writes, &syncs, &copies),
        4)
        << report.read("counts");
    EXPECT_GT(reads, 2) << "the settings, the list and Squish.Cfg are read";
    EXPECT_GT(writes, 2);
    EXPECT_GE(syncs, 2) << "the temporary file and its folder are synced";
#ifdef __linux__
    EXPECT_GT(copies, 1) << "the old records of each read block are copied between the files";
#endif
}

}  // namespace
}  // namespace zunak::testing
