// The install, the lock and the checks before them, on the fake file
// system: each step failing, with and without hard links, and a list that
// other programs share.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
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

// One record tagged OLD. The expected new list is these same bytes followed by one record for NEW,
// so comparing against it also checks that a run appends and leaves the records before it as they
// were.
const std::string old_list = record_bytes(named_record("Old", "OLD"));
const std::string new_list = old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100);

// Squish.Cfg names one area, NEW, which Med.Fld lacks, so a plain run on this layout adds a
// record, replaces the list and ends with status 1. It is a plain function so that call_number can
// be given the same scene that the test itself runs.
void lay_out(FakePlatform& os)
{
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    os.put("Med.Fld", old_list);
    os.put("Med.bak", "old backup");
}

// Makes one step of the install fail per case and checks that the run stops with status 3, the
// list and backup holding their old bytes. The cases differ in what is left over, which shows how
// far the install had come.
TEST(Install, EachStepFailingLeavesListAndBackupAsTheyWere)
{
    const struct {
        const char* call;
        // Counts calls of the same name. With hard links off, the first "open_file to write" is
        // Med.tmp and the second is Med.old, the copy of the old list. Of the two rename_replace
        // calls, the first puts Med.tmp in the list's place and the second turns Med.old into
        // Med.bak.
        int nth;
        bool hard_links;
        std::string message;
        // True where the failure hits the copy after Med.old was opened. An open that fails makes
        // no file, and after a failed rename the run clears Med.old itself: it is deleted after
        // the first rename, and moved back over the list after the second.
        bool old_left;  // a leftover .old for the next run to delete
        // The first rename uses up Med.tmp, so the new list is found there in the cases that stop
        // before or at that rename. After a failed second rename the old list overwrites the new
        // one and neither name remains.
        bool new_list_left;  // under the temporary name, for nobody
    } cases[] = {
        {"check_deletable", 1, true, "Can't delete file Med.bak: Input/output error\n", false, true},
        {"open_file to write", 2, false, "Can't open file Med.old (wb): Input/output error\n", false, true},
        {"write_file", 2, false, "Can't close file Med.old: Input/output error\n", true, true},
        {"sync_file", 2, false, "Can't close file Med.old: Input/output error\n", true, true},
        {"rename_replace", 1, true, "Can't rename file Med.tmp to Med.Fld: Input/output error\n", false, true},
        {"rename_replace", 1, false, "Can't rename file Med.tmp to Med.Fld: Input/output error\n", false, true},
        // The old list goes back under the list's name, over the new one.
        {"rename_replace", 2, true, "Can't rename file Med.old to Med.bak: Input/output error\n", false, false},
        {"rename_replace", 2, false, "Can't rename file Med.old to Med.bak: Input/output error\n", false, false},
    };
    for (const auto& c : cases) {
        auto scene = [&](FakePlatform& os) {
            lay_out(os);
            // Belongs inside the scene, because copying makes other calls than linking does. A
            // call number found with links on would hit a different step in a run with links off.
            os.hard_links = c.hard_links;
        };
        const std::string where = std::string(c.call) + " " + std::to_string(c.nth) + (c.hard_links ? ", links" : ", copy");
        FakePlatform os;
        scene(os);
        // From here the fake notes whether the list's name is ever without a file. Another program
        // that opens Med.Fld during the install, or while the old list is put back, must find one
        // list or the other.
        os.watched = "Med.Fld";
        // Turns "the nth call of this name" into its place among the calls of the run, which is
        // the number that fail_call goes by.
        os.fail_call = call_number(scene, c.call, c.nth);
        // Without a positive number no call would fail and the checks below would be testing an
        // ordinary run.
        ASSERT_GT(os.fail_call, 0) << where;
        EXPECT_EQ(run_zunak(os), 3) << where;
        EXPECT_EQ(os.err, c.message) << where;
        EXPECT_EQ(os.get("Med.Fld"), old_list) << where;
        EXPECT_EQ(os.get("Med.bak"), "old backup") << where;
        EXPECT_NE(os.nodes["Med.bak"], os.nodes["Med.Fld"]) << where;
        EXPECT_FALSE(os.watched_went_missing) << where;
        EXPECT_EQ(os.has("Med.old"), c.old_left) << where;
        EXPECT_FALSE(os.has("Med.lck")) << where;
        // get() answers "<absent>" for a name that has no file, so one comparison covers both the
        // contents and the absence.
        EXPECT_EQ(os.get("Med.tmp"), c.new_list_left ? new_list : "<absent>") << where;
    }
}

// A hard link is a quick way to keep the old list, not a condition for the install. Whatever the
// reason for the refusal, the run must fall back to copying, print nothing and end as if the link
// had worked.
TEST(Install, AFailedLinkOfAnyKindTakesTheCopy)
{
    // 0: no failure, but a file system that keeps no second names.
    for (int error : {0, EIO, EPERM, EXDEV, EACCES, EMLINK, EEXIST}) {
        FakePlatform os;
        lay_out(os);
        os.watched = "Med.Fld";
        // Shows that this layout does try a link. If it did not, the loop would pass without ever
        // reaching the fallback.
        ASSERT_GT(call_number(lay_out, "link_file"), 0);
        if (error == 0) {
            os.hard_links = false;
        } else {
            os.fail_call = call_number(lay_out, "link_file");
            // Chooses the error that the failing call reports. EEXIST is among them, so even a
            // name said to be taken leads to the copy and not to a stop.
            os.fail_error = error;
        }
        EXPECT_EQ(run_zunak(os), 1) << error << ": " << os.err;
        EXPECT_EQ(os.err, "") << error;
        EXPECT_EQ(os.get("Med.Fld"), new_list) << error;
        EXPECT_EQ(os.get("Med.bak"), old_list) << error;
        EXPECT_FALSE(os.watched_went_missing) << error;
        // The full listing also proves that Med.tmp, Med.old and Med.lck are gone.
        EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg"})) << error;
    }
}

