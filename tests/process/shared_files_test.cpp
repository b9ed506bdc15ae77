// The built zunak with files that something else shares: a second run at
// the same time, a lock held by another process, a list reached through a
// link or one that is no file at all, and on Windows a list that another
// program holds open or has marked read-only.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace zunak::testing {
namespace {

using Names = std::vector<std::string>;

// Checks how the built zunak treats a folder list that something else holds, shares or replaces
// with another kind of file. The tests set up a TempFolder, run the program against it and compare
// exit status, messages and bytes, often by taking state_of before and after to show that a
// refused run changed nothing. A successful update is expected to be old_list followed by
// folder_bytes of the tag that squish_adding put into the Squish file. Links, locks and attributes
// are made through small helpers that hide the difference between Windows and other systems, and
// some tests exist on one side only.
const std::string old_list = record_bytes(named_record("Old", "OLD"));

// The record expected for an area made by squish_adding: its path "p" comes out as "P\". The two
// helpers have to change together.
std::string folder_bytes(const std::string& tag)
{
    return new_folder_bytes(tag, "P\\", 0x0820, 0x0100);
}

// A Squish file that adds exactly one area, so one folder_bytes record accounts for the whole
// difference in the list.
std::string squish_adding(const std::string& tag)
{
    return "Address 1:1/1\nEchoArea " + tag + " p\n";
}

// Every entry of the folder with the bytes of each regular file (reading a
// FIFO would wait for a writer).
std::map<std::string, std::string> state_of(const TempFolder& folder)
{
    std::map<std::string, std::string> state;
    for (const std::string& name : folder.names()) {
        const std::string path = folder.at(name);
        // symlink_status looks at the entry itself, so a link is noted as no regular file and a
        // link to a FIFO is never opened. Going through u8string makes the bytes of the path count
        // as UTF-8 on Windows too, not as the local code page.
        const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(
            std::filesystem::path(std::u8string(path.begin(), path.end()))));
        state[name] = regular ? folder.read(name) : "<no regular file>";
    }
    return state;
}

#ifdef _WIN32
std::wstring wide_path(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
}
#endif

// A path with its separators as the system writes them in a link's target.
std::string as_written(std::string path)
{
#ifdef _WIN32
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}

