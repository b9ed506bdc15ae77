#include "support/fake_platform.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

#include "driver/run.h"

namespace zunak::testing {

void FakePlatform::put(const std::string& path, const std::string& bytes)
{
    auto node = std::make_shared<Node>();
    node->bytes = bytes;
    nodes[path] = node;
}

void FakePlatform::make_directory(const std::string& path)
{
    auto node = std::make_shared<Node>();
    node->directory = true;
    nodes[path] = node;
}

bool FakePlatform::has(const std::string& path) const
{
    return nodes.count(path) != 0;
}

std::string FakePlatform::get(const std::string& path) const
{
    auto found = nodes.find(path);
    return found == nodes.end() ? std::string("<absent>") : found->second->bytes;
}

std::vector<std::string> FakePlatform::file_names() const
{
    std::vector<std::string> names;
    for (const auto& [path, node] : nodes) names.push_back(path);
    return names;
}

void FakePlatform::look_at_watched()
{
    if (!watched.empty() && !has(watched)) watched_went_missing = true;
}

bool FakePlatform::failing(const char* name)
{
    look_at_watched();
    call_log.emplace_back(name);
    return ++calls == fail_call;
}

bool FakePlatform::exists(const char* path)
{
    if (failing("exists")) return false;
    return has(path);
}

int FakePlatform::remove_file(const char* path)
{
    if (failing("remove_file")) return fail_error;
    auto found = nodes.find(path);
    if (found == nodes.end()) return 0;
    if (found->second->directory) return EISDIR;
    if (found->second->delete_error != 0) return found->second->delete_error;
    nodes.erase(found);
    return 0;
}

EntryKind FakePlatform::entry_kind(const char* path)
{
    if (failing("entry_kind")) return EntryKind::unknown;
    if (looping.count(path) != 0) return EntryKind::loop;
    auto found = nodes.find(path);
    if (found == nodes.end()) return EntryKind::absent;
    if (found->second->directory) return EntryKind::folder;
    return found->second->special ? EntryKind::other : EntryKind::regular_file;
}

int FakePlatform::read_link(const char* path, char* out_target, std::size_t size)
{
    if (failing("read_link")) return fail_error;
    auto found = symbolic_links.find(path);
    if (found == symbolic_links.end()) return not_a_link;
    if (found->second.size() >= size) return ENAMETOOLONG;
    std::memcpy(out_target, found->second.c_str(), found->second.size() + 1);
    return 0;
}

namespace {

FileIdentity identity_of_node(const FakePlatform::Node* node)
{
    return {1, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node))};
}

}  // namespace

bool FakePlatform::identity_of(const char* path, FileIdentity& identity)
{
    if (failing("identity_of")) return false;
    auto found = nodes.find(path);
    if (found == nodes.end()) return false;
    identity = identity_of_node(found->second.get());
    return true;
}

bool FakePlatform::identity_of_open(FileHandle file, FileIdentity& identity)
{
    if (failing("identity_of_open")) return false;
    identity = identity_of_node(open_files_.at(file).node.get());
    return true;
}

bool FakePlatform::is_read_only(const char* path)
{
    if (failing("is_read_only")) return false;
    auto found = nodes.find(path);
    return found != nodes.end() && found->second->read_only;
}

int FakePlatform::check_deletable(const char* path)
{
    if (failing("check_deletable")) return fail_error;
    auto found = nodes.find(path);
    if (found == nodes.end()) return 0;
    if (found->second->directory) return EISDIR;
    return found->second->delete_error;
}

bool FakePlatform::same_entry(const char* opened, const char* entry)
{
    if (failing("same_entry")) return false;
    auto target = nodes.find(opened);
    auto standing = nodes.find(entry);
    return target != nodes.end() && standing != nodes.end() && target->second == standing->second;
}

bool FakePlatform::is_absolute_path(const char* path)
{
    if (path[0] == '/') return true;
    if (!windows_paths) return false;
    bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':';
    return path[0] == '\\' || drive;
}

bool FakePlatform::names_case_sensitive()
{
    return case_sensitive_names;
}

bool FakePlatform::windows_names()
{
    return windows_paths;
}