// With links, Med.old is at first a second name of the list's own file. The backup becomes a file
// of its own because the list's name then moves to the new file, while the old file goes on to
// Med.bak. Writing the new bytes into the old file would change both.
TEST(Install, BackupIsAFileOfItsOwn)
{
    for (bool hard_links : {true, false}) {
        FakePlatform os;
        lay_out(os);
        os.hard_links = hard_links;
        EXPECT_EQ(run_zunak(os), 1);
        EXPECT_EQ(os.get("Med.bak"), old_list);
        // The list's later changes in place must not reach the backup.
        os.nodes["Med.Fld"]->bytes = "edited";
        EXPECT_EQ(os.get("Med.bak"), old_list) << hard_links;
    }
}

// The run asks whether the backup can be deleted before it touches the list. Finding out at the
// last rename would mean having to undo a replace that was already done.
TEST(Install, BackupThatCannotBeReplacedStopsTheRunBeforeTheList)
{
    FakePlatform os;
    lay_out(os);
    // The error sits on the file itself, so anything that would remove or replace Med.bak meets
    // it, not one numbered call.
    os.nodes["Med.bak"]->delete_error = EBUSY;
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't delete file Med.bak: Device or resource busy\n");
    auto after = contents(os);
    // The stop comes after the new list was written, so Med.tmp is the one difference allowed.
    // With it taken out, the two snapshots must match exactly.
    after.erase("Med.tmp");
    EXPECT_EQ(after, before);
}

TEST(Install, ListHeldOpenSoItCannotBeReplaced)
{
    // As on Windows, where a program holds the list open without delete
    // sharing, and the old list is kept as a copy: a second name of the
    // held file could not be removed either.
    FakePlatform os;
    lay_out(os);
    os.hard_links = false;
    // A rename over a file has to remove the file that was there, so this error makes the first
    // rename_replace fail with "Permission denied".
    os.nodes["Med.Fld"]->delete_error = EACCES;
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't rename file Med.tmp to Med.Fld: Permission denied\n");
    EXPECT_EQ(os.get("Med.Fld"), old_list);
    EXPECT_EQ(os.get("Med.bak"), "old backup");
    // The copy is a separate file without the error, so the run can still delete it after the
    // failed replace.
    EXPECT_FALSE(os.has("Med.old"));
}

// Three deletes can fail: the two leftovers at the start, Med.tmp and Med.old, and the copy of the
// old list after a replace that failed. Each must end the run with status 3 and leave list and
// backup as they were.
TEST(Install, EachDeleteThatFailsEndsTheRunThere)
{
    const struct {
        const char* name;
        void (*set_up)(FakePlatform&);
        // Empty marks the case that needs a numbered failure on top of its set-up. Its two
        // expected messages are spelled out in the branch below.
        std::string message;
    } cases[] = {
        {"leftover temporary file", [](FakePlatform& os) { os.put("Med.tmp", "stale"); os.nodes["Med.tmp"]->delete_error = EACCES; },
            "Can't delete file Med.tmp: Permission denied\n"},
        {"leftover old list", [](FakePlatform& os) { os.make_directory("Med.old"); }, "Can't delete file Med.old: Is a directory\n"},
        {"old list after a failed replace",
            [](FakePlatform& os) {
                os.nodes["Med.Fld"]->delete_error = EACCES;
                os.hard_links = false;
            },
            ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        c.set_up(os);
        if (c.message.empty()) {
            // The failed replace, then the copy's removal failing too.
            auto scene = [&](FakePlatform& probe) {
                lay_out(probe);
                c.set_up(probe);
            };
            // The leftovers' two deletes, then the copy's.
            os.fail_call = call_number(scene, "remove_file", 3);
            ASSERT_GT(os.fail_call, 0);
            EXPECT_EQ(run_zunak(os), 3);
            // The first failure is reported first, and the failed clean-up adds its own message
            // without hiding it.
            EXPECT_EQ(os.err,
                "Can't rename file Med.tmp to Med.Fld: Permission denied\n"
                "Can't delete file Med.old: Input/output error\n");
            // The copy was complete before the replace was tried, so what stays behind is the
            // whole old list, which the next run will deal with.
            EXPECT_EQ(os.get("Med.old"), old_list);
        } else {
            EXPECT_EQ(run_zunak(os), 3) << c.name;
            EXPECT_EQ(os.err, c.message) << c.name;
            EXPECT_FALSE(os.has("Med.lck")) << c.name;
        }
        EXPECT_EQ(os.get("Med.Fld"), old_list) << c.name;
        EXPECT_EQ(os.get("Med.bak"), "old backup") << c.name;
    }
}

// With no list there is nothing to keep, so an older backup must survive. Replacing it with an
// empty file would lose the last good list.
TEST(Install, NoListBeforeLeavesTheBackupAlone)
{
    FakePlatform os;
    lay_out(os);
    os.nodes.erase("Med.Fld");
    EXPECT_EQ(run_zunak(os), 1);
    // The list starts from nothing and holds the new record alone.
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(os.get("Med.bak"), "old backup");
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg"}));
}

// A held lock must stop the run before it clears leftovers, because what looks like a stale
// Med.tmp may be the file the other run is writing at that moment.
TEST(Lock, HeldByAnotherRunStopsTheRunWithNothingChanged)
{
    FakePlatform os;
    lay_out(os);
    os.put("Med.tmp", "the other run's temporary file");
    os.put("Med.lck", "");
    // The lock is held on the file, not shown by its name being there. A Med.lck that nobody has
    // locked does not stop a run.
    os.locked_by_others.insert(os.nodes["Med.lck"].get());
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Folder list is in use by another run (zunak 269)\n");
    EXPECT_EQ(contents(os), before);
    // No tag is reported as added, so the user is not told of folders that never reached the list.
    EXPECT_EQ(tags_printed(os), "");

    // Another list in the same folder has a lock of its own.
    os.err.clear();
    // The lock's name comes from the list's name: Med.Fld gives Med.lck and Other.Fld gives
    // Other.lck. Both runs can therefore work in one folder at once, each with its own temporary
    // file.
    os.put("Other.Fld", old_list);
    EXPECT_EQ(run_zunak(os, "Squish.Cfg", "Other.Fld"), 1) << os.err;
    EXPECT_EQ(os.get("Other.Fld"), new_list);
    EXPECT_FALSE(os.has("Other.lck"));
    EXPECT_EQ(os.get("Med.tmp"), "the other run's temporary file");
}

// Only a lock known to be held by another run stops this one. Where the lock file cannot be made
// or locked for another reason, say on a file system without locks, the run installs as usual and
// prints nothing.
TEST(Lock, AnyOtherFailureLetsTheRunGoOnWithoutIt)
{
    for (const char* call : {"open_lock_file", "lock_file"}) {
        FakePlatform os;
        lay_out(os);
        os.fail_call = call_number(lay_out, call);
        ASSERT_GT(os.fail_call, 0) << call;
        EXPECT_EQ(run_zunak(os), 1) << call;
        EXPECT_EQ(os.err, "") << call;
        EXPECT_EQ(os.get("Med.Fld"), new_list) << call;
        EXPECT_EQ(os.get("Med.bak"), old_list) << call;
    }
}

// Goes through the ways a run can end and checks that no Med.lck stays behind, then checks from
// the log which runs asked for the lock at all.
TEST(Lock, RemovedOnEveryWayOutAndNeverTakenWhereNothingIsWritten)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        void (*set_up)(FakePlatform&);
        // Statuses in these tests: 0 when nothing was added, 1 when folders were or would be
        // added, 2 for a faulty line in Squish.Cfg, 3 for a fatal stop.
        int status;
    } cases[] = {
        {"a run", {"Squish.Cfg", "Med.Fld"}, [](FakePlatform&) {}, 1},
        {"a line error", {"Squish.Cfg", "Med.Fld"}, [](FakePlatform& os) { os.put("Squish.Cfg", primary + "EchoArea X\n"); }, 2},
        {"a fatal stop", {"Squish.Cfg", "Med.Fld"}, [](FakePlatform& os) { os.put("Med.Fld", "broken"); }, 3},
        {"a failed open", {"Nowhere.Cfg", "Med.Fld"}, [](FakePlatform&) {}, 3},
        {"a dry run", {"--dry-run", "Squish.Cfg", "Med.Fld"}, [](FakePlatform&) {}, 1},
        {"--list", {"--list", "Med.Fld"}, [](FakePlatform&) {}, 0},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        c.set_up(os);
        // The program's own name comes first, as in argv, and the case's arguments follow it.
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run_in_process(os, arguments), c.status) << c.name << ": " << os.err;
        EXPECT_FALSE(os.has("Med.lck")) << c.name;
        bool locked = false;
        for (const std::string& call : os.call_log) locked = locked || call == "open_lock_file";
        // In this table the cases that write nothing are those whose first argument is an option:
        // "--dry-run" begins with '-' and expects no lock, "Squish.Cfg" does not and expects one.
        // "Nowhere.Cfg" expects one too, so the lock is taken before the configuration is opened.
        EXPECT_EQ(locked, c.arguments[0][0] != '-') << c.name;
    }
}