// On Windows the attributes are those of the link, not of its target. INVALID_FILE_ATTRIBUTES has
// every bit set, so without the first check a missing name would pass for a link.
bool is_link(const TempFolder& folder, const std::string& name)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(wide_path(folder.at(name)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    return std::filesystem::is_symlink(folder.at(name));
#endif
}

// A symbolic link to target as given, '/' between names; false where none
// was made: on Windows without the privilege or developer mode, and under
// wine, whose CreateSymbolicLinkW reports success and makes nothing.
bool make_link(const TempFolder& folder, const std::string& target, const std::string& name)
{
#ifdef _WIN32
    constexpr DWORD unprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    // The result is ignored on purpose, since it can report success with nothing made; is_link
    // looks at what is really there.
    CreateSymbolicLinkW(wide_path(as_written(folder.at(name))).c_str(), wide_path(as_written(target)).c_str(), unprivileged);
    return is_link(folder, name);
#else
    return folder.make_symbolic_link(target, name);
#endif
}

// Another process's hold on the lock of Med.Fld, taken the system's way.
class LockHeldElsewhere {
public:
    // Opens the lock file, creating it if need be, and tries for the lock without waiting. A
    // failure does not stop the test by itself; it shows only in locked(), which the test has to
    // check.
    explicit LockHeldElsewhere(const std::string& path)
    {
#ifdef _WIN32
        const std::filesystem::path name(std::u8string(path.begin(), path.end()));
        // All three kinds of sharing are allowed, so that a run can still open the file and is
        // stopped by the lock rather than by the open.
        file_ = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // A zeroed OVERLAPPED means offset 0, so the lock covers the first byte of the file;
        // Windows allows this even when the file is empty.
        OVERLAPPED from_start{};
        locked_ = file_ != INVALID_HANDLE_VALUE
            && LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &from_start) != 0;
#else
        // Close-on-exec matters here: a flock belongs to the open file description, and a started
        // zunak that inherited the descriptor would share the lock and could keep it alive.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
#endif
    }
    // Closing the handle or descriptor gives up the lock. The file itself stays, which the test
    // uses to show that a leftover lock file does not block a later run.
    ~LockHeldElsewhere()
    {
#ifdef _WIN32
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
#else
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    // A copy would close the same handle a second time.
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool locked() const { return locked_; }

private:
#ifdef _WIN32
    // Stays invalid when the open fails, which tells the destructor that there is nothing to
    // close.
    HANDLE file_ = INVALID_HANDLE_VALUE;
#else
    int fd_ = -1;
#endif
    bool locked_ = false;
};

// A list with a backup, and a Squish.Cfg that adds the area NEW.
void lay_out(const TempFolder& folder)
{
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Med.Fld", old_list);
    folder.write("Med.bak", "old backup");
}

// Runs body while another program (the hold_file tool) holds the file at
// path open: "exclusive" for writing, and on Windows sharing nothing;
// "write" for writing, letting others read; "read" for reading, shared in
// every way. False when it could not hold it.
bool while_held(const std::string& mode, const std::string& path, const std::function<void()>& body)
{
    TempFolder signals;
    ProcessOptions options;
    bool held = false;
    options.while_running = [&] {
        // Bounded, so that a holder that never starts fails the test
        // instead of hanging it.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (signals.read("ready") == "<absent>" && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        held = signals.read("ready") == "held";
        if (held) body();
        signals.write("release", "");
    };
    ProcessResult holder =
        run_zunak_process(signals, {mode, path, signals.at("ready"), signals.at("release")}, options, ZUNAK_HOLD_FILE);
    return held && holder.status == 0;
}

TEST(SharedFiles, LockHeldByAnotherProcessStopsTheRunWithNothingChanged)
{
    TempFolder folder;
    lay_out(folder);
    folder.write("Med.tmp", "the other run's");
    {
        LockHeldElsewhere other(folder.at("Med.lck"));
        ASSERT_TRUE(other.locked());
        const auto before = state_of(folder);
        ProcessResult stopped = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(stopped.status, 3);
        EXPECT_EQ(stopped.err, "Folder list is in use by another run (zunak 269)\n");
        EXPECT_EQ(tags_of(stopped), "");
        EXPECT_EQ(state_of(folder), before);

        // A dry run takes no lock.
        ProcessResult dry = run_zunak_process(folder, {"--dry-run", "Squish.Cfg", "Med.Fld"});
        EXPECT_EQ(dry.status, 1) << dry.err;
        EXPECT_EQ(state_of(folder), before);
    }
    // The lock file that the other process left is simply used.
    ProcessResult after = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(after.status, 1) << after.err;
    EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW"));
    EXPECT_EQ(folder.read("Med.bak"), old_list);
    EXPECT_EQ(folder.names(), (Names{"Med.Fld", "Med.bak", "Squish.Cfg"}));
}

// Paths such as "C:." and "C:.." must be refused, as they name a folder. Were they taken as list
// names, the files beside the list would get names that may belong to somebody else.
TEST(SharedFiles, ListPathsThatNameAFolderAfterADrive)
{
#ifdef _WIN32
    // The drive of the temporary folders: its current folder is the test's.
    const std::string drive = std::filesystem::temp_directory_path().root_name().string();
#else
    const std::string drive = "C:";
#endif
    // The bystanders are what replacing the extension would give: "C:." becomes "C:.tmp", and
    // "C:.." becomes "C:..tmp" because only the last dot starts the extension.
    const struct {
        std::string list;
        Names bystanders;
    } cases[] = {
        {drive + ".", {".tmp", ".bak", ".old", ".lck"}},
        {drive + "..", {"..tmp", "..bak", "..old", "..lck"}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish_adding("NEW"));
#ifdef _WIN32
        for (const std::string& name : c.bystanders) folder.write(name, "belongs to somebody");
#else
        // No drives here: the colon is part of the name.
        for (const std::string& name : c.bystanders) folder.write(drive + name, "belongs to somebody");
#endif
        const auto before = state_of(folder);
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", c.list});
        EXPECT_EQ(result.status, 3) << c.list;
        EXPECT_EQ(result.err, "Folder list path names no file (zunak 268)\n") << c.list;
        EXPECT_EQ(state_of(folder), before) << c.list;
    }
}

TEST(SharedFiles, ListReachedThroughSymbolicLinksIsUpdatedWhereItIs)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.make_directory("shared");
    folder.make_directory("mail");
    folder.write("shared/Folders.Fld", old_list);
    // A chain: an absolute link to a link whose target is taken from its
    // own folder.
    if (!make_link(folder, "../shared/Folders.Fld", "mail/Med.Fld") || !make_link(folder, folder.at("mail/Med.Fld"), "Med.Fld"))
        GTEST_SKIP() << "no symbolic link could be made here";
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(folder.read("shared/Folders.Fld"), old_list + folder_bytes("NEW"));
    EXPECT_EQ(folder.read("shared/Folders.bak"), old_list);
    EXPECT_TRUE(is_link(folder, "Med.Fld"));
    EXPECT_TRUE(is_link(folder, "mail/Med.Fld"));
    EXPECT_EQ(folder.names(), (Names{"Med.Fld", "Squish.Cfg", "mail", "shared"}));

    // Messages name the files beside the list the link leads to.
    folder.make_directory("shared/Folders.tmp");
    ProcessResult stopped = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(stopped.status, 3);
    EXPECT_EQ(stopped.err, "Can't delete file " + as_written(folder.at("mail/../shared/Folders.tmp")) + ": "
            + platform_description(Fault::delete_refused) + "\n");

    // A link that leads nowhere names where the new list is made.
    TempFolder fresh;
    fresh.write("Squish.Cfg", squish_adding("NEW"));
    ASSERT_TRUE(make_link(fresh, "New.Fld", "Med.Fld"));
    ProcessResult dangling = run_zunak_process(fresh, standard_arguments);
    EXPECT_EQ(dangling.status, 1) << dangling.err;
    EXPECT_EQ(fresh.read("New.Fld"), folder_bytes("NEW"));
    EXPECT_TRUE(is_link(fresh, "Med.Fld"));
}

