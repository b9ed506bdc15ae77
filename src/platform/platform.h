// Every call that zunak makes into the operating system goes through this
// interface, so the rest of the program is plain code that tests can drive
// with a fake file system.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/call_result.h"
#include "platform/charset.h"
#include "platform/console_sink.h"

namespace zunak {

using FileHandle = int;
inline constexpr FileHandle no_file = -1;

// At most this many files are open at once. The most a run needs is 18,
// while the deepest of 16 nested includes is read: Squish.Cfg, the 16
// included files and the temporary file. The settings file is closed before
// them, the folder list is closed before the first line of Squish.Cfg is
// read, and an AREAS.BBS is opened only after every include has been closed
// (then three are open).
inline constexpr int most_open_files = 18;

// What stands at a path, links followed to their end.
enum class EntryKind {
    absent,        // nothing, or a link that leads nowhere
    regular_file,
    folder,
    other,         // a device, a FIFO, a socket; on Windows a loop of links
    loop,          // links the system cannot follow to an end: a loop, or
                   // more of them than it follows (POSIX)
    unknown        // the system would not say (no access, an I/O error)
};

// Where a file lives: its device (volume) and its number there.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t index;
};

// Two identities name one file only when both numbers agree: an index is
// unique on its own device alone.
constexpr bool same_file(FileIdentity a, FileIdentity b)
{
    return a.device == b.device && a.index == b.index;
}

enum class OpenMode {
    read,       // an existing file, from its start
    create_new  // created for writing, and refused when the name exists in
                // any form (a file, a directory, a link, dangling or not), so
                // nothing that somebody else put there is ever written through
};

// What an open file is at one moment: its size and when it last changed.
// A file that was written to between two looks differs in one of them.
struct FileState {
    std::uint64_t size;
    std::int64_t changed_seconds;
    long changed_nanoseconds;
};

constexpr bool same_state(FileState a, FileState b)
{
    return a.size == b.size && a.changed_seconds == b.changed_seconds
        && a.changed_nanoseconds == b.changed_nanoseconds;
}

// Is given the name of each entry of a folder that read_folder reads.
class FolderEntries {
public:
    virtual void entry(const char* name) = 0;

protected:
    ~FolderEntries() = default;
};

// Every call gives a CallResult (call_result.h): an error number, 0 for
// success, and what the call found. A call that a signal interrupts is made
// again inside: no caller ever sees an interruption as an error. The few
// members that are facts of the system (how it reads names, where it keeps
// its settings, the text of an error number) are plain values: they ask
// the system nothing that can fail.
//
// Each room receives only the capability it uses (console_sink.h, ...);
// Platform is their sum, which the entry points make. A capability that
// two others share is a virtual base, so that a call is still declared in
// one place and overridden once on each side.
class Platform : public ConsoleSink {
public:
    virtual ~Platform() = default;

    // Whether the file system knows the path, a directory included.
    virtual CallResult<bool> exists(const char* path) = 0;
    // Removes a file; never a directory. Succeeds also when there was
    // nothing of that name.
    virtual CallResult<> remove_file(const char* path) = 0;
    // What the path names, links followed; EntryKind::unknown on an error.
    virtual CallResult<EntryKind> entry_kind(const char* path) = 0;
    // Whether path is a symbolic link; when it is, its target,
    // zero-terminated, into out (ENAMETOOLONG when it does not fit).
    virtual CallResult<bool> read_link(const char* path, char* out, std::size_t size) = 0;
    // The identity of the file that path reaches, links followed, and of an
    // open file.
    virtual CallResult<FileIdentity> identity_of(const char* path) = 0;
    virtual CallResult<FileIdentity> identity_of_open(FileHandle file) = 0;
    // Whether the file at path carries a read-only attribute that keeps it
    // from being replaced (Windows); always false where the folder's
    // permissions decide (POSIX).
    virtual CallResult<bool> is_read_only(const char* path) = 0;
    // Succeeds when path could be deleted now or names nothing; else the
    // error that deleting it would meet (a folder; on Windows a read-only
    // file or one held open without delete sharing). Deletes nothing.
    virtual CallResult<> check_deletable(const char* path) = 0;
    // Whether the file that opening opened reaches (links followed) is the
    // very entry that removing entry would remove; a link standing at entry
    // is judged as itself. False when either is absent.
    virtual CallResult<bool> same_entry(const char* opened, const char* entry) = 0;
    // Whether path does not depend on the folder it is seen from: on POSIX
    // a leading slash; on Windows also a leading backslash or a drive letter
    // and colon. A fact of the system's names.
    virtual bool is_absolute_path(const char* path) = 0;

