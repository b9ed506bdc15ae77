// The platform layer on Windows. Paths are UTF-8 bytes everywhere else in
// the program; they become UTF-16 only here, at the wide API.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace zunak {

// The two conversions between the program's bytes, which are UTF-8 on
// Windows, and the wide API. Both write a zero-terminated text into out and
// give the units written, the zero included, or 0 when it does not fit in
// size units. A name written in a file in another code page has become UTF-8
// by configured_path before it gets here.
std::size_t wide_from_bytes(const char* bytes, wchar_t* out, std::size_t size);
std::size_t utf8_from_wide(const wchar_t* text, char* out, std::size_t size);

// What one standard stream has been given of a UTF-8 sequence still
// unfinished: a buffer may end inside one.
struct UnfinishedSequence {
    char bytes[3];
    std::size_t count;
};

class WindowsPlatform : public Platform {
public:
    // Asks Windows to report failing drives and missing files as errors
    // instead of showing a dialog that nobody at a batch run can answer.
    WindowsPlatform();

    CallResult<bool> exists(const char* path) override;
    CallResult<> remove_file(const char* path) override;
    CallResult<EntryKind> entry_kind(const char* path) override;
    CallResult<bool> read_link(const char* path, char* out, std::size_t size) override;
    CallResult<FileIdentity> identity_of(const char* path) override;
    CallResult<FileIdentity> identity_of_open(FileHandle file) override;
    CallResult<bool> is_read_only(const char* path) override;
    CallResult<> check_deletable(const char* path) override;
    CallResult<bool> same_entry(const char* opened, const char* entry) override;
    bool is_absolute_path(const char* path) override;
    bool names_case_sensitive() override;
    bool windows_names() override;
    CallResult<> read_folder(const char* path, FolderEntries& entries) override;
    CallResult<FileHandle> open_file(const char* path, OpenMode mode) override;
    CallResult<std::size_t> read_file(FileHandle file, void* buffer, std::size_t size) override;
    CallResult<std::size_t> read_file_at(FileHandle file, void* buffer, std::size_t size, std::uint64_t offset) override;
    CallResult<std::size_t> write_file(FileHandle file, const void* data, std::size_t size) override;
    CallResult<> sync_file(FileHandle file) override;
    CallResult<> close_file(FileHandle file) override;
    CallResult<FileHandle> open_lock_file(const char* path) override;
    CallResult<bool> lock_file(FileHandle file) override;
    CallResult<> rename_no_replace(const char* from, const char* to) override;
    CallResult<> rename_replace(const char* from, const char* to) override;
    CallResult<bool> link_file(const char* existing, const char* to) override;
    CallResult<> copy_permissions(const char* from, const char* to) override;
    CallResult<bool> is_held_open_elsewhere(const char* path) override;
    CallResult<> sync_folder_of(const char* path) override;
    CallResult<> program_path(char* out, std::size_t size) override;
    CallResult<const char*> environment_value(const char* name) override;
    const char* system_settings_path() override;
    const char* describe_error(int error) override;
    bool file_text_is_bytes() const override { return false; }
    CallResult<std::size_t> text_from_file(const char* bytes, std::size_t length, Charset charset, char* out,
        std::size_t size) override;
    CallResult<> write_stdout(const char* data, std::size_t size) override;
    CallResult<> write_stderr(const char* data, std::size_t size) override;

private:
    // Open files: a FileHandle is an index into this table of HANDLEs.
    // As many slots as files can be open at once, and one more for the
    // list's lock.
    static constexpr int handle_slots = most_open_files + 1;
    void* handles_[handle_slots] = {};
    char description_[1024] = {};
    UnfinishedSequence unfinished_out_{};
    UnfinishedSequence unfinished_err_{};

    // The HANDLE behind file; null when file is not open.
    void* handle_of(FileHandle file) const;
    // Puts an open HANDLE in a free slot; no_file (and the HANDLE closed)
    // when none is free.
    CallResult<FileHandle> take_slot(void* handle);
};

}  // namespace zunak