TEST(SharedFiles, ListHeldOpenForWritingElsewhereStopsTheRunBeforeTheInstall)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Idle.Cfg", "Address 1:1/1\nEchoArea OLD p\n");
    folder.write("Med.Fld", old_list);
    folder.write("Med.bak", "old backup");
    const std::string held_open = "Folder list file is open in another program (zunak 272)\n";
    const bool held = while_held("write", folder.at("Med.Fld"), [&] {
        const auto before = state_of(folder);
        // Only a run that would install meets the check.
        const struct {
            std::vector<std::string> arguments;
            int status;
            std::string message;
        } cases[] = {
            {{"--dry-run", "Squish.Cfg", "Med.Fld"}, 3, held_open},
            {{"-n", "--list", "Squish.Cfg", "Med.Fld"}, 3, held_open},
            {{"--list", "Med.Fld"}, 0, ""},
            {{"--check", "Squish.Cfg", "Med.Fld"}, 1, ""},
            {{"Idle.Cfg", "Med.Fld"}, 0, ""},
        };
        for (const auto& c : cases) {
            ProcessResult run = run_zunak_process(folder, c.arguments);
            EXPECT_EQ(run.status, c.status) << c.arguments[0] << ": " << run.err;
            EXPECT_EQ(run.err, c.message) << c.arguments[0];
            EXPECT_EQ(state_of(folder), before) << c.arguments[0];
        }
        // The stop comes after the pass, and the temporary file stays as
        // after any fatal stop.
        ProcessResult run = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, held_open);
        EXPECT_EQ(tags_of(run), "NEW\n");
        auto after = before;
        after["Med.tmp"] = old_list + folder_bytes("NEW");
        EXPECT_EQ(state_of(folder), after);
    });
    ASSERT_TRUE(held) << "the list could not be held open";

    // Once the other program lets go, the next run installs.
    ProcessResult after = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(after.status, 1) << after.err;
    EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW"));
    EXPECT_EQ(folder.read("Med.bak"), old_list);
}