// A folder holds every name under it, whether or not it was made as a
// directory of its own: "a/b/c" puts "b" in the folder "a".
int FakePlatform::read_folder(const char* path, FolderEntries& entries)
{
    if (failing("read_folder")) return fail_error;
    std::string prefix = path;
    if (prefix == ".") prefix.clear();
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::set<std::string> names;
    for (const auto& [name, node] : nodes) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        names.insert(name.substr(prefix.size(), name.find('/', prefix.size()) - prefix.size()));
    }
    if (names.empty() && !prefix.empty() && !has(path)) return ENOENT;
    entries.entry(".");
    entries.entry("..");
    for (const std::string& name : names) entries.entry(name.c_str());
    return 0;
}

FileHandle FakePlatform::open_file(const char* path, OpenMode mode, int& error)
{
    // The log tells an open that may create or empty a file from one that reads.
    if (failing(mode == OpenMode::read ? "open_file" : "open_file to write")) {
        error = fail_error;
        return no_file;
    }
    auto found = nodes.find(path);
    if (mode == OpenMode::read) {
        if (found == nodes.end()) {
            error = ENOENT;
            return no_file;
        }
    } else {
        if (found != nodes.end()) {
            error = EEXIST;
            return no_file;
        }
        found = nodes.emplace(path, std::make_shared<Node>()).first;
    }
    error = 0;
    return open_node(found->second, mode == OpenMode::create_new);
}

FileHandle FakePlatform::open_node(const std::shared_ptr<Node>& node, bool writing)
{
    FileHandle handle = next_handle_++;
    open_files_[handle] = OpenFile{node, 0, writing};
    return handle;
}

FileHandle FakePlatform::open_lock_file(const char* path, int& error)
{
    if (failing("open_lock_file")) {
        error = fail_error;
        return no_file;
    }
    auto found = nodes.find(path);
    if (found != nodes.end() && found->second->held_elsewhere) {
        error = lock_held;
        return no_file;
    }
    if (found == nodes.end()) found = nodes.emplace(path, std::make_shared<Node>()).first;
    error = 0;
    return open_node(found->second, false);
}

int FakePlatform::lock_file(FileHandle file)
{
    if (failing("lock_file")) return fail_error;
    return locked_by_others.count(open_files_.at(file).node.get()) != 0 ? lock_held : 0;
}

IoResult FakePlatform::read_file(FileHandle file, void* buffer, std::size_t size)
{
    if (failing("read_file")) return {-1, fail_error};
    OpenFile& open = open_files_.at(file);
    if (open.node->directory) return {-1, EISDIR};
    std::size_t available = open.node->bytes.size() - open.position;
    std::size_t count = size < available ? size : available;
    std::memcpy(buffer, open.node->bytes.data() + open.position, count);
    open.position += count;
    return {static_cast<long>(count), 0};
}

IoResult FakePlatform::read_file_at(FileHandle file, void* buffer, std::size_t size, std::uint64_t offset)
{
    if (failing("read_file_at")) return {-1, fail_error};
    OpenFile& open = open_files_.at(file);
    if (open.node->directory) return {-1, EISDIR};
    const std::string& bytes = open.node->bytes;
    std::size_t available = offset < bytes.size() ? bytes.size() - static_cast<std::size_t>(offset) : 0;
    std::size_t count = size < available ? size : available;
    if (count > 0) std::memcpy(buffer, bytes.data() + offset, count);
    return {static_cast<long>(count), 0};
}

IoResult FakePlatform::write_file(FileHandle file, const void* data, std::size_t size)
{
    if (failing("write_file")) return {-1, fail_error};
    OpenFile& open = open_files_.at(file);
    if (disk_space == 0) return {-1, ENOSPC};
    std::size_t count = put_bytes(*open.node, open.position, static_cast<const char*>(data), size);
    open.position += count;
    return {static_cast<long>(count), 0};
}

std::size_t FakePlatform::put_bytes(Node& node, std::size_t offset, const char* data, std::size_t size)
{
    std::size_t count = size;
    if (disk_space >= 0) {
        if (static_cast<long>(count) > disk_space) count = static_cast<std::size_t>(disk_space);
        disk_space -= static_cast<long>(count);
    }
    if (node.bytes.size() < offset + count) node.bytes.resize(offset + count);
    node.bytes.replace(offset, count, data, count);
    ++node.changes;
    return count;
}

bool FakePlatform::copies_between_files() const
{
    return kernel_copies;
}

