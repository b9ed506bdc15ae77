#include "platform/windows_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <windows.h>

#include "platform/symlink_reparse.h"
#include "platform/windows_errors.h"

namespace zunak {

namespace {

// The longest path the wide API takes, in UTF-16 units.
constexpr std::size_t wide_path_units = 32768;

// One buffer for each path of a call that names two (a rename, a link).
wchar_t first_path[wide_path_units];
wchar_t second_path[wide_path_units];

// What FSCTL_GET_REPARSE_POINT gives for a link.
unsigned char reparse_data[reparse_data_size];

// Every file is opened sharable, so that nothing zunak holds open keeps a
// message editor or a virus scanner from reading, replacing or deleting it.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int last_error()
{
    return windows_error(GetLastError());
}

// path in the wide form, or null when it does not fit.
const wchar_t* wide(const char* path, wchar_t* buffer)
{
    return wide_from_bytes(path, buffer, wide_path_units) == 0 ? nullptr : buffer;
}

const int path_too_long = windows_error(ERROR_FILENAME_EXCED_RANGE);

// The identity of the file at path: its volume and its index there.
bool identity_of_name(const wchar_t* path, DWORD flags, BY_HANDLE_FILE_INFORMATION& info)
{
    // No access asked: the identity is readable even where the data is not;
    // backup semantics let a directory be opened too.
    HANDLE file = CreateFileW(path, 0, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool known = GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return known;
}

// Pipes and files take at most a DWORD per call; 1 GiB keeps it round.
DWORD call_size(std::size_t size)
{
    constexpr std::size_t most = std::size_t{1} << 30;
    return static_cast<DWORD>(size < most ? size : most);
}

void write_all(HANDLE target, const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(target, data, call_size(size), &written, nullptr) || written == 0) return;
        data += written;
        size -= written;
    }
}

// What a call that gives FALSE and GetLastError on failure has done.
CallResult<> done_unless(BOOL done)
{
    return {done ? 0 : last_error()};
}

UINT code_page_of(Charset charset)
{
    switch (charset) {
    case Charset::oem: return CP_OEMCP;
    case Charset::ansi: return CP_ACP;
    case Charset::utf8: break;
    }
    return CP_UTF8;
}

// The bytes at the end of text that start a UTF-8 sequence the next write
// goes on with: a full buffer of output can end part way through one.
std::size_t unfinished_sequence(const char* text, std::size_t size)
{
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

using Unfinished = UnfinishedSequence;

constexpr std::size_t text_piece = 1024;

// Writes UTF-16 text in the console output code page, or in the OEM code
// page where there is no console. Best-fit look-alikes would show another
// word than the one meant: a character the code page lacks becomes "?".
void write_in_code_page(HANDLE target, const wchar_t* units, int count)
{
    UINT code_page = GetConsoleOutputCP();
    if (code_page == 0) code_page = GetOEMCP();
    char bytes[4 * 2 * text_piece];
    const bool utf8 = code_page == CP_UTF8;
    const int room = static_cast<int>(sizeof bytes);
    int length = WideCharToMultiByte(code_page, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, units, count, bytes, room,
        utf8 ? nullptr : "?", nullptr);
    // Some code pages take neither the flag nor a replacement character.
    if (length == 0) length = WideCharToMultiByte(code_page, 0, units, count, bytes, room, nullptr, nullptr);
    write_all(target, bytes, static_cast<std::size_t>(length));
}

// What a byte that its charset could not decode became: the replacement
// character, or a C1 control (a code page's unassigned byte). No code page
// of a redirected stream has either, so there each shows as "?"; a console
// shows them as nothing or as a box, and gets "?" in their place too.
bool stands_for_undecodable(wchar_t unit)
{
    return unit == 0xFFFD || (unit >= 0x80 && unit <= 0x9F);
}

// A piece of the program's text (UTF-8, whole sequences) as the target
// shows it, its lines ended with CR LF as Windows text ends them.
void show_piece(HANDLE target, bool console, const char* text, std::size_t size)
{
    wchar_t decoded[text_piece + 3];
    int count = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(size), decoded, text_piece + 3);
    wchar_t units[2 * (text_piece + 3)];
    int filled = 0;
    for (int at = 0; at < count; ++at) {
        if (decoded[at] == L'\n') units[filled++] = L'\r';
        units[filled++] = console && stands_for_undecodable(decoded[at]) ? L'?' : decoded[at];
    }
    if (!console) {
        write_in_code_page(target, units, filled);
        return;
    }
    for (int at = 0; at < filled;) {
        DWORD written = 0;
        if (!WriteConsoleW(target, units + at, static_cast<DWORD>(filled - at), &written, nullptr) || written == 0)
            return;
        at += static_cast<int>(written);
    }
}

// The program's text in the characters of the standard stream: a console
// is given them as they are; a file or a pipe gets them in a code page.
void write_text(DWORD which, Unfinished& unfinished, const char* data, std::size_t size)
{
    HANDLE target = GetStdHandle(which);
    if (target == INVALID_HANDLE_VALUE || target == nullptr) return;
    DWORD mode = 0;
    const bool console = GetConsoleMode(target, &mode) != 0;
    char piece[sizeof unfinished.bytes + text_piece];
    while (size > 0) {
        std::memcpy(piece, unfinished.bytes, unfinished.count);
        const std::size_t taken = size < text_piece ? size : text_piece;
        std::memcpy(piece + unfinished.count, data, taken);
        data += taken;
        size -= taken;
        std::size_t length = unfinished.count + taken;
        unfinished.count = unfinished_sequence(piece, length);
        length -= unfinished.count;
        std::memcpy(unfinished.bytes, piece + length, unfinished.count);
        show_piece(target, console, piece, length);
    }
}

// The description FormatMessageW gives ends with a line end (and at times
// a blank); the messages that show it go on or end on their own.
void trim_line_end(wchar_t* text)
{
    std::size_t length = std::wcslen(text);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' '))
        text[--length] = L'\0';
}

