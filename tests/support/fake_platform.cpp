/*
 * Stands in for the operating system in tests: paths map to shared nodes held in memory, and a
 * handle maps to a node with its own position. The calls that touch files first pass through
 * failing(), which looks at the watched path, logs the call, counts it and says whether this is
 * the one to fail, so an injected failure leaves the nodes as they were. Since names and handles
 * share nodes, a renamed, replaced or deleted file stays readable through a handle opened before.
 * run_in_process drives a whole run on such an object, then takes a last look at the watched path
 * and drops the open handles.
 */
#include "support/fake_platform.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <set>

#include "driver/run.h"

namespace zunak::testing {

// Puts a new node under the path instead of changing the old one: handles and hard links to the
// old node keep its bytes, and flags set on it, such as read_only, do not carry over.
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

// Only an exact name counts. After put("a/b", ...) alone, "a" is not found here, although
// read_folder treats it as a folder.
bool FakePlatform::has(const std::string& path) const
{
    return nodes.count(path) != 0;
}

std::string FakePlatform::get(const std::string& path) const
{
    auto found = nodes.find(path);
    return found == nodes.end() ? std::string("<absent>") : found->second->bytes;
}

// Directories made with make_directory are listed too; a folder that exists only as part of a
// longer path is not.
std::vector<std::string> FakePlatform::file_names() const
{
    std::vector<std::string> names;
    for (const auto& [path, node] : nodes) names.push_back(path);
    return names;
}

// The flag is only ever set here, so a file that was gone at one look and came back later still
// counts as having gone missing.
void FakePlatform::look_at_watched()
{
    if (!watched.empty() && !has(watched)) watched_went_missing = true;
}

// The look comes before the call acts, so what a call does to the watched path shows at the next
// one. Counting precedes the comparison: with fail_call 3, calls one and two pass, the third fails
// and the fourth passes again; 0 fails none. The count goes on over several runs on one object.
bool FakePlatform::failing(const char* name)
{
    look_at_watched();
    call_log.emplace_back(name);
    return ++calls == fail_call;
}

CallResult<bool> FakePlatform::exists(const char* path)
{
    if (failing("exists")) return {fail_error, false};
    return {0, has(path)};
}

CallResult<> FakePlatform::remove_file(const char* path)
{
    if (failing("remove_file")) return {fail_error};
    auto found = nodes.find(path);
    // Deleting what is not there succeeds.
    if (found == nodes.end()) return {};
    if (found->second->directory) return {EISDIR};
    if (found->second->delete_error != 0) return {found->second->delete_error};
    // Only this name goes; the node lives on while a hard link or an open handle holds it.
    nodes.erase(found);
    return {};
}

CallResult<EntryKind> FakePlatform::entry_kind(const char* path)
{
    if (failing("entry_kind")) return {fail_error, EntryKind::unknown};
    // Asked before the nodes, so a looping path needs no node of its own.
    if (looping.count(path) != 0) return {0, EntryKind::loop};
    auto found = nodes.find(path);
    if (found == nodes.end()) return {0, EntryKind::absent};
    if (found->second->directory) return {0, EntryKind::folder};
    return {0, found->second->special ? EntryKind::other : EntryKind::regular_file};
}

CallResult<bool> FakePlatform::read_link(const char* path, char* out_target, std::size_t size)
{
    if (failing("read_link")) return {fail_error, false};
    auto found = symbolic_links.find(path);
    if (found == symbolic_links.end()) return {0, false};
    // The terminating zero needs room as well: a target of 4 characters fits a buffer of 5, not
    // one of 4.
    if (found->second.size() >= size) return {ENAMETOOLONG, false};
    std::memcpy(out_target, found->second.c_str(), found->second.size() + 1);
    return {0, true};
}

namespace {

// The node's address serves as the identity, so hard-linked names compare equal and a rename
// changes nothing. It tells files apart only while their nodes live, as a freed address may be
// used again.
FileIdentity identity_of_node(const FakePlatform::Node* node)
{
    return {1, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node))};
}

}  // namespace

CallResult<FileIdentity> FakePlatform::identity_of(const char* path)
{
    if (failing("identity_of")) return {fail_error, {}};
    auto found = nodes.find(path);
    if (found == nodes.end()) return {ENOENT, {}};
    return {0, identity_of_node(found->second.get())};
}

