// Buffered streams over the platform's files, from a fixed pool. Text
// streams follow the DOS text rules on every platform: every carriage return
// is dropped wherever it stands, and the first Ctrl-Z ends the input. Each
// stream keeps an error indicator that tells a read error from the end of
// the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "io/stream_mode.h"
#include "io/stream_target.h"
#include "platform/file_writer.h"

namespace zunak {

// Input is read in large blocks, and output goes out in blocks of the same
// size: few calls, and a full disk still shows at the write that meets it.
inline constexpr std::size_t stream_buffer_size = 65536;
inline constexpr std::size_t stream_write_block = stream_buffer_size;
// A stream for every file the platform may hold open at once.
inline constexpr int stream_pool_size = most_open_files;

class StreamPool;

// Why Stream::take_line stopped.
enum class LineStop {
    line_feed,  // the line feed was read (and not stored)
    full,       // room characters were stored; the line goes on
    end         // the input ended (or a read error came)
};

struct LineTake {
    std::size_t stored;
    LineStop stop;
};

class Stream {
public:
    // Reading.

    // Reads the next block into the buffer; false at the end or on an error.
    bool refill();
    // Refills the buffer only where nothing of it is left to take.
    void refill_when_empty()
    {
        if (position_ == filled_) refill();
    }

    // Stores the characters up to the next line feed into out, at most room
    // of them, taking whole runs from the read buffer at a time. This is
    // where the text rules apply: carriage returns are left out, and the
    // first Ctrl-Z ends the input (a text stream's buffer ends before it as
    // soon as it is read). With no out, the characters up to and including
    // the line feed are only counted and passed over, however many.
    LineTake take_line(char* out, std::size_t room);

    // The next line of a text stream where the text rules leave it as it
    // lies in the read buffer: whole there, shorter than room, and with no
    // carriage return but perhaps one just before its line feed. Its line
    // feed, or that carriage return, is overwritten with a zero byte; the
    // line is then exactly what take_line would store, and good until the
    // buffer is next refilled; its length with it. Null, with nothing
    // taken, for any other line and at the end; take_line then takes it.
    // Inline, as it runs for nearly every line of a run.
    char* line_in_place(std::size_t room, std::size_t& length)
    {
        if (!text_ || position_ == filled_) return nullptr;
        unsigned char* const line = buffer_ + position_;
        std::size_t span = filled_ - position_;
        if (span > room) span = room;
        const void* line_feed = std::memchr(line, '\n', span);
        if (line_feed == nullptr) return nullptr;
        const std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - line);
        const std::size_t stop = end > 0 && line[end - 1] == '\r' ? end - 1 : end;
        if (std::memchr(line, '\r', stop) != nullptr) return nullptr;
        line[stop] = '\0';
        position_ += end + 1;
        length = stop;
        return reinterpret_cast<char*>(line);
    }

    // The bytes of the read buffer not taken yet, without a refill: a view
    // of them, good until the buffer is next refilled, and their count.
    const unsigned char* unread(std::size_t& count) const
    {
        count = filled_ - position_;
        return buffer_ + position_;
    }
    // Moves past count of the bytes that unread showed.
    void pass(std::size_t count) { position_ += count; }

    // The next size bytes where they lie whole in the read buffer: a pointer
    // to them, good until the buffer is next refilled, and the stream moved
    // past them. Null, the place unchanged, where they do not; read then
    // gives them. The buffer is never refilled here, so bytes viewed before
    // stay as they are.
    const unsigned char* view(std::size_t size)
    {
        if (filled_ - position_ < size) return nullptr;
        const unsigned char* bytes = buffer_ + position_;
        position_ += size;
        return bytes;
    }

    // Binary reading; gives the number of bytes moved.
    std::size_t read(void* buffer, std::size_t size);

    // Writing.

    // Whether size bytes written now would fit in the block being filled,
    // so that the write cannot fail.
    bool fits(std::size_t size) const { return !error_ && buffer_ != nullptr && size <= stream_write_block - filled_; }

    // Most writes fit in the block being filled: one copy, and no flush,
    // just as the steps would do it. Inline, and the steps apart, so that a
    // write that fits costs its caller no more than the copy. Each gives
    // the number of bytes taken: all of them, or 0 after a failure.
    std::size_t write(const void* data, std::size_t size)
    {
        if (!fits(size)) return write_in_steps(data, size);
        std::memcpy(buffer_ + filled_, data, size);
        filled_ += size;
        return size;
    }
    std::size_t write_in_steps(const void* data, std::size_t size);