bool is_no_such_file(DWORD code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// A link that is not there is no link, as on POSIX.
CallResult<bool> no_link_or_error()
{
    DWORD code = GetLastError();
    return {is_no_such_file(code) ? 0 : windows_error(code), false};
}

FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::size_t wide_from_bytes(const char* bytes, wchar_t* out, std::size_t size)
{
    int room = static_cast<int>(size < 0x7fffffff ? size : 0x7fffffff);
    int units = MultiByteToWideChar(CP_UTF8, 0, bytes, -1, out, room);
    return units > 0 ? static_cast<std::size_t>(units) : 0;
}

std::size_t utf8_from_wide(const wchar_t* text, char* out, std::size_t size)
{
    int room = static_cast<int>(size < 0x7fffffff ? size : 0x7fffffff);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, room, nullptr, nullptr);
    return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

WindowsPlatform::WindowsPlatform()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

CallResult<bool> WindowsPlatform::exists(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, false};
    if (GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES) return {0, true};
    DWORD code = GetLastError();
    return {is_no_such_file(code) ? 0 : windows_error(code), false};
}

CallResult<> WindowsPlatform::remove_file(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long};
    if (DeleteFileW(name)) return {};
    DWORD code = GetLastError();
    return {is_no_such_file(code) ? 0 : windows_error(code)};
}

CallResult<EntryKind> WindowsPlatform::entry_kind(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, EntryKind::unknown};
    // Opened with no access asked, links followed: a device, a pipe or a
    // folder tells its type as the file would.
    HANDLE file = CreateFileW(name, 0, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        if (is_no_such_file(code)) return {0, EntryKind::absent};
        if (code == ERROR_CANT_RESOLVE_FILENAME) return {0, EntryKind::other};
        return {windows_error(code), EntryKind::unknown};
    }
    BY_HANDLE_FILE_INFORMATION info;
    DWORD type = GetFileType(file);
    bool known = type != FILE_TYPE_DISK || GetFileInformationByHandle(file, &info) != 0;
    const int error = known ? 0 : last_error();
    CloseHandle(file);
    if (!known) return {error, EntryKind::unknown};
    if (type != FILE_TYPE_DISK) return {0, EntryKind::other};
    return {0, (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::regular_file};
}

// Only a symbolic link is followed: a junction stands for a folder, and
// other reparse points (deduplicated or cloud files) are files in place.
CallResult<bool> WindowsPlatform::read_link(const char* path, char* out, std::size_t size)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, false};
    // The attributes of the entry itself: a link is not followed here, and
    // a file system without reparse points (FAT) never shows the flag.
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return no_link_or_error();
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return {0, false};
    HANDLE link = CreateFileW(name, 0, share_all, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE) return no_link_or_error();
    DWORD got = 0;
    bool read = DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, reparse_data, sizeof reparse_data, &got,
        nullptr) != 0;
    DWORD code = read ? 0 : GetLastError();
    CloseHandle(link);
    if (!read) return {code == ERROR_NOT_A_REPARSE_POINT ? 0 : windows_error(code), false};
    int found = symlink_target(reparse_data, got, first_path, wide_path_units);
    if (found == not_a_link) return {0, false};
    if (found != 0) return {found, false};
    // No room at all would make the conversion report the size it needs.
    if (size == 0 || utf8_from_wide(first_path, out, size) == 0) return {ENAMETOOLONG, false};
    return {0, true};
}