// On POSIX only: Windows replaces no file that a program holds open, and
// the replace itself then fails, as it always did.
#ifndef _WIN32
TEST(SharedFiles, ListOpenForReadingElsewhereIsReplacedAllTheSame)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Med.Fld", old_list);
    const bool held = while_held("read", folder.at("Med.Fld"), [&] {
        ProcessResult run = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW"));
        EXPECT_EQ(folder.read("Med.bak"), old_list);
    });
    ASSERT_TRUE(held) << "the list could not be held open";
}
#endif

#ifndef _WIN32

// Writes all of bytes to the FIFO file descriptor.
void feed(int fifo, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write to a FIFO may take only part of the bytes, so the rest is offered again from
        // where it stopped.
        ssize_t put = ::write(fifo, bytes.data() + done, bytes.size() - done);
        // ASSERT leaves only this function, not the test. It also ends the loop when the reader
        // has gone, as the write then returns -1.
        ASSERT_GT(put, 0) << "the run stopped reading";
        done += static_cast<std::size_t>(put);
    }
}

TEST(SharedFiles, RunsAtTheSameTimeOnOneListAndOnTwo)
{
    std::signal(SIGPIPE, SIG_IGN);
    TempFolder folder;
    folder.write("Med.Fld", old_list);
    folder.write("Med.bak", "old backup");
    folder.write("Other.Fld", old_list);
    folder.write("B.Cfg", squish_adding("B.ONE"));
    ASSERT_EQ(::mkfifo(folder.at("A.Cfg").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.at("C.Cfg").c_str(), 0600), 0);
    const std::string a_list = old_list + folder_bytes("A.ONE");

    // Far more than a pipe and a read buffer hold: once it is written, run
    // A has read most of it and is waiting in the middle of its Squish.Cfg.
    const std::string a_head = "Address 1:1/1\n" + std::string(4 * 65536, ';') + "\n";
    ProcessOptions run_a;
    run_a.while_running = [&] {
        // The open returns once run A has opened its Squish.Cfg, so after
        // it took its lock.
        int fifo = ::open(folder.at("A.Cfg").c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fifo, 0);
        feed(fifo, a_head);
        // The old list is one record: whole records of it are it or nothing.
        const std::string temporary = folder.read("Med.tmp");
        EXPECT_TRUE(temporary.empty() || temporary == old_list) << "run A wrote only whole records of the old list";

        const auto held = state_of(folder);
        ProcessResult same_list = run_zunak_process(folder, {"B.Cfg", "Med.Fld"});
        EXPECT_EQ(same_list.status, 3);
        EXPECT_EQ(same_list.err, "Folder list is in use by another run (zunak 269)\n");
        EXPECT_EQ(state_of(folder), held);

        ProcessOptions run_c;
        run_c.while_running = [&] {
            int other = ::open(folder.at("C.Cfg").c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(other, 0);
            feed(other, squish_adding("C.ONE"));
            ::close(other);
        };
        ProcessResult other_list = run_zunak_process(folder, {"C.Cfg", "Other.Fld"}, run_c);
        EXPECT_EQ(other_list.status, 1) << other_list.err;
        EXPECT_EQ(folder.read("Other.Fld"), old_list + folder_bytes("C.ONE"));
        EXPECT_EQ(folder.read("Other.bak"), old_list);
        EXPECT_EQ(folder.read("Med.Fld"), old_list);

        feed(fifo, "EchoArea A.ONE p\n");
        ::close(fifo);
    };
    ProcessResult a = run_zunak_process(folder, {"A.Cfg", "Med.Fld"}, run_a);
    EXPECT_EQ(a.status, 1) << a.err;
    EXPECT_EQ(tags_of(a), "A.ONE\n");
    EXPECT_EQ(folder.read("Med.Fld"), a_list);
    EXPECT_EQ(folder.read("Med.bak"), old_list);

    ProcessResult b = run_zunak_process(folder, {"B.Cfg", "Med.Fld"});
    EXPECT_EQ(b.status, 1) << b.err;
    EXPECT_EQ(folder.read("Med.Fld"), a_list + folder_bytes("B.ONE"));
    EXPECT_EQ(folder.read("Med.bak"), a_list);
    EXPECT_EQ(folder.names(), (Names{"A.Cfg", "B.Cfg", "C.Cfg", "Med.Fld", "Med.bak", "Other.Fld", "Other.bak"}));
}

// Something other than a regular file under the lock's name must not stop the update, must not
// make the run wait on a FIFO, and must not lead it to create a file in another folder.
TEST(SharedFiles, LockNameTakenByALinkOrAFifo)
{
    TempFolder elsewhere;
    for (bool fifo : {false, true}) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish_adding("NEW"));
        folder.write("Med.Fld", old_list);
        if (fifo) {
            ASSERT_EQ(::mkfifo(folder.at("Med.lck").c_str(), 0600), 0);
        } else {
            // The target does not exist, so an open that follows the link and creates would make
            // it in elsewhere, where the last check would find it.
            ASSERT_TRUE(folder.make_symbolic_link(elsewhere.at("target"), "Med.lck"));
        }
        ProcessResult run = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(run.status, 1) << fifo << ": " << run.err;
        EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW")) << fifo;
        EXPECT_EQ(elsewhere.names(), Names{}) << "nothing was created through the link";
    }
}

