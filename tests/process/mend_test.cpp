// The built zunak on area files that come through a pipe or a FIFO, and a
// run that mends folders, as processes in a fresh folder: their output,
// status and the exact bytes of every file they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zunak::testing {
namespace {

Record folder_at(const std::string& tag, const std::string& path, std::uint16_t flags)
{
    Record record = named_record("Title " + tag, tag, path);
    record.folder_flags = flags;
    record.string4 = "four";
    record.reserved_fill = 0x5A;
    return record;
}

// A first run made before the right path style was set: DOS paths, in
// capitals, for a system whose folders are Unix paths; one folder of the
// editor's own; one whose base changed to Squish.
const std::string first_run_list = record_bytes(folder_at("NETMAIL", "/VAR/SPOOL/FIDO/NETMAIL\\", 0x0810))
    + record_bytes(folder_at("MINE", "/home/me/mine/", 0x0020))
    + record_bytes(folder_at("FIDO.TEST", "/VAR/SPOOL/FIDO/TEST", 0x0821))
    + record_bytes(folder_at("NOW.SQUISH", "/VAR/SPOOL/FIDO/NS\\", 0x0820));
const std::string squish_cfg = "Address 2:5020/1\nNetArea NETMAIL /var/spool/fido/netmail\n"
                               "EchoArea FIDO.TEST /var/spool/fido/test -$\nEchoArea NOW.SQUISH /var/spool/fido/ns -$\n";
const std::string mended_list = record_bytes(folder_at("NETMAIL", "/var/spool/fido/netmail/", 0x0810))
    + record_bytes(folder_at("MINE", "/home/me/mine/", 0x0020))
    + record_bytes(folder_at("FIDO.TEST", "/var/spool/fido/test", 0x0821))
    + record_bytes(folder_at("NOW.SQUISH", "/var/spool/fido/ns", 0x0821));
// The settings file of the current folder, as the report names it.
#ifdef _WIN32
const std::string settings_line = "settings\t.\\zunak.cfg\n";
#else
const std::string settings_line = "settings\t./zunak.cfg\n";
#endif
const std::string check_out = settings_line +
                              "moved\tNETMAIL\t/VAR/SPOOL/FIDO/NETMAIL\\\t/var/spool/fido/netmail/\n"
                              "moved\tFIDO.TEST\t/VAR/SPOOL/FIDO/TEST\t/var/spool/fido/test\n"
                              "moved\tNOW.SQUISH\t/VAR/SPOOL/FIDO/NS\\\t/var/spool/fido/ns\n"
                              "gone\tMINE\n0 new, 1 gone, 3 moved, 0 unfollowed\n";

void lay_out(const TempFolder& folder)
{
    folder.write("zunak.cfg", "PathStyle Unix\n");
    folder.write("Squish.Cfg", squish_cfg);
    folder.write("Med.Fld", first_run_list);
}

TEST(MendProcess, AFirstRunWithTheWrongPathStyleIsUndone)
{
    TempFolder folder;
    lay_out(folder);
    ProcessResult check = run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, check_out);

    ProcessResult mend = run_zunak_process(folder, {"-u", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(mend.status, 1) << mend.err;
    EXPECT_EQ(tags_of(mend),
        "mended\tNETMAIL\t/VAR/SPOOL/FIDO/NETMAIL\\\t/var/spool/fido/netmail/\n"
        "mended\tFIDO.TEST\t/VAR/SPOOL/FIDO/TEST\t/var/spool/fido/test\n"
        "mended\tNOW.SQUISH\t/VAR/SPOOL/FIDO/NS\\\t/var/spool/fido/ns\n");
    EXPECT_EQ(mend.err, "");
    EXPECT_EQ(folder.read("Med.Fld"), mended_list);
    EXPECT_EQ(folder.read("Med.bak"), first_run_list);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg", "zunak.cfg"}));

    // Nothing left to mend: nothing installed, the backup kept.
    ProcessResult again = run_zunak_process(folder, {"-u", "-q", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(folder.read("Med.Fld"), mended_list);
    EXPECT_EQ(folder.read("Med.bak"), first_run_list);
    ProcessResult clean = run_zunak_process(folder, {"--check", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, settings_line + "gone\tMINE\n0 new, 1 gone, 0 moved, 0 unfollowed\n");
}

#ifndef _WIN32
// Feeds the area file's bytes into the FIFO at path once the run opens it.
ProcessOptions feeding(const std::string& path, const std::string& bytes)
{
    ProcessOptions options;
    options.while_running = [path, bytes] {
        const int fifo = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fifo, 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fifo, bytes.data() + done, bytes.size() - done);
            ASSERT_GT(put, 0);
            done += static_cast<std::size_t>(put);
        }
        ::close(fifo);
    };
    return options;
}

TEST(MendProcess, CheckFromAFifoOrAPipeIsTheCheckOfTheFile)
{
    std::signal(SIGPIPE, SIG_IGN);
    TempFolder folder;
    lay_out(folder);
    ASSERT_EQ(::mkfifo(folder.at("Areas.Fifo").c_str(), 0600), 0);
    ProcessResult fifo =
        run_zunak_process(folder, {"--check", "Areas.Fifo", "Med.Fld"}, feeding(folder.at("Areas.Fifo"), squish_cfg));
    EXPECT_EQ(fifo.status, 1) << fifo.err;
    EXPECT_EQ(fifo.out, check_out);
    EXPECT_EQ(fifo.err, "");

    // A pipe, as a shell's process substitution hands it on: /dev/fd/N of
    // a FIFO opened by the feeding side is the same kind of file; here the
    // pipe is the FIFO named through a link in /dev/fd's manner.
    ASSERT_TRUE(folder.make_symbolic_link("Areas.Fifo", "substituted"));
    ProcessResult piped =
        run_zunak_process(folder, {"--check", "substituted", "Med.Fld"}, feeding(folder.at("Areas.Fifo"), squish_cfg));
    EXPECT_EQ(piped.status, 1) << piped.err;
    EXPECT_EQ(piped.out, check_out);
    EXPECT_EQ(folder.read("Med.Fld"), first_run_list);
}

TEST(MendProcess, MendingRefusesAFifoBeforeAnything)
{
    TempFolder folder;
    lay_out(folder);
    folder.write("Med.tmp", "left over");
    ASSERT_EQ(::mkfifo(folder.at("Areas.Fifo").c_str(), 0600), 0);
    // Never opened for writing: the run must not wait for it.
    ProcessResult fifo = run_zunak_process(folder, {"-u", "Areas.Fifo", "Med.Fld"});
    EXPECT_EQ(fifo.status, 3);
    EXPECT_EQ(fifo.err, "Area files must be regular files for --update-paths (zunak 273)\n");
    EXPECT_EQ(folder.read("Med.Fld"), first_run_list);
    EXPECT_EQ(folder.read("Med.tmp"), "left over");
    EXPECT_EQ(folder.read("Med.bak"), "<absent>");
}
#endif

}  // namespace
}  // namespace zunak::testing