CallResult<FileIdentity> WindowsPlatform::identity_of(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, {}};
    BY_HANDLE_FILE_INFORMATION info;
    if (!identity_of_name(name, 0, info)) return {last_error(), {}};
    return {0, identity_from(info)};
}

CallResult<FileIdentity> WindowsPlatform::identity_of_open(FileHandle file)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE), {}};
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info)) return {last_error(), {}};
    return {0, identity_from(info)};
}

CallResult<bool> WindowsPlatform::is_read_only(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, false};
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {last_error(), false};
    return {0, (attributes & FILE_ATTRIBUTE_READONLY) != 0};
}

CallResult<> WindowsPlatform::check_deletable(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long};
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD code = GetLastError();
        return {is_no_such_file(code) ? 0 : windows_error(code)};
    }
    // What DeleteFileW answers for a folder or a read-only file.
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        return {windows_error(ERROR_ACCESS_DENIED)};
    // Opening for deletion meets every program that holds the file open
    // without delete sharing, as the replace would.
    HANDLE file = CreateFileW(name, DELETE, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        return {is_no_such_file(code) ? 0 : windows_error(code)};
    }
    CloseHandle(file);
    return {};
}

CallResult<bool> WindowsPlatform::same_entry(const char* opened, const char* entry)
{
    const wchar_t* target_name = wide(opened, first_path);
    const wchar_t* entry_name = wide(entry, second_path);
    if (target_name == nullptr || entry_name == nullptr) return {path_too_long, false};
    BY_HANDLE_FILE_INFORMATION target;
    BY_HANDLE_FILE_INFORMATION standing;
    // A link standing at entry is opened as itself, not as what it names.
    if (!identity_of_name(target_name, 0, target)
        || !identity_of_name(entry_name, FILE_FLAG_OPEN_REPARSE_POINT, standing)) {
        DWORD code = GetLastError();
        return {is_no_such_file(code) ? 0 : windows_error(code), false};
    }
    return {0, same_file(identity_from(target), identity_from(standing))};
}

bool WindowsPlatform::is_absolute_path(const char* path)
{
    if (path[0] == '/' || path[0] == '\\') return true;
    char letter = static_cast<char>(path[0] | 0x20);
    return letter >= 'a' && letter <= 'z' && path[1] == ':';
}

bool WindowsPlatform::windows_names()
{
    return true;
}

bool WindowsPlatform::names_case_sensitive()
{
    return false;
}

CallResult<> WindowsPlatform::read_folder(const char* path, FolderEntries& entries)
{
    std::size_t units = wide_from_bytes(path, first_path, wide_path_units - 2);
    if (units == 0) return {path_too_long};
    // The pattern of every name in the folder: the path, a separator, "*".
    std::size_t end = units - 1;
    if (end > 0 && first_path[end - 1] != L'\\' && first_path[end - 1] != L'/') first_path[end++] = L'\\';
    first_path[end++] = L'*';
    first_path[end] = L'\0';
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(first_path, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return {last_error()};
    char name[MAX_PATH * 4];
    do {
        if (utf8_from_wide(found.cFileName, name, sizeof name) != 0) entries.entry(name);
    } while (FindNextFileW(search, &found));
    int result = GetLastError() == ERROR_NO_MORE_FILES ? 0 : last_error();
    FindClose(search);
    return {result};
}

CallResult<FileHandle> WindowsPlatform::open_file(const char* path, OpenMode mode)
{
    int slot = 0;
    while (slot < handle_slots && handles_[slot] != nullptr) ++slot;
    if (slot == handle_slots) return {windows_error(ERROR_TOO_MANY_OPEN_FILES), no_file};
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, no_file};
    // CREATE_NEW refuses a name that exists in any form, a link included.
    bool reading = mode == OpenMode::read;
    HANDLE file = CreateFileW(name, reading ? GENERIC_READ : GENERIC_WRITE, share_all, nullptr,
        reading ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {last_error(), no_file};
    handles_[slot] = file;
    return {0, slot};
}

CallResult<FileHandle> WindowsPlatform::take_slot(void* handle)
{
    for (int slot = 0; slot < handle_slots; ++slot) {
        if (handles_[slot] != nullptr) continue;
        handles_[slot] = handle;
        return {0, slot};
    }
    CloseHandle(handle);
    return {windows_error(ERROR_TOO_MANY_OPEN_FILES), no_file};
}

CallResult<FileHandle> WindowsPlatform::open_lock_file(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {path_too_long, no_file};
    // Shared in every way, delete included: the holder removes the name
    // while it still has the file open.
    HANDLE file = CreateFileW(name, GENERIC_READ, share_all, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD code = GetLastError();
        // Held by a program that shares the file with nobody: locked for
        // as long as it keeps it open.
        bool held = code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
        return {held ? 0 : windows_error(code), no_file};
    }
    return take_slot(file);
}

CallResult<bool> WindowsPlatform::lock_file(FileHandle file)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE), false};
    OVERLAPPED from_start{};
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &from_start))
        return {0, true};
    DWORD code = GetLastError();
    return {code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? 0 : windows_error(code), false};
}

