#include "io/stream.h"

#include <cerrno>
#include <cstring>

namespace zunak {

namespace {

bool flush(Stream& stream)
{
    if (stream.error) return false;
    if (stream.sink) {
        stream.filled = 0;
        return true;
    }
    std::size_t done = 0;
    while (done < stream.filled) {
        IoResult put = stream.pool->os().write_file(stream.handle, stream.buffer + done, stream.filled - done);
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
    stream.utf8_marked = false;
    stream.position = stream.filled = 0;
    return stream;
}

}  // namespace

// The block buffers lie apart from the streams, and a stream takes one only
// when it first reads or writes: each page of a buffer costs a fault the
// first time it is touched, and so the list, read to its end and closed
// before the first line of Squish.Cfg is read, hands its pages on to
// Squish.Cfg, and looking through the streams touches no buffer. There are
// as many buffers as streams, so one is always free.
unsigned char* StreamPool::block_of(Stream& stream)
{
    if (stream.buffer != nullptr) return stream.buffer;
    int free_block = 0;
    while (block_taken_[free_block]) ++free_block;
    block_taken_[free_block] = true;
    return stream.buffer = blocks_.bytes[free_block];
}

void StreamPool::give_back_block(Stream& stream)
{
    for (int block = 0; block < stream_pool_size; ++block)
        if (stream.buffer == blocks_.bytes[block]) block_taken_[block] = false;
    stream.buffer = nullptr;
}

Stream* StreamPool::free_stream(int& error)
{
    for (Stream& candidate : streams_) {
        if (!candidate.in_use) return &candidate;
    }
    error = EMFILE;
    return nullptr;
}

Stream* StreamPool::open(const char* path, const char* mode, int& error)
{
    bool writing = mode[0] == 'w';
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    FileHandle handle = os_.open_file(path, writing ? OpenMode::create_new : OpenMode::read, error);
    if (handle == no_file) return nullptr;
    free_slot->pool = this;
    return &take_stream(*free_slot, handle, writing, mode[0] != '\0' && mode[1] == 't', false);
}

Stream* StreamPool::open_sink(int& error)
{
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    free_slot->pool = this;
    return &take_stream(*free_slot, no_file, true, false, true);
}

void StreamPool::close_all()
{
    for (Stream& stream : streams_) {
        if (stream.in_use) stream_close(stream, false);
    }
}

namespace {

// Where the first byte of that value at or after from lies, or filled.
std::size_t find_byte(const unsigned char* buffer, std::size_t from, std::size_t filled, unsigned char byte)
{
    const void* found = std::memchr(buffer + from, byte, filled - from);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - buffer) : filled;
}

}  // namespace

bool stream_refill(Stream& stream)
{
    if (stream.ended || stream.error) return false;
    IoResult got = stream.pool->os().read_file(stream.handle, stream.pool->block_of(stream), stream_buffer_size);
    stream.position = 0;
    stream.filled = 0;
    stream.next_return = 0;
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
    if (stream.text) {
        // One look at each block for the Ctrl-Z that ends a text, instead of
        // one for every line; nothing after it is ever read.
        std::size_t ctrl_z = find_byte(stream.buffer, 0, stream.filled, 26);
        if (ctrl_z < stream.filled) {
            stream.filled = ctrl_z;
            stream.ended = true;
        }
        stream.next_return = find_byte(stream.buffer, 0, stream.filled, '\r');
    }
    return true;
}

namespace {

// The place of the next carriage return at or after the stream's position.
// It is kept from one line to the next, so each byte of a block is looked
// at for them only once; lines passed over or left in place can leave it
// behind, and it is then looked for again from the position.
std::size_t next_return_of(Stream& stream)
{
    if (stream.next_return < stream.position)
        stream.next_return = find_byte(stream.buffer, stream.position, stream.filled, '\r');
    return stream.next_return;
}

// Every other line: across blocks, with carriage returns to drop, cut at
// room, or thrown away (out null).
LineTake take_line_in_steps(Stream& stream, char* out, std::size_t room)
{
    if (out == nullptr) room = static_cast<std::size_t>(-1);
    std::size_t stored = 0;
    while (stored < room) {
        if (stream.position == stream.filled && !stream_refill(stream)) return {stored, LineStop::end};
        // The stream's fields are worked on in locals: out may point
        // anywhere, so the compiler would read them again after each copy.
        const unsigned char* const buffer = stream.buffer;
        const std::size_t filled = stream.filled;
        std::size_t at = stream.position;
        // A binary stream has no carriage returns to drop.
        std::size_t next_return = stream.text ? next_return_of(stream) : filled;
        // Carriage returns take no room, so at most room - stored bytes can be
        // stored from this span however many of them are dropped.
        std::size_t span = filled - at;
        if (span > room - stored) span = room - stored;
        const void* line_feed = std::memchr(buffer + at, '\n', span);
        std::size_t end = line_feed != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - buffer) : at + span;
        while (next_return < end) {
            if (out != nullptr) std::memcpy(out + stored, buffer + at, next_return - at);
            stored += next_return - at;
            at = next_return + 1;
            next_return = find_byte(buffer, at, filled, '\r');
        }
        // Mostly nothing is left: a DOS line has its one carriage return last.
        if (out != nullptr && end > at) std::memcpy(out + stored, buffer + at, end - at);
        stored += end - at;
        if (stream.text) stream.next_return = next_return;
        if (line_feed != nullptr) {
            stream.position = end + 1;
            return {stored, LineStop::line_feed};
        }
        stream.position = end;
    }
    return {stored, LineStop::full};
}

}  // namespace

// The usual line is the one left in place, copied; every other goes in
// steps, in a function of its own, so that the usual one need not save and
// restore the registers the steps use.
LineTake stream_take_line(Stream& stream, char* out, std::size_t room)
{
    std::size_t length = 0;
    if (out != nullptr) {
        if (const char* line = stream_line_in_place(stream, room, length)) {
            std::memcpy(out, line, length);
            return {length, LineStop::line_feed};
        }
    }
    return take_line_in_steps(stream, out, room);
}

const unsigned char* stream_view(Stream& stream, std::size_t size)
{
    if (stream.filled - stream.position < size) return nullptr;
    const unsigned char* bytes = stream.buffer + stream.position;
    stream.position += size;
    return bytes;
}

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

std::size_t stream_write_in_steps(Stream& stream, const void* data, std::size_t size)
{
    stream.pool->block_of(stream);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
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
        if (!flush(stream)) result = stream.last_error;
        if (result == 0 && sync_to_disk && !stream.sink) result = stream.pool->os().sync_file(stream.handle);
    }
    int closed = stream.sink ? 0 : stream.pool->os().close_file(stream.handle);
    if (result == 0) result = closed;
    stream.pool->give_back_block(stream);
    stream.in_use = false;
    stream.handle = no_file;
    return result;
}

}  // namespace zunak
