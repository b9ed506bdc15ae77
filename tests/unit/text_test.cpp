// Line reading under the DOS text rules, tokens, and letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "io/stream.h"
#include "support/step_parts.h"
#include "support/xorshift.h"
#include "text/line_reader.h"
#include "text/tokens.h"

namespace zunak::testing {
namespace {

struct ReadResult {
    std::vector<std::string> lines;
    bool error = false;
};

// The lines of the file, as the one line reader gives them: in place or
// copied, each ends at its terminator and its length.
ReadResult read_lines(StepParts& run, std::uint16_t size = line_buffer_size)
{
    Stream* stream = run.open("file");
    EXPECT_NE(stream, nullptr);
    ReadResult result;
    std::vector<char> buffer(size + 1u, 'x');
    for (LineText line; (line = take_line(buffer.data(), size, *stream)).text != nullptr;) {
        EXPECT_EQ(line.text[line.length], '\0');
        result.lines.emplace_back(line.text, line.length);
    }
    result.error = stream->failed();
    stream->close(false);
    return result;
}

std::vector<std::string> lines_of(const std::string& content, std::uint16_t size = line_buffer_size)
{
    StepParts run;
    run.os.put("file", content);
    return read_lines(run, size).lines;
}

using Lines = std::vector<std::string>;

struct LineCase {
    const char* name;
    std::string content;
    Lines expected;
};

TEST(GetLine, FollowsTheDosTextRules)
{
    const std::string line4095(4095, 'a');
    const std::string line4096 = std::string(4095, 'b') + "c";
    const LineCase cases[] = {
        {"empty file", "", {}},
        {"one line feed", "\n", {""}},
        {"last line without line feed", "one\ntwo", {"one", "two"}},
        {"blank lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
        {"CR LF reads as LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR vanishes and joins", "ab\rcd\n", {"abcd"}},
        {"CR alone on a line", "\r\n\r\rx\n", {"", "x"}},
        {"Ctrl-Z ends the input mid line", "ab\x1a" "cd\nef\n", {"ab"}},
        {"Ctrl-Z at the start of a line", "ab\n\x1a\nmore\n", {"ab"}},
        {"byte 255 is a character", "a\xff" "b\nc\n", {"a\xff" "b", "c"}},
        {"4095 characters fit", line4095 + "\nnext\n", {line4095, "next"}},
        {"4096th character is dropped", line4096 + "\nnext\n", {std::string(4095, 'b'), "next"}},
        {"longer line counts as one", std::string(10000, 'd') + "\nnext", {std::string(4095, 'd'), "next"}},
        {"over-long last line", std::string(5000, 'e'), {std::string(4095, 'e')}},
        {"CRs do not count for the length", std::string(4095, 'f') + "\r\nnext\n", {std::string(4095, 'f'), "next"}},
    };
    for (const LineCase& c : cases) EXPECT_EQ(lines_of(c.content), c.expected) << c.name;
}

TEST(GetLine, SmallSizes)
{
    EXPECT_EQ(lines_of("abc\nde\n", 2), (Lines{"a", "d"}));
    EXPECT_EQ(lines_of("abc\nde\n", 1), (Lines{"", ""}));
    EXPECT_EQ(lines_of("abc\nde\n", 0), Lines{});
}

TEST(GetLine, ZeroByteIsStoredInTheLine)
{
    StepParts run;
    run.os.put("file", std::string("ab\0cd\n", 6));
    Stream* stream = run.open("file");
    char buffer[16];
    LineText line = take_line(buffer, sizeof buffer, *stream);
    ASSERT_NE(line.text, nullptr);
    EXPECT_EQ(line.length, 5u);
    EXPECT_EQ(std::string(line.text, 6), std::string("ab\0cd\0", 6));
    EXPECT_EQ(take_line(buffer, sizeof buffer, *stream).text, nullptr);
    stream->close(false);
}

TEST(GetLine, ReadErrorEndsTheInputAndSetsTheIndicator)
{
    StepParts run;
    run.os.make_directory("file");
    ReadResult result = read_lines(run);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.error);

    StepParts clean;
    clean.os.put("file", "x\n");
    EXPECT_FALSE(read_lines(clean).error);
}

// Tokens the plain way: a byte at a time, blanks and tabs between them, up
// to the first zero byte.
Lines plain_tokens(const std::string& line)
{
    Lines tokens;
    std::string token;
    for (char c : line) {
        if (c == '\0') break;
        if (c == ' ' || c == '\t') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    return tokens;
}

// A line in a buffer of exactly its size and its terminator: a read past
// them is caught (under the address sanitizer).
std::unique_ptr<char[]> exact_copy(const std::string& line)
{
    auto copy = std::make_unique<char[]>(line.size() + 1);
    std::memcpy(copy.get(), line.data(), line.size());
    copy[line.size()] = '\0';
    return copy;
}

// The tokens of a line, as LineTokens splits them.
std::vector<std::string> tokens_of(const std::string& line)
{
    std::unique_ptr<char[]> copy = exact_copy(line);
    LineTokens split(copy.get());
    std::vector<std::string> tokens;
    for (char* token = split.next(); token != nullptr; token = split.next()) {
        EXPECT_EQ(split.last_length(), std::strlen(token));
        tokens.emplace_back(token);
    }
    EXPECT_EQ(split.next(), nullptr) << "stays at the end";
    return tokens;
}

TEST(NextToken, SplitsOnBlanksAndTabsOnly)
{
    EXPECT_EQ(tokens_of(" \tNetArea  FIDO.TEST\t "), (Lines{"NetArea", "FIDO.TEST"}));
    EXPECT_EQ(tokens_of(""), Lines{});
    EXPECT_EQ(tokens_of(" \t \t"), Lines{});
    EXPECT_EQ(tokens_of("a\fb\vc;d e"), (Lines{"a\fb\vc;d", "e"}));
    EXPECT_EQ(tokens_of("x"), Lines{"x"});
}

TEST(NextToken, EndsTokensInPlace)
{
    char line[] = "ab cd";
    LineTokens split(line);
    char* first = split.next();
    EXPECT_EQ(first, line);
    EXPECT_EQ(line[2], '\0');
    EXPECT_EQ(split.next(), line + 3);
}

TEST(KeywordEqual, IgnoresTheCaseOfAsciiLettersOnly)
{
    struct {
        const char* text;
        const char* keyword;
        int equal;
    } const cases[] = {
        {"NETAREA", "NetArea", 1},
        {"netarea", "NetArea", 1},
        {"NetArea", "NetArea", 1},
        {"NetAreas", "NetArea", 0},
        {"NetAre", "NetArea", 0},
        {"", "", 1},
        {"", "x", 0},
        {"\x84", "\x8e", 0},  // a-umlaut and A-umlaut of code page 437
        {"\x84", "\x84", 1},
        {"@", "`", 0},  // 0x40 and 0x60 differ by 32 but are not letters
        {"[", "{", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(keyword_equal(c.text, c.keyword), c.equal) << c.text << " / " << c.keyword;
}

TEST(UpperCase, ChangesAsciiLettersOnly)
{
    char tag[] = "fido.test\x84\x8e`{z";
    upper_case(tag, std::strlen(tag));
    EXPECT_STREQ(tag, "FIDO.TEST\x84\x8e`{Z");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// The text rules the plain way: one byte at a time from the whole input.
struct PlainLineReader {
    std::string bytes;
    bool text = true;
    std::size_t at = 0;
    bool ended = false;

    LineTake take(std::string* out, std::size_t room)
    {
        std::size_t stored = 0;
        for (;;) {
            if (out != nullptr && stored == room) return {stored, LineStop::full};
            if (ended || at == bytes.size()) return {stored, LineStop::end};
            char c = bytes[at];
            if (text && c == 26) {
                ended = true;
                return {stored, LineStop::end};
            }
            ++at;
            if (c == '\n') return {stored, LineStop::line_feed};
            if (text && c == '\r') continue;
            if (out != nullptr) *out += c;
            ++stored;
        }
    }
};

// Random input over several read blocks, with carriage returns now at line
// ends, now anywhere, now nowhere, and a Ctrl-Z now and then.
std::string random_text(XorShift& random, int round)
{
    std::size_t length = round % 4 == 0 ? random.next() % 300 : random.next() % (3 * stream_buffer_size);
    int returns = round % 3;  // 0 none, 1 before line feeds, 2 anywhere as well
    std::string bytes;
    while (bytes.size() < length) {
        std::uint64_t r = random.next();
        if (r % 40 == 0) {
            if (returns > 0) bytes += '\r';
            bytes += '\n';
        } else if (returns == 2 && r % 23 == 0) {
            bytes += '\r';
        } else if (r % 200000 == 7) {
            bytes += '\x1a';
        } else {
            bytes += "ab \t\0\n"[(r >> 20) % (r % 97 == 0 ? 6 : 3)];
        }
    }
    return bytes;
}

TEST(TakeLine, RunsFromTheBufferReadAsOneByteAtATime)
{
    XorShift random{0xBF58476D1CE4E5B9ull};
    const std::size_t rooms[] = {0, 1, 2, 3, 7, 40, 41, 4095, 70000};
    for (int round = 0; round < 48; ++round) {
        StepParts run;
        FakePlatform& os = run.os;
        PlainLineReader plain{random_text(random, round), round % 8 != 5};
        os.put("file", plain.bytes);
        int error = 0;
        Stream* stream = run.streams.open("file", plain.text ? StreamMode::read_text : StreamMode::read_binary, error);
        ASSERT_NE(stream, nullptr);
        std::vector<char> out(70000);
        for (int call = 0, ends = 0; ends < 2; ++call) {
            std::uint64_t r = random.next();
            bool counting = r % 9 == 0;
            std::size_t room = rooms[(r >> 8) % std::size(rooms)];
            std::string expected;
            LineTake want = plain.take(counting ? nullptr : &expected, room);
            LineTake got = stream->take_line(counting ? nullptr : out.data(), room);
            ASSERT_EQ(got.stored, want.stored) << "round " << round << " call " << call;
            ASSERT_EQ(got.stop, want.stop) << "round " << round << " call " << call;
            if (!counting) {
                ASSERT_EQ(std::string(out.data(), got.stored), expected) << "round " << round << " call " << call;
            }
            if (got.stop == LineStop::end) ++ends;
        }
        EXPECT_FALSE(stream->failed());
        stream->close(false);
    }
}

// A line as take_line gives it, from the plain reader: cut at size - 1 with
// the rest thrown away; false at the end of the input.
bool plain_get_line(PlainLineReader& plain, std::size_t size, std::string& line)
{
    line.clear();
    LineTake taken = plain.take(&line, size - 1);
    LineTake rest = taken.stop == LineStop::full ? plain.take(nullptr, 0) : LineTake{0, taken.stop};
    return taken.stored + rest.stored != 0 || rest.stop != LineStop::end;
}

// Random lines over several read blocks, many of them comments, with
// carriage returns and blanks before and inside them, and now and then a
// Ctrl-Z.
std::string random_commented_text(XorShift& random)
{
    static const char* const pieces[] = {";", ";", " ", "\t", "\r", "x", "; a comment", "EchoArea A a", "\n", "\r\n", "\n;"};
    std::string bytes;
    const std::size_t length = random.next() % (3 * stream_buffer_size);
    while (bytes.size() < length) {
        std::uint64_t r = random.next();
        bytes += r % 150000 == 0 ? "\x1a" : pieces[r % std::size(pieces)];
    }
    return bytes;
}

// What the pass makes of a line: a comment is a comment, however it came.
std::string seen_as(const std::string& line)
{
    std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == ';' ? "<comment>" : line;
}

TEST(PassLine, PassesOverOnlyCommentLinesAndCountsThemAsLines)
{
    XorShift random{0xD1B54A32D192ED03ull};
    for (int round = 0; round < 24; ++round) {
        const std::string text = random_commented_text(random);
        Lines expected;
        for (const std::string& line : lines_of(text)) expected.push_back(seen_as(line));

        StepParts run;
        run.os.put("file", text);
        int error = 0;
        Stream* stream = run.streams.open("file", StreamMode::read_text, error);
        ASSERT_NE(stream, nullptr);
        std::vector<char> buffer(line_buffer_size);
        Lines seen;
        int passed = 0;
        for (;;) {
            if (pass_line_opened_by(*stream, ';')) {
                seen.push_back("<comment>");
                ++passed;
                continue;
            }
            LineText line = take_line(buffer.data(), line_buffer_size, *stream);
            if (line.text == nullptr) break;
            seen.push_back(seen_as(std::string(line.text, line.length)));
        }
        ASSERT_EQ(seen, expected) << "round " << round;
        EXPECT_FALSE(stream->failed());
        if (expected.size() > 100) {
            EXPECT_GT(passed, 0) << "round " << round;
        }
        stream->close(false);
    }
}

TEST(TakeLine, LinesLeftInPlaceAreTheLinesCopiedOnesWouldBe)
{
    XorShift random{0x9E3779B97F4A7C15ull};
    const std::uint16_t sizes[] = {line_buffer_size, line_buffer_size, 1, 2, 41};
    for (int round = 0; round < 48; ++round) {
        StepParts run;
        FakePlatform& os = run.os;
        PlainLineReader plain{random_text(random, round), true};
        os.put("file", plain.bytes);
        int error = 0;
        Stream* stream = run.streams.open("file", StreamMode::read_text, error);
        ASSERT_NE(stream, nullptr);
        std::vector<char> buffer(line_buffer_size);
        int in_place = 0;
        for (int call = 0;; ++call) {
            std::uint64_t r = random.next();
            std::uint16_t size = sizes[r % std::size(sizes)];
            const std::string where = "round " + std::to_string(round) + " call " + std::to_string(call);
            if ((r >> 8) % 5 == 0) {
                // Lines counted and passed over on the same stream, as a
                // comment line is.
                LineTake want = plain.take(nullptr, 0);
                LineTake got = stream->take_line(nullptr, 0);
                ASSERT_EQ(got.stored, want.stored) << where;
                ASSERT_EQ(got.stop, want.stop) << where;
                if (got.stop == LineStop::end) break;
                continue;
            }
            std::string expected;
            bool more = plain_get_line(plain, size, expected);
            LineText line = take_line(buffer.data(), size, *stream);
            ASSERT_EQ(line.text != nullptr, more) << where;
            if (!more) break;
            ASSERT_EQ(std::string(line.text, line.length), expected) << where;
            ASSERT_EQ(line.text[line.length], '\0') << where;
            // Split as the pass splits it, reading nothing past the line.
            LineTokens split(line.text);
            Lines tokens;
            while (char* token = split.next()) tokens.emplace_back(token);
            ASSERT_EQ(tokens, plain_tokens(expected)) << where;
            in_place += line.text != buffer.data();
        }
        EXPECT_FALSE(stream->failed());
        if (round % 4 != 0) {
            EXPECT_GT(in_place, 0) << "round " << round;
        }
        stream->close(false);
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Random lines of short and long tokens and runs of blanks and tabs, with
// the other bytes below 33 inside tokens now and then.
std::string random_line(XorShift& random)
{
    static const char* const pieces[] = {
        " ", "\t", "        ", "    ", " \t ", "a", "EchoArea", "R50.AREA.1234", "c:\\fido\\echo\\area1234", "-$",
        "-p2:5020/70.1", "\f", "\v", "\r", "\x01", "\x1f", "\x84", "\xff", ";", "xyz", "0123456789abcdefghij",
    };
    std::string line;
    int count = static_cast<int>(random.next() % 14);
    for (int i = 0; i < count; ++i) line += pieces[random.next() % std::size(pieces)];
    return line;
}

TEST(NextToken, FourBytesAStepSplitAsOneByteAtATime)
{
    XorShift random{0x94D049BB133111EBull};
    for (int round = 0; round < 100000; ++round) {
        std::string line = random_line(random);
        ASSERT_EQ(tokens_of(line), plain_tokens(line)) << '"' << line << '"';
        // A zero byte inside a line ends it there.
        std::string cut = line;
        if (!cut.empty() && round % 3 == 0) cut[random.next() % cut.size()] = '\0';
        ASSERT_EQ(tokens_of(cut), plain_tokens(cut)) << '"' << line << '"';
        // A look at the next token's first byte sees the token it splits off.
        std::unique_ptr<char[]> again = exact_copy(line);
        LineTokens split(again.get());
        Lines expected = plain_tokens(line);
        if (split.next() == nullptr) {
            ASSERT_EQ(split.peek(), '\0');
            continue;
        }
        for (std::size_t i = 1; i <= expected.size(); ++i) {
            ASSERT_EQ(split.peek(), i < expected.size() ? expected[i][0] : '\0') << '"' << line << '"';
            if (i < expected.size()) {
                ASSERT_EQ(std::string(split.next()), expected[i]);
            }
        }
    }
}

TEST(NextToken, CommentLineLookSaysWhatTheFirstTokenSays)
{
    XorShift random{0x2545F4914F6CDD1Dull};
    int comments = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string line = random_line(random);
        std::string split = line;
        const char* first = LineTokens(split.data()).next();
        bool by_token = first != nullptr && is_comment(first);
        std::unique_ptr<char[]> look = exact_copy(line);
        LineTokens looked(look.get());
        ASSERT_EQ(looked.peek() == comment_mark, by_token) << '"' << line << '"';
        if (by_token) {
            ASSERT_EQ(std::string(looked.next()), first) << "the look splits nothing off";
        }
        comments += by_token;
    }
    EXPECT_GT(comments, 1000);
    EXPECT_LT(comments, 50000);
}

TEST(UpperCase, WordsAtATimeFoldAsOneByteAtATime)
{
    XorShift random{0x5851F42D4C957F2Dull};
    const std::string edges = "`az{@AZ[\x7f\x80\xe1\xfa\xfb\xc1\xff";
    for (int round = 0; round < 40000; ++round) {
        std::size_t length = random.next() % 41;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            std::uint64_t r = random.next();
            char c = r % 2 == 0 ? edges[(r >> 8) % edges.size()] : static_cast<char>(r >> 16);
            text += c == '\0' ? 'q' : c;
        }
        std::string expected = text;
        for (char& c : expected)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        // At every offset from a word boundary, with bytes after the end that must stay.
        char storage[64];
        std::size_t offset = random.next() % 8;
        std::memset(storage, 'z', sizeof storage);
        std::memcpy(storage + offset, text.c_str(), text.size() + 1);
        upper_case(storage + offset, text.size());
        ASSERT_EQ(std::string(storage + offset), expected) << round;
        ASSERT_EQ(storage[offset + text.size() + 1], 'z');
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

TEST(KeywordIs, LengthAndWordsGiveWhatKeywordEqualGives)
{
    const char* const keywords[] = {"Address", "NetArea", "EchoArea", "DupeArea", "Areas", "Ab", "A", "", "PassThrough"};
    const std::string edges = "`az{@AZ[\x7f\x80\xe1\xfa\xc1\xff" "EchoAreaddress";
    XorShift random{0x632BE59BD9B4E019ull};
    for (int round = 0; round < 200000; ++round) {
        const char* keyword = keywords[random.next() % std::size(keywords)];
        std::string token = keyword;
        // Mostly the keyword with a byte or two changed, in case or otherwise.
        for (int changes = static_cast<int>(random.next() % 3); changes > 0 && !token.empty(); --changes) {
            std::size_t at = random.next() % token.size();
            token[at] = random.next() % 2 == 0 ? static_cast<char>(token[at] ^ 0x20) : edges[random.next() % edges.size()];
        }
        if (random.next() % 5 == 0) token.resize(random.next() % (token.size() + 2), 'a');
        ASSERT_EQ(keyword_is(token.c_str(), token.size(), keyword, std::strlen(keyword)), keyword_equal(token.c_str(), keyword))
            << '"' << token << "\" / " << keyword;
    }
}

}  // namespace
}  // namespace zunak::testing