TEST(Lock, LockFileGoesAfterTheStreamsAreClosed)
{
    // A run that ends, and one that stops with Squish.Cfg and the temporary
    // file still open: the lock file is removed, and the lock released,
    // only once every stream is closed.
    const struct {
        const char* name;
        std::string squish;
        int status;
    } cases[] = {
        {"a run that ends", primary + "EchoArea NEW p\n", 1},
        {"a fatal stop", "EchoArea NEW p\n", 3},  // no primary address
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        os.put("Squish.Cfg", c.squish);
        EXPECT_EQ(run_zunak(os), c.status) << c.name << ": " << os.err;
        EXPECT_FALSE(os.has("Med.lck")) << c.name;
        const std::vector<std::string>& log = os.call_log;
        // Starts at the log's size to mean "none found", which the assertion after the loop
        // rejects. The lock file's delete is the last remove_file of either run.
        std::size_t last_remove = log.size();
        for (std::size_t at = 0; at < log.size(); ++at)
            if (log[at] == "remove_file") last_remove = at;
        ASSERT_LT(last_remove, log.size()) << c.name;
        int closes_after = 0;
        // Counts the closes from that delete to the end. One is right: the lock file's name goes
        // first and its handle is closed after it. A count of 2 would mean that Squish.Cfg or
        // Med.tmp was still open when the name went.
        for (std::size_t at = last_remove; at < log.size(); ++at) closes_after += log[at] == "close_file" ? 1 : 0;
        EXPECT_EQ(closes_after, 1) << c.name << ": only the lock file is closed after its name goes";
    }
}

// A killed run loses its lock but leaves the file. The next run must take the existing file over
// and remove it at its end, or one crash would block the list for good.
TEST(Lock, LockFileLeftByAKilledRunIsUsed)
{
    FakePlatform os;
    lay_out(os);
    os.put("Med.lck", "");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_FALSE(os.has("Med.lck"));
}

// Holding a lock helps only if the name still leads to the locked file. After locking, the run has
// to compare the two and start again with a new open if they differ.
TEST(Lock, NameThatLostItsFileBeforeTheLockIsLockedAgain)
{
    // Between this run's open and its lock, the run that held the lock
    // ended and removed the name, and a third run made a new file of it.
    struct Racing : FakePlatform {
        // Lets the swap happen once. If it came with each attempt, the run could never get hold of
        // a file that keeps its name.
        bool raced = false;
        CallResult<bool> lock_file(FileHandle file) override
        {
            if (!raced) {
                raced = true;
                // The handle passed in still belongs to the file erased here, while the name now
                // leads to a new one. The base class then grants the lock on the nameless file,
                // which is the case the run must notice.
                nodes.erase("Med.lck");
                put("Med.lck", "");
            }
            return FakePlatform::lock_file(file);
        }
    };
    Racing os;
    lay_out(os);
    EXPECT_EQ(run_zunak(os), 1);
    int opens = 0;
    for (const std::string& call : os.call_log) opens += call == "open_lock_file" ? 1 : 0;
    // One open for the file that lost its name and one for the file that took it.
    EXPECT_EQ(opens, 2) << "the lock on the file that lost its name keeps nobody out";
    EXPECT_FALSE(os.has("Med.lck"));
}

