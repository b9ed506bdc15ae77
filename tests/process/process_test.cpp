// The built zunak as a sysop runs it: a real process in a fresh folder,
// with real faults (a full disk, directories in the way, corrupt lists).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "driver/run.h"
#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

ProcessOptions file_size_limit(long bytes)
{
    ProcessOptions options;
    options.file_size_limit = bytes;
    return options;
}

// A list of old folders of many sizes, and a Squish.Cfg that adds many.
struct BigScene {
    std::string old_list;
    // Names the old tags in small letters with the paths they have, so that they match and are not
    // added again, then 1200 new areas.
    std::string squish = "Address 2:5020/1\n";
    std::string tags;

    // The old records and the new ones each take more than a write block,
    // and both together more than three, so that a full disk meets every
    // stage of the writing: the copies between the files and the writes
    // of the old records after them, the new records, the close.
    BigScene()
    {
        for (int i = 0; i < 160; ++i) {
            // string4 gives the records their many sizes: 37 * i % 1500 climbs by 37 and wraps, so
            // it is 1480 for i = 40 and 17 for i = 41.
            Record r = named_record("Old area " + std::to_string(i), "OLD." + std::to_string(i), "C:\\OLD\\" + std::to_string(i) + "\\");
            r.string4 = std::string(static_cast<std::size_t>(37 * i % 1500), 'x');
            old_list += record_bytes(r);
            squish += "EchoArea old." + std::to_string(i) + " c:\\old\\" + std::to_string(i) + "\n";
        }
        for (int i = 0; i < 1200; ++i) {
            std::string tag = "NEW.AREA." + std::to_string(i * 7919);
            squish += "EchoArea " + tag + " c:\\mail\\" + std::to_string(i) + (i % 3 == 0 ? " -$\n" : "\n");
            tags += tag + "\n";
        }
    }
    // Med.bak gets text that is no list, so a test can tell an untouched backup from one the run
    // has made of Med.Fld.
    void lay_out(const TempFolder& folder) const
    {
        folder.write("Squish.Cfg", squish);
        folder.write("Med.Fld", old_list);
        folder.write("Med.bak", "backup of an earlier run");
    }
};

TEST(Process, TypicalRunAddsInstallsAndKeepsTheBackup)
{
    TempFolder folder;
    const std::string old_list = record_bytes(named_record("Fido test", "fido.test", "C:\\MAIL\\TEST\\"));
    folder.write("Med.Fld", old_list);
    // +Crash for echo areas shows up below as 0x0102 for SU.GENERAL, where runs without it give
    // 0x0100; NETMAIL is a net area and keeps 0x0181. The lines end in CR LF here, which must not
    // get into a value.
    folder.write("zunak.cfg", "; settings\r\nAddress 2:5020/1\r\nEchoArea +Crash\r\n");
    // One line for each outcome: FIDO.TEST is in the list already, in small letters; SU.GENERAL is
    // new, and its -$ gives 0x0821 and a path without the closing backslash; NETMAIL carries its
    // -p address into the record; the last line has no path and is reported by its number.
    folder.write("Squish.Cfg", "EchoArea FIDO.TEST c:\\mail\\test\r\n"
                               "EchoArea su.general c:\\mail\\sugen -$\r\n"
                               "NetArea NETMAIL c:\\mail\\net -p2:5020/1.1\r\n"
                               "EchoArea broken\r\n");
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(banner_line(result).rfind(process_banner_prefix, 0), 0u);
    EXPECT_EQ(tags_of(result), "SU.GENERAL\nNETMAIL\n");
    EXPECT_EQ(result.err, "Squish.Cfg 4: No basepath\n");
    EXPECT_EQ(folder.read("Med.Fld"), old_list + new_folder_bytes("SU.GENERAL", "C:\\MAIL\\SUGEN", 0x0821, 0x0102)
            + new_folder_bytes("NETMAIL", "C:\\MAIL\\NET\\", 0x0810, 0x0181, 2, 5020, 1, 1));
    EXPECT_EQ(folder.read("Med.bak"), old_list);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg", "zunak.cfg"}));
}

