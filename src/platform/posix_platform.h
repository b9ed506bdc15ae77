// The platform layer on POSIX systems (Linux and the BSDs).
#pragma once

#include "platform/platform.h"

namespace zunak {

class PosixPlatform : public Platform {
public:
    // Makes sure the three standard descriptors are open, so that no file
    // the run opens can end up as standard output, and makes a closed pipe
    // on standard output an ignored write error instead of a signal.
    // system_settings: the system-wide settings file, as the build set it.
    explicit PosixPlatform(const char* system_settings = nullptr);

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
    bool copies_between_files() const override;
    CallResult<std::size_t> copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
        std::uint64_t to_offset, std::size_t size) override;
    CallResult<FileState> file_state(FileHandle file) override;
    CallResult<> seek_file(FileHandle file, std::uint64_t offset) override;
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
    CallResult<> write_stdout(const char* data, std::size_t size) override;
    CallResult<> write_stderr(const char* data, std::size_t size) override;

private:
    const char* system_settings_;
};

}  // namespace zunak