// Folders, FIFOs, sockets, devices, links to them and links in a circle are all refused with one
// message, both for an update and for --list.
TEST(SharedFiles, ListPathsThatNameNoRegularFile)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.make_directory("folder.Fld");
    ASSERT_EQ(::mkfifo(folder.at("fifo.Fld").c_str(), 0600), 0);
    int unix_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = folder.at("socket.Fld");
    // Strictly less leaves room for the closing NUL, which copy does not write but the zeroed
    // address already holds.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    // Binding is what makes the socket's entry in the folder.
    ASSERT_EQ(::bind(unix_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(folder.make_symbolic_link("fifo.Fld", "link.Fld"));
    // Each link names the other, so following them never reaches a file. The targets need not
    // exist when a link is made.
    ASSERT_TRUE(folder.make_symbolic_link("loop2.Fld", "loop1.Fld"));
    ASSERT_TRUE(folder.make_symbolic_link("loop1.Fld", "loop2.Fld"));
    const auto before = state_of(folder);
    for (const std::string list : {"folder.Fld", "fifo.Fld", "socket.Fld", "link.Fld", "loop1.Fld", "/dev/null"}) {
        ProcessResult run = run_zunak_process(folder, {"Squish.Cfg", list});
        EXPECT_EQ(run.status, 3) << list;
        EXPECT_EQ(run.err, "Folder list path names no file (zunak 268)\n") << list;
        // Before the open, which would wait for a FIFO's writer.
        ProcessResult listing = run_zunak_process(folder, {"--list", list});
        EXPECT_EQ(listing.status, 3) << list;
        EXPECT_EQ(listing.err, "Folder list path names no file (zunak 268)\n") << list;
        EXPECT_EQ(listing.out, "") << list;
        EXPECT_EQ(state_of(folder), before) << list;
    }
    ::close(unix_socket);
    // /dev/null lies outside the folder that state_of watches, so a temporary file beside it needs
    // a check of its own.
    EXPECT_FALSE(std::filesystem::exists("/dev/null.tmp"));
}

TEST(SharedFiles, NewListKeepsModeOwnerAndGroup)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Med.Fld", old_list);
    // Without write permission in a writable folder: replaced all the same.
    ASSERT_EQ(::chmod(folder.at("Med.Fld").c_str(), 0444), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(folder.at("Med.Fld").c_str(), 65534, 65534), 0);
    }
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW"));
    struct stat info;
    ASSERT_EQ(::stat(folder.at("Med.Fld").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    if (!root) GTEST_SKIP() << "only a run as root can give the new list the old one's owner; the mode was checked";
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

TEST(SharedFiles, SetIdBitsStayOnlyWithTheirOwnerAndGroupTheStickyBitAlways)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a run as another user needs a test run as root";
    constexpr int nobody = 65534;
    const struct {
        unsigned mode;
        int run_as;  // -1: the test's own user, who owns the list
        unsigned kept;
    } cases[] = {
        {02640, -1, 02640},
        {04640, -1, 04640},
        {01640, -1, 01640},
        {07755, -1, 07755},
        // Another user's run gives the new list its own owner and group.
        {06664, nobody, 00664},
        {07664, nobody, 01664},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
        folder.write("Squish.Cfg", squish_adding("NEW"));
        folder.write("Med.Fld", old_list);
        ASSERT_EQ(::chmod(folder.at("Med.Fld").c_str(), c.mode), 0);
        ProcessOptions options;
        options.run_as_user = c.run_as;
        ProcessResult run = run_zunak_process(folder, standard_arguments, options);
        EXPECT_EQ(run.status, 1) << std::oct << c.mode << ": " << run.err;
        struct stat info;
        ASSERT_EQ(::stat(folder.at("Med.Fld").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.kept) << std::oct << c.mode << " as " << std::dec << c.run_as;
    }
}

TEST(SharedFiles, StickyFolderOfAnotherUserNeverKeepsALinkTheUserCannotDelete)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a run as another user needs a test run as root";
    constexpr int nobody = 65534;
    const struct {
        const char* name;
        int folder_owner;
        int list_owner;
        int status;
        std::string message;
    } cases[] = {
        // The list cannot be replaced, and the old list's second name is
        // the user's own copy, which goes again.
        {"neither", 0, 0, 3, "Can't rename file Med.tmp to Med.Fld: Operation not permitted\n"},
        // Where the user may remove the name later, it is a link.
        {"the list", 0, nobody, 1, ""},
        {"the folder", nobody, 0, 1, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish_adding("NEW"));
        folder.write("Med.Fld", old_list);
        ASSERT_EQ(::chmod(folder.at("Med.Fld").c_str(), 0666), 0);
        ASSERT_EQ(::chown(folder.at("Med.Fld").c_str(), c.list_owner, c.list_owner), 0);
        ASSERT_EQ(::chown(folder.path().c_str(), c.folder_owner, c.folder_owner), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
        struct stat before;
        ASSERT_EQ(::stat(folder.at("Med.Fld").c_str(), &before), 0);
        ProcessOptions options;
        options.run_as_user = nobody;
        // The next run of the same user meets the same state.
        for (int round = 0; round < 2; ++round) {
            ProcessResult run = run_zunak_process(folder, standard_arguments, options);
            EXPECT_EQ(run.status, c.status) << c.name << " " << round;
            EXPECT_EQ(run.err, c.message) << c.name << " " << round;
            if (c.status == 1) break;
            EXPECT_EQ(folder.names(), (Names{"Med.Fld", "Med.tmp", "Squish.Cfg"})) << c.name;
        }
        if (c.status != 1) continue;
        struct stat backup;
        ASSERT_EQ(::stat(folder.at("Med.bak").c_str(), &backup), 0);
        EXPECT_EQ(backup.st_ino, before.st_ino) << c.name << ": the backup is the old list itself";
        EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW")) << c.name;
    }
}

#else

TEST(SharedFiles, ListHeldOpenWithoutDeleteSharing)
{
    TempFolder folder;
    lay_out(folder);
    // An editor's way: others may read and write, but not delete or rename.
    HANDLE editor = CreateFileW(wide_path(folder.at("Med.Fld")).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    CloseHandle(editor);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Folder list file is open in another program (zunak 272)\n");
    EXPECT_EQ(folder.read("Med.Fld"), old_list);
    EXPECT_EQ(folder.read("Med.bak"), "old backup");
    EXPECT_EQ(folder.names(), (Names{"Med.Fld", "Med.bak", "Med.tmp", "Squish.Cfg"}));
}

TEST(SharedFiles, LockFileHeldWithoutSharingIsTheLock)
{
    TempFolder folder;
    lay_out(folder);
    folder.write("Med.lck", "");
    const bool held = while_held("exclusive", folder.at("Med.lck"), [&] {
        const auto before = state_of(folder);
        ProcessResult run = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.err, "Folder list is in use by another run (zunak 269)\n");
        EXPECT_EQ(state_of(folder), before);
    });
    ASSERT_TRUE(held) << "the lock file could not be held open";
}

// Adds to the attributes that the file already has; setting the new one alone would clear the
// others.
void set_attribute(const TempFolder& folder, const std::string& name, DWORD attribute)
{
    const std::wstring path = wide_path(folder.at(name));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | attribute) != 0);
}