// Neither a directory nor a special file can be updated as a list, whether the run would write or
// just print.
TEST(ListPath, EntriesThatAreNoRegularFileNameNoFile)
{
    for (bool special : {true, false}) {
        auto mark = [special](FakePlatform& os) {
            os.put("Med.Fld", "");
            // Each pass sets exactly one of the two flags, so both kinds of entry are tested by
            // the same steps.
            os.nodes["Med.Fld"]->special = special;
            os.nodes["Med.Fld"]->directory = !special;
        };
        FakePlatform os;
        os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        mark(os);
        const auto before = contents(os);
        EXPECT_EQ(run_zunak(os), 3) << special;
        EXPECT_EQ(os.err, "Folder list path names no file (zunak 268)\n") << special;
        EXPECT_EQ(contents(os), before) << special;

        FakePlatform listing;
        mark(listing);
        EXPECT_EQ(run_in_process(listing, {"zunak", "--list", "Med.Fld"}), 3) << special;
        EXPECT_EQ(listing.out, "") << special;
        EXPECT_EQ(listing.err, "Folder list path names no file (zunak 268)\n") << special;
        // The check has to come first because opening is not harmless for such entries: opening a
        // pipe, for one, can wait without end for the other side.
        for (const std::string& call : listing.call_log) EXPECT_NE(call, "open_file") << "opened before the check";
    }
}

TEST(ListPath, ReadOnlyListIsRefused)
{
    FakePlatform os;
    lay_out(os);
    os.nodes["Med.Fld"]->read_only = true;
    // The stale Med.tmp must still be there afterwards, which shows that the refusal comes before
    // the leftovers are deleted.
    os.put("Med.tmp", "stale");
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Folder list file is read-only (zunak 270)\n");
    EXPECT_EQ(contents(os), before);
}

// The list is updated where the link leads, and the names beside it are formed from that place
// too. Replacing the link itself would leave the real file out of date for the other programs that
// share it.
TEST(ListPath, SymbolicLinkIsFollowedToItsEnd)
{
    const struct {
        const char* name;
        std::map<std::string, std::string> links;
        // A relative target is joined to the link's folder and not tidied up: "mail/" and
        // "../shared/Folders.Fld" give "mail/../shared/Folders.Fld". In the chain, "Next.Fld"
        // becomes "mail/Next.Fld", which is itself a link and is followed in turn.
        std::string list;  // where the list is updated
        std::string backup;
    } cases[] = {
        {"relative target, from the link's folder", {{"mail/Med.Fld", "../shared/Folders.Fld"}}, "mail/../shared/Folders.Fld",
            "mail/../shared/Folders.bak"},
        {"absolute target", {{"mail/Med.Fld", "/srv/Med.Fld"}}, "/srv/Med.Fld", "/srv/Med.bak"},
        {"a chain", {{"mail/Med.Fld", "Next.Fld"}, {"mail/Next.Fld", "/srv/Last.Fld"}}, "/srv/Last.Fld", "/srv/Last.bak"},
    };
    for (const auto& c : cases) {
        // A dangling link names a list that does not exist yet. The run creates it at the link's
        // end, with the new record alone and no backup.
        for (bool dangling : {false, true}) {
            FakePlatform os;
            os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
            os.symbolic_links = c.links;
            if (!dangling) os.put(c.list, old_list);
            const std::string where = std::string(c.name) + (dangling ? ", dangling" : "");
            EXPECT_EQ(run_zunak(os, "Squish.Cfg", "mail/Med.Fld"), 1) << where << ": " << os.err;
            EXPECT_EQ(os.get(c.list), dangling ? new_folder_bytes("NEW", "P\\", 0x0820, 0x0100) : new_list) << where;
            EXPECT_EQ(os.get(c.backup), dangling ? "<absent>" : old_list) << where;
            // The fake keeps links apart from files, so a file under this name would mean that the
            // run had written over the link.
            EXPECT_FALSE(os.has("mail/Med.Fld")) << where << ": the link stays a link";
        }
    }
    // Messages name the file the link leads to.
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    os.symbolic_links = {{"Med.Fld", "/srv/Med.Fld"}};
    os.put("/srv/Med.Fld", "broken");
    // A directory where the temporary file belongs makes the first delete fail. That message comes
    // out, and none about the broken list, because the leftovers are cleared before the list is
    // read.
    os.make_directory("/srv/Med.tmp");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't delete file /srv/Med.tmp: Is a directory\n");

    FakePlatform too_long;
    too_long.put("Squish.Cfg", primary);
    // The target has 261 characters. The length limit applies to the path the link leads to,
    // however short the name given by the user.
    too_long.symbolic_links = {{"Med.Fld", "/" + std::string(260, 'x')}};
    EXPECT_EQ(run_zunak(too_long), 3);
    EXPECT_EQ(too_long.err, "Filename too long (zunak 264)\n");
}