void* WindowsPlatform::handle_of(FileHandle file) const
{
    return file >= 0 && file < handle_slots ? handles_[file] : nullptr;
}

CallResult<std::size_t> WindowsPlatform::read_file(FileHandle file, void* buffer, std::size_t size)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE), 0};
    DWORD got = 0;
    if (!ReadFile(handle, buffer, call_size(size), &got, nullptr)) {
        DWORD code = GetLastError();
        if (code == ERROR_HANDLE_EOF || code == ERROR_BROKEN_PIPE) return {0, 0};
        return {windows_error(code), 0};
    }
    return {0, got};
}

// A read at an offset moves the file's place on Windows too: it is put
// back, so that the next plain read goes on from where it was.
CallResult<std::size_t> WindowsPlatform::read_file_at(FileHandle file, void* buffer, std::size_t size,
    std::uint64_t offset)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE), 0};
    LARGE_INTEGER here{};
    LARGE_INTEGER none{};
    if (!SetFilePointerEx(handle, none, &here, FILE_CURRENT)) return {last_error(), 0};
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    const BOOL read = ReadFile(handle, buffer, call_size(size), &got, &at);
    const DWORD code = read ? 0 : GetLastError();
    SetFilePointerEx(handle, here, nullptr, FILE_BEGIN);
    if (!read) return {code == ERROR_HANDLE_EOF ? 0 : windows_error(code), 0};
    return {0, got};
}

CallResult<std::size_t> WindowsPlatform::write_file(FileHandle file, const void* data, std::size_t size)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE), 0};
    DWORD put = 0;
    if (!WriteFile(handle, data, call_size(size), &put, nullptr)) return {last_error(), 0};
    return {0, put};
}

CallResult<> WindowsPlatform::sync_file(FileHandle file)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE)};
    return done_unless(FlushFileBuffers(handle));
}

CallResult<> WindowsPlatform::close_file(FileHandle file)
{
    HANDLE handle = handle_of(file);
    if (handle == nullptr) return {windows_error(ERROR_INVALID_HANDLE)};
    handles_[file] = nullptr;
    return done_unless(CloseHandle(handle));
}

CallResult<> WindowsPlatform::rename_no_replace(const char* from, const char* to)
{
    const wchar_t* from_name = wide(from, first_path);
    const wchar_t* to_name = wide(to, second_path);
    if (from_name == nullptr || to_name == nullptr) return {path_too_long};
    // Without MOVEFILE_REPLACE_EXISTING the move fails on a taken name, in
    // the same step as the move itself.
    return done_unless(MoveFileExW(from_name, to_name, 0));
}

