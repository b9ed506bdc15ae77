// Buffered streams over the platform's files, from a fixed pool. Text
// streams follow the DOS text rules on every platform: every carriage return
// is dropped wherever it stands, and the first Ctrl-Z ends the input. Each
// stream keeps an error indicator that tells a read error from the end of
// the input.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace zunak {

// Input is read in large blocks; output goes out in blocks of 4 KiB, the
// usual block of a file system, so a full disk shows at the write that
// meets it.
inline constexpr std::size_t stream_buffer_size = 65536;
inline constexpr std::size_t stream_write_block = 4096;
// A stream for every file the platform may hold open at once.
inline constexpr int stream_pool_size = most_open_files;

class StreamPool;

struct Stream {
    FileHandle handle = no_file;
    bool in_use = false;
    bool writing = false;
    bool text = false;
    bool error = false;  // a read or write failed
    bool ended = false;  // the input is at its end; nothing more is read
    bool sink = false;   // output that is taken and dropped, with no file behind it
    int last_error = 0;  // error number of the failure behind error
    bool utf8_marked = false;  // text: it opened with a UTF-8 byte-order mark, so its names are UTF-8
    std::size_t position = 0;
    std::size_t filled = 0;
    // Text: where the next carriage return at or after position lies, or
    // filled, for the lines taken in steps; below position after lines
    // passed over or left in place, and then looked for again.
    std::size_t next_return = 0;
    // The block buffer (stream_buffer_size bytes), taken from the pool at
    // the first read or write and given back at the close; null until then.
    unsigned char* buffer = nullptr;
    StreamPool* pool = nullptr;  // the pool the stream and its buffer belong to
};

// The block buffers of a pool: over a megabyte, more than a thread's stack
// holds on some systems, so the program's entry keeps them in static
// storage and hands them to the run.
struct StreamBlocks {
    unsigned char bytes[stream_pool_size][stream_buffer_size] = {};
};

// The streams of one run and the platform under them.
class StreamPool {
public:
    StreamPool(Platform& os, StreamBlocks& blocks) : os_(os), blocks_(blocks) {}
    StreamPool(const StreamPool&) = delete;
    StreamPool& operator=(const StreamPool&) = delete;

    // Opens path in one of the modes "rt", "rb", "wb"; "wb" creates the
    // file and is refused when the name exists in any form. Gives null,
    // with the error number, when it cannot.
    Stream* open(const char* path, const char* mode, int& error);

    // An output stream with no file behind it: it takes every byte written
    // to it, keeps none and never fails, so a run can go through all its
    // steps and leave the disk as it was. Null, with the error number, when
    // no stream is free.
    Stream* open_sink(int& error);

    // Writes out and closes every open stream, as a run that stops does.
    void close_all();

    Platform& os() { return os_; }

    // A stream's block, taken when it first reads or writes, given back
    // when it closes.
    unsigned char* block_of(Stream& stream);
    void give_back_block(Stream& stream);

private:
    Stream* free_stream(int& error);

    Platform& os_;
    StreamBlocks& blocks_;
    Stream streams_[stream_pool_size];
    bool block_taken_[stream_pool_size] = {};
};

bool stream_refill(Stream& stream);

// Why stream_take_line stopped.
enum class LineStop {
    line_feed,  // the line feed was read (and not stored)
    full,       // room characters were stored; the line goes on
    end         // the input ended (or a read error came)
};

struct LineTake {
    std::size_t stored;
    LineStop stop;
};

// Stores the characters of a stream up to the next line feed into out, at
// most room of them, taking whole runs from the read buffer at a time. This
// is where the text rules apply: carriage returns are left out, and the
// first Ctrl-Z ends the input (a text stream's buffer ends before it as
// soon as it is read). With no out, the characters up to and including the
// line feed are only counted and passed over, however many.
LineTake stream_take_line(Stream& stream, char* out, std::size_t room);

// The next line of a text stream where the text rules leave it as it lies
// in the read buffer: whole there, shorter than room, and with no carriage
// return but perhaps one just before its line feed. Its line feed, or that
// carriage return, is overwritten with a zero byte; the line is then
// exactly what stream_take_line would store, and good until the buffer is
// next refilled; its length with it. An empty buffer is refilled first.
// Null, with nothing taken, for any other line and at the end;
// stream_take_line then takes it.
// Inline, as it runs for nearly every line of a run.
inline char* stream_line_in_place(Stream& stream, std::size_t room, std::size_t& length)
{
    if (!stream.text || stream.position == stream.filled) return nullptr;
    unsigned char* const line = stream.buffer + stream.position;
    std::size_t span = stream.filled - stream.position;
    if (span > room) span = room;
    const void* line_feed = std::memchr(line, '\n', span);
    if (line_feed == nullptr) return nullptr;
    const std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - line);
    const std::size_t stop = end > 0 && line[end - 1] == '\r' ? end - 1 : end;
    if (std::memchr(line, '\r', stop) != nullptr) return nullptr;
    line[stop] = '\0';
    stream.position += end + 1;
    length = stop;
    return reinterpret_cast<char*>(line);
}

// The bytes of a stream's read buffer not taken yet, without a refill: a
// view of them, good until the buffer is next refilled, and their count.
inline const unsigned char* stream_unread(const Stream& stream, std::size_t& count)
{
    count = stream.filled - stream.position;
    return stream.buffer + stream.position;
}

// Moves a stream past count of the bytes that stream_unread showed.
inline void stream_pass(Stream& stream, std::size_t count)
{
    stream.position += count;
}

// The next size bytes of a stream where they lie whole in its read buffer:
// a pointer to them, good until the buffer is next refilled, and the stream
// moved past them. Null, the stream's place unchanged, where they do not;
// stream_read then gives them. The buffer is never refilled here, so bytes
// viewed before stay as they are.
const unsigned char* stream_view(Stream& stream, std::size_t size);

// Whether size bytes written now would fit in the block being filled, so
// that the write cannot fail.
inline bool stream_fits(const Stream& stream, std::size_t size)
{
    return !stream.error && stream.buffer != nullptr && size <= stream_write_block - stream.filled;
}

// Binary reading and writing; each gives the number of bytes moved.
std::size_t stream_read(Stream& stream, void* buffer, std::size_t size);
std::size_t stream_write_in_steps(Stream& stream, const void* data, std::size_t size);

// Most writes fit in the block being filled: one copy, and no flush, just
// as the steps would do it. Inline, and the steps apart, so that a write
// that fits costs its caller no more than the copy.
inline std::size_t stream_write(Stream& stream, const void* data, std::size_t size)
{
    if (!stream_fits(stream, size)) return stream_write_in_steps(stream, data, size);
    std::memcpy(stream.buffer + stream.filled, data, size);
    stream.filled += size;
    return size;
}

// Writes out what is buffered, syncs it to the disk when asked, and closes.
// Gives 0, or the error number of the first step that failed.
int stream_close(Stream& stream, bool sync_to_disk);

}  // namespace zunak