    // Whether copy_from would have the system copy bytes between the files
    // themselves, so that they need not pass through this program.
    bool copies_in_kernel() const { return kernel_copies_ && !error_; }

    // Readies from, a binary stream of a file not read yet, for copy_from:
    // what its file is is then noted before each block is read.
    void prepare_copies_from(Stream& from) const { from.watch_state_ = kernel_copies_; }

    // Writes size bytes that lie in the read buffer of from, a binary stream
    // of a file, at bytes: where the system copies between files, from
    // from's file at their place there, after what is buffered here has
    // been written out, else as write does. Bytes are only ever written
    // as they lay in the read buffer: where the file under from changed
    // while they were copied, they are written again from the buffer. True
    // when all are taken.
    bool copy_from(Stream& from, const unsigned char* bytes, std::size_t size);

    // Either way.

    // Records a failure with its error number, as a failed read or write
    // does: the stream takes nothing more, and its close gives the error.
    void fail(int error);
    bool failed() const { return error_; }
    int error_number() const { return last_error_; }
    bool writes() const { return writing_; }

    // A text stream that opened with a UTF-8 byte-order mark: its names
    // are UTF-8.
    bool utf8_marked() const { return utf8_marked_; }
    void mark_utf8() { utf8_marked_ = true; }

    // Writes out what is buffered, syncs it to the disk when asked, and
    // closes. Gives 0, or the error number of the first step that failed.
    int close(bool sync_to_disk);

private:
    friend class StreamPool;

    void start(StreamTarget& target, FileHandle handle, StreamMode mode);
    bool flush();
    // Whether the file being read is as it was when the block was read:
    // its size and change time the same.
    bool still_as_read();
    std::size_t next_return();
    LineTake take_line_in_steps(char* out, std::size_t room);
    std::uint64_t file_offset_of(const unsigned char* bytes) const
    {
        return block_offset_ + static_cast<std::uint64_t>(bytes - buffer_);
    }

    StreamTarget* target_ = nullptr;  // where the bytes of a writing stream go
    StreamPool* pool_ = nullptr;      // the pool the stream and its buffer belong to
    FileHandle handle_ = no_file;
    bool in_use_ = false;
    bool writing_ = false;
    bool text_ = false;
    bool error_ = false;  // a read or write failed
    bool ended_ = false;  // the input is at its end; nothing more is read
    int last_error_ = 0;  // error number of the failure behind error_
    bool utf8_marked_ = false;
    bool kernel_copies_ = false;  // copy_from has the system copy; false after a copy that failed
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    // Text: where the next carriage return at or after position lies, or
    // filled, for the lines taken in steps; below position after lines
    // passed over or left in place, and then looked for again.
    std::size_t next_return_ = 0;
    // The block buffer (stream_buffer_size bytes), taken from the pool at
    // the first read or write and given back at the close; null until then.
    unsigned char* buffer_ = nullptr;
    // Reading: the place in the file of the buffer's first byte, and what
    // the file was just before the buffer was read (state_known_ false
    // where that is not known or not asked for).
    std::uint64_t block_offset_ = 0;
    FileState block_state_{};
    bool state_known_ = false;
    bool watch_state_ = false;
    // Writing: the bytes the file holds (what is buffered not counted), and
    // the place the file's own position stands at, which a copy between
    // files leaves behind.
    std::uint64_t written_ = 0;
    std::uint64_t file_position_ = 0;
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
    StreamPool(FileWriter& os, StreamBlocks& blocks) : os_(os), blocks_(blocks), files_(os) {}
    StreamPool(const StreamPool&) = delete;
    StreamPool& operator=(const StreamPool&) = delete;

    // Opens path in mode; StreamMode::create_binary creates the file and is
    // refused when the name exists in any form. Gives null, with the error
    // number, when it cannot.
    Stream* open(const char* path, StreamMode mode, int& error);

    // An output stream with no file behind it: it takes every byte written
    // to it, keeps none and never fails, so a run can go through all its
    // steps and leave the disk as it was. Null, with the error number, when
    // no stream is free.
    Stream* open_sink(int& error);

    // Writes out and closes every open stream, as a run that stops does.
    void close_all();

    FileWriter& os() { return os_; }

    // A stream's block, taken when it first reads or writes, given back
    // when it closes.
    unsigned char* block_of(Stream& stream);
    void give_back_block(Stream& stream);

private:
    Stream* free_stream(int& error);

    FileWriter& os_;
    StreamBlocks& blocks_;
    FileTarget files_;
    SinkTarget sink_;
    Stream streams_[stream_pool_size];
    bool block_taken_[stream_pool_size] = {};
};

}  // namespace zunak
