#include "io/stream.h"

#include <cerrno>
#include <cstring>

namespace zunak {

void Stream::start(StreamTarget& target, FileHandle handle, StreamMode mode)
{
    target_ = &target;
    handle_ = handle;
    in_use_ = true;
    writing_ = mode == StreamMode::create_binary;
    text_ = mode == StreamMode::read_text;
    kernel_copies_ = writing_ && target.copies_in_kernel();
    error_ = false;
    ended_ = false;
    last_error_ = 0;
    utf8_marked_ = false;
    position_ = filled_ = 0;
    block_offset_ = 0;
    state_known_ = false;
    watch_state_ = false;
    written_ = file_position_ = 0;
}

void Stream::fail(int error)
{
    if (error_) return;
    error_ = true;
    last_error_ = error;
}

namespace {

// Writes size bytes at offset of the file, the file's position moved there
// first where a copy between files left it elsewhere. False, with the error
// number, when not all could be written.
bool put_all(StreamTarget& target, FileHandle file, std::uint64_t& position, std::uint64_t offset,
    const unsigned char* data, std::size_t size, int& error)
{
    if (position != offset) {
        if ((error = target.seek(file, offset).error) != 0) return false;
        position = offset;
    }
    std::size_t done = 0;
    while (done < size) {
        const CallResult<std::size_t> put = target.write(file, data + done, size - done);
        if (put.failed() || put.value == 0) {
            error = put.failed() ? put.error : EIO;
            return false;
        }
        done += put.value;
        position += put.value;
    }
    return true;
}

}  // namespace

bool Stream::flush()
{
    if (error_) return false;
    if (filled_ == 0) return true;
    int error = 0;
    if (!put_all(*target_, handle_, file_position_, written_, buffer_, filled_, error)) {
        fail(error);
        return false;
    }
    written_ += filled_;
    filled_ = 0;
    return true;
}

// The block buffers lie apart from the streams, and a stream takes one only
// when it first reads or writes: each page of a buffer costs a fault the
// first time it is touched, and so the list, read to its end and closed
// before the first line of Squish.Cfg is read, hands its pages on to
// Squish.Cfg, and looking through the streams touches no buffer. There are
// as many buffers as streams, so one is always free.
unsigned char* StreamPool::block_of(Stream& stream)
{
    if (stream.buffer_ != nullptr) return stream.buffer_;
    int free_block = 0;
    while (block_taken_[free_block]) ++free_block;
    block_taken_[free_block] = true;
    return stream.buffer_ = blocks_.bytes[free_block];
}

void StreamPool::give_back_block(Stream& stream)
{
    for (int block = 0; block < stream_pool_size; ++block)
        if (stream.buffer_ == blocks_.bytes[block]) block_taken_[block] = false;
    stream.buffer_ = nullptr;
}

Stream* StreamPool::free_stream(int& error)
{
    for (Stream& candidate : streams_) {
        if (!candidate.in_use_) return &candidate;
    }
    error = EMFILE;
    return nullptr;
}

Stream* StreamPool::open(const char* path, StreamMode mode, int& error)
{
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    const OpenMode opening = mode == StreamMode::create_binary ? OpenMode::create_new : OpenMode::read;
    const CallResult<FileHandle> opened = os_.open_file(path, opening);
    error = opened.error;
    if (opened.failed()) return nullptr;
    free_slot->pool_ = this;
    free_slot->start(files_, opened.value, mode);
    return free_slot;
}

Stream* StreamPool::open_sink(int& error)
{
    Stream* free_slot = free_stream(error);
    if (free_slot == nullptr) return nullptr;
    free_slot->pool_ = this;
    free_slot->start(sink_, no_file, StreamMode::create_binary);
    return free_slot;
}

void StreamPool::close_all()
{
    for (Stream& stream : streams_) {
        if (stream.in_use_) stream.close(false);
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

bool Stream::refill()
{
    if (ended_ || error_) return false;
    FileWriter& os = pool_->os();
    block_offset_ += filled_;
    // A block that may be copied between the files is only copied while
    // the file stays as it was when the block was read.
    state_known_ = false;
    if (watch_state_) {
        const CallResult<FileState> state = os.file_state(handle_);
        state_known_ = !state.failed();
        block_state_ = state.value;
    }
    const CallResult<std::size_t> got = os.read_file(handle_, pool_->block_of(*this), stream_buffer_size);
    position_ = 0;
    filled_ = 0;
    next_return_ = 0;
    if (got.failed()) {
        fail(got.error);
        return false;
    }
    if (got.value == 0) {
        ended_ = true;
        return false;
    }
    filled_ = got.value;
    if (text_) {
        // One look at each block for the Ctrl-Z that ends a text, instead of
        // one for every line; nothing after it is ever read.
        std::size_t ctrl_z = find_byte(buffer_, 0, filled_, 26);
        if (ctrl_z < filled_) {
            filled_ = ctrl_z;
            ended_ = true;
        }
        next_return_ = find_byte(buffer_, 0, filled_, '\r');
    }
    return true;
}

// The place of the next carriage return at or after the position. It is
// kept from one line to the next, so each byte of a block is looked at for
// them only once; lines passed over or left in place can leave it behind,
// and it is then looked for again from the position.
std::size_t Stream::next_return()
{
    if (next_return_ < position_) next_return_ = find_byte(buffer_, position_, filled_, '\r');
    return next_return_;
}

// Every other line: across blocks, with carriage returns to drop, cut at
// room, or thrown away (out null).
LineTake Stream::take_line_in_steps(char* out, std::size_t room)
{
    if (out == nullptr) room = static_cast<std::size_t>(-1);
    std::size_t stored = 0;
    while (stored < room) {
        if (position_ == filled_ && !refill()) return {stored, LineStop::end};
        // The fields are worked on in locals: out may point anywhere, so
        // the compiler would read them again after each copy.
        const unsigned char* const buffer = buffer_;
        const std::size_t filled = filled_;
        std::size_t at = position_;
        // A binary stream has no carriage returns to drop.
        std::size_t next_cr = text_ ? next_return() : filled;
        // Carriage returns take no room, so at most room - stored bytes can be
        // stored from this span however many of them are dropped.
        std::size_t span = filled - at;
        if (span > room - stored) span = room - stored;
        const void* line_feed = std::memchr(buffer + at, '\n', span);
        std::size_t end = line_feed != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - buffer) : at + span;
        while (next_cr < end) {
            if (out != nullptr) std::memcpy(out + stored, buffer + at, next_cr - at);
            stored += next_cr - at;
            at = next_cr + 1;
            next_cr = find_byte(buffer, at, filled, '\r');
        }
        // Mostly nothing is left: a DOS line has its one carriage return last.
        if (out != nullptr && end > at) std::memcpy(out + stored, buffer + at, end - at);
        stored += end - at;
        if (text_) next_return_ = next_cr;
        if (line_feed != nullptr) {
            position_ = end + 1;
            return {stored, LineStop::line_feed};
        }
        position_ = end;
    }
    return {stored, LineStop::full};
}

// The usual line is the one left in place, copied; every other goes in
// steps, in a function of its own, so that the usual one need not save and
// restore the registers the steps use.
LineTake Stream::take_line(char* out, std::size_t room)
{
    std::size_t length = 0;
    if (out != nullptr) {
        if (const char* line = line_in_place(room, length)) {
            std::memcpy(out, line, length);
            return {length, LineStop::line_feed};
        }
    }
    return take_line_in_steps(out, room);
}

std::size_t Stream::read(void* buffer, std::size_t size)
{
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        if (position_ == filled_ && !refill()) break;
        std::size_t chunk = filled_ - position_;
        if (chunk > size - done) chunk = size - done;
        std::memcpy(out + done, buffer_ + position_, chunk);
        position_ += chunk;
        done += chunk;
    }
    return done;
}

std::size_t Stream::write_in_steps(const void* data, std::size_t size)
{
    pool_->block_of(*this);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        if (filled_ == stream_write_block && !flush()) return 0;
        std::size_t chunk = stream_write_block - filled_;
        if (chunk > size - done) chunk = size - done;
        std::memcpy(buffer_ + filled_, bytes + done, chunk);
        filled_ += chunk;
        done += chunk;
    }
    return error_ ? 0 : size;
}