// Where Windows reads the list's name as another file, its working names
// would be other files than the list's own: the run stops before any
// other check, also for --list; elsewhere they are names like any other.
TEST(ListPath, NamesWindowsReadsOtherwiseNameNoFile)
{
    const std::string names_no_file = "Folder list path names no file (zunak 268)\n";
    for (const std::string list : {"Med.Fld.", "Med.Fld ", "Med.Fld:x", "CON", "con.fld", "CON.x.fld", "nul .fld",
             "CONOUT$", "PRN", "com\xC2\xB9", "lists\\LPT1.fld", "con.lck"}) {
        for (bool windows : {true, false}) {
            FakePlatform os;
            os.windows_paths = windows;
            os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
            os.put(list, old_list);
            // The read-only flag and the directory below are rival reasons to stop. If the message
            // is still the one about the name, that check came before them.
            os.nodes[list]->read_only = true;
            os.make_directory("Med.tmp");
            const auto before = contents(os);
            const int status = run_zunak(os, "Squish.Cfg", list);
            if (!windows) {
                // On other systems the name is accepted, and the run then meets one of the rival
                // obstacles. The test cares only that the name is not what stopped it.
                EXPECT_NE(os.err, names_no_file) << list;
                continue;
            }
            EXPECT_EQ(status, 3) << list;
            EXPECT_EQ(os.err, names_no_file) << list;
            EXPECT_EQ(contents(os), before) << list;

            FakePlatform listing;
            listing.windows_paths = true;
            listing.put(list, old_list);
            EXPECT_EQ(run_in_process(listing, {"zunak", "--list", list}), 3) << list;
            EXPECT_EQ(listing.err, names_no_file) << list;
            EXPECT_EQ(listing.out, "") << list;
        }
    }
    // After the length of the names, and on the file a link leads to.
    FakePlatform os;
    os.windows_paths = true;
    os.put("Squish.Cfg", primary);
    // This path is both too long and ends in a device name. The message shows that length is
    // judged first.
    EXPECT_EQ(run_zunak(os, "Squish.Cfg", std::string(260, 'd') + "\\CON"), 3);
    EXPECT_EQ(os.err, "Filename too long (zunak 264)\n");
    FakePlatform linked;
    linked.windows_paths = true;
    linked.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    // The link's own name is harmless and its target ends in a dot, so the check must look at the
    // target. Nothing but Squish.Cfg may exist afterwards.
    linked.symbolic_links = {{"Med.Fld", "C:\\fido\\Med.Fld."}};
    EXPECT_EQ(run_zunak(linked), 3);
    EXPECT_EQ(linked.err, names_no_file);
    EXPECT_EQ(linked.file_names(), std::vector<std::string>{"Squish.Cfg"});
}

// A relative target starts from the link's folder as the system splits
// folders: on POSIX a backslash is part of a name.
TEST(ListPath, RelativeLinkTargetStartsFromTheLinksFolder)
{
    for (bool windows : {false, true}) {
        FakePlatform os;
        os.windows_paths = windows;
        os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        os.symbolic_links = {{"lists\\Med.Fld", "real.fld"}};
        const std::string real = windows ? "lists\\real.fld" : "real.fld";
        os.put(real, old_list);
        EXPECT_EQ(run_zunak(os, "Squish.Cfg", "lists\\Med.Fld"), 1) << windows << ": " << os.err;
        EXPECT_EQ(os.get(real), new_list) << windows;
        EXPECT_EQ(os.get(windows ? "lists\\real.bak" : "real.bak"), old_list) << windows;
        // The other reading of the path must not have produced a file as well.
        EXPECT_FALSE(os.has(windows ? "real.fld" : "lists\\real.fld")) << windows;
    }
}

// Links the system cannot follow to an end name no file, however the path
// would grow; and a chain that ends in a link still is never written over.
TEST(ListPath, LinksWithoutAnEndNameNoFile)
{
    const std::string names_no_file = "Folder list path names no file (zunak 268)\n";
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    // Joining this target would also make the path too long. The name is marked as looping as
    // well, and the expected message shows that the loop is what gets reported.
    os.symbolic_links = {{"Med.Fld", "../b/" + std::string(300, 'L')}};
    os.looping.insert("Med.Fld");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, names_no_file);
    EXPECT_EQ(os.file_names(), std::vector<std::string>{"Squish.Cfg"});
    FakePlatform listing;
    listing.looping.insert("Med.Fld");
    EXPECT_EQ(run_in_process(listing, {"zunak", "--list", "Med.Fld"}), 3);
    EXPECT_EQ(listing.err, names_no_file);

    // Forty links is the most that is followed. With 40, L0 leads through L39 to the file L40 and
    // the run updates it. With 41, L40 is still a link, and the run must stop and not take it for
    // the list.
    for (int links : {40, 41}) {
        FakePlatform chain;
        chain.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        for (int n = 0; n < links; ++n)
            chain.symbolic_links["L" + std::to_string(n)] = "L" + std::to_string(n + 1);
        const std::string end = "L" + std::to_string(links);
        chain.put(end, old_list);
        const int status = run_zunak(chain, "Squish.Cfg", "L0");
        if (links == 40) {
            EXPECT_EQ(status, 1) << chain.err;
            EXPECT_EQ(chain.get(end), new_list);
            continue;
        }
        EXPECT_EQ(status, 3);
        EXPECT_EQ(chain.err, names_no_file);
        EXPECT_EQ(chain.get(end), old_list);
        // A file here would have been written in place of the last link reached.
        EXPECT_FALSE(chain.has("L40"));
    }
}

// Compares whole names, so "open_file" and "open_file to write" are told apart.
bool called(const FakePlatform& os, const std::string& name)
{
    for (const std::string& call : os.call_log)
        if (call == name) return true;
    return false;
}

// Counts attempts, whether or not they succeeded. The lock tests rely on that to see an open being
// tried again.
int calls_of(const FakePlatform& os, const std::string& name)
{
    int count = 0;
    for (const std::string& call : os.call_log) count += call == name ? 1 : 0;
    return count;
}

// A lock file that another program holds without sharing cannot even be opened. Unlike other
// failures to open it, which let the run go on, this one is tried again and in the end treated as
// a lock held by another run.
TEST(Lock, FileHeldWithoutSharingThroughEveryAttemptIsALockHeld)
{
    FakePlatform os;
    lay_out(os);
    os.put("Med.tmp", "the other run's temporary file");
    os.put("Med.lck", "");
    os.nodes["Med.lck"]->held_elsewhere = true;
    const auto before = contents(os);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Folder list is in use by another run (zunak 269)\n");
    EXPECT_EQ(contents(os), before);
    EXPECT_GT(calls_of(os, "open_lock_file"), 1) << "tried again first";
}

