// The streams: binary reading, and copies between files with every way
// back from them to writing the bytes of the read buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "io/stream.h"
#include "support/folder_records.h"
#include "support/plain_tokens.h"
#include "support/step_parts.h"
#include "support/scene.h"
#include "support/xorshift.h"
#include "text/line_reader.h"
#include "text/tokens.h"

namespace zunak::testing {
namespace {

// Tests whole runs on a fake platform, where the list must come out the same whether its bytes
// were copied or written, and single streams over one prepared file. The copy tests lay ListScene
// out on a fresh FakePlatform, change a setting or make one call fail, run, and compare the list
// and the messages. The line tests read known or random text. For random input, PlainLineReader
// walks the same bytes one at a time and must agree with the stream call by call. The seeds are
// fixed, so a failing round comes back with the same input.
TEST(Stream, BinaryStreamKeepsCarriageReturnsAndCtrlZ)
{
    StepParts run;
    // The literal is split because a hex escape takes in the hex digits after it: unsplit, the b
    // would become part of the escape, and the file would not hold the four bytes a, CR, 0x1A, b.
    run.os.put("file", "a\r\x1a" "b");
    Stream* stream = run.open("file", StreamMode::read_binary);
    // The zeros past the four bytes read end the string built from the buffer below.
    char buffer[8] = {};
    EXPECT_EQ(stream->read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer), "a\r\x1a" "b");
    stream->close(false);
}

// An old list over several read blocks, records across their edges, and
// one new area.
struct ListScene {
    std::string list;
    std::string squish = primary;

