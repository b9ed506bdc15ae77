#include "io/console.h"

#include <cstddef>
#include <cstring>

#include "io/file_text.h"

namespace zunak {

namespace {

// A number in decimal, in the last places of digits.
struct DecimalText {
    // The longest value, -9223372036854775808, takes 20 places. No zero byte ends the digits, so
    // callers pass a length, counted from start.
    char digits[21];
    std::size_t start;
};

DecimalText decimal_text(std::int64_t number)
{
    DecimalText text{};
    std::size_t at = sizeof text.digits;
    // Work on the magnitude as unsigned, so the lowest value has one too.
    std::uint64_t magnitude = number < 0 ? 0u - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    // The digits come lowest first, so they are filled in from the back: -45 puts 5 at 20, 4 at 19
    // and the sign at 18. The test comes last so that 0 still gives one digit.
    do {
        text.digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) text.digits[--at] = '-';
    text.start = at;
    return text;
}

}  // namespace

void Console::flush(Buffer& buffer)
{
    if (buffer.filled == 0) return;
    // What standard output or standard error does not take is lost: there
    // is nowhere left to tell of it.
    if (buffer.to_stderr)
        (void)os_.write_stderr(buffer.bytes, buffer.filled);
    else
        (void)os_.write_stdout(buffer.bytes, buffer.filled);
    buffer.filled = 0;
}

void Console::append(Buffer& buffer, const char* text, std::size_t length)
{
    while (length > 0) {
        // A full buffer is flushed only when more text follows, so each pass copies at least one
        // byte. With 4090 bytes filled, a text of 10 goes in as 6, a flush, then 4.
        if (buffer.filled == sizeof buffer.bytes) flush(buffer);
        std::size_t chunk = sizeof buffer.bytes - buffer.filled;
        if (chunk > length) chunk = length;
        std::memcpy(buffer.bytes + buffer.filled, text, chunk);
        buffer.filled += chunk;
        text += chunk;
        length -= chunk;
    }
}

void Console::append_error(const char* text, std::size_t length)
{
    flush(out_);
    append(err_, text, length);
}

// The platform gives at most three bytes for each one. A null buffer is
// standard error, which writes standard output out first.
void Console::append_file_text(Buffer* buffer, const char* bytes, std::size_t length, Charset charset)
{
    if (file_text_is_copy(os_, charset)) {
        if (buffer != nullptr)
            append(*buffer, bytes, length);
        else
            append_error(bytes, length);
        return;
    }
    constexpr std::size_t piece = 512;
    char text[3 * piece];
    for (std::size_t at = 0; at < length; at += piece) {
        const std::size_t taken = length - at < piece ? length - at : piece;
        const std::size_t size = os_.text_from_file(bytes + at, taken, charset, text, sizeof text).value;
        if (buffer != nullptr)
            append(*buffer, text, size);
        else
            append_error(text, size);
    }
}

// The plain runs between the escaped bytes are shown as text of charset.
void Console::append_escaped(Buffer* buffer, const char* bytes, std::size_t length, Charset charset)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::size_t plain_from = 0;
    for (std::size_t at = 0; at < length; ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 32 && byte != 127) continue;
        append_file_text(buffer, bytes + plain_from, at - plain_from, charset);
        const char escape[4] = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xF]};
        if (buffer != nullptr)
            append(*buffer, escape, sizeof escape);
        else
            append_error(escape, sizeof escape);
        plain_from = at + 1;
    }
    append_file_text(buffer, bytes + plain_from, length - plain_from, charset);
}

void Console::out_text(const char* text)
{
    append(out_, text, std::strlen(text));
}

void Console::out_bytes(const char* bytes, std::size_t length)
{
    append(out_, bytes, length);
}

void Console::out_number(std::int64_t number)
{
    DecimalText text = decimal_text(number);
    append(out_, text.digits + text.start, sizeof text.digits - text.start);
}

void Console::out_line(const char* text)
{
    out_text(text);
    append(out_, "\n", 1);
}

void Console::out_file_text(const char* bytes, std::size_t length, Charset charset)
{
    append_file_text(&out_, bytes, length, charset);
}

void Console::out_file_line(const char* text, std::size_t length, Charset charset)
{
    out_file_text(text, length, charset);
    append(out_, "\n", 1);
}

void Console::out_escaped_file_text(const char* bytes, std::size_t length, Charset charset)
{
    append_escaped(&out_, bytes, length, charset);
}

void Console::out_flush()
{
    flush(out_);
}

void Console::err_text(const char* text)
{
    append_error(text, std::strlen(text));
}

void Console::err_number(std::int32_t number)
{
    DecimalText text = decimal_text(number);
    append_error(text.digits + text.start, sizeof text.digits - text.start);
}

void Console::err_file_text(const char* text, Charset charset)
{
    append_file_text(nullptr, text, std::strlen(text), charset);
}

void Console::err_escaped_file_text(const char* bytes, std::size_t length, Charset charset)
{
    append_escaped(nullptr, bytes, length, charset);
}

void Console::err_end_line()
{
    // A diagnostic of more than 4096 bytes, line feed included, has already gone out in part by
    // now.
    append_error("\n", 1);
    flush(err_);
}

}  // namespace zunak