TEST(Lock, FileHeldWithoutSharingForAMomentIsLockedOnceLetGo)
{
    struct LettingGo : FakePlatform {
        CallResult<FileHandle> open_lock_file(const char* path) override
        {
            // The open is tried while the file is still held and fails, and the hold ends
            // afterwards. Letting go first would make the first attempt succeed and leave the
            // retry untested. The node has to exist here, so the test puts Med.lck in place before
            // the run.
            CallResult<FileHandle> file = FakePlatform::open_lock_file(path);
            nodes["Med.lck"]->held_elsewhere = false;
            return file;
        }
    };
    LettingGo os;
    lay_out(os);
    os.put("Med.lck", "");
    os.nodes["Med.lck"]->held_elsewhere = true;
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    // The refused attempt and the one that worked.
    EXPECT_EQ(calls_of(os, "open_lock_file"), 2);
    EXPECT_TRUE(called(os, "lock_file"));
    EXPECT_EQ(os.get("Med.Fld"), new_list);
    EXPECT_FALSE(os.has("Med.lck"));
}

// The counterpart of the swap before the lock: here the name changes hands after the lock was
// taken, so the run has to compare name and file once more when it lets go.
TEST(Lock, NameTakenByAnotherFileWhileTheRunHeldTheLockIsLeftAlone)
{
    // While this run held the lock, somebody removed the name and a new
    // file took it: the run's release must not remove a file it never
    // locked.
    struct Replacing : FakePlatform {
        std::shared_ptr<Node> newcomer;
        // A convenient moment for the swap: the folder is synced after both renames, when the
        // install is done but the lock has not been released.
        CallResult<> sync_folder_of(const char* path) override
        {
            // Swaps once and keeps the new node, so that the test can later check that the name
            // still leads to this very file and not to one with equal bytes.
            if (!newcomer) {
                nodes.erase("Med.lck");
                put("Med.lck", "somebody else's");
                newcomer = nodes["Med.lck"];
            }
            return FakePlatform::sync_folder_of(path);
        }
    };
    Replacing os;
    lay_out(os);
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    // Proves that the swap took place; otherwise the checks below would say nothing about the
    // release.
    ASSERT_TRUE(os.newcomer);
    ASSERT_TRUE(os.has("Med.lck")) << "removed at the end";
    EXPECT_EQ(os.nodes["Med.lck"], os.newcomer);
    EXPECT_EQ(os.get("Med.lck"), "somebody else's");
    EXPECT_EQ(os.get("Med.Fld"), new_list);
}

// A list held open elsewhere is a problem only for a run that would replace it. Runs that add
// nothing, print the list or just check go on. A dry run that would add folders stops with the
// same message, since it foretells what the real run would do.
TEST(HeldOpen, ListHeldElsewhereStopsOnlyARunThatWouldInstall)
{
    const std::string held_open = "Folder list file is open in another program (zunak 272)\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string squish;
        int status;
        std::string message;
        // Whether the platform is asked at all. Runs with nothing to install must skip the
        // question, not merely ignore its answer.
        bool asked;
    } cases[] = {
        {"a run that adds", {"Squish.Cfg", "Med.Fld"}, primary + "EchoArea NEW p\n", 3, held_open, true},
        {"a dry run", {"-n", "Squish.Cfg", "Med.Fld"}, primary + "EchoArea NEW p\n", 3, held_open, true},
        {"-n --list", {"-n", "--list", "Squish.Cfg", "Med.Fld"}, primary + "EchoArea NEW p\n", 3, held_open, true},
        {"a run that adds nothing", {"Squish.Cfg", "Med.Fld"}, primary + "EchoArea OLD p\n", 0, "", false},
        {"a dry run that adds nothing", {"-n", "Squish.Cfg", "Med.Fld"}, primary, 0, "", false},
        {"--list", {"--list", "Med.Fld"}, primary, 0, "", false},
        {"--check", {"--check", "Squish.Cfg", "Med.Fld"}, primary + "EchoArea NEW p\n", 1, "", false},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        os.put("Squish.Cfg", c.squish);
        os.nodes["Med.Fld"]->held_elsewhere = true;
        std::vector<std::string> arguments{"/opt/zunak/zunak"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(run_in_process(os, arguments), c.status) << c.name << ": " << os.err;
        EXPECT_EQ(os.err, c.message) << c.name;
        EXPECT_EQ(called(os, "is_held_open_elsewhere"), c.asked) << c.name;
        EXPECT_EQ(os.get("Med.Fld"), old_list) << c.name;
        EXPECT_EQ(os.get("Med.bak"), "old backup") << c.name;
        // After the pass and before the backup is looked at; the temporary
        // file stays, as after any fatal stop.
        if (c.status == 3 && c.arguments[0] != "-n") {
            EXPECT_EQ(os.get("Med.tmp"), new_list) << c.name;
            EXPECT_FALSE(called(os, "check_deletable")) << c.name;
        }
    }
}

TEST(HeldOpen, NoListBeforeAndASystemThatCannotTellGoOn)
{
    FakePlatform no_list;
    lay_out(no_list);
    // There is no file that could be held, so the question is not put.
    no_list.nodes.erase("Med.Fld");
    EXPECT_EQ(run_zunak(no_list), 1) << no_list.err;
    EXPECT_FALSE(called(no_list, "is_held_open_elsewhere"));

    // The platform's false: held by nobody, or it cannot tell.
    FakePlatform cannot_tell;
    lay_out(cannot_tell);
    // The list is marked as held, but the question itself fails and gives false. The run then goes
    // ahead and may find out at the rename. In the fake this flag alone does not refuse a rename;
    // delete_error does that.
    cannot_tell.nodes["Med.Fld"]->held_elsewhere = true;
    cannot_tell.fail_call = call_number(lay_out, "is_held_open_elsewhere");
    ASSERT_GT(cannot_tell.fail_call, 0);
    EXPECT_EQ(run_zunak(cannot_tell), 1) << cannot_tell.err;
    EXPECT_EQ(cannot_tell.get("Med.Fld"), new_list);
}

