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

    bool exists(const char* path) override;
    int remove_file(const char* path) override;
    EntryKind entry_kind(const char* path) override;
    int read_link(const char* path, char* out, std::size_t size) override;
    bool identity_of(const char* path, FileIdentity& identity) override;
    bool identity_of_open(FileHandle file, FileIdentity& identity) override;
    bool is_read_only(const char* path) override;
    int check_deletable(const char* path) override;
    bool same_entry(const char* opened, const char* entry) override;
    bool is_absolute_path(const char* path) override;
    bool names_case_sensitive() override;
    bool windows_names() override;
    int read_folder(const char* path, FolderEntries& entries) override;
    FileHandle open_file(const char* path, OpenMode mode, int& error) override;
    IoResult read_file(FileHandle file, void* buffer, std::size_t size) override;
    IoResult read_file_at(FileHandle file, void* buffer, std::size_t size, std::uint64_t offset) override;
    IoResult write_file(FileHandle file, const void* data, std::size_t size) override;
    bool copies_between_files() const override;
    IoResult copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to, std::uint64_t to_offset,
        std::size_t size) override;
    bool file_state(FileHandle file, FileState& state) override;
    int seek_file(FileHandle file, std::uint64_t offset) override;
    int sync_file(FileHandle file) override;
    int close_file(FileHandle file) override;
    FileHandle open_lock_file(const char* path, int& error) override;
    int lock_file(FileHandle file) override;
    int rename_no_replace(const char* from, const char* to) override;
    int rename_replace(const char* from, const char* to) override;
    int link_file(const char* existing, const char* to) override;
    int copy_permissions(const char* from, const char* to) override;
    bool is_held_open_elsewhere(const char* path) override;
    int sync_folder_of(const char* path) override;
    bool program_path(char* out, std::size_t size) override;
    const char* environment_value(const char* name) override;
    const char* system_settings_path() override;
    const char* describe_error(int error) override;
    void write_stdout(const char* data, std::size_t size) override;
    void write_stderr(const char* data, std::size_t size) override;

private:
    const char* system_settings_;
};

}  // namespace zunak