CallResult<FileIdentity> FakePlatform::identity_of_open(FileHandle file)
{
    if (failing("identity_of_open")) return {fail_error, {}};
    return {0, identity_of_node(open_files_.at(file).node.get())};
}

CallResult<bool> FakePlatform::is_read_only(const char* path)
{
    if (failing("is_read_only")) return {fail_error, false};
    auto found = nodes.find(path);
    return {0, found != nodes.end() && found->second->read_only};
}

// Gives the answers remove_file would give, in the same order, but deletes nothing.
CallResult<> FakePlatform::check_deletable(const char* path)
{
    if (failing("check_deletable")) return {fail_error};
    auto found = nodes.find(path);
    if (found == nodes.end()) return {};
    if (found->second->directory) return {EISDIR};
    return {found->second->delete_error};
}

// Compares nodes, not names: two hard links to one file are the same entry, and a missing name on
// either side gives false.
CallResult<bool> FakePlatform::same_entry(const char* opened, const char* entry)
{
    if (failing("same_entry")) return {fail_error, false};
    auto target = nodes.find(opened);
    auto standing = nodes.find(entry);
    return {0, target != nodes.end() && standing != nodes.end() && target->second == standing->second};
}

bool FakePlatform::is_absolute_path(const char* path)
{
    if (path[0] == '/') return true;
    if (!windows_paths) return false;
    // The second character is read only after a letter was found, so an empty path is not read
    // past its end.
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
CallResult<> FakePlatform::read_folder(const char* path, FolderEntries& entries)
{
    if (failing("read_folder")) return {fail_error};
    std::string prefix = path;
    if (prefix == ".") prefix.clear();
    // The closing slash keeps "ab/c" out of the folder "a".
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // The set gives each name once, though "a/b/c" and "a/b/d" both yield "b" for the folder "a".
    std::set<std::string> names;
    for (const auto& [name, node] : nodes) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // For "a/b/c" in "a/" the next slash is at 3, so one character from 2 is taken: "b". For
        // "a/b" no slash follows, the length comes out huge, and substr stops at the end of the
        // name.
        names.insert(name.substr(prefix.size(), name.find('/', prefix.size()) - prefix.size()));
    }
    // An empty folder is found only through its own node; the current folder, with its empty
    // prefix, is never missing.
    if (names.empty() && !prefix.empty() && !has(path)) return {ENOENT};
    entries.entry(".");
    entries.entry("..");
    for (const std::string& name : names) entries.entry(name.c_str());
    return {};
}

CallResult<FileHandle> FakePlatform::open_file(const char* path, OpenMode mode)
{
    // The log tells an open that may create or empty a file from one that reads.
    if (failing(mode == OpenMode::read ? "open_file" : "open_file to write")) return {fail_error, no_file};
    auto found = nodes.find(path);
    if (mode == OpenMode::read) {
        if (found == nodes.end()) return {ENOENT, no_file};
    } else {
        // Any mode but reading has to make the file itself, so an existing one is refused with its
        // bytes untouched.
        if (found != nodes.end()) return {EEXIST, no_file};
        found = nodes.emplace(path, std::make_shared<Node>()).first;
    }
    return {0, open_node(found->second, mode == OpenMode::create_new)};
}

// Handle numbers are not given out twice, so a closed handle can't reach a later file: looking it
// up with at() throws.
FileHandle FakePlatform::open_node(const std::shared_ptr<Node>& node, bool writing)
{
    FileHandle handle = next_handle_++;
    open_files_[handle] = OpenFile{node, 0, writing};
    return handle;
}

CallResult<FileHandle> FakePlatform::open_lock_file(const char* path)
{
    if (failing("open_lock_file")) return {fail_error, no_file};
    auto found = nodes.find(path);
    // A file held elsewhere gives no handle but also no error, which lets the caller tell it from
    // a failure.
    if (found != nodes.end() && found->second->held_elsewhere) return {0, no_file};
    if (found == nodes.end()) found = nodes.emplace(path, std::make_shared<Node>()).first;
    return {0, open_node(found->second, false)};
}

// Locks are looked up by node, so they follow a file through a rename. Nothing is recorded for a
// lock granted here.
CallResult<bool> FakePlatform::lock_file(FileHandle file)
{
    if (failing("lock_file")) return {fail_error, false};
    return {0, locked_by_others.count(open_files_.at(file).node.get()) == 0};
}