// A run with nothing to add must leave the very same files in place, so that the backup is not
// replaced by a copy of the current list and the older state lost.
TEST(Unchanged, RunThatAddsNothingInstallsNothing)
{
    const struct {
        const char* name;
        std::string squish;
        int status;
        std::string message;
    } cases[] = {
        {"nothing new", primary + "EchoArea OLD p\n", 0, ""},
        {"a faulty line", primary + "EchoArea OLD p\nEchoArea X\n", 2, "Squish.Cfg 3: No basepath\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        os.put("Squish.Cfg", c.squish);
        os.put("Med.old", old_list);  // left by a run killed before its change
        // The nodes are kept because equal bytes are not enough: a replace with identical contents
        // would pass the comparison of bytes but give the name a new node.
        const auto list_node = os.nodes["Med.Fld"];
        const auto backup_node = os.nodes["Med.bak"];
        EXPECT_EQ(run_zunak(os), c.status) << c.name << ": " << os.err;
        EXPECT_EQ(os.err, c.message) << c.name;
        EXPECT_EQ(tags_printed(os), "") << c.name;
        EXPECT_EQ(os.nodes["Med.Fld"], list_node) << c.name;
        EXPECT_EQ(os.nodes["Med.bak"], backup_node) << c.name;
        EXPECT_EQ(os.get("Med.Fld"), old_list) << c.name;
        EXPECT_EQ(os.get("Med.bak"), "old backup") << c.name;
        EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Med.bak", "Squish.Cfg"})) << c.name;
        // Made, written and closed as by any run, then deleted.
        EXPECT_TRUE(called(os, "open_file to write")) << c.name;
        EXPECT_TRUE(called(os, "sync_file")) << c.name;
        EXPECT_TRUE(called(os, "lock_file")) << c.name;
        // The steps of the install, none of which may appear in the log, while the temporary file
        // and the lock are still handled as in any run.
        for (const char* install : {"link_file", "copy_permissions", "check_deletable", "rename_replace",
                 "rename_no_replace", "sync_folder_of"})
            EXPECT_FALSE(called(os, install)) << c.name << ": " << install;
    }
}

// The temporary file is written before the run knows that nothing is new. Failing to write it is
// therefore fatal even here, while failing to delete it afterwards does no harm to the list.
TEST(Unchanged, TemporaryFileFailingAsItWouldInARunThatAdds)
{
    auto scene = [](FakePlatform& os) {
        lay_out(os);
        os.put("Squish.Cfg", primary + "EchoArea OLD p\n");
    };
    // A full disk still stops the run with the close's message.
    FakePlatform full;
    scene(full);
    full.disk_space = 0;
    EXPECT_EQ(run_zunak(full), 3);
    EXPECT_EQ(full.err, "Can't close file Med.tmp: No space left on device\n");
    EXPECT_EQ(full.get("Med.bak"), "old backup");

    // The delete of the temporary file that fails is for the next run.
    FakePlatform stuck;
    scene(stuck);
    // The leftovers' two deletes, then the temporary file's.
    stuck.fail_call = call_number(scene, "remove_file", 3);
    ASSERT_GT(stuck.fail_call, 0);
    // Status 0 and no message: the file left behind is one that the next run deletes at its start.
    EXPECT_EQ(run_zunak(stuck), 0) << stuck.err;
    EXPECT_EQ(stuck.err, "");
    EXPECT_EQ(stuck.get("Med.tmp"), old_list);
    EXPECT_EQ(stuck.get("Med.Fld"), old_list);
    EXPECT_EQ(stuck.get("Med.bak"), "old backup");
}

// A missing list is created even when nothing is added, as an empty file. get() would answer
// "<absent>" if it had not been made, so the empty string here stands for a real file.
TEST(Unchanged, ListThatDidNotExistIsMadeEmptyOrNot)
{
    for (const std::string& squish : {primary, primary + "EchoArea NEW p\n"}) {
        FakePlatform os;
        os.put("Squish.Cfg", squish);
        os.put("Med.bak", "old backup");
        const bool adds = squish != primary;
        EXPECT_EQ(run_zunak(os), adds ? 1 : 0) << os.err;
        EXPECT_EQ(os.get("Med.Fld"), adds ? new_folder_bytes("NEW", "P\\", 0x0820, 0x0100) : "");
        EXPECT_EQ(os.get("Med.bak"), "old backup");
    }
}

// Compares Med.old with the list to tell the two kinds of leftover apart, both for runs that add
// and for runs that do not.
TEST(Leftovers, OldListThatDiffersFromTheListBecomesTheBackup)
{
    // A run killed between its two renames: the list is its new list, and
    // ".old" the list before it, which its last step would have made the
    // backup. One killed before the first rename left ".old" equal to the
    // list: nothing changed, and it goes.
    const std::string before_change = record_bytes(named_record("Before", "BEFORE"));
    const struct {
        const char* name;
        std::string squish;
        // The last two cases hold texts where one is the beginning of the other, a doubled list
        // and an empty file. A comparison that stops at the shorter end would call them equal and
        // delete the old list.
        std::string old;
        std::string list_after;
        // When the run also adds, the rescued list is the backup only for a while. The install
        // then replaces it, so the case that starts with before_change ends with old_list in
        // Med.bak.
        std::string backup_after;
        int status;
    } cases[] = {
        {"differs, a run that adds nothing", primary + "EchoArea OLD p\n", before_change, old_list, before_change, 0},
        {"equal, a run that adds nothing", primary + "EchoArea OLD p\n", old_list, old_list, "old backup", 0},
        {"differs, a run that adds", primary + "EchoArea NEW p\n", before_change, new_list, old_list, 1},
        {"equal, a run that adds", primary + "EchoArea NEW p\n", old_list, new_list, old_list, 1},
        {"a longer one that begins alike", primary, old_list + old_list, old_list, old_list + old_list, 0},
        {"a shorter one", primary, "", old_list, "", 0},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os);
        os.put("Squish.Cfg", c.squish);
        os.put("Med.old", c.old);
        EXPECT_EQ(run_zunak(os), c.status) << c.name << ": " << os.err;
        EXPECT_EQ(os.get("Med.Fld"), c.list_after) << c.name;
        EXPECT_EQ(os.get("Med.bak"), c.backup_after) << c.name;
        EXPECT_FALSE(os.has("Med.old")) << c.name;
        EXPECT_FALSE(os.has("Med.tmp")) << c.name;
    }

    // If the leftover cannot become the backup, the run stops although it has nothing to add.
    // Going on would delete Med.old and with it the one copy of the list before the change.
    FakePlatform refused;
    lay_out(refused);
    refused.put("Squish.Cfg", primary);
    refused.put("Med.old", before_change);
    refused.nodes["Med.bak"]->delete_error = EACCES;
    EXPECT_EQ(run_zunak(refused), 3);
    EXPECT_EQ(refused.err, "Can't rename file Med.old to Med.bak: Permission denied\n");
    EXPECT_EQ(refused.get("Med.old"), before_change);
    EXPECT_EQ(refused.get("Med.bak"), "old backup");
}