// Windows does not delete a read-only file, so the tests call this at their end to let the
// temporary folder be removed.
void clear_read_only(const TempFolder& folder, const std::string& name)
{
    const std::wstring path = wide_path(folder.at(name));
    SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

TEST(SharedFiles, ReadOnlyListIsRefused)
{
    TempFolder folder;
    lay_out(folder);
    set_attribute(folder, "Med.Fld", FILE_ATTRIBUTE_READONLY);
    const auto before = state_of(folder);
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Folder list file is read-only (zunak 270)\n");
    EXPECT_EQ(state_of(folder), before);
    clear_read_only(folder, "Med.Fld");
}

// A leftover Med.tmp is normally deleted to make way for the new one. When it is read-only the
// delete fails, and the run must stop with the list untouched.
TEST(SharedFiles, ReadOnlyLeftoverIsADeleteThatFails)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Med.Fld", old_list);
    folder.write("Med.tmp", "left by an earlier run");
    set_attribute(folder, "Med.tmp", FILE_ATTRIBUTE_READONLY);
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Can't delete file Med.tmp: " + platform_description(Fault::delete_refused) + "\n");
    EXPECT_EQ(folder.read("Med.Fld"), old_list);
    EXPECT_EQ(folder.read("Med.tmp"), "left by an earlier run");
    clear_read_only(folder, "Med.tmp");
}

// As with the mode elsewhere, the attributes belong to the file that is replaced, so the new list
// has to be given them anew.
TEST(SharedFiles, NewListKeepsHiddenAndSystemAttributes)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish_adding("NEW"));
    folder.write("Med.Fld", old_list);
    set_attribute(folder, "Med.Fld", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    ProcessResult run = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(folder.read("Med.Fld"), old_list + folder_bytes("NEW"));
    // Read from the list after the run, so these are the new file's attributes and not those set
    // above.
    const DWORD attributes = GetFileAttributesW(wide_path(folder.at("Med.Fld")).c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_SYSTEM, 0u);
    EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
    EXPECT_EQ(folder.read("Med.bak"), old_list);
}

#endif

}  // namespace
}  // namespace zunak::testing
