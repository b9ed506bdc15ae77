// Every call that zunak makes into the operating system goes through this
// interface, so the rest of the program is plain code that tests can drive
// with a fake file system.
#pragma once

#include <cstddef>

namespace zunak {

using FileHandle = int;
inline constexpr FileHandle no_file = -1;

// Returned by link_file instead of an error number.
inline constexpr int links_not_supported = -1;

enum class OpenMode {
    read,       // an existing file, from its start
    create_new  // created for writing, and refused when the name exists in
                // any form (a file, a directory, a link, dangling or not), so
                // nothing that somebody else put there is ever written through
};

// Result of a read or write: bytes moved, or -1 with an error number.
struct IoResult {
    long count;
    int error;
};

// Is given the name of each entry of a folder that read_folder reads.
class FolderEntries {
public:
    virtual void entry(const char* name) = 0;

protected:
    ~FolderEntries() = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // True when the file system knows the path, a directory included.
    virtual bool exists(const char* path) = 0;
    // Removes a file; never a directory. Returns 0 or an error number.
    virtual int remove_file(const char* path) = 0;
    // True when the file that opening opened reaches (links followed) is the
    // very entry that removing entry would remove; a link standing at entry
    // is judged as itself. False when either is absent.
    virtual bool same_entry(const char* opened, const char* entry) = 0;
    // True when path does not depend on the folder it is seen from: on
    // POSIX a leading slash; on Windows also a leading backslash or a drive
    // letter and colon.
    virtual bool is_absolute_path(const char* path) = 0;

    // True where two names that differ in letter case name two files.
    virtual bool names_case_sensitive() = 0;
    // Gives the name of each entry of the folder at path, "." and ".."
    // perhaps among them, to entries. Returns 0 or an error number.
    virtual int read_folder(const char* path, FolderEntries& entries) = 0;

    // A call that a signal interrupts is made again here: no caller ever
    // sees an interruption as an error. A close that reports one has
    // closed the file all the same.
    virtual FileHandle open_file(const char* path, OpenMode mode, int& error) = 0;
    virtual IoResult read_file(FileHandle file, void* buffer, std::size_t size) = 0;
    virtual IoResult write_file(FileHandle file, const void* data, std::size_t size) = 0;
    // Forces written data to the disk. Returns 0 or an error number.
    virtual int sync_file(FileHandle file) = 0;
    virtual int close_file(FileHandle file) = 0;

    // Moves from to to; fails when to exists, never replacing it.
    virtual int rename_no_replace(const char* from, const char* to) = 0;
    // Moves from to to in one atomic step, replacing to.
    virtual int rename_replace(const char* from, const char* to) = 0;
    // A second name for an existing file; fails when to exists. Gives
    // links_not_supported where the file system has no hard links.
    virtual int link_file(const char* existing, const char* to) = 0;
    // Gives to the permission bits of from; 0 or an error number.
    virtual int copy_permissions(const char* from, const char* to) = 0;
    // Makes the entries of the folder that holds path durable.
    virtual int sync_folder_of(const char* path) = 0;

    // Writes the path of the running program into out, zero-terminated.
    // False when it is not known or does not fit.
    virtual bool program_path(char* out, std::size_t size) = 0;
    // The standard description of an error number.
    virtual const char* describe_error(int error) = 0;

    // Standard output and standard error; results are not checked.
    virtual void write_stdout(const char* data, std::size_t size) = 0;
    virtual void write_stderr(const char* data, std::size_t size) = 0;

    // Ends the process with the given status.
    [[noreturn]] virtual void end_process(int status) = 0;
};

// The platform the run uses; set once by the run before anything else.
void use_platform(Platform& platform);
Platform& platform();

}  // namespace zunak