// On POSIX systems a rename is sure to outlast a power failure only after the folder itself is
// synced. A sync before the second rename would leave the backup's new name uncovered.
TEST(Install, FolderOfTheListIsSyncedAfterTheRenames)
{
    FakePlatform os;
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    os.symbolic_links = {{"mail/Med.Fld", "/srv/Last.Fld"}};
    os.put("/srv/Last.Fld", old_list);
    EXPECT_EQ(run_zunak(os, "Squish.Cfg", "mail/Med.Fld"), 1) << os.err;
    // The folder is that of the link's end, where the renames took place, not that of the link.
    EXPECT_EQ(os.folders_synced, std::vector<std::string>{"/srv/Last.Fld"});
    std::size_t last_rename = 0;
    // Stays 0 if no sync was logged, and the comparison at the end then fails as it should.
    std::size_t sync = 0;
    for (std::size_t at = 0; at < os.call_log.size(); ++at) {
        if (os.call_log[at] == "rename_replace") last_rename = at;
        if (os.call_log[at] == "sync_folder_of") sync = at;
    }
    EXPECT_EQ(calls_of(os, "rename_replace"), 2);
    EXPECT_GT(sync, last_rename);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Dots in folder names are no extensions, only the last extension of the file name is replaced,
// and a name without one gets the new one added.
TEST(Paths, ReplaceExtensionWorksOnTheFileNameOnly)
{
    struct {
        std::string path;
        // The resulting path, or the text "stopped: " and the message where the name does not fit.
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
    // The limit is 255 characters for the result: 251 letters and ".tmp" make 255 and fit, 252
    // make 256 and stop. It counts the whole path, so "d.d/" with 252 letters and ".tmp" comes to
    // 260. An old extension does not count, as it is dropped first.
    for (const auto& c : cases) EXPECT_EQ(derived(c.path, ".tmp"), c.expected) << c.path;
}

TEST(Install, BackupNameTakenByADirectory)
{
    for (bool hard_links : {true, false}) {
        FakePlatform os;
        os.hard_links = hard_links;
        os.put("Med.Fld", "");
        // A file cannot be renamed over a directory, so the backup could never be put there. The
        // check for the backup finds this while the list is still untouched.
        os.make_directory("Med.bak");
        os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        EXPECT_EQ(run_zunak(os), 3) << hard_links;
        EXPECT_EQ(os.err, "Can't delete file Med.bak: Is a directory\n") << hard_links;
        EXPECT_EQ(os.get("Med.Fld"), "") << hard_links;
        EXPECT_TRUE(os.nodes["Med.bak"]->directory) << hard_links;
        EXPECT_FALSE(os.has("Med.old")) << hard_links << ": the check comes before the old list is kept";
        // The list was empty, so the new list left behind is just the one added record.
        EXPECT_EQ(os.get("Med.tmp"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100)) << hard_links;
    }
}

// Like the first layout but without a backup and without hard links. Setting the flag here makes
// call_number see the same copying run as the test.
void lay_out_without_links(FakePlatform& os)
{
    os.hard_links = false;
    os.put("Med.Fld", old_list);
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
}

// The first install for a list without a backup: the copy made under Med.old has to end up as
// Med.bak, and the list's name must have a file throughout.
TEST(Install, WithoutHardLinksTheOldListIsCopied)
{
    FakePlatform os;
    lay_out_without_links(os);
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
    // Added after the layout, so the call number below is found without a backup. That works as
    // long as an existing Med.bak adds no call before the first rename.
    os.put("Med.bak", "old backup");
    os.fail_call = call_number(lay_out_without_links, "rename_replace", 1);
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Can't rename file Med.tmp to Med.Fld: Input/output error\n");
    EXPECT_EQ(os.get("Med.Fld"), old_list);
    EXPECT_EQ(os.get("Med.bak"), "old backup");
    EXPECT_FALSE(os.has("Med.old"));
    EXPECT_EQ(os.get("Med.tmp"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

TEST(Install, FailedReplaceLeavesBothLists)
{
    // Hides the layout of the same name above. This one has no Med.bak, so the test can check that
    // a failed replace does not create a backup either.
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
    EXPECT_FALSE(os.has("Med.bak"));
    // Here the old list was kept by a hard link, and that second name must be removed just as a
    // copy would be.
    EXPECT_FALSE(os.has("Med.old"));
    EXPECT_EQ(os.get("Med.tmp"), old_list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

}  // namespace
}  // namespace zunak::testing
