// An in-memory file system behind the platform interface, for driving whole
// runs inside the test process. Any one of its calls can be made to fail.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zunak::testing {

class FakePlatform : public Platform {
public:
    struct Node {
        std::string bytes;
        bool directory = false;
        bool special = false;    // a device, a FIFO or a socket
        bool read_only = false;  // the Windows attribute
        unsigned mode = 0644;
        // Non-zero: what deleting or replacing this file meets (another
        // program holding it open, say).
        int delete_error = 0;
        // Another program has it open for writing and shares it with
        // nobody: no lock can be had on it, nor a replace that it would
        // not notice.
        bool held_elsewhere = false;
        // Counts the writes into the file, as a change time would tell them.
        long changes = 0;
    };

    // Files and directories by path; two names may share a node (hard link).
    std::map<std::string, std::shared_ptr<Node>> nodes;
    // Symbolic links by path, with their targets: only read_link sees them.
    std::map<std::string, std::string> symbolic_links;
    // Paths whose links the system cannot follow to an end (ELOOP).
    std::set<std::string> looping;
    // Files whose lock another process holds.
    std::set<const Node*> locked_by_others;
    // A path whose file must never go missing during a run; whether it did,
    // as seen at any call into the platform.
    std::string watched;
    bool watched_went_missing = false;
    std::string out;
    std::string err;
    std::string program = "/opt/zunak/zunak";
    bool program_known = true;
    // The environment, and the system-wide settings file (empty: none).
    std::map<std::string, std::string> environment;
    std::string system_settings;
    bool hard_links = true;
    // Path syntax: POSIX (a leading slash is absolute, only a slash
    // separates) or Windows (also a leading backslash or a drive letter and
    // colon; names read as Windows reads them).
    bool windows_paths = false;
    // Whether names that differ in letter case name two files, as on POSIX.
    bool case_sensitive_names = true;
    // Bytes the disk takes in all writes before it is full; negative: no end.
    long disk_space = -1;

    // Whether copy_file_part copies between files, as on Linux; at most
    // this many bytes in one call (0: all asked for); how many of the first
    // copies find the file they copy from at its end; called before each
    // copy, to change files while a run copies (null: nothing).
    bool kernel_copies = true;
    std::size_t copy_chunk = 0;
    long copies_at_end = 0;
    std::function<void(FakePlatform&)> before_copy;
    // The bytes copy_file_part has copied.
    std::size_t bytes_copied = 0;

    // The call with this number (counted from 1) fails with fail_error.
    long fail_call = 0;
    int fail_error = 5;  // EIO
    long calls = 0;
    // Names of every counted call, in order ("open_file to write" for an
    // open in any mode but reading).
    std::vector<std::string> call_log;
    // The path given to each sync_folder_of, in order.
    std::vector<std::string> folders_synced;

    void put(const std::string& path, const std::string& bytes);
    void make_directory(const std::string& path);
    bool has(const std::string& path) const;
    std::string get(const std::string& path) const;
    // Paths of every file, in order.
    std::vector<std::string> file_names() const;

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
    struct OpenFile {
        std::shared_ptr<Node> node;
        std::size_t position = 0;
        bool writing = false;
    };
    std::map<FileHandle, OpenFile> open_files_;
    FileHandle next_handle_ = 3;

    // Counts a call; true when this one is to fail.
    bool failing(const char* name);
    FileHandle open_node(const std::shared_ptr<Node>& node, bool writing);
    // Puts data at offset of node as far as the disk has room: the bytes put.
    std::size_t put_bytes(Node& node, std::size_t offset, const char* data, std::size_t size);

    friend int run_in_process(FakePlatform& os, const std::vector<std::string>& arguments);
    void look_at_watched();
};

// Runs zunak in process and gives its exit status.
int run_in_process(FakePlatform& os, const std::vector<std::string>& arguments);

}  // namespace zunak::testing
