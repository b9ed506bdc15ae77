// Writing the files that a reader opened, copying between them inside the
// system, and making them durable: the capability of the stream pool.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/call_result.h"
#include "platform/file_reader.h"

namespace zunak {

// What an open file is at one moment: its size and when it last changed.
// A file that was written to between two looks differs in one of them.
struct FileState {
    std::uint64_t size;
    std::int64_t changed_seconds;
    long changed_nanoseconds;
};

constexpr bool same_state(FileState a, FileState b)
{
    return a.size == b.size && a.changed_seconds == b.changed_seconds
        && a.changed_nanoseconds == b.changed_nanoseconds;
}

class FileWriter : public virtual FileReader {
public:
    // The bytes written.
    virtual CallResult<std::size_t> write_file(FileHandle file, const void* data, std::size_t size) = 0;
    // True where copy_file_part copies between files inside the system;
    // the other three calls below serve it and are made only then.
    virtual bool copies_between_files() const { return false; }
    // Copies up to size bytes of from, from from_offset on, to to at
    // to_offset, inside the system; the position of neither file moves.
    // The bytes copied, 0 at the end of from.
    virtual CallResult<std::size_t> copy_file_part(FileHandle from, std::uint64_t from_offset, FileHandle to,
        std::uint64_t to_offset, std::size_t size)
    {
        (void)from, (void)from_offset, (void)to, (void)to_offset, (void)size;
        return {ENOSYS, 0};
    }
    // What an open file is now.
    virtual CallResult<FileState> file_state(FileHandle file)
    {
        (void)file;
        return {ENOSYS, {}};
    }
    // Puts the position of an open file at offset from its start, where
    // the next write_file writes.
    virtual CallResult<> seek_file(FileHandle file, std::uint64_t offset)
    {
        (void)file, (void)offset;
        return {ENOSYS};
    }
    // Forces written data to the disk.
    virtual CallResult<> sync_file(FileHandle file) = 0;

protected:
    ~FileWriter() = default;
};

}  // namespace zunak
