// Where the bytes of a writing stream go: a file of the platform, or the
// sink of a run that writes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file_writer.h"

namespace zunak {

class StreamTarget {
public:
    // Whether copy moves bytes between two files inside the system.
    virtual bool copies_in_kernel() const = 0;
    virtual CallResult<std::size_t> write(FileHandle file, const void* data, std::size_t size) = 0;
    virtual CallResult<std::size_t> copy(FileHandle from, std::uint64_t from_offset, FileHandle to, std::uint64_t to_offset,
        std::size_t size) = 0;
    virtual CallResult<> seek(FileHandle file, std::uint64_t offset) = 0;
    virtual CallResult<> sync(FileHandle file) = 0;
    virtual CallResult<> close(FileHandle file) = 0;

protected:
    ~StreamTarget() = default;
};

// The platform's files.
class FileTarget final : public StreamTarget {
public:
    explicit FileTarget(FileWriter& os) : os_(os) {}

    bool copies_in_kernel() const override { return os_.copies_between_files(); }
    CallResult<std::size_t> write(FileHandle file, const void* data, std::size_t size) override
    {
        return os_.write_file(file, data, size);
    }
    CallResult<std::size_t> copy(FileHandle from, std::uint64_t from_offset, FileHandle to, std::uint64_t to_offset,
        std::size_t size) override
    {
        return os_.copy_file_part(from, from_offset, to, to_offset, size);
    }
    CallResult<> seek(FileHandle file, std::uint64_t offset) override { return os_.seek_file(file, offset); }
    CallResult<> sync(FileHandle file) override { return os_.sync_file(file); }
    CallResult<> close(FileHandle file) override { return os_.close_file(file); }

private:
    FileWriter& os_;
};

// Takes every byte, keeps none and never fails.
class SinkTarget final : public StreamTarget {
public:
    bool copies_in_kernel() const override { return false; }
    CallResult<std::size_t> write(FileHandle, const void*, std::size_t size) override { return {0, size}; }
    CallResult<std::size_t> copy(FileHandle, std::uint64_t, FileHandle, std::uint64_t, std::size_t size) override
    {
        return {0, size};
    }
    CallResult<> seek(FileHandle, std::uint64_t) override { return {}; }
    CallResult<> sync(FileHandle) override { return {}; }
    CallResult<> close(FileHandle) override { return {}; }
};

}  // namespace zunak
