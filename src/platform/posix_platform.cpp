#include "platform/posix_platform.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zunak {

namespace {

bool is_link_refusal(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOTSUP || error == ENOSYS
        || error == EMLINK || error == EXDEV;
}

// A call that a signal interrupted has done nothing (POSIX says so for
// each call made through here), so it is simply made again.
template <typename Call>
auto unless_interrupted(Call call)
{
    for (;;) {
        auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

FileIdentity identity_from(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

CallResult<> write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = unless_interrupted([&] { return ::write(fd, data, size); });
        if (written < 0) return {errno};
        if (written == 0) return {EIO};
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

// What a call that gives -1 and errno on failure has done.
CallResult<> done_unless(int result)
{
    return {result == 0 ? 0 : errno};
}

// The bytes a read or a write moved, or its error.
CallResult<std::size_t> bytes_moved(ssize_t count)
{
    if (count < 0) return {errno, 0};
    return {0, static_cast<std::size_t>(count)};
}

// A path that names nothing, or names a file where a folder should be.
bool is_absent(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

// The directory part of path, "." when it has none.
bool folder_of(const char* path, char* out, std::size_t size)
{
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::snprintf(out, size, ".");
        return true;
    }
    std::size_t length = slash == path ? 1 : static_cast<std::size_t>(slash - path);
    if (length >= size) return false;
    std::memcpy(out, path, length);
    out[length] = '\0';
    return true;
}

// In a sticky folder a name may be removed only by the owner of the file
// or of the folder, or by a privileged process: a second name of another
// user's file there would stay for good, in the way of every later run.
// Where the answer is not known, no link either: the copy is always safe.
bool could_not_remove(const char* existing, const char* to)
{
    char folder[4096];
    struct stat folder_info;
    struct stat file_info;
    if (!folder_of(to, folder, sizeof folder) || ::stat(folder, &folder_info) != 0 || ::stat(existing, &file_info) != 0)
        return true;
    const uid_t user = ::geteuid();
    return (folder_info.st_mode & S_ISVTX) != 0 && user != 0 && folder_info.st_uid != user && file_info.st_uid != user;
}

}  // namespace

PosixPlatform::PosixPlatform(const char* system_settings) : system_settings_(system_settings)
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) ::close(opened);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

CallResult<bool> PosixPlatform::exists(const char* path)
{
    struct stat info;
    if (::stat(path, &info) == 0) return {0, true};
    return {is_absent(errno) ? 0 : errno, false};
}

CallResult<> PosixPlatform::remove_file(const char* path)
{
    if (::unlink(path) == 0 || is_absent(errno)) return {};
    return {errno};
}

CallResult<EntryKind> PosixPlatform::entry_kind(const char* path)
{
    struct stat info;
    if (::stat(path, &info) == 0) {
        if (S_ISREG(info.st_mode)) return {0, EntryKind::regular_file};
        return {0, S_ISDIR(info.st_mode) ? EntryKind::folder : EntryKind::other};
    }
    if (is_absent(errno)) return {0, EntryKind::absent};
    if (errno == ELOOP) return {0, EntryKind::loop};
    return {errno, EntryKind::unknown};
}

CallResult<bool> PosixPlatform::read_link(const char* path, char* out, std::size_t size)
{
    struct stat info;
    if (::lstat(path, &info) != 0) return {is_absent(errno) ? 0 : errno, false};
    if (!S_ISLNK(info.st_mode)) return {0, false};
    if (size == 0) return {ENAMETOOLONG, false};
    ssize_t length = ::readlink(path, out, size);
    if (length < 0) return {errno, false};
    if (static_cast<std::size_t>(length) >= size) return {ENAMETOOLONG, false};
    out[length] = '\0';
    return {0, true};
}

CallResult<FileIdentity> PosixPlatform::identity_of(const char* path)
{
    struct stat info;
    if (::stat(path, &info) != 0) return {errno, {}};
    return {0, identity_from(info)};
}

CallResult<FileIdentity> PosixPlatform::identity_of_open(FileHandle file)
{
    struct stat info;
    if (::fstat(file, &info) != 0) return {errno, {}};
    return {0, identity_from(info)};
}

CallResult<bool> PosixPlatform::is_read_only(const char*)
{
    return {0, false};
}

CallResult<> PosixPlatform::check_deletable(const char* path)
{
    struct stat info;
    if (::lstat(path, &info) != 0) return {is_absent(errno) ? 0 : errno};
    return {S_ISDIR(info.st_mode) ? EISDIR : 0};
}

CallResult<bool> PosixPlatform::same_entry(const char* opened, const char* entry)
{
    struct stat target;
    struct stat standing;
    if (::stat(opened, &target) != 0 || ::lstat(entry, &standing) != 0) return {is_absent(errno) ? 0 : errno, false};
    return {0, same_file(identity_from(target), identity_from(standing))};
}

bool PosixPlatform::is_absolute_path(const char* path)
{
    return path[0] == '/';
}

bool PosixPlatform::names_case_sensitive()
{
    return true;
}

bool PosixPlatform::windows_names()
{
    return false;
}

CallResult<> PosixPlatform::read_folder(const char* path, FolderEntries& entries)
{
    DIR* folder = nullptr;
    do {
        folder = ::opendir(path);
    } while (folder == nullptr && errno == EINTR);
    if (folder == nullptr) return {errno};
    int result = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            result = errno;
            break;
        }
        entries.entry(entry->d_name);
    }
    ::closedir(folder);
    return {result};
}