CallResult<std::size_t> FakePlatform::read_file(FileHandle file, void* buffer, std::size_t size)
{
    if (failing("read_file")) return {fail_error, 0};
    OpenFile& open = open_files_.at(file);
    if (open.node->directory) return {EISDIR, 0};
    std::size_t available = open.node->bytes.size() - open.position;
    std::size_t count = size < available ? size : available;
    std::memcpy(buffer, open.node->bytes.data() + open.position, count);
    open.position += count;
    return {0, count};
}

CallResult<std::size_t> FakePlatform::read_file_at(FileHandle file, void* buffer, std::size_t size,
    std::uint64_t offset)
{
    if (failing("read_file_at")) return {fail_error, 0};
    OpenFile& open = open_files_.at(file);
    if (open.node->directory) return {EISDIR, 0};
    const std::string& bytes = open.node->bytes;
    // An offset at or past the end gives zero bytes; without the test the subtraction would wrap
    // round.
    std::size_t available = offset < bytes.size() ? bytes.size() - static_cast<std::size_t>(offset) : 0;
    std::size_t count = size < available ? size : available;
    if (count > 0) std::memcpy(buffer, bytes.data() + offset, count);
    return {0, count};
}

CallResult<std::size_t> FakePlatform::write_file(FileHandle file, const void* data, std::size_t size)
{
    if (failing("write_file")) return {fail_error, 0};
    OpenFile& open = open_files_.at(file);
    // Only a disk already full is an error. With room for 3 bytes, a write of 5 gives 3, and the
    // next one meets ENOSPC.
    if (disk_space == 0) return {ENOSPC, 0};
    std::size_t count = put_bytes(*open.node, open.position, static_cast<const char*>(data), size);
    open.position += count;
    return {0, count};
}

std::size_t FakePlatform::put_bytes(Node& node, std::size_t offset, const char* data, std::size_t size)
{
    std::size_t count = size;
    // Overwriting uses up room just as growing does; a negative disk_space is left alone and never
    // runs out.
    if (disk_space >= 0) {
        if (static_cast<long>(count) > disk_space) count = static_cast<std::size_t>(disk_space);
        disk_space -= static_cast<long>(count);
    }
    // Done after count is cut to the room left, so the file grows no further than the bytes put. A
    // gap before offset fills with zero bytes.
    if (node.bytes.size() < offset + count) node.bytes.resize(offset + count);
    node.bytes.replace(offset, count, data, count);
    ++node.changes;
    return count;
}

bool FakePlatform::copies_between_files() const
{
    return kernel_copies;
}

CallResult<std::size_t> FakePlatform::copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
    std::uint64_t to_offset, std::size_t size)
{
    if (failing("copy_file_part")) return {fail_error, 0};
    // Runs before the source is looked at, so this copy already sees what the hook changed.
    if (before_copy) before_copy(*this);
    // Within one file the system refuses ranges that overlap; a run copies
    // between two files only.
    if (open_files_.at(from).node == open_files_.at(to).node) return {-1, EINVAL};
    const std::string& source = open_files_.at(from).node->bytes;
    if (copies_at_end > 0) {
        --copies_at_end;
        return {0, 0};
    }
    // Tested before the disk, so a copy at the end of the source gives 0 even when the disk is
    // full.
    if (from_offset >= source.size()) return {0, 0};
    if (disk_space == 0) return {ENOSPC, 0};
    // With 10 bytes in the source, offset 4, size 5 and copy_chunk 2, count goes from 6 to 5 to 2;
    // put_bytes may cut it further. The positions of both handles stay as they are.
    std::size_t count = source.size() - from_offset;
    if (count > size) count = size;
    if (copy_chunk > 0 && count > copy_chunk) count = copy_chunk;
    count = put_bytes(*open_files_.at(to).node, to_offset, source.data() + from_offset, count);
    bytes_copied += count;
    return {0, count};
}

CallResult<FileState> FakePlatform::file_state(FileHandle file)
{
    if (failing("file_state")) return {fail_error, {}};
    const Node& node = *open_files_.at(file).node;
    return {0, {node.bytes.size(), node.changes, 0}};
}

