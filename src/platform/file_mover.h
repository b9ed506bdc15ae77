// Giving files new names, removing them and making their folder durable:
// the capability of the install.
#pragma once

#include "platform/call_result.h"
#include "platform/file_names.h"

namespace zunak {

class FileMover : public virtual FileNames {
public:
    // Removes a file; never a directory. Succeeds also when there was
    // nothing of that name.
    virtual CallResult<> remove_file(const char* path) = 0;
    // Succeeds when path could be deleted now or names nothing; else the
    // error that deleting it would meet (a folder; on Windows a read-only
    // file or one held open without delete sharing). Deletes nothing.
    virtual CallResult<> check_deletable(const char* path) = 0;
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

protected:
    ~FileMover() = default;
};

}  // namespace zunak