IoResult FakePlatform::copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
    std::uint64_t to_offset, std::size_t size)
{
    if (failing("copy_file_part")) return {-1, fail_error};
    if (before_copy) before_copy(*this);
    const std::string source = open_files_.at(from).node->bytes;
    if (copies_at_end > 0) {
        --copies_at_end;
        return {0, 0};
    }
    if (from_offset >= source.size()) return {0, 0};
    if (disk_space == 0) return {-1, ENOSPC};
    std::size_t count = source.size() - from_offset;
    if (count > size) count = size;
    if (copy_chunk > 0 && count > copy_chunk) count = copy_chunk;
    count = put_bytes(*open_files_.at(to).node, to_offset, source.data() + from_offset, count);
    bytes_copied += count;
    return {static_cast<long>(count), 0};
}

bool FakePlatform::file_state(FileHandle file, FileState& state)
{
    if (failing("file_state")) return false;
    const Node& node = *open_files_.at(file).node;
    state = {node.bytes.size(), node.changes, 0};
    return true;
}

int FakePlatform::seek_file(FileHandle file, std::uint64_t offset)
{
    if (failing("seek_file")) return fail_error;
    open_files_.at(file).position = offset;
    return 0;
}

int FakePlatform::sync_file(FileHandle file)
{
    (void)file;
    return failing("sync_file") ? fail_error : 0;
}

int FakePlatform::close_file(FileHandle file)
{
    open_files_.erase(file);
    return failing("close_file") ? fail_error : 0;
}

int FakePlatform::rename_no_replace(const char* from, const char* to)
{
    if (failing("rename_no_replace")) return fail_error;
    if (!has(from)) return ENOENT;
    if (has(to)) return EEXIST;
    nodes[to] = nodes[from];
    nodes.erase(from);
    return 0;
}

int FakePlatform::rename_replace(const char* from, const char* to)
{
    if (failing("rename_replace")) return fail_error;
    if (!has(from)) return ENOENT;
    if (has(to) && nodes[to]->directory) return EISDIR;
    if (has(to) && nodes[to]->delete_error != 0) return nodes[to]->delete_error;
    nodes[to] = nodes[from];
    nodes.erase(from);
    return 0;
}

int FakePlatform::link_file(const char* existing, const char* to)
{
    if (failing("link_file")) return fail_error;
    if (!hard_links) return links_not_supported;
    if (!has(existing)) return ENOENT;
    if (has(to)) return EEXIST;
    nodes[to] = nodes[existing];
    return 0;
}

int FakePlatform::copy_permissions(const char* from, const char* to)
{
    if (failing("copy_permissions")) return fail_error;
    if (!has(from) || !has(to)) return ENOENT;
    nodes[to]->mode = nodes[from]->mode;
    return 0;
}

bool FakePlatform::is_held_open_elsewhere(const char* path)
{
    if (failing("is_held_open_elsewhere")) return false;
    auto found = nodes.find(path);
    return found != nodes.end() && found->second->held_elsewhere;
}

int FakePlatform::sync_folder_of(const char* path)
{
    folders_synced.emplace_back(path);
    return failing("sync_folder_of") ? fail_error : 0;
}

bool FakePlatform::program_path(char* out_path, std::size_t size)
{
    if (failing("program_path") || !program_known || program.size() >= size) return false;
    std::memcpy(out_path, program.c_str(), program.size() + 1);
    return true;
}

const char* FakePlatform::environment_value(const char* name)
{
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
}

const char* FakePlatform::system_settings_path()
{
    return system_settings.empty() ? nullptr : system_settings.c_str();
}

const char* FakePlatform::describe_error(int error)
{
    return std::strerror(error);
}

void FakePlatform::write_stdout(const char* data, std::size_t size)
{
    out.append(data, size);
}

void FakePlatform::write_stderr(const char* data, std::size_t size)
{
    err.append(data, size);
}

int run_in_process(FakePlatform& os, const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // The buffers a real entry keeps in static storage; one run at a time
    // uses them.
    static RunBuffers buffers;
    int status = run(static_cast<int>(arguments.size()), argv.data(), os, buffers);
    // The system closes what a process leaves open when it ends.
    os.look_at_watched();
    os.open_files_.clear();
    return status;
}

}  // namespace zunak::testing
