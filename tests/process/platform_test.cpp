// The platform layer of the running system against its real file system:
// the calls whose meaning the rest of the program relies on without seeing
// the system behind them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "process/zunak_process.h"
#include "text/configured_path.h"
#include "io/file_text.h"
#include "text/path_text.h"

#ifdef _WIN32
#include "platform/windows_platform.h"
using NativePlatform = zunak::WindowsPlatform;
// Lets one table or check serve both systems: where they differ, the expected value is written
// with this constant and not in a second copy of the test under #ifdef.
constexpr bool windows = true;
#else
#include "platform/posix_platform.h"
using NativePlatform = zunak::PosixPlatform;
constexpr bool windows = false;
#endif

namespace zunak::testing {
namespace {

// A file, a second name for it, a copy of it, a directory, and a link to
// the file where the system lets the test make one.
struct Entries {
    TempFolder folder;
    // Stays false where the system refuses to make a symbolic link, as Windows may do for an
    // ordinary user; the tests then leave out just their link cases.
    bool have_link = false;

    Entries()
    {
        folder.write("file", "bytes");
        folder.write("copy", "bytes");
        folder.make_directory("directory");
        // This form throws when the link cannot be made, so the tests need a file system with hard
        // links. The symbolic link below reports through an error code and may fail.
        std::filesystem::create_hard_link(folder.at("file"), folder.at("second name"));
        std::error_code refused;
        // The target is the text that at() gives for the file, which the test of read_link expects
        // back unchanged.
        std::filesystem::create_symlink(folder.at("file"), folder.at("link"), refused);
        have_link = !refused;
    }
    std::string at(const char* name) const { return folder.at(name); }
};

// The two arguments are not alike: the first is taken as a name to open, so a link there is
// followed, and the second as a directory entry, so a link there stands for itself. Swapping them
// changes the answer, as the two link checks at the end show.
TEST(NativePlatform, SameEntryComparesTheFilesThemselves)
{
    Entries entries;
    NativePlatform os;
    const struct {
        const char* opened;
        const char* entry;
        bool same;
    } cases[] = {
        {"file", "file", true},
        {"file", "second name", true},
        {"second name", "file", true},
        {"file", "copy", false},
        {"directory", "directory", true},
        {"file", "directory", false},
        {"file", "absent", false},
        {"absent", "file", false},
        {"absent", "absent", false},
    };
    // A name that does not exist equals nothing, not even itself: "absent" against "absent" must
    // give false.
    for (const auto& c : cases)
        EXPECT_EQ(os.same_entry(entries.at(c.opened).c_str(), entries.at(c.entry).c_str()).value, c.same)
            << c.opened << " / " << c.entry;
    // Returns here and does not skip the whole test, since the cases above have already been
    // checked and still count.
    if (!entries.have_link) {
        std::printf("no symbolic link could be made here: the link cases were left out\n");
        return;
    }
    // Opening the link reaches the file; removing the link removes the link.
    EXPECT_TRUE(os.same_entry(entries.at("link").c_str(), entries.at("file").c_str()).value);
    EXPECT_FALSE(os.same_entry(entries.at("file").c_str(), entries.at("link").c_str()).value);
}

TEST(NativePlatform, ReadLinkGivesTheTargetOfALinkOnly)
{
    Entries entries;
    NativePlatform os;
    char target[4096];
    // Not being a link is an answer and no error, also for a missing name or one below a missing
    // folder, so a caller may ask about a path before anything is made there.
    for (const char* name : {"file", "directory", "absent", "absent/below"}) {
        const CallResult<bool> link = os.read_link(entries.at(name).c_str(), target, sizeof target);
        EXPECT_EQ(link.error, 0) << name;
        EXPECT_FALSE(link.value) << name;
    }
    if (!entries.have_link) {
        std::printf("no symbolic link could be made here: the link cases were left out\n");
        return;
    }
    const std::string file = entries.at("file");
    const CallResult<bool> link = os.read_link(entries.at("link").c_str(), target, sizeof target);
    ASSERT_EQ(link.error, 0);
    ASSERT_TRUE(link.value);
    EXPECT_EQ(std::string(target), file);
    // The target and its zero must both fit.
    EXPECT_EQ(os.read_link(entries.at("link").c_str(), target, file.size()).error, ENAMETOOLONG);
    // With no room at all, even the closing zero does not fit. The call has to report that and may
    // not cut the target short.
    EXPECT_EQ(os.read_link(entries.at("link").c_str(), target, 0).error, ENAMETOOLONG);
    // The smallest buffer that works: a target of 20 bytes needs 21 with its zero, and at 20 the
    // call before this one is refused.
    const CallResult<bool> fitting = os.read_link(entries.at("link").c_str(), target, file.size() + 1);
    ASSERT_EQ(fitting.error, 0);
    ASSERT_TRUE(fitting.value);
    EXPECT_EQ(std::string(target), file);
}

TEST(NativePlatform, CreatingNewRefusesEveryNameThatIsTaken)
{
    Entries entries;
    NativePlatform os;
    std::error_code refused;
    // A link to a name that does not exist. An open that followed it would find nothing there and
    // create the target, although the link's own name is taken.
    std::filesystem::create_symlink(entries.at("absent"), entries.at("dangling"), refused);
    for (const char* name : {"file", "second name", "directory", "link", "dangling"}) {
        // Leaves out links that could not be made. The status of the entry itself is asked for,
        // because a plain exists() follows the link and would pass over the dangling one, the case
        // that matters here.
        if (!std::filesystem::exists(std::filesystem::symlink_status(entries.at(name)))) continue;
        const CallResult<FileHandle> refused_open = os.open_file(entries.at(name).c_str(), OpenMode::create_new);
        EXPECT_EQ(refused_open.value, no_file) << name;
        EXPECT_NE(refused_open.error, 0) << name;
    }
    EXPECT_EQ(entries.folder.read("file"), "bytes");
    EXPECT_FALSE(std::filesystem::exists(entries.at("absent"))) << "nothing was written through the dangling link";

    // The counterpart to the refusals: a free name must open, or a call that refused everything
    // would pass the loop above.
    const CallResult<FileHandle> created = os.open_file(entries.at("new").c_str(), OpenMode::create_new);
    ASSERT_NE(created.value, no_file) << os.describe_error(created.error);
    EXPECT_EQ(os.write_file(created.value, "new", 3).value, 3u);
    EXPECT_EQ(os.close_file(created.value).error, 0);
    EXPECT_EQ(entries.folder.read("new"), "new");
}

// "copy" is used as the taken name and not "second name", because a POSIX rename between two names
// of one file does nothing and still reports success.
TEST(NativePlatform, RenameAndLinkNeverReplaceATakenName)
{
    Entries entries;
    NativePlatform os;
    for (const char* taken : {"copy", "directory"}) {
        EXPECT_NE(os.rename_no_replace(entries.at("file").c_str(), entries.at(taken).c_str()).error, 0) << taken;
        // The result has two parts: the value says whether a second name was made, and an error of
        // 0 beside false says that the system makes none, which tells the caller to copy.
        const CallResult<bool> linked = os.link_file(entries.at("file").c_str(), entries.at(taken).c_str());
        EXPECT_FALSE(linked.value) << taken;
        // Windows makes no second names (a backup there is always a copy);
        // elsewhere a taken name is no missing feature.
        EXPECT_EQ(linked.error == 0, windows) << taken;
    }
    EXPECT_EQ(entries.folder.read("file"), "bytes");
    EXPECT_EQ(entries.folder.read("copy"), "bytes");
    // Both files hold the same bytes, so the content of "copy" proves little here; that "file" is
    // gone afterwards is what shows that the rename took place.
    EXPECT_EQ(os.rename_replace(entries.at("file").c_str(), entries.at("copy").c_str()).error, 0);
    EXPECT_EQ(entries.folder.read("file"), "<absent>");
    EXPECT_EQ(entries.folder.read("copy"), "bytes");
}

TEST(NativePlatform, KindsIdentitiesAndDeletes)
{
    Entries entries;
    NativePlatform os;
    EXPECT_EQ(os.entry_kind(entries.at("file").c_str()).value, EntryKind::regular_file);
    EXPECT_EQ(os.entry_kind(entries.at("directory").c_str()).value, EntryKind::folder);
    EXPECT_EQ(os.entry_kind(entries.at("absent").c_str()).value, EntryKind::absent);
    // A name below a missing folder is absent too and no error, although systems may report it
    // with another code than a missing file.
    EXPECT_EQ(os.entry_kind(entries.at("absent/deeper").c_str()).value, EntryKind::absent);
    EXPECT_FALSE(os.is_read_only(entries.at("file").c_str()).value);

    const CallResult<FileIdentity> file = os.identity_of(entries.at("file").c_str());
    const CallResult<FileIdentity> second = os.identity_of(entries.at("second name").c_str());
    const CallResult<FileIdentity> copy = os.identity_of(entries.at("copy").c_str());
    ASSERT_EQ(file.error, 0);
    ASSERT_EQ(second.error, 0);
    ASSERT_EQ(copy.error, 0);
    EXPECT_TRUE(same_file(file.value, second.value));
    EXPECT_FALSE(same_file(file.value, copy.value));
    // Unlike the kind of an entry, an identity has no value for "absent", so a missing name must
    // come back as an error.
    EXPECT_NE(os.identity_of(entries.at("absent").c_str()).error, 0);

    // A missing file is no failure to delete; a directory is.
    EXPECT_EQ(os.remove_file(entries.at("absent").c_str()).error, 0);
    EXPECT_EQ(os.remove_file(entries.at("absent/deeper").c_str()).error, 0);
    EXPECT_EQ(os.check_deletable(entries.at("absent").c_str()).error, 0);
    EXPECT_EQ(os.check_deletable(entries.at("file").c_str()).error, 0);
    // The check has to foresee what remove_file would refuse, so both are asked about the same
    // directory.
    EXPECT_NE(os.check_deletable(entries.at("directory").c_str()).error, 0);
    EXPECT_NE(os.remove_file(entries.at("directory").c_str()).error, 0);
    EXPECT_TRUE(os.exists(entries.at("file").c_str()).value) << "the check deletes nothing";
}

TEST(NativePlatform, LockIsExclusiveUntilClosed)
{
    TempFolder folder;
    NativePlatform os;
    const std::string path = folder.at("Med.lck");
    const CallResult<FileHandle> first_open = os.open_lock_file(path.c_str());
    const FileHandle first = first_open.value;
    ASSERT_NE(first, no_file) << os.describe_error(first_open.error);
    EXPECT_EQ(folder.read("Med.lck"), "") << "created when missing";
    const CallResult<bool> first_lock = os.lock_file(first);
    EXPECT_EQ(first_lock.error, 0);
    EXPECT_TRUE(first_lock.value);
    // Compares the file behind the handle with the file behind the name. They can part while a
    // lock is awaited, since a holder may remove the name, as happens further down.
    const CallResult<FileIdentity> opened = os.identity_of_open(first);
    const CallResult<FileIdentity> named = os.identity_of(path.c_str());
    ASSERT_EQ(opened.error, 0);
    ASSERT_EQ(named.error, 0);
    EXPECT_TRUE(same_file(opened.value, named.value));

    const CallResult<FileHandle> second_open = os.open_lock_file(path.c_str());
    const FileHandle second = second_open.value;
    ASSERT_NE(second, no_file) << os.describe_error(second_open.error);
    // Both handles belong to this one process, so the lock has to be tied to the open file; a lock
    // owned by the process as a whole would be granted again here.
    const CallResult<bool> held = os.lock_file(second);
    EXPECT_EQ(held.error, 0) << "another's lock is no failure";
    EXPECT_FALSE(held.value);
    // The holder removes the name while it still holds the file open.
    EXPECT_EQ(os.remove_file(path.c_str()).error, 0);
    EXPECT_EQ(os.close_file(first).error, 0);
    // The second handle gets the lock once the first is closed, although the name is already gone.
    // Holding the lock therefore does not prove that the name still leads to this file.
    const CallResult<bool> taken = os.lock_file(second);
    EXPECT_EQ(taken.error, 0);
    EXPECT_TRUE(taken.value);
    EXPECT_EQ(os.close_file(second).error, 0);
    EXPECT_EQ(folder.read("Med.lck"), "<absent>");
}

TEST(NativePlatform, NamesWrittenInAFileNameFilesThroughTheirCharset)
{
    // Bytes of a DOS-era file name: on Windows they are read in the OEM code
    // page and joined to the folder as UTF-16; on POSIX a name is bytes.
    const std::string name = "\x8E\x99.CFG";
    TempFolder folder;
    NativePlatform os;
    const std::string including = folder.at("Squish.Cfg");
    char path[path_buffer_size];
    std::size_t named_from = 0;
    ASSERT_TRUE(configured_path(os, including.c_str(), name.c_str(), Charset::oem, path, sizeof path, named_from));
    char read[16];
    // The conversion fills the buffer and gives the length before the string is built from the
    // two.
    const std::string letters(read, text_from_file(os, name.data(), name.size(), Charset::oem, read, sizeof read).value);
    EXPECT_EQ(letters == name, !windows) << "Windows reads the letters of its OEM code page";
    EXPECT_EQ(std::string(path), folder.path() + "/" + letters);
    // One more than the folder's length, for the separator: the offset points to the first byte of
    // the name as it was written in the file.
    EXPECT_EQ(named_from, folder.path().size() + 1);
    // Creating the file and listing the folder carries the name through the system and back, so
    // the converted text is shown to be a usable name and not merely the expected bytes.
    const CallResult<FileHandle> file = os.open_file(path, OpenMode::create_new);
    ASSERT_NE(file.value, no_file) << os.describe_error(file.error);
    EXPECT_EQ(os.close_file(file.value).error, 0);
    EXPECT_EQ(folder.names(), std::vector<std::string>{letters});
    // UTF-8 is taken as it is, also where it could be read in the OEM code page.
    ASSERT_TRUE(configured_path(os, including.c_str(), "\xE1\xA0\xA4", Charset::utf8, path, sizeof path, named_from));
    EXPECT_EQ(std::string(path), folder.path() + "/\xE1\xA0\xA4");
    EXPECT_EQ(os.remove_file((folder.path() + "/" + letters).c_str()).error, 0);
}

// On Windows a letter and a colon are enough, so "c:squish.cfg" counts as absolute. A digit before
// the colon, a colon further along, a lone colon and an empty path do not count on either system.
TEST(NativePlatform, AbsolutePathsByTheSystemsSyntax)
{
    NativePlatform os;
    const struct {
        const char* path;
        bool absolute;
    } cases[] = {
        {"/etc/squish.cfg", true},
        {"\\SQUISH\\SQUISH.CFG", windows},
        {"C:\\SQUISH\\SQUISH.CFG", windows},
        {"c:squish.cfg", windows},
        {"z:/mail", windows},
        {"squish.cfg", false},
        {"squish\\c:", false},
        {"1:\\x", false},
        {":", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(os.is_absolute_path(c.path), c.absolute) << c.path;
}

}  // namespace
}  // namespace zunak::testing