TEST(Process, FolderListNamedWithLettersBeyondAscii)
{
    // "Папки" in UTF-8, as a command line reaches zunak on every platform.
    const std::string list_name = "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB8";
    TempFolder folder;
    const std::string old_list = record_bytes(named_record("Old", "OLD", "C:\\OLD\\"));
    folder.write(list_name + ".Fld", old_list);
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", list_name + ".Fld"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(tags_of(result), "NEW\n");
    EXPECT_EQ(folder.read(list_name + ".Fld"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(folder.read(list_name + ".bak"), old_list);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Squish.Cfg", list_name + ".Fld", list_name + ".bak"}));
}

TEST(Process, SecondRunChangesNothing)
{
    TempFolder folder;
    BigScene scene;
    scene.lay_out(folder);
    ProcessResult first = run_zunak_process(folder, standard_arguments);
    ASSERT_EQ(first.status, 1) << first.err;
    EXPECT_EQ(tags_of(first), scene.tags);
    const std::string list = folder.read("Med.Fld");
    // rfind from position 0 tests for a prefix: the old records stay in front, unchanged, and the
    // new ones follow.
    EXPECT_EQ(list.rfind(scene.old_list, 0), 0u);
    // Times of the past, which any write or rename would not keep, as the
    // file system stores them.
    const auto a_day_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    set_modification_time(folder.at("Med.Fld"), a_day_ago);
    // The two times differ by an hour, so that a backup made anew from the list would show too.
    set_modification_time(folder.at("Med.bak"), a_day_ago - std::chrono::hours(1));
    const auto list_time = std::filesystem::last_write_time(folder.at("Med.Fld"));
    const auto backup_time = std::filesystem::last_write_time(folder.at("Med.bak"));

    // Nothing to install: the backup keeps the list from before the last
    // change.
    ProcessResult second = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(tags_of(second), "");
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(folder.read("Med.Fld"), list);
    EXPECT_EQ(folder.read("Med.bak"), scene.old_list);
    EXPECT_EQ(std::filesystem::last_write_time(folder.at("Med.Fld")), list_time);
    EXPECT_EQ(std::filesystem::last_write_time(folder.at("Med.bak")), backup_time);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg"}));
}

TEST(Process, UsageTouchesNothing)
{
    TempFolder folder;
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea A p\n");
    for (const std::vector<std::string>& arguments :
        {std::vector<std::string>{}, {"Squish.Cfg"}, {"Squish.Cfg", "Med.Fld", "extra"}}) {
        ProcessResult result = run_zunak_process(folder, arguments);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(tags_of(result), std::string(usage));
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(folder.names(), std::vector<std::string>{"Squish.Cfg"});
    }
}

TEST(Process, DiskFillingAtEveryFewBytesLeavesTheOldList)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit to fill the disk with; the fault sweep covers a full disk in process";
#endif
    BigScene scene;
    TempFolder probe;
    scene.lay_out(probe);
    ASSERT_EQ(run_zunak_process(probe, standard_arguments).status, 1);
    const std::string new_list = probe.read("Med.Fld");
    const long full_size = static_cast<long>(new_list.size());

    // The messages a limited run may end with. Which one comes depends on the write that crosses
    // the limit; the loop at the end asks for four of the eight by name.
    const std::set<std::string> expected_messages = {
        "Can't write to temporary file (zunak 579)\n", "Can't write to temporary file (zunak 581)\n",
        "Can't write to temporary file (zunak 734)\n", "Can't write to temporary file (zunak 736)\n",
        "Can't write to temporary file (zunak 738)\n", "Can't write to temporary file (zunak 740)\n",
        "Can't write to temporary file (zunak 743)\n",
        "Can't close file Med.tmp: " + platform_description(Fault::file_too_large) + "\n",
    };
    std::set<std::string> seen;
    int faults = 0;
    // Steps of 61 bytes from 0 up to at most 199 past the full size, so at least three limits let
    // the whole list through as well.
    for (long limit = 0; limit < full_size + 200; limit += 61) {
        TempFolder folder;
        scene.lay_out(folder);
        ProcessResult result = run_zunak_process(folder, standard_arguments, file_size_limit(limit));
        const std::string where = "limit " + std::to_string(limit);
        // A list of exactly the limit still fits; from here on the run has to succeed and replace
        // the backup.
        if (limit >= full_size) {
            EXPECT_EQ(result.status, 1) << where << ": " << result.err;
            EXPECT_EQ(folder.read("Med.Fld"), new_list) << where;
            EXPECT_EQ(folder.read("Med.bak"), scene.old_list) << where;
            continue;
        }
        ++faults;
        EXPECT_EQ(result.status, 3) << where;
        EXPECT_EQ(expected_messages.count(result.err), 1u) << where << ": " << result.err;
        seen.insert(result.err);
        // The new list is written to a temporary file first, so a write that fails comes before
        // Med.Fld and Med.bak are touched.
        EXPECT_EQ(folder.read("Med.Fld"), scene.old_list) << where;
        EXPECT_EQ(folder.read("Med.bak"), "backup of an earlier run") << where;
        EXPECT_EQ(scene.tags.rfind(tags_of(result), 0), 0u) << where << ": tags printed are those written";
    }
    // Guards the test itself: if the sizes in BigScene changed so that no limit fell into one of
    // these stages, the loop above would still pass.
    for (const char* stage : {"(zunak 579)", "(zunak 581)", "(zunak 734)", "Can't close file"}) {
        bool hit = false;
        for (const std::string& message : seen) hit = hit || message.find(stage) != std::string::npos;
        EXPECT_TRUE(hit) << "no limit stopped the run at " << stage;
    }
    std::printf("disk-full faults injected and survived: %d\n", faults);
}

// The largest list there can be, so that a run lasts long enough to be
// cut, killed at moments spread over one whole run; the next run brings
// the list to what an uncut run gives. moved_every: every so many folders'
// areas have a new path, for a run that mends (0: none).
void kill_at_any_moment(const std::vector<std::string>& arguments, int moved_every)
{
    std::string old_list;
    std::string squish = "Address 2:5020/1\n";
    // 3900 old folders and, further down, 190 new ones make 4090 in all. string4 grows from 0 to
    // 199 bytes and starts over, so the records differ in length.
    for (int i = 0; i < 3900; ++i) {
        Record r = named_record("Folder " + std::to_string(i), "AREA." + std::to_string(i), "C:\\MAIL\\" + std::to_string(i));
        r.string4 = std::string(static_cast<std::size_t>(i % 200), 's');
        old_list += record_bytes(r);
        // The test for 0 comes first and keeps the remainder from dividing by zero. With 7,
        // folders 0, 7, 14 and so on up to 3899 are moved, 558 of them.
        const bool moved = moved_every > 0 && i % moved_every == 0;
        squish += "EchoArea AREA." + std::to_string(i) + (moved ? " d:\\moved\\" : " c:\\mail\\") + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 190; ++i) squish += "EchoArea NEW." + std::to_string(i) + " c:\\new\\" + std::to_string(i) + " -$\n";
    TempFolder probe;
    probe.write("Squish.Cfg", squish);
    probe.write("Med.Fld", old_list);
    // The uncut run serves twice: it gives the list to reach and the time over which the kill
    // moments are spread.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run_zunak_process(probe, arguments).status, 1);
    // Kill moments spread over the length of one whole run on this machine.
    const long run_microseconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    const std::string new_list = probe.read("Med.Fld");

    // The seed is fixed, but the moments still differ from machine to machine, as they are
    // remainders by the measured run time.
    XorShift random{88172645463325252ull};
    int killed = 0;
    for (int round = 0; round < 100; ++round) {
        const std::uint64_t moment = random.next();
        TempFolder folder;
        folder.write("Squish.Cfg", squish);
        folder.write("Med.Fld", old_list);
        ProcessOptions options;
        // The remainder runs from 0 to run_microseconds, both included; the added 1 also rules out
        // a division by zero.
        options.kill_after_microseconds = static_cast<long>(moment % static_cast<std::uint64_t>(run_microseconds + 1));
        ProcessResult cut = run_zunak_process(folder, arguments, options);
        killed += cut.killed ? 1 : 0;
        const std::string after_kill = folder.read("Med.Fld");
        // The rule under test: wherever the run is cut, Med.Fld holds the whole old list or the
        // whole new one, not a mixture or a part. A missing file would fail too, as it reads as
        // neither.
        ASSERT_TRUE(after_kill == old_list || after_kill == new_list) << "round " << round;

        ProcessResult next = run_zunak_process(folder, arguments);
        // If the kill came before the install there is work left and the status is 1; if it came
        // after, the next run finds nothing to change and gives 0. Files left behind by the cut
        // run may still be in the folder at this point.
        EXPECT_EQ(next.status, after_kill == old_list ? 1 : 0) << "round " << round << ": " << next.err;
        EXPECT_EQ(folder.read("Med.Fld"), new_list) << "round " << round;
    }
    std::printf("runs killed part way and recovered from: %d of 100\n", killed);
    EXPECT_GT(killed, 0) << "no run was cut part way";
}

// A folder zunak.cfg where the lookup looks is passed over; one named by
// -c or ZUNAK_CONFIG is refused as the system refuses to open it.
TEST(Process, SettingsFolderIsPassedOverOrRefused)
{
    const std::string old_list = record_bytes(named_record("T", "OLD"));
    TempFolder folder;
    folder.write("Med.Fld", old_list);
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    folder.make_directory("zunak.cfg");
    ProcessResult looked_up = run_zunak_process(folder, {"-q", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(looked_up.status, 1) << looked_up.err;
    EXPECT_EQ(looked_up.err, "");
    // NEW is in the list from here on. The refused runs below are measured against this list, not
    // against old_list.
    const std::string with_new = folder.read("Med.Fld");
    EXPECT_EQ(with_new.substr(0, old_list.size()), old_list);
    const std::string refused = "Can't open file zunak.cfg (rt): " + platform_description(Fault::directory_opened) + "\n";
    for (const bool by_option : {true, false}) {
        ProcessOptions options;
        std::vector<std::string> arguments{"-q"};
        if (by_option)
            arguments.insert(arguments.end(), {"-c", "zunak.cfg"});
        else
            options.environment = {"ZUNAK_CONFIG=zunak.cfg"};
        arguments.insert(arguments.end(), {"Squish.Cfg", "Med.Fld"});
        ProcessResult named = run_zunak_process(folder, arguments, options);
        EXPECT_EQ(named.status, 3) << by_option;
        EXPECT_EQ(named.err, refused) << by_option;
        EXPECT_EQ(folder.read("Med.Fld"), with_new) << by_option;
    }
}

TEST(Process, KilledAtAnyMomentTheListIsWholeAndTheNextRunRecovers)
{
    kill_at_any_moment(standard_arguments, 0);
}

TEST(Process, KilledAtAnyMomentARunThatMendsLeavesAWholeList)
{
    // -u is the run that mends: 558 of the old folders have an area line with a path on d:,
    // besides the 190 new areas.
    kill_at_any_moment({"-u", "Squish.Cfg", "Med.Fld"}, 7);
}

// One case of DirectoryWhereAFileShouldBe: directory is the name that becomes a directory, message
// the complete standard error. message is a std::string because it is joined with the platform's
// own wording at run time.
struct InTheWay {
    const char* directory;
    std::string message;
};

TEST(Process, DirectoryWhereAFileShouldBe)
{
    // POSIX opens a directory for reading and fails at the first read;
    // Windows refuses to open it.
    const std::string refused = platform_description(Fault::directory_opened) + "\n";
    const std::string undeletable = platform_description(Fault::delete_refused) + "\n";
    // The last three names are files that the run clears away, so a directory there fails as a
    // delete. With Med.Fld the directory is the list path itself, and Squish.Cfg differs by
    // platform because the fault comes at another call.
    const InTheWay cases[] = {
#ifdef _WIN32
        {"Squish.Cfg", "Can't open file Squish.Cfg (rt): " + refused},
#else
        {"Squish.Cfg", "Squish config file corrupt (zunak 750)\n"},
#endif
        {"Med.Fld", "Folder list path names no file (zunak 268)\n"},
        {"Med.tmp", "Can't delete file Med.tmp: " + undeletable},
        {"Med.old", "Can't delete file Med.old: " + undeletable},
        {"Med.bak", "Can't delete file Med.bak: " + undeletable},
    };
    const std::string old_list = record_bytes(named_record("T", "OLD"));
    for (const InTheWay& c : cases) {
        TempFolder folder;
        if (std::string(c.directory) != "Med.Fld") folder.write("Med.Fld", old_list);
        if (std::string(c.directory) != "Squish.Cfg") folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
        folder.make_directory(c.directory);
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(result.status, 3) << c.directory;
        EXPECT_EQ(result.err, c.message) << c.directory;
        if (std::string(c.directory) != "Med.Fld") {
            EXPECT_EQ(folder.read("Med.Fld"), old_list) << c.directory;
        }
        // The directory is empty, and a delete that also removes empty directories would take it
        // away; it has to survive the run.
        EXPECT_TRUE(std::filesystem::is_directory(folder.at(c.directory))) << c.directory;
    }
}

TEST(Process, CorruptListStaysAsItWas)
{
    // A whole record stands in front of each fault, so that the copying has begun when the fault
    // is met: that is why Med.tmp holds this record at the end.
    const std::string good = record_bytes(named_record("Good", "GOOD", "C:\\G\\"));
    // Three ways for the list to break off: 20 zero bytes where a record should begin; a header
    // whose lengths add up to 4096; and lengths that promise 30 bytes with 5 behind them.
    const std::pair<std::string, std::string> cases[] = {
        {good + std::string(20, '\0'), "Folder list file corrupt (zunak 573)\n"},
        {good + header_with_lengths(4000, 96, 0, 0, 0), "Folder list file corrupt (zunak 575)\n"},
        {good + header_with_lengths(10, 10, 10, 0, 0) + "short", "Folder list file corrupt (zunak 577)\n"},
    };
    for (const auto& [list, message] : cases) {
        TempFolder folder;
        folder.write("Med.Fld", list);
        folder.write("Med.bak", good);
        folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(folder.read("Med.Fld"), list);
        EXPECT_EQ(folder.read("Med.bak"), good) << "perhaps the only good copy";
        EXPECT_EQ(folder.read("Med.tmp"), good) << "the next run deletes it";
    }
}

// Squish.Cfg in cfg/ with an included file in cfg/sub/ that includes another
// beside it, an include by absolute path and an AREAS.BBS; zunak runs from
// the folder above, so every relative path differs from the current
// directory's.
struct FollowScene {
    // more.cfg names this area again as old.area with another path; the tag is known, so the
    // record stays as it is.
    const std::string old_list = record_bytes(named_record("Old", "OLD.AREA", "C:\\OLD\\"));

    // With follow false just the Follow line of zunak.cfg is missing; the other files are the
    // same, so the two runs differ in nothing else.
    void lay_out(const TempFolder& folder, bool follow) const
    {
        folder.make_directory("cfg/sub");
        folder.make_directory("sub");
        folder.write("zunak.cfg", std::string("Address 2:5020/1\r\n") + (follow ? "Follow Include AreasBBS\r\n" : ""));
        // The last line is faulty so that its number, 5, shows the count of Squish.Cfg going on
        // undisturbed by the lines of the included files.
        folder.write("cfg/Squish.Cfg", "NetArea NETMAIL c:\\net\r\n"
                                       "Include sub/echo.cfg\r\n"
                                       "Include " + folder.at("abs.cfg") + "\r\n"
                                       "AreasBBS sub/AREAS.BBS\r\n"
                                       "EchoArea\r\n");
        folder.write("cfg/sub/echo.cfg", "EchoArea LOCAL.ONE c:\\local -$\nInclude more.cfg\nEchoArea\n");
        folder.write("cfg/sub/more.cfg", "EchoArea old.area c:\\again\nEchoArea MORE p\n");
        folder.write("abs.cfg", "EchoArea ABS p\n");
        // The first line is a heading and gives no area. The $ gives BBS.ONE 0x0821 and a path
        // without the closing backslash, the line with # is left out, and MORE is already known
        // from more.cfg, so the path given here counts only when that file is not read.
        folder.write("cfg/sub/AREAS.BBS", "Our BBS ! The Sysop\r\n"
                                          "$c:\\bbs\\one BBS.ONE 2:5020/52\r\n"
                                          "#c:\\bbs\\pt BBS.PT 2:5020/52\r\n"
                                          "c:\\bbs\\two bbs.two\r\n"
                                          "c:\\bbs\\more MORE\r\n");
        // Where the same names lead from the current directory.
        folder.write("sub/echo.cfg", "EchoArea WRONG p\n");
        folder.write("sub/AREAS.BBS", "origin !\np WRONG\n");
        folder.write("Med.Fld", old_list);
    }
};

const std::vector<std::string> follow_arguments{"cfg/Squish.Cfg", "Med.Fld"};

TEST(Process, FollowReadsIncludedFilesAndAreasBbsFromTheirOwnFolders)
{
    FollowScene scene;
    const std::string netmail = new_folder_bytes("NETMAIL", "C:\\NET\\", 0x0810, 0x0181);
    // tags and added follow the order of reading: an included file's areas come at the place of
    // its Include line, and those of AREAS.BBS last, although Squish.Cfg names it before its final
    // line.
    const struct {
        bool follow;
        std::string tags, err, added;
    } cases[] = {
        {true, "NETMAIL\nLOCAL.ONE\nMORE\nABS\nBBS.ONE\nBBS.TWO\n", "sub/echo.cfg 3: No areatag\nSquish.Cfg 5: No areatag\n",
            netmail + new_folder_bytes("LOCAL.ONE", "C:\\LOCAL", 0x0821, 0x0100) + new_folder_bytes("MORE", "P\\", 0x0820, 0x0100)
                + new_folder_bytes("ABS", "P\\", 0x0820, 0x0100) + new_folder_bytes("BBS.ONE", "C:\\BBS\\ONE", 0x0821, 0x0100)
                + new_folder_bytes("BBS.TWO", "C:\\BBS\\TWO\\", 0x0820, 0x0100)},
        // Without Follow, the run of Squish.Cfg alone, as it always was.
        {false, "NETMAIL\n", "Squish.Cfg 5: No areatag\n", netmail},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        scene.lay_out(folder, c.follow);
        ProcessResult result = run_zunak_process(folder, follow_arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(tags_of(result), c.tags);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(folder.read("Med.Fld"), scene.old_list + c.added);
        EXPECT_EQ(folder.read("Med.bak"), scene.old_list);
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "abs.cfg", "cfg", "sub", "zunak.cfg"}));
    }
}

TEST(Process, MissingFollowedFilesAreLineErrorsAndTheListIsInstalled)
{
    FollowScene scene;
    TempFolder folder;
    scene.lay_out(folder, true);
    std::filesystem::remove(folder.at("cfg/sub/more.cfg"));
    std::filesystem::remove(folder.at("cfg/sub/AREAS.BBS"));
    ProcessResult result = run_zunak_process(folder, follow_arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(tags_of(result), "NETMAIL\nLOCAL.ONE\nABS\n");
    const std::string absent = platform_description(Fault::missing_file);
    EXPECT_EQ(result.err, "sub/echo.cfg 2: Can't open include file more.cfg: " + absent + "\n"
                          "sub/echo.cfg 3: No areatag\n"
                          "Squish.Cfg 5: No areatag\n"
                          "Squish.Cfg 4: Can't open areas file sub/AREAS.BBS: " + absent + "\n");
    EXPECT_EQ(folder.read("Med.Fld"), scene.old_list + new_folder_bytes("NETMAIL", "C:\\NET\\", 0x0810, 0x0181)
            + new_folder_bytes("LOCAL.ONE", "C:\\LOCAL", 0x0821, 0x0100) + new_folder_bytes("ABS", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(folder.read("Med.bak"), scene.old_list);
}

TEST(Process, DirectoryInPlaceOfAFollowedFileIsAReadError)
{
    FollowScene scene;
#ifdef _WIN32
    // Windows refuses to open a directory as a file: the line that names it
    // is an error, as for a missing file, and the run goes on.
    const std::string refused = platform_description(Fault::directory_opened) + "\n";
    const std::string netmail = new_folder_bytes("NETMAIL", "C:\\NET\\", 0x0810, 0x0181);
    const std::string local = new_folder_bytes("LOCAL.ONE", "C:\\LOCAL", 0x0821, 0x0100);
    const std::string more = new_folder_bytes("MORE", "P\\", 0x0820, 0x0100);
    const std::string abs = new_folder_bytes("ABS", "P\\", 0x0820, 0x0100);
    const std::string bbs = new_folder_bytes("BBS.ONE", "C:\\BBS\\ONE", 0x0821, 0x0100)
        + new_folder_bytes("BBS.TWO", "C:\\BBS\\TWO\\", 0x0820, 0x0100);
    // MORE as AREAS.BBS gives it, with that file's path. It is expected in the cases where
    // more.cfg is not read, so that no earlier line has taken the tag.
    const std::string bbs_more = new_folder_bytes("MORE", "C:\\BBS\\MORE\\", 0x0820, 0x0100);
    const struct {
        const char* name;
        std::string err;  // with ABS for the absolute path that Squish.Cfg gives
        std::string tags, added;
    } cases[] = {
        {"cfg/sub/echo.cfg", "Squish.Cfg 2: Can't open include file sub/echo.cfg: " + refused + "Squish.Cfg 5: No areatag\n",
            "NETMAIL\nABS\nBBS.ONE\nBBS.TWO\nMORE\n", netmail + abs + bbs + bbs_more},
        {"cfg/sub/more.cfg",
            "sub/echo.cfg 2: Can't open include file more.cfg: " + refused + "sub/echo.cfg 3: No areatag\nSquish.Cfg 5: No areatag\n",
            "NETMAIL\nLOCAL.ONE\nABS\nBBS.ONE\nBBS.TWO\nMORE\n", netmail + local + abs + bbs + bbs_more},
        {"abs.cfg", "sub/echo.cfg 3: No areatag\nSquish.Cfg 3: Can't open include file ABS: " + refused + "Squish.Cfg 5: No areatag\n",
            "NETMAIL\nLOCAL.ONE\nMORE\nBBS.ONE\nBBS.TWO\n", netmail + local + more + bbs},
        {"cfg/sub/AREAS.BBS",
            "sub/echo.cfg 3: No areatag\nSquish.Cfg 5: No areatag\nSquish.Cfg 4: Can't open areas file sub/AREAS.BBS: " + refused,
            "NETMAIL\nLOCAL.ONE\nMORE\nABS\n", netmail + local + more + abs},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        scene.lay_out(folder, true);
        std::filesystem::remove(folder.at(c.name));
        folder.make_directory(c.name);
        ProcessResult result = run_zunak_process(folder, follow_arguments);
        std::string err = c.err;
        // The absolute path is known only once the folder exists, so the message has ABS in its
        // place: abs_at + 5 skips "file " and 3 is the length of ABS. Cases without it are left as
        // they are.
        if (const std::size_t abs_at = err.find("file ABS:"); abs_at != std::string::npos)
            err.replace(abs_at + 5, 3, folder.at("abs.cfg"));
        EXPECT_EQ(result.status, 2) << c.name;
        EXPECT_EQ(result.err, err) << c.name;
        EXPECT_EQ(tags_of(result), c.tags) << c.name;
        EXPECT_EQ(folder.read("Med.Fld"), scene.old_list + c.added) << c.name;
        EXPECT_EQ(folder.read("Med.bak"), scene.old_list) << c.name;
    }
#else
    // The lines read before the read error have been reported.
    const struct {
        const char* name;
        std::string messages_before;
    } cases[] = {
        {"cfg/sub/echo.cfg", ""},
        {"cfg/sub/more.cfg", ""},
        {"abs.cfg", "sub/echo.cfg 3: No areatag\n"},
        {"cfg/sub/AREAS.BBS", "sub/echo.cfg 3: No areatag\nSquish.Cfg 5: No areatag\n"},
    };
    for (const auto& [name, messages_before] : cases) {
        TempFolder folder;
        scene.lay_out(folder, true);
        std::filesystem::remove(folder.at(name));
        folder.make_directory(name);
        ProcessResult result = run_zunak_process(folder, follow_arguments);
        EXPECT_EQ(result.status, 3) << name;
        EXPECT_EQ(result.err, messages_before + "Squish config file corrupt (zunak 750)\n") << name;
        EXPECT_EQ(folder.read("Med.Fld"), scene.old_list) << name;
        EXPECT_EQ(folder.read("Med.bak"), "<absent>") << name;
    }
#endif
}

TEST(Process, SelfIncludeEndsAtTheDepthLimitWithSeventeenFilesOpen)
{
    TempFolder folder;
    folder.write("zunak.cfg", "Follow Include\n");
    folder.write("Squish.Cfg", "Address 2:5020/1\nInclude Squish.Cfg\nEchoArea A p\n");
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "Squish.Cfg 2: Include nested too deeply\n");
    EXPECT_EQ(tags_of(result), "A\n");
    EXPECT_EQ(folder.read("Med.Fld"), new_folder_bytes("A", "P\\", 0x0820, 0x0100));
}

TEST(Process, MissingSquishCfg)
{
    TempFolder folder;
    folder.write("Med.Fld", "");
    folder.write("Med.bak", "older");
    ProcessResult result = run_zunak_process(folder, {"nowhere/Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "Can't open file nowhere/Squish.Cfg (rt): " + platform_description(Fault::missing_folder) + "\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Med.Fld", "Med.bak"}));
    EXPECT_EQ(folder.read("Med.bak"), "older");
}

TEST(Process, SettingsFileBesideAProgramFoundThroughPath)
{
    TempFolder folder;
    // zunak, or zunak.exe on Windows.
    const std::string program = "bin/" + std::filesystem::path(ZUNAK_BINARY).filename().string();
    folder.make_directory("bin");
    std::filesystem::copy_file(ZUNAK_BINARY, folder.at(program));
    std::filesystem::permissions(folder.at(program), std::filesystem::perms::owner_all);
    folder.write("bin/zunak.cfg", "Address 1:2/3\nNetArea +Hold\n");
    folder.write("Squish.Cfg", "NetArea NET p\n");
    ProcessOptions found_through_path;
    // As a shell passes it for a program found through PATH: the bare name holds no folder, so
    // zunak cannot take its own place from it and has to find bin/zunak.cfg another way.
    found_through_path.argv0 = "zunak";
    ProcessResult result = run_zunak_process(folder, standard_arguments, found_through_path, folder.at(program));
    EXPECT_EQ(result.status, 1) << result.err;
    // +Hold turns the 0x0181 of a plain net area into 0x0381, which proves that bin/zunak.cfg was
    // read.
    EXPECT_EQ(folder.read("Med.Fld"), new_folder_bytes("NET", "P\\", 0x0810, 0x0381));
}

TEST(Process, NewListKeepsThePermissionsOfTheOld)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no permission bits; a new file takes its folder's access rules";
#else
    TempFolder folder;
    // The new list is written as a separate file that takes the old one's place, so it has the old
    // mode only if the run carries it over. 0640 tells the two apart under the common umask 022,
    // which gives a new file 0644.
    folder.write("Med.Fld", "");
    ::chmod(folder.at("Med.Fld").c_str(), 0640);
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    ASSERT_EQ(run_zunak_process(folder, standard_arguments).status, 1);
    struct stat info;
    ASSERT_EQ(::stat(folder.at("Med.Fld").c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits with setuid, setgid
    // and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
#endif
}

TEST(Process, ClosedStandardOutputCannotReachTheList)
{
    TempFolder folder;
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    ProcessOptions no_stdout;
    // With descriptor 1 closed, POSIX gives that number to the next file opened. If that were the
    // new list, the banner and tags would be written into it, which the exact comparison of
    // Med.Fld would show.
    no_stdout.close_stdout = true;
    ProcessResult result = run_zunak_process(folder, standard_arguments, no_stdout);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(folder.read("Med.Fld"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

TEST(Process, StandardOutputComesOutBeforeEachMessage)
{
    // Both streams on one descriptor, as in "zunak ... > log 2>&1".
    ProcessOptions one_descriptor;
    one_descriptor.merge_stderr_into_stdout = true;
    // The faulty line stands between good ones, so a tag held back in a buffer would show as a
    // wrong order: standard output that is no terminal is usually buffered, standard error is not.
    const std::string squish = "Address 1:1/1\nEchoArea ONE p\nEchoArea TWO p\nEchoArea BROKEN\nEchoArea THREE p\n";
    struct {
        const char* name;
        // A directory in place of Med.bak makes the install fail after the tags are out, so the
        // fatal message must come last.
        bool backup_is_a_directory;
        int status;
        std::string after_banner;
    } const cases[] = {
        {"line error among the tags", false, 2, "ONE\nTWO\nSquish.Cfg 4: No basepath\nTHREE\n"},
        {"fatal stop after the tags", true, 3,
            "ONE\nTWO\nSquish.Cfg 4: No basepath\nTHREE\nCan't delete file Med.bak: "
                + platform_description(Fault::delete_refused) + "\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish);
        folder.write("Med.Fld", "");
        if (c.backup_is_a_directory) folder.make_directory("Med.bak");
        ProcessResult result = run_zunak_process(folder, standard_arguments, one_descriptor);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(banner_line(result).rfind(process_banner_prefix, 0), 0u) << c.name << ": " << result.out;
        EXPECT_EQ(tags_of(result), c.after_banner) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
    }
}

TEST(Process, AnyBytesInAnyInputNeverCrashOrHang)
{
    XorShift random{0x9E3779B97F4A7C15ull};
    static const char text_bytes[] = " \t\n\r-$0p:/.;AEaeNrhD12";
    auto random_bytes = [&random](std::size_t size, bool text_like) {
        std::string bytes(size, '\0');
        for (char& b : bytes) {
            // In text mode the remaining bytes come from values divisible by 8, hence the shift:
            // the low byte of such an r could take just 32 of the 256 values. sizeof counts the
            // closing zero, which the 1 leaves out of the draw.
            std::uint64_t r = random.next();
            // Text-like input: mostly letters, blanks and line ends, with any byte now and then.
            b = static_cast<char>(text_like && r % 8 != 0 ? text_bytes[r % (sizeof text_bytes - 1)] : r >> 8);
        }
        return bytes;
    };
    for (int round = 0; round < 20; ++round) {
        TempFolder folder;
        // Rounds 0 to 3 pair both sizes, 1 MiB and 300 bytes, with both kinds of content, and then
        // the pattern starts over: text for remainders 0 and 1 by 4, any bytes for 2 and 3.
        const std::size_t size = round % 2 == 0 ? 1u << 20 : 300;
        std::string squish = "Address 1:1/1\n" + random_bytes(size, round % 4 < 2);
        if (round % 5 == 0) squish += std::string(100000, 'x');  // one very long last line
        folder.write("Squish.Cfg", squish);
        // The list is absent in rounds divisible by 3, 59 bytes long when the remainder is 1 and
        // 64 KiB when it is 2.
        if (round % 3 != 0) folder.write("Med.Fld", random_bytes(round % 3 == 1 ? 59 : 1u << 16, false));
        if (round % 7 == 0) folder.write("zunak.cfg", random_bytes(2000, true));
        const std::string list_before = folder.read("Med.Fld");
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        ASSERT_GE(result.status, 0) << "round " << round << " ended by a signal";
        ASSERT_LE(result.status, 3) << "round " << round;
        // Statuses 0 to 2 may go with a changed list; after 3 the old bytes must be there. If
        // there was no list, both reads give "<absent>", so none may have been made.
        if (result.status == 3) {
            EXPECT_EQ(folder.read("Med.Fld"), list_before) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace zunak::testing