    // True where two names that differ in letter case name two files.
    virtual bool names_case_sensitive() = 0;
    // True where names are read as Windows reads them: a backslash
    // separates folders as a slash does, a colon after a name opens one of
    // the file's streams, the dots and blanks that end a name are dropped,
    // and the device names stand in every folder. Else only a slash
    // separates, and a name is its bytes.
    virtual bool windows_names() = 0;
    // Gives the name of each entry of the folder at path, "." and ".."
    // perhaps among them, to entries.
    virtual CallResult<> read_folder(const char* path, FolderEntries& entries) = 0;

    // The open file, or no_file on an error. A close that reports an error
    // has closed the file all the same.
    virtual CallResult<FileHandle> open_file(const char* path, OpenMode mode) = 0;
    // The bytes read, 0 at the end of the file.
    virtual CallResult<std::size_t> read_file(FileHandle file, void* buffer, std::size_t size) = 0;
    // Reads from offset bytes into the file, whatever the place that
    // read_file has reached, which it leaves where it was.
    virtual CallResult<std::size_t> read_file_at(FileHandle file, void* buffer, std::size_t size,
        std::uint64_t offset) = 0;
    // The bytes written.
    virtual CallResult<std::size_t> write_file(FileHandle file, const void* data, std::size_t size) = 0;
    // True where copy_file_part copies between files inside the system;
    // the other three calls below serve it and are made only then.
    virtual bool copies_between_files() const { return false; }
    // Copies up to size bytes of from, from from_offset on, to to at
    // to_offset, inside the system; the position of neither file moves.
    // The bytes copied, 0 at the end of from.
    virtual CallResult<std::size_t> copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
        std::uint64_t to_offset, std::size_t size)
    {
        (void)from, (void)from_offset, (void)to, (void)to_offset, (void)size;
        return {ENOSYS, 0};
    }
    // What an open file is now.
    virtual CallResult<FileState> file_state(FileHandle file)
    {
        (void)file;
        return {ENOSYS, {}};
    }
    // Puts the position of an open file at offset from its start, where
    // the next write_file writes.
    virtual CallResult<> seek_file(FileHandle file, std::uint64_t offset)
    {
        (void)file, (void)offset;
        return {ENOSYS};
    }
    // Forces written data to the disk.
    virtual CallResult<> sync_file(FileHandle file) = 0;
    virtual CallResult<> close_file(FileHandle file) = 0;

    // Opens path for reading, creating it when missing, as the file that
    // an exclusive lock is taken on: reading only, so that one left by
    // another user locks as well. No file and no error where another
    // program holds the file open and shares it with nobody (Windows): a
    // lock of its own as good as the system's.
    virtual CallResult<FileHandle> open_lock_file(const char* path) = 0;
    // Takes the system's exclusive lock on the file without waiting: true
    // when taken, false when another process holds it. It is released when
    // the file is closed or the process ends, however it ends.
    virtual CallResult<bool> lock_file(FileHandle file) = 0;

    // Moves from to to; fails when to exists, never replacing it.
    virtual CallResult<> rename_no_replace(const char* from, const char* to) = 0;
    // Moves from to to in one atomic step, replacing to.
    virtual CallResult<> rename_replace(const char* from, const char* to) = 0;
    // A second name for an existing file; fails when to exists. True when
    // made; false, with no error, where the file system has no hard links,
    // where the process could not remove the second name again (a sticky
    // folder that is not its own, holding a file that is not its own), and
    // always on Windows (see there).
    virtual CallResult<bool> link_file(const char* existing, const char* to) = 0;
    // Gives to what from carries of its access: on POSIX the permission
    // bits, and owner and group where the process may set them, the
    // set-user-ID and set-group-ID bits only where the owner and the group
    // came along; on Windows the hidden and system attributes.
    virtual CallResult<> copy_permissions(const char* from, const char* to) = 0;
    // Whether another program has the file at path open in a way that
    // replacing it would cut off: on Linux open for writing, on Windows
    // open for writing or without delete sharing. False when none has, and
    // where the system cannot tell (another user's file, a network file
    // system, a system that does not say).
    virtual CallResult<bool> is_held_open_elsewhere(const char* path) = 0;
    // Makes the entries of the folder that holds path durable.
    virtual CallResult<> sync_folder_of(const char* path) = 0;

    // Writes the path of the running program into out, zero-terminated;
    // an error when it is not known or does not fit.
    virtual CallResult<> program_path(char* out, std::size_t size) = 0;
    // The value of an environment variable, good until the next call; null
    // when it is not set.
    virtual CallResult<const char*> environment_value(const char* name) = 0;
    // Where the system keeps its own settings file, as the build set it;
    // null on a system that has no such place.
    virtual const char* system_settings_path() = 0;
    // The standard description of an error number.
    virtual const char* describe_error(int error) = 0;
};

}  // namespace zunak