namespace {

CallResult<FileHandle> opened(int fd)
{
    if (fd < 0) return {errno, no_file};
    return {0, fd};
}

}  // namespace

CallResult<FileHandle> PosixPlatform::open_file(const char* path, OpenMode mode)
{
    // O_EXCL also refuses a symbolic link at the name, dangling or not.
    int flags = mode == OpenMode::read ? O_RDONLY : (O_WRONLY | O_CREAT | O_EXCL);
    return opened(unless_interrupted([&] { return ::open(path, flags | O_CLOEXEC, 0666); }));
}

CallResult<std::size_t> PosixPlatform::read_file(FileHandle file, void* buffer, std::size_t size)
{
    return bytes_moved(unless_interrupted([&] { return ::read(file, buffer, size); }));
}

CallResult<std::size_t> PosixPlatform::read_file_at(FileHandle file, void* buffer, std::size_t size,
    std::uint64_t offset)
{
    return bytes_moved(unless_interrupted([&] { return ::pread(file, buffer, size, static_cast<off_t>(offset)); }));
}

CallResult<std::size_t> PosixPlatform::write_file(FileHandle file, const void* data, std::size_t size)
{
    return bytes_moved(unless_interrupted([&] { return ::write(file, data, size); }));
}

// Linux copies between files with copy_file_range; elsewhere the stream
// writes the bytes itself.
bool PosixPlatform::copies_between_files() const
{
#ifdef __linux__
    return true;
#else
    return false;
#endif
}

CallResult<std::size_t> PosixPlatform::copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
    std::uint64_t to_offset, std::size_t size)
{
#ifdef __linux__
    auto from_place = static_cast<off_t>(from_offset);
    auto to_place = static_cast<off_t>(to_offset);
    return bytes_moved(
        unless_interrupted([&] { return ::copy_file_range(from, &from_place, to, &to_place, size, 0); }));
#else
    (void)from, (void)from_offset, (void)to, (void)to_offset, (void)size;
    return {ENOSYS, 0};
#endif
}

CallResult<FileState> PosixPlatform::file_state(FileHandle file)
{
    struct stat info;
    if (::fstat(file, &info) != 0) return {errno, {}};
    FileState state{};
    state.size = static_cast<std::uint64_t>(info.st_size);
#ifdef __APPLE__
    state.changed_seconds = static_cast<std::int64_t>(info.st_ctimespec.tv_sec);
    state.changed_nanoseconds = static_cast<long>(info.st_ctimespec.tv_nsec);
#else
    state.changed_seconds = static_cast<std::int64_t>(info.st_ctim.tv_sec);
    state.changed_nanoseconds = static_cast<long>(info.st_ctim.tv_nsec);
#endif
    return {0, state};
}

CallResult<> PosixPlatform::seek_file(FileHandle file, std::uint64_t offset)
{
    return {::lseek(file, static_cast<off_t>(offset), SEEK_SET) == -1 ? errno : 0};
}

CallResult<> PosixPlatform::sync_file(FileHandle file)
{
    return done_unless(unless_interrupted([&] { return ::fsync(file); }));
}

CallResult<> PosixPlatform::close_file(FileHandle file)
{
    // After an interrupted close the descriptor is gone on Linux: no retry.
    return {::close(file) == 0 || errno == EINTR ? 0 : errno};
}