    ListScene()
    {
        XorShift random{0x9E3779B97F4A7C15ull};
        // Stops at 201608 bytes or just over, which is three stretches of 65536 and part of a
        // fourth.
        for (int i = 0; list.size() < 3 * 65536 + 5000; ++i) {
            Record r = named_record("Folder " + std::to_string(i), "AREA." + std::to_string(i), "C:\\MAIL\\");
            // Between 0 and 2499 filler bytes make the record lengths uneven, so that the edges of
            // the blocks fall at varying places inside records.
            r.string4 = std::string(static_cast<std::size_t>(random.next() % 2500), 's');
            list += record_bytes(r);
            // Each area of the list is in the config too, here in lower case, so the old records
            // stay as they are and NEW is the one addition.
            squish += "EchoArea area." + std::to_string(i) + " p\n";
        }
        squish += "EchoArea NEW p\n";
    }
    void lay_out(FakePlatform& os) const
    {
        os.put("Med.Fld", list);
        os.put("Squish.Cfg", squish);
    }
};

// One way for copying to go. The function set is called once the scene is laid out and before the
// run, so it may rely on the files being there.
struct CopyCase {
    const char* name;
    std::function<void(FakePlatform&, const ListScene&)> set;
    // Whether every record but those across the edges of read blocks goes
    // by copies.
    bool all_copied = false;
};

// The n-th call of that name in a clean run fails with error.
void fail_nth(FakePlatform& os, const ListScene& scene, const char* call, int nth, int error)
{
    // Failures are set by the number of the call among the calls of a run, so a probe with the
    // same files finds that number first. The files in os must therefore be those of scene, and
    // settings that change the order of calls would make the number point elsewhere. An nth of 0
    // is used below for the last call of the name.
    os.fail_call = call_number([&](FakePlatform& probe) { scene.lay_out(probe); }, call, nth);
    os.fail_error = error;
    // This returns from the helper alone; the test that called it goes on to its own checks.
    ASSERT_GT(os.fail_call, 0) << call << " " << nth;
}

TEST(StreamCopies, EveryWayOfCopyingGivesTheListTheBytesWrittenOneByOne)
{
    const ListScene scene;
    FakePlatform plain;
    scene.lay_out(plain);
    // With copies switched off the run writes the bytes itself, which gives the result that each
    // case below is held to.
    plain.kernel_copies = false;
    ASSERT_EQ(run_zunak(plain), 1) << plain.err;
    const std::string expected = plain.get("Med.Fld");
    // The finished list must start with the old one unchanged; otherwise there would be no long
    // stretch of old bytes to copy.
    ASSERT_EQ(expected.rfind(scene.list, 0), 0u);

    const CopyCase cases[] = {
        {"copied whole", [](FakePlatform&, const ListScene&) {}, true},
        {"copies cut short", [](FakePlatform& os, const ListScene&) { os.copy_chunk = 777; }, true},
        {"copies of one byte", [](FakePlatform& os, const ListScene&) { os.copy_chunk = 1; }, true},
        {"the first copy finds the end", [](FakePlatform& os, const ListScene&) { os.copies_at_end = 1; }},
        {"a copy cut short, then the end",
            [](FakePlatform& os, const ListScene&) {
                os.copy_chunk = 1000;
                // The first copy moves at most 1000 bytes; the second then finds the end, so the
                // run has to go on by writing from the middle of a block. The lambda is mutable
                // because it counts its own calls.
                os.before_copy = [calls = 0](FakePlatform& fake) mutable {
                    if (++calls == 2) fake.copies_at_end = 1;
                };
            }},
        {"EXDEV at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, EXDEV); }},
        {"ENOSYS at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, ENOSYS); }},
        {"EINVAL at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, EINVAL); }},
        {"EFBIG at a later copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 3, EFBIG); }},
        {"ENOSPC at a later copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 2, ENOSPC); }},
        {"EIO at the last copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 0, EIO); }},
        {"no state before a block's read", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "file_state", 1, EIO); }},
        {"no state after a block's copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "file_state", 2, EIO); }},
        {"the list changed before the first copy",
            [](FakePlatform& os, const ListScene&) {
                os.before_copy = [calls = 0](FakePlatform& fake) mutable {
                    // The change is made once; later copies go on with the list as it then stands.
                    if (++calls != 1) return;
                    // In the first block, which the run has read and checked.
                    FakePlatform::Node& list = *fake.nodes.at("Med.Fld");
                    // The expected list still has the old byte here, so the case passes if the run
                    // puts out what it read and checked, not what the file holds by the time of
                    // the copy.
                    list.bytes[60] = 'X';
                    // The bytes are changed directly in the node, so the count of changes has to
                    // be raised by hand along with them.
                    ++list.changes;
                };
            }},
    };
    for (const CopyCase& c : cases) {
        FakePlatform os;
        scene.lay_out(os);
        c.set(os, scene);
        EXPECT_EQ(run_zunak(os), 1) << c.name << ": " << os.err;
        // Compared inside EXPECT_TRUE, so that a failure prints the name of the case and not two
        // lists of some 200 KB.
        EXPECT_TRUE(os.get("Med.Fld") == expected) << c.name;
        EXPECT_EQ(os.err, "") << c.name;
        // At most one record across the edge of each of the four blocks.
        const std::size_t largest_record = record_bytes(Record{}).size() + 2600;
        if (c.all_copied) {
            EXPECT_GE(os.bytes_copied, scene.list.size() - 4 * largest_record) << c.name;
        }
    }
}

TEST(StreamCopies, CopiesOnlyWhereTheSystemHasThem)
{
    const ListScene scene;
    for (bool kernel_copies : {false, true}) {
        FakePlatform os;
        scene.lay_out(os);
        os.kernel_copies = kernel_copies;
        ASSERT_EQ(run_zunak(os), 1) << os.err;
        for (const char* call : {"copy_file_part", "file_state", "seek_file"}) {
            // The three calls belong to copying alone: with copies each must be in the log,
            // without them none may be.
            const bool made = std::find(os.call_log.begin(), os.call_log.end(), call) != os.call_log.end();
            EXPECT_EQ(made, kernel_copies) << call;
        }
    }
}

// Measures the finished list, then runs with less room than that, from 0 bytes upwards. Each run
// must return 3, leave the old list untouched and say which step failed.
TEST(StreamCopies, AFullDiskStopsTheRunWithTheMessagesOfWrites)
{
    const ListScene scene;
    FakePlatform probe;
    scene.lay_out(probe);
    ASSERT_EQ(run_zunak(probe), 1);
    const long size = static_cast<long>(probe.get("Med.Fld").size());
    // Steps of 997 do not line up with blocks of 65536, so space runs out at many different places
    // within a block: 0, 997, 1994 and so on, over 200 runs.
    for (long space = 0; space < size; space += 997) {
        FakePlatform os;
        scene.lay_out(os);
        os.disk_space = space;
        EXPECT_EQ(run_zunak(os), 3) << space;
        // The lack of space may come up at either of two writes or not before the file is closed,
        // so three messages are allowed.
        const bool known = os.err == "Can't write to temporary file (zunak 579)\n"
            || os.err == "Can't write to temporary file (zunak 581)\n"
            || os.err == "Can't close file Med.tmp: No space left on device\n";
        EXPECT_TRUE(known) << space << ": " << os.err;
        EXPECT_EQ(os.get("Med.Fld"), scene.list) << space;
        // What is in the temporary file is the list's, as far as it goes.
        const std::string temporary = os.get("Med.tmp");
        // Compares the temporary file with as many bytes from the start of the list. An empty file
        // passes; one longer than the list does not.
        EXPECT_EQ(scene.list.compare(0, temporary.size(), temporary), 0) << space;
    }
}

}  // namespace
}  // namespace zunak::testing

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
    // The extra byte gives even a size of 0 a real buffer, and the filling of x makes a missing
    // end of line show up in the check below.
    std::vector<char> buffer(size + 1u, 'x');
    for (LineText line; (line = take_line(buffer.data(), size, *stream)).text != nullptr;) {
        EXPECT_EQ(line.text[line.length], '\0');
        // The text may lie in the stream's own buffer, so it is copied out before the next
        // take_line. Passing the length keeps zero bytes within a line.
        result.lines.emplace_back(line.text, line.length);
    }
    // Asked after the last line, since an error and a plain end of input both give a null text.
    result.error = stream->failed();
    stream->close(false);
    return result;
}

// For content in memory. The error indicator is dropped, so tests that need it call read_lines
// themselves.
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

// A line keeps at most 4095 characters, with one more place for the ending zero. What is over is
// dropped and does not start a new line. As an example of the CR rule, "\r\n\r\rx\n" gives an
// empty line at the first line feed, then two CRs vanish and x is left.
TEST(TakeLine, FollowsTheDosTextRules)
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

// One place goes to the ending zero. Size 2 keeps one character of each line, size 1 still gives
// an empty text per line, and size 0 gives a null text at once.
TEST(TakeLine, SmallSizes)
{
    EXPECT_EQ(lines_of("abc\nde\n", 2), (Lines{"a", "d"}));
    EXPECT_EQ(lines_of("abc\nde\n", 1), (Lines{"", ""}));
    EXPECT_EQ(lines_of("abc\nde\n", 0), Lines{});
}

TEST(TakeLine, ZeroByteIsStoredInTheLine)
{
    StepParts run;
    // The length of 6 is needed, as the literal would otherwise end at its zero byte.
    run.os.put("file", std::string("ab\0cd\n", 6));
    Stream* stream = run.open("file");
    char buffer[16];
    LineText line = take_line(buffer, sizeof buffer, *stream);
    ASSERT_NE(line.text, nullptr);
    EXPECT_EQ(line.length, 5u);
    // Six bytes are compared, so that the ending zero after the five characters is checked as
    // well.
    EXPECT_EQ(std::string(line.text, 6), std::string("ab\0cd\0", 6));
    EXPECT_EQ(take_line(buffer, sizeof buffer, *stream).text, nullptr);
    stream->close(false);
}

TEST(TakeLine, ReadErrorEndsTheInputAndSetsTheIndicator)
{
    StepParts run;
    // A directory in place of the file can be opened, but reading it fails, which brings the error
    // after a successful open.
    run.os.make_directory("file");
    ReadResult result = read_lines(run);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.error);

    StepParts clean;
    clean.os.put("file", "x\n");
    EXPECT_FALSE(read_lines(clean).error);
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

    // With a null out the rest of the line is counted and passed over, and room has no effect.
    // Otherwise at most room bytes are added to out. A CR in text mode is neither stored nor
    // counted.
    LineTake take(std::string* out, std::size_t room)
    {
        std::size_t stored = 0;
        for (;;) {
            // Tested before the next byte is looked at, so a line that just fits reports full
            // first. For "abc\n" and a room of 3 the result is 3 and full, and the next call gives
            // 0 and line_feed. A room of 0 gives full even at the end.
            if (out != nullptr && stored == room) return {stored, LineStop::full};
            if (ended || at == bytes.size()) return {stored, LineStop::end};
            char c = bytes[at];
            // Ctrl-Z is not consumed, and ended stays set, so later calls cannot read past it.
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
    // Every fourth round is short, under 300 bytes and perhaps empty; the others may run over
    // three buffers.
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
            // The usual choice is among a, b and blank. One time in 97, tab, zero byte and a line
            // feed without CR can come up too. The shift takes the choice from other bits than the
            // tests above.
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
        // Rounds 5, 13, 21 and so on are binary, where CR and Ctrl-Z are ordinary bytes.
        PlainLineReader plain{random_text(random, round), round % 8 != 5};
        os.put("file", plain.bytes);
        int error = 0;
        Stream* stream = run.streams.open("file", plain.text ? StreamMode::read_text : StreamMode::read_binary, error);
        ASSERT_NE(stream, nullptr);
        std::vector<char> out(70000);
        // Goes on to a second end, which shows that a stream at its end stays there. A room of 0
        // makes no progress, but later calls draw other rooms.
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
bool plain_take_line(PlainLineReader& plain, std::size_t size, std::string& line)
{
    line.clear();
    LineTake taken = plain.take(&line, size - 1);
    LineTake rest = taken.stop == LineStop::full ? plain.take(nullptr, 0) : LineTake{0, taken.stop};
    // The bytes thrown away count as well: with a size of 1, a last line "x" stores nothing but is
    // still a line. A blank line counts by its line feed.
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
        // Three of the eleven pieces hold a line feed, so lines are short and many begin with a
        // semicolon, directly or after blanks and CRs.
        bytes += r % 150000 == 0 ? "\x1a" : pieces[r % std::size(pieces)];
    }
    return bytes;
}

// What the pass makes of a line: a comment is a comment, however it came.
std::string seen_as(const std::string& line)
{
    // CRs are already gone from a line that was read, so blank and tab are what may stand before
    // the semicolon. A line of blanks alone has no first character and comes back as it is.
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
            // A false answer must leave the line unread, because take_line then reads it from its
            // start. A comment not passed over here still matches, since seen_as turns it into the
            // same mark.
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
        // A short text, or one cut off early by a Ctrl-Z, may have no comment to pass over, so
        // this is asked of longer ones.
        if (expected.size() > 100) {
            EXPECT_GT(passed, 0) << "round " << round;
        }
        stream->close(false);
    }
}

TEST(TakeLine, LinesLeftInPlaceAreTheLinesCopiedOnesWouldBe)
{
    XorShift random{0x9E3779B97F4A7C15ull};
    // The full size is there twice to be drawn more often. There is no 0, which plain_take_line
    // could not take.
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
            bool more = plain_take_line(plain, size, expected);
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
            // A text that does not start at the caller's buffer was left in place.
            in_place += line.text != buffer.data();
        }
        EXPECT_FALSE(stream->failed());
        // Rounds divisible by 4 have short and perhaps empty input, so they need not give a line
        // in place.
        if (round % 4 != 0) {
            EXPECT_GT(in_place, 0) << "round " << round;
        }
        stream->close(false);
    }
}

}  // namespace
}  // namespace zunak::testing
