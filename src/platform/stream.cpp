/*
 * Buffers reads and writes over a fixed pool of Stream slots, with platform() doing the file
 * calls. An open takes a free slot; reads consume the buffer from position up to filled and refill
 * it when the two meet, while writes append at filled and flush once a block is full. The first
 * failed transfer sets error, which stops later ones. stream_close frees the slot for the next
 * open, so a stream must not be used after it.
 */
#include "platform/stream.h"

#include <cerrno>
#include <cstring>

namespace zunak {

namespace {

Stream stream_pool[stream_pool_size];

// Empties the buffer into the file. After a failure it refuses for good, since part of the buffer
// may already be written and a second try would repeat it.
bool flush(Stream& stream)
{
    if (stream.error) return false;
    if (stream.sink) {
        stream.filled = 0;
        return true;
    }
    std::size_t done = 0;
    // A write may take fewer bytes than asked: with 1000 filled and 400 taken, the next one starts
    // at 400 for the remaining 600.
    while (done < stream.filled) {
        IoResult put = platform().write_file(stream.handle, stream.buffer + done, stream.filled - done);
        // A count of 0 brings no error number and could loop forever, so it becomes EIO.
        if (put.count <= 0) {
            stream.error = true;
            stream.last_error = put.count < 0 ? put.error : EIO;
            return false;
        }
        done += static_cast<std::size_t>(put.count);
    }
    stream.filled = 0;
    return true;
}

// The slot is not marked taken here, so an open that fails afterwards leaves it free.
Stream* free_stream(int& error)
{
    for (Stream& candidate : stream_pool) {
        if (!candidate.in_use) return &candidate;
    }
    error = EMFILE;
    return nullptr;
}

Stream& take_stream(Stream& stream, FileHandle handle, bool writing, bool text, bool sink)
{
    stream.handle = handle;
    stream.in_use = true;
    stream.writing = writing;
    stream.text = text;
    stream.sink = sink;
    stream.error = false;
    stream.ended = false;
    stream.last_error = 0;
    stream.position = stream.filled = 0;
    return stream;
}

}  // namespace

Stream* stream_open(const char* path, const char* mode, int& error)
{
    bool writing = mode[0] == 'w';
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    FileHandle handle = platform().open_file(path, writing ? OpenMode::create_new : OpenMode::read, error);
    if (handle == no_file) return nullptr;
    return &take_stream(*free_slot, handle, writing, mode[0] != '\0' && mode[1] == 't', false);
}

Stream* stream_open_sink(int& error)
{
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    return &take_stream(*free_slot, no_file, true, false, true);
}

bool stream_refill(Stream& stream)
{
    if (stream.ended || stream.error) return false;
    IoResult got = platform().read_file(stream.handle, stream.buffer, stream_buffer_size);
    stream.position = 0;
    stream.filled = 0;
    if (got.count < 0) {
        stream.error = true;
        stream.last_error = got.error;
        return false;
    }
    if (got.count == 0) {
        stream.ended = true;
        return false;
    }
    stream.filled = static_cast<std::size_t>(got.count);
    return true;
}

namespace {

// Copies n bytes, leaving out every carriage return (or, with no out, only
// counts them); gives the count kept.
std::size_t copy_without_returns(char* out, const unsigned char* in, std::size_t n)
{
    std::size_t kept = 0;
    while (n > 0) {
        const void* found = std::memchr(in, '\r', n);
        // The bytes up to the next return: "a\rbc" is copied as runs of 1 and 2, and 3 is given.
        std::size_t run = found != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - in) : n;
        if (out != nullptr) std::memcpy(out + kept, in, run);
        kept += run;
        if (found == nullptr) break;
        in += run + 1;
        n -= run + 1;
    }
    return kept;
}

}  // namespace

LineTake stream_take_line(Stream& stream, char* out, std::size_t room)
{
    // Without out the line is only measured, so room must not stop it.
    if (out == nullptr) room = static_cast<std::size_t>(-1);
    std::size_t stored = 0;
    for (;;) {
        // Tested before the line feed is looked for, so "abc\n" with room 3 returns 3 and full,
        // and the next call returns 0 and line_feed.
        if (stored == room) return {stored, LineStop::full};
        if (stream.position == stream.filled && !stream_refill(stream)) return {stored, LineStop::end};
        const unsigned char* start = stream.buffer + stream.position;
        std::size_t span = stream.filled - stream.position;
        // Carriage returns take no room, so at most room - stored bytes can be
        // stored from this span however many of them are dropped.
        if (span > room - stored) span = room - stored;
        const void* line_feed = std::memchr(start, '\n', span);
        if (line_feed != nullptr) span = static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - start);
        // Only the part before the line feed is searched, so a mark on a later line waits for the
        // call that reaches it.
        const void* ctrl_z = stream.text ? std::memchr(start, 26, span) : nullptr;
        if (ctrl_z != nullptr) span = static_cast<std::size_t>(static_cast<const unsigned char*>(ctrl_z) - start);

        char* destination = out != nullptr ? out + stored : nullptr;
        if (stream.text) {
            stored += copy_without_returns(destination, start, span);
        } else {
            if (destination != nullptr) std::memcpy(destination, start, span);
            stored += span;
        }
        stream.position += span;
        if (ctrl_z != nullptr) {
            // Whatever follows the mark is dropped, and ended keeps later calls from refilling.
            stream.ended = true;
            stream.position = stream.filled = 0;
            return {stored, LineStop::end};
        }
        if (line_feed != nullptr) {
            ++stream.position;
            return {stored, LineStop::line_feed};
        }
    }
}

// Bytes come unchanged even from a text stream; a count below size means the end or an error.
std::size_t stream_read(Stream& stream, void* buffer, std::size_t size)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        if (stream.position == stream.filled && !stream_refill(stream)) break;
        std::size_t chunk = stream.filled - stream.position;
        if (chunk > size - done) chunk = size - done;
        std::memcpy(out + done, stream.buffer + stream.position, chunk);
        stream.position += chunk;
        done += chunk;
    }
    return done;
}

std::size_t stream_write(Stream& stream, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // A full block is flushed only when more bytes arrive, so the last one may wait for
        // stream_close.
        if (stream.filled == stream_write_block && !flush(stream)) return 0;
        std::size_t chunk = stream_write_block - stream.filled;
        if (chunk > size - done) chunk = size - done;
        std::memcpy(stream.buffer + stream.filled, bytes + done, chunk);
        stream.filled += chunk;
        done += chunk;
    }
    return stream.error ? 0 : size;
}

int stream_close(Stream& stream, bool sync_to_disk)
{
    int result = 0;
    if (stream.writing) {
        // A flush that failed earlier fails again here, so its error still reaches the caller.
        if (!flush(stream)) result = stream.last_error;
        if (result == 0 && sync_to_disk && !stream.sink) result = platform().sync_file(stream.handle);
    }
    // The handle is closed even after a failure, and the earlier error wins over one from closing.
    int closed = stream.sink ? 0 : platform().close_file(stream.handle);
    if (result == 0) result = closed;
    stream.in_use = false;
    stream.handle = no_file;
    return result;
}

void stream_close_all()
{
    for (Stream& stream : stream_pool) {
        if (stream.in_use) stream_close(stream, false);
    }
}

}  // namespace zunak