CallResult<> WindowsPlatform::rename_replace(const char* from, const char* to)
{
    const wchar_t* from_name = wide(from, first_path);
    const wchar_t* to_name = wide(to, second_path);
    if (from_name == nullptr || to_name == nullptr) return {path_too_long};
    return done_unless(MoveFileExW(from_name, to_name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

// All names of a Windows file share its attributes and the sharing state
// of every handle on it: a second name of a list that an editor holds open
// can be neither replaced nor deleted, nor kept apart from the list's own
// changes. A backup here is always a copy.
CallResult<bool> WindowsPlatform::link_file(const char*, const char*)
{
    return {0, false};
}

// A new file takes the access rules of its folder, as the old list did;
// what a user sets by hand on the file itself is its hidden and system
// attributes. The archive attribute stays set: the file is new.
CallResult<> WindowsPlatform::copy_permissions(const char* from, const char* to)
{
    const wchar_t* from_name = wide(from, first_path);
    const wchar_t* to_name = wide(to, second_path);
    if (from_name == nullptr || to_name == nullptr) return {path_too_long};
    DWORD kept = GetFileAttributesW(from_name);
    DWORD attributes = GetFileAttributesW(to_name);
    if (kept == INVALID_FILE_ATTRIBUTES || attributes == INVALID_FILE_ATTRIBUTES) return {last_error()};
    attributes = (attributes & ~DWORD{FILE_ATTRIBUTE_NORMAL}) | FILE_ATTRIBUTE_ARCHIVE
        | (kept & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    return done_unless(SetFileAttributesW(to_name, attributes));
}

// Opened with what the install's replace needs of the list, sharing only
// reading and deletion: a program that has it open for writing, or that
// shares no deletion, makes the open fail.
CallResult<bool> WindowsPlatform::is_held_open_elsewhere(const char* path)
{
    const wchar_t* name = wide(path, first_path);
    if (name == nullptr) return {0, false};
    HANDLE file = CreateFileW(name, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {0, GetLastError() == ERROR_SHARING_VIOLATION};
    CloseHandle(file);
    return {0, false};
}

// A folder cannot be flushed on Windows; MOVEFILE_WRITE_THROUGH makes the
// install's rename durable instead.
CallResult<> WindowsPlatform::sync_folder_of(const char*)
{
    return {};
}

CallResult<> WindowsPlatform::program_path(char* out, std::size_t size)
{
    DWORD units = GetModuleFileNameW(nullptr, first_path, static_cast<DWORD>(wide_path_units));
    if (units == 0) return {last_error()};
    if (units >= wide_path_units || utf8_from_wide(first_path, out, size) == 0) return {path_too_long};
    return {};
}

// The value in UTF-8, as every text the run handles, in the buffer of the
// descriptions: nothing else is asked for while it is in use. A value that
// does not fit is taken as not set.
CallResult<const char*> WindowsPlatform::environment_value(const char* name)
{
    const wchar_t* wide_name = wide(name, first_path);
    if (wide_name == nullptr) return {0, nullptr};
    DWORD units = GetEnvironmentVariableW(wide_name, second_path, static_cast<DWORD>(wide_path_units));
    if (units == 0 || units >= wide_path_units) return {0, nullptr};
    if (utf8_from_wide(second_path, description_, sizeof description_) == 0) return {0, nullptr};
    return {0, description_};
}

// Windows keeps no system-wide settings file: the program's folder is it.
const char* WindowsPlatform::system_settings_path()
{
    return nullptr;
}

const char* WindowsPlatform::describe_error(int error)
{
    if (!is_windows_error(error)) return std::strerror(error);
    wchar_t text[512];
    DWORD units = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        windows_code(error), 0, text, sizeof text / sizeof text[0], nullptr);
    if (units != 0) {
        trim_line_end(text);
        if (utf8_from_wide(text, description_, sizeof description_) != 0) return description_;
    }
    std::snprintf(description_, sizeof description_, "Windows error %lu", static_cast<unsigned long>(windows_code(error)));
    return description_;
}

CallResult<std::size_t> WindowsPlatform::text_from_file(const char* bytes, std::size_t length, Charset charset,
    char* out, std::size_t size)
{
    // A scratch buffer of the calls that name paths; this one names none.
    wchar_t* units = first_path;
    const int taken = static_cast<int>(length < wide_path_units ? length : wide_path_units);
    if (taken == 0) return {0, 0};
    int count = MultiByteToWideChar(code_page_of(charset), 0, bytes, taken, units, wide_path_units);
    int room = static_cast<int>(size < 0x7fffffff ? size : 0x7fffffff);
    int written = count > 0 ? WideCharToMultiByte(CP_UTF8, 0, units, count, out, room, nullptr, nullptr) : 0;
    if (written <= 0) return {last_error(), 0};
    return {0, static_cast<std::size_t>(written)};
}

// The console's own results are not reported: text that the console or a
// closed pipe does not take is lost there, as on POSIX.
CallResult<> WindowsPlatform::write_stdout(const char* data, std::size_t size)
{
    write_text(STD_OUTPUT_HANDLE, unfinished_out_, data, size);
    return {};
}

CallResult<> WindowsPlatform::write_stderr(const char* data, std::size_t size)
{
    write_text(STD_ERROR_HANDLE, unfinished_err_, data, size);
    return {};
}

}  // namespace zunak
