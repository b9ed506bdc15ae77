/*
 * Collects output in two fixed buffers, one for each standard stream, and passes their bytes to
 * the platform when a buffer fills or is flushed. Adding a piece of error text first writes out
 * pending standard output, which keeps the order of the two. Numbers are made decimal here, and
 * bytes from files go through the platform's charset conversion before they are buffered. What is
 * left in standard output stays in memory until out_flush or the next error piece, so a run must
 * end with one of them.
 */
#include "diag/console.h"

#include <cstddef>
#include <cstring>

#include "platform/platform.h"

namespace zunak {

namespace {

struct OutputBuffer {
    bool to_stderr;
    std::size_t filled;
    char bytes[4096];
};

OutputBuffer standard_output{false, 0, {}};
OutputBuffer standard_error{true, 0, {}};

void flush(OutputBuffer& buffer)
{
    if (buffer.filled == 0) return;
    if (buffer.to_stderr)
        platform().write_stderr(buffer.bytes, buffer.filled);
    else
        platform().write_stdout(buffer.bytes, buffer.filled);
    buffer.filled = 0;
}

// Fills the buffer to the brim before flushing: with 4090 bytes held, a 10-byte text puts in 6,
// flushes, then puts in 4. A buffer that becomes exactly full waits for the next append or flush.
void append(OutputBuffer& buffer, const char* text, std::size_t length)
{
    while (length > 0) {
        if (buffer.filled == sizeof buffer.bytes) flush(buffer);
        std::size_t chunk = sizeof buffer.bytes - buffer.filled;
        if (chunk > length) chunk = length;
        std::memcpy(buffer.bytes + buffer.filled, text, chunk);
        buffer.filled += chunk;
        text += chunk;
        length -= chunk;
    }
}

void append_error(const char* text, std::size_t length)
{
    flush(standard_output);
    append(standard_error, text, length);
}

// Bytes of a file as the program's text, a piece at a time: the platform
// gives at most three bytes for each one.
template <typename Append>
void append_file_text(const char* bytes, std::size_t length, Charset charset, Append add)
{
    constexpr std::size_t piece = 512;
    char text[3 * piece];
    for (std::size_t at = 0; at < length; at += piece) {
        // The last piece is what remains: 1200 bytes go as 512, 512 and 176.
        const std::size_t taken = length - at < piece ? length - at : piece;
        add(text, platform().text_from_file(bytes + at, taken, charset, text, sizeof text));
    }
}

// A number in decimal, in the last places of digits.
struct DecimalText {
    // The lowest 64-bit value needs 19 digits and a sign, so 21 places hold every number. There is
    // no terminating zero; the text runs from start to the end.
    char digits[21];
    std::size_t start;
};

DecimalText decimal_text(std::int64_t number)
{
    DecimalText text{};
    std::size_t at = sizeof text.digits;
    // Work on the magnitude as unsigned, so the lowest value has one too.
    std::uint64_t magnitude = number < 0 ? 0u - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    // The body runs once even for 0, which gives "0". For -42 the places 20, 19 and 18 get '2',
    // '4' and '-', and start is 18.
    do {
        text.digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) text.digits[--at] = '-';
    text.start = at;
    return text;
}

}  // namespace

void out_text(const char* text)
{
    append(standard_output, text, std::strlen(text));
}

void out_bytes(const char* bytes, std::size_t length)
{
    append(standard_output, bytes, length);
}

void out_number(std::int64_t number)
{
    DecimalText text = decimal_text(number);
    append(standard_output, text.digits + text.start, sizeof text.digits - text.start);
}

void out_line(const char* text)
{
    out_text(text);
    append(standard_output, "\n", 1);
}

void out_file_text(const char* bytes, std::size_t length, Charset charset)
{
    append_file_text(bytes, length, charset,
        [](const char* text, std::size_t size) { append(standard_output, text, size); });
}

void out_file_line(const char* text, Charset charset)
{
    out_file_text(text, std::strlen(text), charset);
    append(standard_output, "\n", 1);
}

void out_flush()
{
    flush(standard_output);
}

void err_text(const char* text)
{
    append_error(text, std::strlen(text));
}

void err_number(std::int32_t number)
{
    DecimalText text = decimal_text(number);
    append_error(text.digits + text.start, sizeof text.digits - text.start);
}

void err_file_text(const char* text, Charset charset)
{
    append_file_text(text, std::strlen(text), charset, append_error);
}

void err_end_line()
{
    append_error("\n", 1);
    flush(standard_error);
}

// Writes nothing out. Resetting the counts is enough, as the bytes past filled are never read.
void console_reset()
{
    standard_output.filled = 0;
    standard_error.filled = 0;
}

}  // namespace zunak
