// Opening a file, reading it from where reading stands or at an offset,
// closing it: the capability of the rooms that only read files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/call_result.h"
#include "platform/file_handle.h"

namespace zunak {

enum class OpenMode {
    read,       // an existing file, from its start
    create_new  // created for writing, and refused when the name exists in
                // any form (a file, a directory, a link, dangling or not), so
                // nothing that somebody else put there is ever written through
};

class FileReader {
public:
    // The open file, or no_file on an error. A close that reports an error
    // has closed the file all the same. Only a room that writes
    // (file_writer.h) opens with OpenMode::create_new.
    virtual CallResult<FileHandle> open_file(const char* path, OpenMode mode) = 0;
    // The bytes read, 0 at the end of the file.
    virtual CallResult<std::size_t> read_file(FileHandle file, void* buffer, std::size_t size) = 0;
    // Reads from offset bytes into the file, whatever the place that
    // read_file has reached, which it leaves where it was.
    virtual CallResult<std::size_t> read_file_at(FileHandle file, void* buffer, std::size_t size,
        std::uint64_t offset) = 0;
    virtual CallResult<> close_file(FileHandle file) = 0;

protected:
    ~FileReader() = default;
};

}  // namespace zunak
