#include "install/install.h"

#include <cstring>

namespace zunak {

// The install, where a list existed:
// 1. the old backup must be replaceable, or the run stops with nothing
//    changed;
// 2. the list from before the run gets a second, separate name (".old"): a
//    hard link, or where there is none, a copy of its bytes, made durable;
// 3. the new list replaces the list in one atomic rename: the list's name
//    never stands empty;
// 4. the ".old" file replaces the backup.
// A stop before 3 leaves list and backup as they were (and a leftover
// ".old" that the next run deletes); a failed 3 removes the ".old" name
// again; a failed 4 puts the old list back under the list's name.

namespace {

void delete_or_stop(FileMover& os, Diagnostics& diagnostics, const char* path)
{
    if (int error = os.remove_file(path).error) diagnostics.cannot_delete(path, error);
}

// The list's bytes under a new name, created exclusively, written and
// synced; a failure stops the run with the open or close message of the
// copy.
void copy_list(StreamPool& streams, Diagnostics& diagnostics, const char* list, const char* copy)
{
    Stream& from = open_or_stop(streams, diagnostics, list, StreamMode::read_binary);
    Stream& to = open_or_stop(streams, diagnostics, copy, StreamMode::create_binary);
    // Each block as it lies in the read buffer; whole blocks, which seldom
    // fit the block being filled: the steps themselves, not the inline
    // write of the copy loop.
    while (from.refill()) {
        std::size_t count = 0;
        const unsigned char* bytes = from.unread(count);
        to.write_in_steps(bytes, count);
        from.pass(count);
    }
    // A read that fails part way makes the copy short: it fails as the
    // copy's close, with the read's error.
    if (from.failed()) to.fail(from.error_number());
    close_or_stop(from, diagnostics, list);
    close_or_stop(to, diagnostics, copy);
}

// Whether the two files hold the same bytes; a failure to read either
// stops the run with its open or close message.
bool same_bytes(StreamPool& streams, Diagnostics& diagnostics, const char* one, const char* other)
{
    Stream& first = open_or_stop(streams, diagnostics, one, StreamMode::read_binary);
    Stream& second = open_or_stop(streams, diagnostics, other, StreamMode::read_binary);
    char first_block[stream_write_block];
    char second_block[stream_write_block];
    bool same = true;
    while (same) {
        std::size_t got = first.read(first_block, sizeof first_block);
        same = second.read(second_block, sizeof second_block) == got
            && std::memcmp(first_block, second_block, got) == 0;
        if (got < sizeof first_block) break;
    }
    close_or_stop(first, diagnostics, one);
    close_or_stop(second, diagnostics, other);
    return same;
}

// A killed install leaves ".old" beside a list that is either the same
// file (killed before the new list took the name) or the new list (killed
// before ".old" became the backup). Only a regular file standing at the
// name itself is read: a link there is deleted, as any other leftover.
bool is_list_before_a_change(FileMover& os, StreamPool& streams, Diagnostics& diagnostics, const char* list,
    const char* old)
{
    char no_target[1];
    if (os.entry_kind(old).value != EntryKind::regular_file) return false;
    const CallResult<bool> old_is_link = os.read_link(old, no_target, sizeof no_target);
    return !old_is_link.failed() && !old_is_link.value && os.entry_kind(list).value == EntryKind::regular_file
        && !same_bytes(streams, diagnostics, old, list);
}

void keep_old_list(FileMover& os, StreamPool& streams, Diagnostics& diagnostics, const char* list, const char* old)
{
    // Whatever the link's failure (no hard links here, a refusal, an I/O
    // error), the copy does the same; nothing is ever renamed away from
    // the list's name.
    if (!os.link_file(list, old).value) copy_list(streams, diagnostics, list, old);
}

}  // namespace

void remove_leftovers(const char* list, const WorkingNames& names, FileMover& os, StreamPool& streams,
    Diagnostics& diagnostics)
{
    delete_or_stop(os, diagnostics, names.temporary);
    if (is_list_before_a_change(os, streams, diagnostics, list, names.old)) {
        if (int error = os.rename_replace(names.old, names.backup).error)
            diagnostics.cannot_rename(names.old, names.backup, error);
        os.sync_folder_of(list);
        return;
    }
    delete_or_stop(os, diagnostics, names.old);
}

void check_list_not_held(const char* list, const ListChanges& changes, FileMover& os, Diagnostics& diagnostics)
{
    if (changes.any() && changes.list_existed && os.is_held_open_elsewhere(list).value)
        diagnostics.fatal(272, "Folder list file is open in another program");
}

void install_changes(const char* list, const WorkingNames& names, const ListChanges& changes, FileMover& os,
    StreamPool& streams, Diagnostics& diagnostics)
{
    if (changes.any())
        install_new_list(list, names, changes.list_existed, os, streams, diagnostics);
    else
        os.remove_file(names.temporary);
}

Stream& create_temporary(StreamPool& streams, Diagnostics& diagnostics, const WorkingNames& names)
{
    return open_or_stop(streams, diagnostics, names.temporary, StreamMode::create_binary);
}

void finish_temporary(Stream& temporary, Diagnostics& diagnostics, const WorkingNames& names)
{
    close_or_stop(temporary, diagnostics, names.temporary);
}

void install_new_list(const char* list, const WorkingNames& names, bool list_existed, FileMover& os,
    StreamPool& streams, Diagnostics& diagnostics)
{
    if (!list_existed) {
        if (int error = os.rename_no_replace(names.temporary, list).error)
            diagnostics.cannot_rename(names.temporary, list, error);
    } else {
        // A user who made the list private expects the new one to stay so.
        os.copy_permissions(list, names.temporary);
        if (int error = os.check_deletable(names.backup).error) diagnostics.cannot_delete(names.backup, error);
        keep_old_list(os, streams, diagnostics, list, names.old);
        if (int error = os.rename_replace(names.temporary, list).error) {
            diagnostics.report_rename_failure(names.temporary, list, error);
            delete_or_stop(os, diagnostics, names.old);
            diagnostics.stop_after_rename_failure();
        }
        if (int error = os.rename_replace(names.old, names.backup).error) {
            diagnostics.report_rename_failure(names.old, names.backup, error);
            os.rename_replace(names.old, list);
            diagnostics.stop_after_rename_failure();
        }
    }
    // The renames are only durable once the folder's entries are.
    os.sync_folder_of(list);
}

}  // namespace zunak