CallResult<FileHandle> PosixPlatform::open_lock_file(const char* path)
{
    // A link at the name is not followed (nothing is created through it),
    // and a FIFO there does not keep the open waiting.
    int flags = O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    return opened(unless_interrupted([&] { return ::open(path, flags, 0666); }));
}

CallResult<bool> PosixPlatform::lock_file(FileHandle file)
{
    // A whole-file lock that a file opened for reading can take, and that
    // every other process that locks the same file sees.
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) return {0, true};
    return {errno == EWOULDBLOCK ? 0 : errno, false};
}

CallResult<> PosixPlatform::rename_no_replace(const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return {errno};
#endif
    // A hard link fails on a taken name just as the rename should.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return {};
    }
    if (!is_link_refusal(errno)) return {errno};
    // Last resort where neither works: the test and the rename are two steps.
    if (exists(to).value) return {EEXIST};
    return done_unless(::rename(from, to));
}

CallResult<> PosixPlatform::rename_replace(const char* from, const char* to)
{
    return done_unless(::rename(from, to));
}

CallResult<bool> PosixPlatform::link_file(const char* existing, const char* to)
{
    if (could_not_remove(existing, to)) return {0, false};
    if (::link(existing, to) == 0) return {0, true};
    return {is_link_refusal(errno) ? 0 : errno, false};
}

CallResult<> PosixPlatform::copy_permissions(const char* from, const char* to)
{
    struct stat info;
    if (::stat(from, &info) != 0) return {errno};
    // Owner and group first: a change of owner may clear the set-id bits
    // that the mode then puts back. Only a privileged run may give a file
    // away; anyone else keeps it as their own, and that is no failure.
    if (::chown(to, info.st_uid, info.st_gid) != 0 && errno != EPERM) return {errno};
    struct stat given;
    if (::stat(to, &given) != 0) return {errno};
    // A set-ID bit lends a program the rights of the file's owner or
    // group: on a file that came to another owner or group it would lend
    // rights that nobody chose to.
    mode_t mode = info.st_mode & 07777;
    if (given.st_uid != info.st_uid) mode &= ~mode_t{S_ISUID};
    if (given.st_gid != info.st_gid) mode &= ~mode_t{S_ISGID};
    return done_unless(unless_interrupted([&] { return ::chmod(to, mode); }));
}

CallResult<bool> PosixPlatform::is_held_open_elsewhere(const char* path)
{
#ifdef F_SETLEASE
    // A read lease is refused while any process has the file open for
    // writing; this one has the list closed by now.
    int fd = unless_interrupted([&] { return ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0) return {0, false};
    // An open for writing elsewhere breaks a granted lease with SIGIO,
    // whose default action ends the process: ignored while the lease lasts.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction kept {};
    ::sigaction(SIGIO, &ignore, &kept);
    bool held = false;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    else
        held = errno == EAGAIN || errno == EWOULDBLOCK;
    ::close(fd);
    ::sigaction(SIGIO, &kept, nullptr);
    return {0, held};
#else
    (void)path;
    return {0, false};
#endif
}

CallResult<> PosixPlatform::sync_folder_of(const char* path)
{
    char folder[4096];
    if (!folder_of(path, folder, sizeof folder)) return {ENAMETOOLONG};
    int fd = unless_interrupted([&] { return ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return {errno};
    const CallResult<> synced = done_unless(unless_interrupted([&] { return ::fsync(fd); }));
    ::close(fd);
    return synced;
}

CallResult<> PosixPlatform::program_path(char* out, std::size_t size)
{
#ifdef __linux__
    if (size == 0) return {ENAMETOOLONG};
    ssize_t length = ::readlink("/proc/self/exe", out, size - 1);
    if (length < 0) return {errno};
    if (length == 0 || static_cast<std::size_t>(length) >= size - 1) return {ENAMETOOLONG};
    out[length] = '\0';
    return {};
#else
    (void)out;
    (void)size;
    return {ENOSYS};
#endif
}

CallResult<const char*> PosixPlatform::environment_value(const char* name)
{
    return {0, std::getenv(name)};
}

const char* PosixPlatform::system_settings_path()
{
    return system_settings_;
}

const char* PosixPlatform::describe_error(int error)
{
    return std::strerror(error);
}

CallResult<> PosixPlatform::write_stdout(const char* data, std::size_t size)
{
    return write_all(1, data, size);
}

CallResult<> PosixPlatform::write_stderr(const char* data, std::size_t size)
{
    return write_all(2, data, size);
}

}  // namespace zunak
