// What stands at a name, how the system reads names, and the entries of a
// folder: the capability of the rooms that look at names and change none.
#pragma once

#include <cstddef>

#include "platform/call_result.h"
#include "platform/file_handle.h"
#include "platform/text_conversion.h"

namespace zunak {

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

// Is given the name of each entry of a folder that read_folder reads.
class FolderEntries {
public:
    virtual void entry(const char* name) = 0;

protected:
    ~FolderEntries() = default;
};

// Names that a room reads from a file are turned into the program's text
// first (text_conversion.h), so the conversion comes along.
class FileNames : public virtual TextConversion {
public:
    // Whether the file system knows the path, a directory included.
    virtual CallResult<bool> exists(const char* path) = 0;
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

protected:
    ~FileNames() = default;
};

}  // namespace zunak