// A copy that the system cuts short goes on from where it stopped; one
// that fails or finds the file ended early leaves the rest to be written
// from the read buffer, and every later copy too: a full disk then fails
// at the writes, as it would without copies. The bytes copied are looked
// at once more only where the file changed since its block was read.
bool Stream::still_as_read()
{
    const CallResult<FileState> now = pool_->os().file_state(handle_);
    return !now.failed() && same_state(now.value, block_state_);
}

bool Stream::copy_from(Stream& from, const unsigned char* bytes, std::size_t size)
{
    if (!copies_in_kernel() || !from.state_known_) return write_in_steps(bytes, size) == size;
    if (filled_ > 0 && !flush()) return false;
    const std::uint64_t from_offset = from.file_offset_of(bytes);
    const std::uint64_t to_offset = written_;
    std::size_t copied = 0;
    while (copied < size) {
        const CallResult<std::size_t> done =
            target_->copy(from.handle_, from_offset + copied, handle_, to_offset + copied, size - copied);
        if (done.failed() || done.value == 0) {
            kernel_copies_ = false;
            break;
        }
        copied += done.value;
    }
    written_ += copied;
    if (copied > 0 && !from.still_as_read()) {
        int error = 0;
        if (!put_all(*target_, handle_, file_position_, to_offset, bytes, copied, error)) {
            fail(error);
            return false;
        }
    }
    return copied == size || write_in_steps(bytes + copied, size - copied) == size - copied;
}

int Stream::close(bool sync_to_disk)
{
    int result = 0;
    if (writing_) {
        if (!flush()) result = last_error_;
        if (result == 0 && sync_to_disk) result = target_->sync(handle_).error;
    }
    int closed = target_->close(handle_).error;
    if (result == 0) result = closed;
    pool_->give_back_block(*this);
    in_use_ = false;
    handle_ = no_file;
    return result;
}

}  // namespace zunak
