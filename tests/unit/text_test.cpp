// Line reading under the DOS text rules, tokens, and letter case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "driver/run.h"
#include "install/working_names.h"
#include "io/stream.h"
#include "settings/import_rule_lines.h"
#include "support/folder_records.h"
#include "support/plain_tokens.h"
#include "support/scene.h"
#include "support/step_parts.h"
#include "support/xorshift.h"
#include "text/line_reader.h"
#include "text/path_rules.h"
#include "text/tokens.h"
#include "text/windows_names.h"

namespace zunak::testing {
namespace {

using Lines = std::vector<std::string>;

// A line in a buffer of exactly its size and its terminator: a read past
// them is caught (under the address sanitizer).
std::unique_ptr<char[]> exact_copy(const std::string& line)
{
    // The length comes from the string and not from strlen, so a zero byte inside the line is
    // copied together with what follows it. The cut lines of the random test depend on that.
    auto copy = std::make_unique<char[]>(line.size() + 1);
    std::memcpy(copy.get(), line.data(), line.size());
    copy[line.size()] = '\0';
    return copy;
}

// The tokens of a line, as LineTokens splits them.
std::vector<std::string> tokens_of(const std::string& line)
{
    std::unique_ptr<char[]> copy = exact_copy(line);
    // The splitter writes into the buffer it is given and its tokens point there, so it works on a
    // copy that must live until the loop has stored each token as a string of its own.
    LineTokens split(copy.get());
    std::vector<std::string> tokens;
    for (char* token = split.next(); token != nullptr; token = split.next()) {
        EXPECT_EQ(split.last_length(), std::strlen(token));
        tokens.emplace_back(token);
    }
    // A further call after the end must give null again and not run on past the terminator. EXPECT
    // is used because ASSERT needs a function that returns void.
    EXPECT_EQ(split.next(), nullptr) << "stays at the end";
    return tokens;
}

TEST(LineTokens, SplitsOnBlanksAndTabsOnly)
{
    EXPECT_EQ(tokens_of(" \tNetArea  FIDO.TEST\t "), (Lines{"NetArea", "FIDO.TEST"}));
    EXPECT_EQ(tokens_of(""), Lines{});
    EXPECT_EQ(tokens_of(" \t \t"), Lines{});
    // Form feed, vertical tab and semicolon are ordinary token bytes. Only the blank before e
    // splits this line, so it gives two tokens and not five.
    EXPECT_EQ(tokens_of("a\fb\vc;d e"), (Lines{"a\fb\vc;d", "e"}));
    EXPECT_EQ(tokens_of("x"), Lines{"x"});
}

TEST(LineTokens, EndsTokensInPlace)
{
    char line[] = "ab cd";
    LineTokens split(line);
    char* first = split.next();
    EXPECT_EQ(first, line);
    // The blank at index 2 becomes the terminator of "ab". The next token is then the address of c
    // at index 3: pointers into the caller's line, not copies.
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
    // The expected value is an int compared by ==, so a match must answer exactly 1 and not just
    // some nonzero number.
    for (const auto& c : cases) EXPECT_EQ(keyword_equal(c.text, c.keyword), c.equal) << c.text << " / " << c.keyword;
}

TEST(UpperCase, ChangesAsciiLettersOnly)
{
    char tag[] = "fido.test\x84\x8e`{z";
    // The length leaves out the terminator. The bytes ` and { stand directly before a and after z,
    // so a range that is one too wide on either side would show here.
    upper_case(tag, std::strlen(tag));
    EXPECT_STREQ(tag, "FIDO.TEST\x84\x8e`{Z");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Random lines of short and long tokens and runs of blanks and tabs, with
// the other bytes below 33 inside tokens now and then.
std::string random_line(XorShift& random)
{
    // Pieces are joined with nothing between them, so neighbours without a blank or tab grow into
    // one token: "a", ";" and "xyz" in a row give the single token "a;xyz".
    static const char* const pieces[] = {
        " ", "\t", "        ", "    ", " \t ", "a", "EchoArea", "R50.AREA.1234", "c:\\fido\\echo\\area1234", "-$",
        "-p2:5020/70.1", "\f", "\v", "\r", "\x01", "\x1f", "\x84", "\xff", ";", "xyz", "0123456789abcdefghij",
    };
    std::string line;
    // From 0 to 13 pieces; with 0 the line is empty, a case the splitter must handle as well.
    int count = static_cast<int>(random.next() % 14);
    for (int i = 0; i < count; ++i) line += pieces[random.next() % std::size(pieces)];
    return line;
}

TEST(LineTokens, RandomLinesSplitAsAPlainSplitDoes)
{
    // The seed is fixed, so each run tries the same lines and a failure can be repeated.
    XorShift random{0x94D049BB133111EBull};
    for (int round = 0; round < 100000; ++round) {
        std::string line = random_line(random);
        ASSERT_EQ(tokens_of(line), plain_tokens(line)) << '"' << line << '"';
        // A zero byte inside a line ends it there.
        std::string cut = line;
        // The empty line is ruled out first, since its size would be the divisor of the remainder.
        // The zero may land at index 0, which leaves a line without tokens. In the rounds that cut
        // nothing, the check below repeats the one above.
        if (!cut.empty() && round % 3 == 0) cut[random.next() % cut.size()] = '\0';
        ASSERT_EQ(tokens_of(cut), plain_tokens(cut)) << '"' << line << '"';
        // A look at the next token's first byte sees the token it splits off.
        std::unique_ptr<char[]> again = exact_copy(line);
        // The first token is split off before any look, so in the loop i is both the number of
        // tokens already taken and the index of the one that peek must announce.
        LineTokens split(again.get());
        Lines expected = plain_tokens(line);
        // A line of blanks alone has no token to compare, and a look at it must give the zero byte
        // just as the end of a line does.
        if (split.next() == nullptr) {
            ASSERT_EQ(split.peek(), '\0');
            continue;
        }
        // The bound is inclusive so that the last pass looks past the final token. For "a xyz",
        // pass 1 sees x and then takes "xyz", and pass 2 must see the zero byte.
        for (std::size_t i = 1; i <= expected.size(); ++i) {
            ASSERT_EQ(split.peek(), i < expected.size() ? expected[i][0] : '\0') << '"' << line << '"';
            if (i < expected.size()) {
                ASSERT_EQ(std::string(split.next()), expected[i]);
            }
        }
    }
}

TEST(LineTokens, CommentLineLookSaysWhatTheFirstTokenSays)
{
    XorShift random{0x2545F4914F6CDD1Dull};
    int comments = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string line = random_line(random);
        // Splitting changes the text, so it is done on a copy of the line. The splitter is gone
        // after the next statement, but first points into this string, which lasts until the end
        // of the round.
        std::string split = line;
        const char* first = LineTokens(split.data()).next();
        bool by_token = first != nullptr && is_comment(first);
        std::unique_ptr<char[]> look = exact_copy(line);
        LineTokens looked(look.get());
        // Here peek is called before any next, so it has to pass over leading blanks and tabs by
        // itself to reach the byte the first token starts with.
        ASSERT_EQ(looked.peek() == comment_mark, by_token) << '"' << line << '"';
        if (by_token) {
            ASSERT_EQ(std::string(looked.next()), first) << "the look splits nothing off";
        }
        comments += by_token;
    }
    // These bounds guard the test itself. If the random lines held hardly any comment lines, or
    // mostly comment lines, the comparison above would pass while trying just one of its two
    // answers.
    EXPECT_GT(comments, 1000);
    EXPECT_LT(comments, 50000);
}

TEST(UpperCase, RandomTextsFoldTheirAsciiLettersOnly)
{
    XorShift random{0x5851F42D4C957F2Dull};
    // The ends of both letter ranges and their direct neighbours, and bytes such as \xe1 and \xfa,
    // which are a and z with the top bit set. Code that ignores that bit would change them by
    // mistake.
    const std::string edges = "`az{@AZ[\x7f\x80\xe1\xfa\xfb\xc1\xff";
    for (int round = 0; round < 40000; ++round) {
        std::size_t length = random.next() % 41;
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            // One random number serves three uses: its lowest bit chooses between an edge byte and
            // a free one, the bits from 8 up pick the edge, and the bits from 16 up give the free
            // byte.
            std::uint64_t r = random.next();
            char c = r % 2 == 0 ? edges[(r >> 8) % edges.size()] : static_cast<char>(r >> 16);
            // A zero byte would end the text early when the result is read back as a C string, and
            // the comparison with expected would fail for that reason alone.
            text += c == '\0' ? 'q' : c;
        }
        std::string expected = text;
        for (char& c : expected)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        // At any offset, with bytes after the end that must stay.
        char storage[64];
        // Offset at most 7, text at most 40 bytes and one terminator take up indexes 0 to 47, so
        // the byte checked behind them is at most index 48 of 64.
        std::size_t offset = random.next() % 8;
        // The filler has to be a small letter: a fold that runs too far turns it into Z, whereas a
        // filler without case would hide the overrun.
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
    // The literal is in two parts because E is a hexadecimal digit and would otherwise be read as
    // part of the \xff escape. The letters of the second part make changed bytes that often fit a
    // keyword.
    const std::string edges = "`az{@AZ[\x7f\x80\xe1\xfa\xc1\xff" "EchoAreaddress";
    XorShift random{0x632BE59BD9B4E019ull};
    for (int round = 0; round < 200000; ++round) {
        const char* keyword = keywords[random.next() % std::size(keywords)];
        std::string token = keyword;
        // Mostly the keyword with a byte or two changed, in case or otherwise.
        for (int changes = static_cast<int>(random.next() % 3); changes > 0 && !token.empty(); --changes) {
            std::size_t at = random.next() % token.size();
            // Flipping bit 0x20 changes the case of a letter, which must still match, but turns @
            // into `, which must not. Neither branch can produce a zero byte here, so token.size()
            // stays equal to the length of the C string.
            token[at] = random.next() % 2 == 0 ? static_cast<char>(token[at] ^ 0x20) : edges[random.next() % edges.size()];
        }
        // The new size runs from 0 to one more than the old, so the token becomes a prefix, stays
        // as it is or gains an a. "Ab" may become "", "A", "Ab" or "Aba". Adding 2 keeps the
        // divisor above zero for an empty token.
        if (random.next() % 5 == 0) token.resize(random.next() % (token.size() + 2), 'a');
        // keyword_is is told both lengths while keyword_equal finds the ends by itself. The two
        // must agree on matches and mismatches alike.
        ASSERT_EQ(keyword_is(token.c_str(), token.size(), keyword, std::strlen(keyword)), keyword_equal(token.c_str(), keyword))
            << '"' << token << "\" / " << keyword;
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Holds pointers only, so the texts must last until rules_of has handed them on.
struct Map {
    const char* from;
    const char* to;
};

// Maps go in by their order in the list, and that order counts: of two equal froms the later one
// wins.
PathRules rules_of(PathStyle style, const std::vector<Map>& maps)
{
    PathRules rules;
    rules.style = style;
    for (const Map& map : maps) EXPECT_EQ(add_path_map(rules, map.from, map.to), PathMapAdded::added);
    return rules;
}

std::string applied(const PathRules& rules, const std::string& path, bool squish_base)
{
    char out[256];  // the record path buffer of the longest path on every system
    std::size_t length = apply_path_rules(rules, path.data(), path.size(), squish_base, out, sizeof out);
    // A result equal to the buffer size means that the path did not fit. The longest one that fits
    // is therefore 255 bytes, with the terminator in the last place.
    if (length == sizeof out) return "<too long>";
    EXPECT_EQ(length, std::strlen(out)) << path;
    return std::string(out, length);
}

TEST(PathRules, MapsAndStyles)
{
    const PathStyle dos = PathStyle::dos_style;
    const PathStyle unix = PathStyle::unix_style;
    const std::vector<Map> max = {{"/var/max/", "M:\\MAX\\"}};
    const struct {
        // dos_style turns the whole result to capitals and closes a folder with a backslash, even
        // after a slash: "c:\\mail\\a/" gives "C:\\MAIL\\A/\\". unix_style keeps the case and adds
        // a slash only where neither separator ends the path.
        PathStyle style;
        // A separator at the end of from counts in its length, so "/var/max/" beats a later
        // "/var/max", although both name the same folder.
        std::vector<Map> maps;
        const char* path;
        // True for a base name, which gets no closing separator; false for a folder, which must
        // end in one.
        bool squish_base;
        const char* expected;
    } cases[] = {
        // No map: the style alone.
        {dos, {}, "/var/max/data/mail/netmail", false, "/VAR/MAX/DATA/MAIL/NETMAIL\\"},
        {dos, {}, "c:\\mail\\a\\", false, "C:\\MAIL\\A\\"},
        {dos, {}, "c:\\mail\\a/", false, "C:\\MAIL\\A/\\"},
        {dos, {}, "c:\\mail\\sq", true, "C:\\MAIL\\SQ"},
        {unix, {}, "/var/max/Data/netmail", false, "/var/max/Data/netmail/"},
        {unix, {}, "/var/max/Data/netmail/", false, "/var/max/Data/netmail/"},
        {unix, {}, "c:\\Mail\\a\\", false, "c:\\Mail\\a\\"},
        {unix, {}, "/var/max/echo/sq", true, "/var/max/echo/sq"},
        // The example of the manual.
        {dos, max, "/var/max/data/mail/netmail", false, "M:\\MAX\\DATA\\MAIL\\NETMAIL\\"},
        {unix, max, "/var/max/data/mail/netmail", false, "M:\\MAX\\data\\mail\\netmail/"},
        {dos, max, "/var/max/echo/sq", true, "M:\\MAX\\ECHO\\SQ"},
        // from in any letter case and with either separator.
        {dos, max, "\\VAR\\Max\\data", false, "M:\\MAX\\DATA\\"},
        // Whole components only.
        {dos, {{"/var/max", "M:"}}, "/var/maxi/x", false, "/VAR/MAXI/X\\"},
        {dos, {{"/var/max", "M:"}}, "/var/max/x", false, "M:\\X\\"},
        {dos, {{"/var/max", "M:"}}, "/var/max", false, "M:\\"},
        {dos, max, "/var/max/", false, "M:\\MAX\\"},
        // A from that ends in a separator names its folder without it too.
        {dos, max, "/var/max", false, "M:\\MAX\\"},
        {dos, {{"/var/max/", "c:\\max"}}, "/var/max", true, "C:\\MAX"},
        {dos, {{"/var/max/", "c:\\max"}}, "/var/maxi", true, "/VAR/MAXI"},
        // One separator between the replacement and the rest.
        {unix, {{"/var/max", "/srv/max/"}}, "/var/max//a/b", false, "/srv/max/a/b/"},
        {unix, {{"C:\\", "/home/fido"}}, "C:\\echo\\a", false, "/home/fido/echo/a/"},
        {dos, {{"/var/max/", "c:\\max"}}, "/var/max/net", false, "C:\\MAX\\NET\\"},
        {dos, {{"/var/max", "MAX"}}, "/var/max/net/sub", false, "MAX\\NET\\SUB\\"},
        {dos, {{"/var/max", "MAX"}}, "/var/max//net", false, "MAX\\NET\\"},
        {dos, {{"/var/max", "M:\\"}}, "/var/max", false, "M:\\"},
        {unix, {{"/var/max/", "/srv"}}, "/var/max/", true, "/srv"},
        {unix, {{"C:", "/home/fido"}}, "C:\\echo\\a", false, "/home/fido/echo/a/"},
        {unix, {{"C:", "/home/fido/"}}, "c:\\echo\\a", false, "/home/fido/echo/a/"},
        // The separator of the rest is the replacement's last one.
        {unix, {{"/a", "x:/mixed\\"}}, "/a/b/c", false, "x:/mixed\\b\\c/"},
        // The longest from wins; of equal ones, the later.
        {dos, {{"/var", "V:"}, {"/var/max", "M:"}, {"/var/max/echo", "E:"}}, "/var/max/echo/a", false, "E:\\A\\"},
        {dos, {{"/var/max/echo", "E:"}, {"/var/max", "M:"}, {"/var", "V:"}}, "/var/max/net", false, "M:\\NET\\"},
        {dos, {{"/var/max", "A:"}, {"/VAR/MAX", "B:"}}, "/var/max/x", false, "B:\\X\\"},
        {dos, {{"/var/max/", "A:\\"}, {"/var/max", "B:"}}, "/var/max/x", false, "A:\\X\\"},
        // Code-page bytes of from are compared exactly.
        {unix, {{"/\x84rger", "A:"}}, "/\x8Erger/x", false, "/\x8Erger/x/"},
        {unix, {{"/\x84rger", "A:"}}, "/\x84rger/x", false, "A:\\x/"},
    };
    for (const auto& c : cases) {
        // Rules are built anew for each row, so no map of an earlier row can apply to a later
        // path.
        PathRules rules = rules_of(c.style, c.maps);
        // Take "/var/max/data/mail/netmail" with the map to "M:\\MAX\\" in unix_style: the rest
        // "data/mail/netmail" takes over the backslash of the replacement, yet the closing
        // separator is still the slash of the style. Without a map the separators inside the path
        // stay as written.
        EXPECT_EQ(applied(rules, c.path, c.squish_base), c.expected) << c.path;
    }
}

TEST(PathRules, TooLongForTheBufferIsSaid)
{
    PathRules rules = rules_of(PathStyle::dos_style, {{"/a", std::string(200, 'x').c_str()}});
    // 200 bytes, a separator and the rest, and the backslash of a *.MSG
    // folder: at most 255.
    EXPECT_EQ(applied(rules, "/a/" + std::string(53, 'b'), false).size(), 255u);
    // 200 + 1 + 54 + 1 is 256, which leaves no room for the terminator.
    EXPECT_EQ(applied(rules, "/a/" + std::string(54, 'b'), false), "<too long>");
    // The same path fits as a base name, since no closing separator is added: 200 + 1 + 54 is 255.
    // One more b in the next check is too many again.
    EXPECT_EQ(applied(rules, "/a/" + std::string(54, 'b'), true).size(), 255u);
    EXPECT_EQ(applied(rules, "/a/" + std::string(55, 'b'), true), "<too long>");
    PathRules table;
    // The same pair is added each time and still takes up a new entry: equal maps are neither
    // merged nor refused, so the table fills.
    for (int n = 0; n < path_map_limit; ++n) EXPECT_EQ(add_path_map(table, "/a", "b"), PathMapAdded::added);
    EXPECT_EQ(add_path_map(table, "/a", "b"), PathMapAdded::table_full);
    // This goes to rules, which holds a single map, and not to the full table, so that the refusal
    // can only be about the length.
    EXPECT_EQ(add_path_map(rules, std::string(256, 'a').c_str(), "b"), PathMapAdded::from_too_long);
    EXPECT_EQ(add_path_map(rules, "a", std::string(256, 'b').c_str()), PathMapAdded::to_too_long);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

TEST(Paths, NameParts)
{
    EXPECT_STREQ(file_name_part("C:\\FIDO\\SQUISH.CFG"), "SQUISH.CFG");
    EXPECT_STREQ(file_name_part("a/b\\c"), "c");
    // A colon does not separate here: the drive stays part of the name.
    EXPECT_STREQ(file_name_part("C:SQUISH.CFG"), "C:SQUISH.CFG");
    // After a closing separator the name is an empty string and not null, while last_of_set does
    // answer null when it finds nothing.
    EXPECT_STREQ(file_name_part("dir/"), "");
    EXPECT_EQ(last_of_set("", "\\/"), nullptr);
    const char text[] = "a/b/c";
    EXPECT_EQ(last_of_set(text, "\\/"), text + 3);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

TEST(WindowsNames, StreamsTrailingDotsAndDevices)
{
    // Only the last component is judged, so "con\\Med.Fld" passes while "fido/prn" does not. The
    // bytes after COM and LPT are the UTF-8 forms of the superscript digits 1, 2 and 3, which
    // Windows takes as device numbers too; \xC2\xB4 is an accent and makes an ordinary name.
    const struct {
        const char* path;
        bool read_otherwise;
    } cases[] = {
        // A stream of a file, and the drive's own colon.
        {"Med.Fld:x", true},
        {"C:\\fido\\Med.Fld:x", true},
        {"C:\\fido\\Med.Fld", false},
        {"C:Med.Fld", false},
        {"\\\\?\\C:\\fido\\Med.Fld", false},
        {"fido:\\Med.Fld", true},
        // A name that ends in a dot or a blank; in a folder's name it does no harm here.
        {"Med.Fld.", true},
        {"Med.Fld ", true},
        {"fido\\Med.", true},
        {"fido.\\Med.Fld", false},
        {"fido \\Med.Fld", false},
        // Devices in any case, with any extension, in any folder.
        {"CON", true},
        {"con.fld", true},
        {"CON.x.fld", true},
        {"nul .fld", true},
        {"c:\\fido\\Aux.Fld", true},
        {"fido/prn", true},
        {"C:NUL", true},
        {"CONIN$", true},
        {"conout$.fld", true},
        {"COM0", true},
        {"com9.fld", true},
        {"LPT0.x", true},
        {"lpt9", true},
        {"COM\xC2\xB9", true},
        {"lpt\xC2\xB2.fld", true},
        {"COM\xC2\xB3", true},
        // Names that only look like them.
        {"CONS", false},
        {"CO.N", false},
        {"ACON", false},
        {"COM", false},
        {"COM10", false},
        {"LPT", false},
        {"COM\xC2\xB4", false},
        {"COM\xC2\xB9x", false},
        {"CONIN", false},
        {"CON$", false},
        {" CON", false},
        {"CON_fld", false},
        {"con\\Med.Fld", false},
        {"Med.Fld", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(windows_reads_otherwise(c.path), c.read_otherwise) << c.path;
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

const std::string utf8_mark = "\xEF\xBB\xBF";

// Little-endian first, then big-endian.
const std::string utf16_marks[] = {"\xFF\xFE", "\xFE\xFF"};

TEST(ByteOrderMark, Utf8IsPassedOverInEveryFile)
{
    // Each file's first line is one it must understand, and its second
    // line an error that shows the line numbers are unchanged.
    FakePlatform os;
    os.put("zunak.cfg", utf8_mark + "Address 2:5020/1\r\nFollow Include AreasBBS\r\n");
    os.put("Squish.Cfg", utf8_mark + "EchoArea TOP p\nEchoArea\nInclude inc.cfg\nAreasBBS areas.bbs\n");
    os.put("inc.cfg", utf8_mark + "EchoArea INC p\nEchoArea\n");
    os.put("areas.bbs", utf8_mark + "p BBS\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 2: No areatag\ninc.cfg 2: No areatag\n");
    EXPECT_EQ(tags_printed(os), "TOP\nINC\nBBS\n");
    // An origin line after the mark is still the origin line.
    os.put("areas.bbs", utf8_mark + "My BBS ! Me\np BBS2\n");
    // The platform is used a second time, so the result file and the output of the first run are
    // removed. What is checked last then comes from the second run alone.
    os.nodes.erase("Med.Fld");
    os.out.clear();
    run_zunak(os);
    EXPECT_EQ(tags_printed(os), "TOP\nINC\nBBS2\n");
}

TEST(ByteOrderMark, OnlyAtTheVeryStart)
{
    FakePlatform os;
    // The blank moves the mark to the second byte, where it is plain text: the first word is now
    // the mark joined to Address, which is no known keyword.
    os.put("zunak.cfg", " " + utf8_mark + "Address 2:5020/1\n");
    os.put("Squish.Cfg", "");
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "zunak.cfg 1: Unknown area type\nErrors in zunak config file (zunak 495)\n");
}

TEST(ByteOrderMark, Utf16SettingsOrSquishCfgStopsTheRunBeforeTheTemporaryFile)
{
    for (const std::string& mark : utf16_marks) {
        for (bool in_settings : {true, false}) {
            FakePlatform os;
            // The length 6 is given because the literal holds zero bytes, and a string built from
            // the pointer alone would stop after A. The same bytes follow either mark, though
            // their order suits only the little-endian one, so the mark alone has to decide.
            const std::string text = mark + std::string("A\0d\0d\0", 6);
            os.put("zunak.cfg", in_settings ? text : primary);
            os.put("/fido/Squish.Cfg", in_settings ? primary : text);
            os.put("/fido/Med.Fld", "");
            EXPECT_EQ(run_zunak(os, "/fido/Squish.Cfg", "/fido/Med.Fld"), 3);
            // The message names the file without its folder, although the run was given
            // "/fido/Squish.Cfg".
            EXPECT_EQ(os.err, std::string(in_settings ? "zunak.cfg" : "Squish.Cfg")
                    + " 1: File is UTF-16 text\nFatal error (zunak 271)\n");
            EXPECT_EQ(tags_printed(os), "");
            // The log shows even a file that was created and removed again, which the list of
            // names below could not.
            for (const std::string& call : os.call_log) EXPECT_NE(call, "open_file to write");
            EXPECT_EQ(os.file_names(), (std::vector<std::string>{"/fido/Med.Fld", "/fido/Squish.Cfg", "zunak.cfg"}));
        }
    }
}

TEST(ByteOrderMark, Utf16IncludedFileOrAreasBbsIsALineError)
{
    for (const std::string& mark : utf16_marks) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        // AreasBBS stands first and an ordinary area last, so the test shows both the order in
        // which the two files are read and that reading goes on after the failures.
        os.put("Squish.Cfg", "AreasBBS areas.bbs\nInclude inc.cfg\nEchoArea LAST p\n");
        os.put("inc.cfg", mark + "EchoArea INC p\n");
        os.put("areas.bbs", mark + "p BBS\n");
        EXPECT_EQ(run_zunak(os), 2);
        EXPECT_EQ(os.err, "Squish.Cfg 2: Include file is UTF-16 text\nSquish.Cfg 1: Areas file is UTF-16 text\n");
        EXPECT_EQ(tags_printed(os), "LAST\n");
    }
}

}  // namespace
}  // namespace zunak::testing