CallResult<> FakePlatform::seek_file(FileHandle file, std::uint64_t offset)
{
    if (failing("seek_file")) return {fail_error};
    open_files_.at(file).position = offset;
    return {};
}

CallResult<> FakePlatform::sync_file(FileHandle file)
{
    (void)file;
    return {failing("sync_file") ? fail_error : 0};
}

CallResult<> FakePlatform::close_file(FileHandle file)
{
    // The handle is gone even when the close is made to fail, so it must not be closed or used
    // again.
    open_files_.erase(file);
    return {failing("close_file") ? fail_error : 0};
}

CallResult<> FakePlatform::rename_no_replace(const char* from, const char* to)
{
    if (failing("rename_no_replace")) return {fail_error};
    if (!has(from)) return {ENOENT};
    if (has(to)) return {EEXIST};
    // The node itself moves, so open handles, identity and locks stay with the file under its new
    // name.
    nodes[to] = nodes[from];
    nodes.erase(from);
    return {};
}

CallResult<> FakePlatform::rename_replace(const char* from, const char* to)
{
    if (failing("rename_replace")) return {fail_error};
    if (!has(from)) return {ENOENT};
    if (has(to) && nodes[to]->directory) return {EISDIR};
    // Only the file being replaced is asked for its delete_error, not the one that moves.
    if (has(to) && nodes[to]->delete_error != 0) return {nodes[to]->delete_error};
    // No look at the watched path falls between this and the erase, so a watched target replaced
    // here does not count as missing; deleting it first and renaming in a second call would.
    nodes[to] = nodes[from];
    nodes.erase(from);
    return {};
}

CallResult<bool> FakePlatform::link_file(const char* existing, const char* to)
{
    if (failing("link_file")) return {fail_error, false};
    // Lack of hard links is an answer, not an error, and comes before either path is checked.
    if (!hard_links) return {0, false};
    if (!has(existing)) return {ENOENT, false};
    if (has(to)) return {EEXIST, false};
    // Both names now share one node, so a write through either shows in both.
    nodes[to] = nodes[existing];
    return {0, true};
}

CallResult<> FakePlatform::copy_permissions(const char* from, const char* to)
{
    if (failing("copy_permissions")) return {fail_error};
    if (!has(from) || !has(to)) return {ENOENT};
    nodes[to]->mode = nodes[from]->mode;
    return {};
}

CallResult<bool> FakePlatform::is_held_open_elsewhere(const char* path)
{
    if (failing("is_held_open_elsewhere")) return {fail_error, false};
    auto found = nodes.find(path);
    return {0, found != nodes.end() && found->second->held_elsewhere};
}

CallResult<> FakePlatform::sync_folder_of(const char* path)
{
    // Recorded before the outcome is known, so failed syncs are in the list too.
    folders_synced.emplace_back(path);
    return {failing("sync_folder_of") ? fail_error : 0};
}

CallResult<> FakePlatform::program_path(char* out_path, std::size_t size)
{
    if (failing("program_path")) return {fail_error};
    if (!program_known) return {ENOENT};
    if (program.size() >= size) return {ENAMETOOLONG};
    std::memcpy(out_path, program.c_str(), program.size() + 1);
    return {};
}

CallResult<const char*> FakePlatform::environment_value(const char* name)
{
    // Not counted, so fail_call can't hit it. An unset name gives null, one set to nothing an
    // empty text.
    auto found = environment.find(name);
    return {0, found == environment.end() ? nullptr : found->second.c_str()};
}

const char* FakePlatform::system_settings_path()
{
    return system_settings.empty() ? nullptr : system_settings.c_str();
}

const char* FakePlatform::describe_error(int error)
{
    return std::strerror(error);
}

CallResult<> FakePlatform::write_stdout(const char* data, std::size_t size)
{
    // Output is neither counted nor logged, so messages still arrive whichever call fails.
    out.append(data, size);
    return {};
}

CallResult<> FakePlatform::write_stderr(const char* data, std::size_t size)
{
    err.append(data, size);
    return {};
}

int run_in_process(FakePlatform& os, const std::vector<std::string>& arguments)
{
    // Holds pointers into the strings of arguments, which must stay unchanged until the run ends.
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    // The closing null is not part of the count passed to run: two arguments make three entries.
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
