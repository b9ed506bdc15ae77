// The Squish area source: area lines, Include, AreasBBS, the area flags,
// files found in any letter case and the paths of followed files mapped.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "folders/crc32.h"
#include "settings/area_defaults.h"
#include "sources/squish/area_line.h"
#include "sources/squish/areas_bbs.h"
#include "support/folder_records.h"
#include "support/plain_crc.h"
#include "support/scene.h"
#include "support/step_parts.h"
#include "support/xorshift.h"
#include "text/tokens.h"

namespace zunak::testing {
namespace {

// Tag and path in capitals, as the folder of an added area has them.
void upper_case_area(AreaDefinition& area)
{
    // The lengths come from the parse, so the area must be one that a reader has filled: callers
    // here get to this only after a return of 1.
    upper_case(area.tag, area.tag_length);
    upper_case(area.path, area.path_length);
}

// The tests of this fixture call the line readers directly, without a whole run. Settings and
// diagnostics carry over from one parse to the next within a test, so a primary address set by one
// line holds for the later ones and the error count adds up; the area is made new for each parse.
class AreaLine : public ::testing::Test {
protected:
    StepParts run;
    FakePlatform& os = run.os;
    Settings settings;
    // The readers take a writable char*, so parse copies its text here. As a member the buffer
    // outlives the call, and a test may look at the tag and path of the area after parse has
    // returned.
    std::string line;
    AreaDefinition area;
    // parse writes this only when the run is stopped and does not set it back. A test that stops
    // several times must reset it itself.
    int status = -1;  // set when the line stopped the run
    // Nine letters and the closing zero fill the ten bytes. parse points the tag here first, so a
    // tag that still reads "untouched" proves that a line without an area left the definition
    // alone.
    char untouched[10] = "untouched";  // the tag of a definition no parse filled

    void SetUp() override
    {
        // The address is 1:100/5. Tests below rely on its parts: a flag such as -p7 gets its zone
        // and net from here and becomes 1:100/7.
        settings.primary_address = {1, 100, 5, 0};
        // Without this an area line would end the run with "No primary address defined" before its
        // tag is looked at.
        settings.primary_address_set = true;
        run.diagnostics.at_line("SQUISH.CFG", 12);
    }

    // A Squish.Cfg line read as the pass reads it, then in capitals.
    int read_line(char* text, AreaDefinition& out)
    {
        LineTokens tokens(text);
        // The keyword is taken off first and the words after it stay in tokens for the reader.
        // Empty and blank lines come this way too, so the reader has to cope with whatever next()
        // gives when there is no word.
        char* keyword = tokens.next();
        return read_area_line(keyword, tokens, settings, run.diagnostics, out);
    }

    // This syntax has no keyword: the first word handed over is the path, the marks before it, or
    // both glued together. Unlike parse, this neither catches a FatalStop nor puts anything in
    // capitals.
    int read_areas_bbs(char* text, AreasBbsFile& file, AreaDefinition& out, bool origin_mark = false)
    {
        LineTokens tokens(text);
        char* keyword = tokens.next();
        return read_areas_bbs_line(keyword, origin_mark, tokens, file, settings, run.diagnostics, out);
    }

    // Returns 1 when the line defined an area, 0 when it gave none, whether passed over or
    // refused, and -1 when it stopped the run. Whether a 0 came with a message has to be seen from
    // os.err or the error count.
    int parse(const std::string& text)
    {
        line = text;
        area = AreaDefinition{};
        area.tag = untouched;
        try {
            int defined = read_line(line.data(), area);
            // Only a filled definition is put in capitals. Otherwise the pointer to "untouched"
            // would be handed to code that changes text in place.
            if (defined) upper_case_area(area);
            return defined;
        } catch (const FatalStop&) {
            // The stop is turned into a value here so that a test can go on and check the message
            // written before it. The tests expect 3.
            status = exit_fatal;
            return -1;
        }
    }

    void expect_address(NetAddress expected)
    {
        // same_address gives just true or false, so the address that was read is printed by hand,
        // as zone:net/node.point, when the check fails.
        EXPECT_TRUE(same_address(area.address, expected))
            << area.address.zone << ":" << area.address.net << "/" << area.address.node << "." << area.address.point;
    }
};

TEST_F(AreaLine, EchoAreaInSquishFormat)
{
    ASSERT_EQ(parse("EchoArea fido.test c:\\mail\\test -$"), 1);
    EXPECT_EQ(area.type, AreaType::EchoArea);
    EXPECT_EQ(area.base, BaseFormat::squish);
    EXPECT_STREQ(area.tag, "FIDO.TEST");
    EXPECT_STREQ(area.path, "C:\\MAIL\\TEST");
    expect_address({});
    EXPECT_EQ(os.err, "");
}

TEST_F(AreaLine, KeywordsGiveTheirTypes)
{
    // The rows show where flag reading ends. A word without a dash or a ";" ends it, so a -0 after
    // either has no effect, while a lone "-" is stepped over. "-0x" still counts as -0, and "-P"
    // is not "-p", as it needs no address behind it.
    struct {
        const char* line;
        AreaType type;
    } const cases[] = {
        {"NetArea N p", AreaType::NetArea}, {"badarea B p", AreaType::BadArea}, {"DUPEAREA D p", AreaType::DupeArea},
        {"\t EchoArea E p", AreaType::EchoArea}, {"echoarea T path -0", AreaType::PassThru}, {"EchoArea T path -0x", AreaType::PassThru},
        {"EchoArea T p -x -P -$", AreaType::EchoArea}, {"EchoArea T p ; comment -0", AreaType::EchoArea}, {"EchoArea T p - -0", AreaType::PassThru},
        {"EchoArea T p word -0", AreaType::EchoArea},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(parse(c.line), 1) << c.line;
        EXPECT_EQ(area.type, c.type) << c.line;
    }
    // The loop looks at the type alone. Here the base shows that the unknown flags -x and -P did
    // not keep the -$ after them from being read.
    ASSERT_EQ(parse("EchoArea T p -x -P -$"), 1);
    EXPECT_EQ(area.base, BaseFormat::squish);
    EXPECT_EQ(os.err, "");
}

TEST_F(AreaLine, OtherLinesGiveNothingSilently)
{
    // "EchoAreas" shows that the whole keyword must match, not its beginning, and ";NetArea" that
    // a comment needs no blank after its mark. Such lines count as no error, so the error count
    // must stay at 0.
    for (const char* text : {"", "   \t", "; NetArea X p", "  ;NetArea X p", ";", "Foo bar", "EchoAreas X p", "PassThru X p"}) {
        EXPECT_EQ(parse(text), 0) << text;
        EXPECT_STREQ(area.tag, "untouched");
    }
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(run.diagnostics.errors(), 0);
}

TEST_F(AreaLine, RefusedLinesReportTheirFault)
{
    // In "-0 -0" the first flag has already made the area pass-through, and that type does not
    // take -0. In "-p7 -pxyz" the second address is refused as such before its text is judged. "-p
    // 1:100/5" fails because the address must be glued to the flag, and 32768 is one more than a
    // signed 16-bit number holds.
    struct {
        const char* line;
        const char* message;
    } const cases[] = {
        {"EchoArea", "No areatag"},
        {"EchoArea TAG", "No basepath"},
        {"EchoArea TAG path -0 -0", "Bad flag for this area type"},
        {"NetArea TAG path -0", "Bad flag for this area type"},
        {"BadArea TAG path -$ -0", "Bad flag for this area type"},
        {"EchoArea TAG path -p7 -p8", "Address redefined"},
        {"EchoArea TAG path -p7 -pxyz", "Address redefined"},
        {"EchoArea TAG path -pxyz", "Bad area address"},
        {"EchoArea TAG path -p", "Bad area address"},
        {"EchoArea TAG path -p 1:100/5", "Bad area address"},
        {"EchoArea TAG path -p1:100/5@fidonet", "Bad area address"},
        {"EchoArea TAG path -p2:5020/70000", "Bad area address"},
        {"EchoArea TAG path -p32768", "Bad area address"},
    };
    // The text of os.err is cleared for each row, but the diagnostics count goes on through the
    // test, so the expected count must go up by one with each refused line.
    int errors = 0;
    for (const auto& c : cases) {
        os.err.clear();
        EXPECT_EQ(parse(c.line), 0) << c.line;
        EXPECT_EQ(os.err, std::string("SQUISH.CFG 12: ") + c.message + "\n") << c.line;
        EXPECT_STREQ(area.tag, "untouched");
        EXPECT_EQ(run.diagnostics.errors(), ++errors);
    }
}

TEST_F(AreaLine, OwnAddressReachesTheFolderOnlyWhenItSaysSomething)
{
    // An address equal to the primary one is left out, giving {}, unless the explicit switch of
    // the area's type is on; a different one is kept either way. The type that counts is the final
    // one: "-p1:100/5 -0" is judged by the PassThru row although the address comes before the
    // flag. Parts not written come from the primary address, so -p5.1 becomes 1:100/5.1.
    struct {
        const char* line;
        int explicit_row;  // type whose explicit switch is on, or -1
        NetAddress expected;
    } const cases[] = {
        {"EchoArea T p", -1, {}},
        {"EchoArea T p", area_type_index(AreaType::EchoArea), {}},
        {"EchoArea T p -p1:100/5", -1, {}},
        {"EchoArea T p -p1:100/5", area_type_index(AreaType::EchoArea), {1, 100, 5, 0}},
        {"EchoArea T p -p7", -1, {1, 100, 7, 0}},
        {"EchoArea T p -p7", area_type_index(AreaType::EchoArea), {1, 100, 7, 0}},
        {"EchoArea T p -p2:300/7.1", -1, {2, 300, 7, 1}},
        {"EchoArea T p -p5.1", -1, {1, 100, 5, 1}},
        {"EchoArea T p -0 -p1:100/5", area_type_index(AreaType::EchoArea), {}},
        {"EchoArea T p -0 -p1:100/5", area_type_index(AreaType::PassThru), {1, 100, 5, 0}},
        {"EchoArea T p -p1:100/5 -0", area_type_index(AreaType::PassThru), {1, 100, 5, 0}},
        {"NetArea T p -p100/5", area_type_index(AreaType::NetArea), {1, 100, 5, 0}},
    };
    for (const auto& c : cases) {
        // All rows are switched off first, as settings outlives the loop round and a switch from
        // the case before would decide this one.
        for (AreaDefaults& row : settings.defaults) row.explicit_ = 0;
        if (c.explicit_row >= 0) settings.defaults[c.explicit_row].explicit_ = 1;
        ASSERT_EQ(parse(c.line), 1) << c.line;
        expect_address(c.expected);
    }
}

TEST_F(AreaLine, FirstAddressLineSetsThePrimaryAddress)
{
    settings.primary_address_set = false;
    // The line defines no area, so parse gives 0 even though it changes the settings. Words after
    // the address are ignored.
    EXPECT_EQ(parse("Address 2:5020/1 more words"), 0);
    EXPECT_TRUE(settings.primary_address_set);
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 0}));
    EXPECT_EQ(parse("Address 3:1/1"), 0);
    // Once a primary address is set, later Address lines are not even checked: "garbage" brings no
    // message here, where as the first such line it would end the run.
    EXPECT_EQ(parse("ADDRESS garbage"), 0);
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 0}));
    EXPECT_EQ(os.err, "");
}

TEST_F(AreaLine, BadPrimaryAddressEndsTheRun)
{
    // "100/5" is refused because there is no earlier address to take the zone from, though the
    // same short form is accepted behind -p. The last row has a point of -32769, one below the
    // lowest signed 16-bit number.
    for (const char* text : {"Address 100/5", "Address", "Address 1:100/5@fidonet", "Address 2:5020/1.-32769"}) {
        // Set back for each text so that it is read as the first Address line; with an address in
        // place it would be passed over in silence.
        settings.primary_address_set = false;
        os.err.clear();
        // Reset so that the stop of the previous text cannot pass for one of this text.
        status = -1;
        EXPECT_EQ(parse(text), -1) << text;
        EXPECT_EQ(status, 3);
        EXPECT_EQ(os.err, "SQUISH.CFG 12: Bad primary address\nFatal error (zunak 616)\n") << text;
    }
}

TEST_F(AreaLine, AreaLineBeforeAnyAddressEndsTheRun)
{
    settings.primary_address_set = false;
    EXPECT_EQ(parse("; comment"), 0);
    EXPECT_EQ(parse("Foo"), 0);
    // The line also lacks its tag, but the missing address is looked at first and ends the run.
    // Comments and unknown words before it need no address, as the two calls above show.
    EXPECT_EQ(parse("EchoArea"), -1);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(os.err, "SQUISH.CFG 12: No primary address defined\nFatal error (zunak 636)\n");
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// The plain forms the area parse is held to: the blank- and tab-separated
// words of a line, and each ASCII letter of a word taken as its capital.
std::vector<std::string> plain_words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // The blank added at the end closes the last word. Without it "a b" would give only "a". Runs
    // of blanks give no empty words because an empty word is not stored.
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

std::string plain_capitals(std::string text)
{
    // Bytes from 0x80 up stay as they are whether char is signed or not: as negative numbers they
    // lie below 'a', as positive ones above 'z'.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

// A word of 1 to 40 bytes (a few reach the eight-byte steps' edges) of
// letters in both cases, the bytes around them and control characters other
// than the tab; never a blank, a tab or a zero byte.
std::string random_word(XorShift& random)
{
    // The alphabet has no "#", "$", ";" or "-", so a random word cannot turn into a mark, a
    // comment or a flag and change what the line means. The size less one leaves out the closing
    // zero.
    static const char alphabet[] = "azAZ`{@[.\\:09_\x01\r\x7F\x80\xE1\xFA\xFF";
    std::string word(1 + random.next() % 40, 'a');
    for (char& c : word) c = alphabet[random.next() % (sizeof alphabet - 1)];
    return word;
}

std::string random_blanks(XorShift& random)
{
    // One to twelve separators, about a quarter of them tabs, so that the split has to step over
    // mixed runs and not just over single blanks.
    std::string blanks(1 + random.next() % 12, ' ');
    for (char& c : blanks)
        if (random.next() % 4 == 0) c = '\t';
    return blanks;
}

// Tag and path are upper-cased with the lengths the token split measured,
// in both syntaxes; the area they give is the one the plain forms give.
// Read as written, they are the words themselves, the CRC of their capitals
// is the CRC of the words in capitals, and upper-casing the area then gives
// what the parse gives.
TEST_F(AreaLine, TagAndPathAreTheWordsAPlainSplitFindsInCapitals)
{
    static const char* const keywords[] = {"EchoArea", "netarea", "BADAREA", "DupeArea"};
    static const char* const flags[] = {"", "-$", "-0", "-p1:2/3", "-x"};
    static const char* const prefixes[] = {"", "#", "$", "#$"};
    // The seed is fixed, so each run of the test tries the same lines and a failing round can be
    // repeated.
    XorShift random{0x9E3779B97F4A7C15ull};
    for (int round = 0; round < 4000; ++round) {
        // Even rounds make a Squish.Cfg line of keyword, tag, path and flag, odd rounds an
        // AREAS.BBS line of marks with path, tag and flag.
        bool areas_bbs = round % 2 == 1;
        std::size_t keyword = random.next() % std::size(keywords);
        std::string first = areas_bbs ? prefixes[random.next() % 4] + random_word(random) : keywords[keyword];
        std::string second = random_word(random);
        std::string text = (random.next() % 2 == 0 ? random_blanks(random) : "") + first + random_blanks(random) +
                           second;
        if (!areas_bbs) text += random_blanks(random) + random_word(random);
        std::string flag = flags[random.next() % std::size(flags)];
        // On the other three keywords -0 is refused with "Bad flag for this area type", the reader
        // would return 0 and the check for 1 would fail.
        if (flag == "-0" && keyword != 0) flag = "-$";  // only an echo area may pass through
        text += random_blanks(random) + flag;
        // With an empty flag the line ends in blanks anyway; this makes trailing blanks come up
        // after a flag as well.
        if (random.next() % 2 == 0) text += random_blanks(random);
        std::vector<std::string> words = plain_words(text);
        // The tag is the second word in both syntaxes: it follows the keyword in Squish.Cfg and
        // the path in AREAS.BBS. The random text has no word before these, only blanks.
        std::string tag = words[1];
        std::string path = words[areas_bbs ? 0 : 2];
        // In AREAS.BBS any "#" and "$" before the path are marks.
        if (areas_bbs) path.erase(0, std::min(path.size(), path.find_first_not_of("#$")));
        if (path.empty()) continue;  // marks alone: the next word would be the path

        os.err.clear();
        // The text is copied because the reading and upper_case_area work on a writable buffer,
        // while text itself is needed unchanged for the second reading and the failure messages.
        line = text;
        area = AreaDefinition{};
        AreasBbsFile file{true};
        int got = areas_bbs ? read_areas_bbs(line.data(), file, area) : read_line(line.data(), area);
        if (got == 1) upper_case_area(area);
        ASSERT_EQ(got, 1) << text << os.err;
        // The measured length must agree with the closing zero. If the two differed, code going by
        // the length and code going by the zero would see different tags.
        ASSERT_EQ(area.tag_length, std::strlen(area.tag)) << text;
        ASSERT_EQ(area.path_length, std::strlen(area.path)) << text;
        ASSERT_EQ(std::string(area.tag), plain_capitals(tag)) << text;
        ASSERT_EQ(std::string(area.path), plain_capitals(path)) << text;

        // A second copy, a second definition and a second file state keep this reading apart from
        // the first one, whose words are already in capitals.
        std::string as_written = text;
        AreaDefinition read;
        AreasBbsFile read_file{true};
        got = areas_bbs ? read_areas_bbs(as_written.data(), read_file, read) : read_line(as_written.data(), read);
        ASSERT_EQ(got, 1) << text;
        ASSERT_EQ(std::string(read.tag, read.tag_length), tag) << text;
        ASSERT_EQ(std::string(read.path, read.path_length), path) << text;
        // A CRC taken straight from the written word must equal that of the word put in capitals
        // first, so a tag can be looked up before its letters are changed.
        ASSERT_EQ(crc32_capitals(read.tag, read.tag_length), crc32_string(plain_capitals(tag).c_str())) << text;
        upper_case_area(read);
        ASSERT_STREQ(read.tag, area.tag) << text;
        ASSERT_STREQ(read.path, area.path) << text;
        ASSERT_EQ(read.type, area.type) << text;
        ASSERT_EQ(read.base, area.base) << text;
        ASSERT_TRUE(same_address(read.address, area.address)) << text;
    }
}

TEST_F(AreaLine, FirstLetterPicksTheKeywordAsTryingAllFourWould)
{
    // The table is indexed by area_type_index in the loop below, so its order must be that of the
    // indexes from NetArea to EchoArea.
    const char* const keywords[] = {"NetArea", "BadArea", "DupeArea", "EchoArea"};
    // Besides real keywords there are near misses: one letter short or over, single first letters,
    // and the bytes right beside the letter ranges, "@", "`", "[" and "{". The byte \205 is 0x85,
    // which has the same low five bits as "E" (0x45), so a choice by those bits alone would still
    // have to compare the word.
    static const char* const spellings[] = {
        "NetArea", "netarea", "NETAREA", "BadArea", "badAREA", "DupeArea", "dupearea", "EchoArea", "ECHOAREA", "echoarea",
        "EchoAre", "EchoAreas", "NetAreaX", "Echo", "E", "N", "B", "D", "Address", "Area", "Areas", "PassThru", "",
        "\205choArea", "Ec\x88oArea", "@choArea", "`choArea", "[adArea", "{etArea", "Dupe", "DupeAreA", "BadArea;",
    };
    XorShift random{0x2545F4914F6CDD1Dull};
    for (int round = 0; round < 3000; ++round) {
        std::string keyword = spellings[random.next() % std::size(spellings)];
        // Now and then one byte of it flipped in case or replaced.
        if (!keyword.empty() && random.next() % 3 == 0) {
            std::size_t at = random.next() % keyword.size();
            // Flipping 0x20 changes the case of a letter, which must still match, but turns "@"
            // into "`", which must not. The other branch puts in the low byte of a random number,
            // which may be any value.
            keyword[at] = random.next() % 2 == 0 ? static_cast<char>(keyword[at] ^ 0x20) : static_cast<char>(random.next());
        }
        // A replaced byte may be a blank, a tab or a zero, which would split or cut the word so
        // that the reader sees another keyword than the comparison. The length 3 is given because
        // the zero would otherwise end the set.
        if (keyword.find_first_of(std::string(" \t\0", 3)) != std::string::npos) continue;
        int plain_type = -1;
        // The plain form tries the four keywords in order and keeps the first that matches; -1
        // stays when none does, and the parse must then give 0.
        for (int type = area_type_index(AreaType::NetArea); type <= area_type_index(AreaType::EchoArea); ++type)
            if (plain_type < 0 && keyword_equal(keyword.c_str(), keywords[type])) plain_type = type;
        // These lines do not pose the question of this test: an Address line and a comment are
        // handled apart from the four keywords, and with an empty keyword "TAG" would become the
        // first word.
        if (keyword_equal(keyword.c_str(), "Address") || keyword.empty() || keyword[0] == ';') continue;
        os.err.clear();
        // No flag follows, so the type read is the one the keyword gives and cannot have been
        // turned into PassThru.
        int got = parse(keyword + " TAG path");
        ASSERT_EQ(got, plain_type >= 0 ? 1 : 0) << keyword;
        if (got == 1) {
            ASSERT_EQ(area_type_index(area.type), plain_type) << keyword;
        }
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

struct AreasBbsCase {
    const char* line;
    std::string expected_list;  // the folders the line gives
    // Empty when the line is taken or passed over. The test works out the expected exit status
    // from this field and the list, so a row does not give it.
    const char* expected_err;
};

TEST(AreasBbs, LineForms)
{
    // Pass-through areas are added here, with their own attributes, so that
    // the type shows in the record.
    const std::string settings = follow_both + "PassThru +Crash\n";
    // In the expected records "$" shows as 0x0821 and a path without a closing backslash, "#" as
    // 0x0102. Marks count only before the path: in "p$# tag" they are part of it. In "$# tag" the
    // word "tag" is the path, which leaves the tag missing. A word after the path is the tag
    // whatever it looks like, so "p -$" defines an area called "-$".
    const AreasBbsCase cases[] = {
        {"c:\\echo\\a fido.test 2:5020/2 2:5020/3", echo_folder("FIDO.TEST", "C:\\ECHO\\A\\"), ""},
        {"  c:\\Echo\\mixed\tTag.Mixed  ", echo_folder("TAG.MIXED", "C:\\ECHO\\MIXED\\"), ""},
        {"c:\\echo\\b\\ tag", echo_folder("TAG", "C:\\ECHO\\B\\"), ""},
        {"$c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A", 0x0821, 0x0100), ""},
        {"#c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A\\", 0x0820, 0x0102), ""},
        {"#$c:\\echo\\a tag", new_folder_bytes("TAG", "C:\\ECHO\\A", 0x0821, 0x0102), ""},
        // Any mix of marks, glued to the path or as words of their own.
        {"$#p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"##p tag", new_folder_bytes("TAG", "P\\", 0x0820, 0x0102), ""},
        {"$$p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0100), ""},
        {"# $ p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"$ p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0100), ""},
        {"#\t$# #p tag", new_folder_bytes("TAG", "P", 0x0821, 0x0102), ""},
        {"p$# tag", echo_folder("TAG", "P$#\\"), ""},
        {"p -$", echo_folder("-$", "P\\"), ""},
        // A ";" cuts the line wherever it stands.
        {"p tag;x 2:5020/2", echo_folder("TAG", "P\\"), ""},
        {"p tag ; 2:5020/2", echo_folder("TAG", "P\\"), ""},
        {"p ;tag", "", "areas.bbs 2: No areatag\n"},
        {"; p comment", "", ""},
        {"  ;p tag", "", ""},
        {"", "", ""},
        {"#", "", "areas.bbs 2: No basepath\n"},
        {"# $ $#", "", "areas.bbs 2: No basepath\n"},
        {"#$;p tag", "", "areas.bbs 2: No basepath\n"},
        {"$# tag", "", "areas.bbs 2: No areatag\n"},
        {"$ tag", "", "areas.bbs 2: No areatag\n"},
        {"#$ tag", "", "areas.bbs 2: No areatag\n"},
        {"p", "", "areas.bbs 2: No areatag\n"},
        {"#$p\t ", "", "areas.bbs 2: No areatag\n"},
    };
    for (const AreasBbsCase& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", settings);
        os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
        os.put("areas.bbs", std::string("My BBS ! Me\r\n") + c.line + "\r\n");
        int status = run_zunak(os);
        // The status is 2 when an error was reported, 0 when nothing was reported or added, and 1
        // when a folder was added.
        EXPECT_EQ(status, *c.expected_err != '\0' ? 2 : c.expected_list.empty() ? 0 : 1) << c.line;
        EXPECT_EQ(os.err, c.expected_err) << c.line;
        EXPECT_EQ(os.get("Med.Fld"), c.expected_list) << c.line;
    }
}

TEST(AreasBbs, OriginLineIsTheFirstThatIsNeitherBlankNorCommentAndHoldsAnExclamationMark)
{
    // In the first row 0x1A ends the file, so TWO is not read. The literal is split after \x1a
    // because the "c" that follows is a hex digit and would be taken into the escape.
    const struct {
        const char* areas;
        const char* tags;
    } cases[] = {
        {"\n; list of echoes\n  \t\nc:\\origin ORIGIN.LOOKALIKE !\nc:\\one one\n\x1a" "c:\\two two\n", "ONE\n"},
        {"My BBS!Me\nc:\\one one\n", "ONE\n"},
        // Without a "!" the first line is an area line.
        {"c:\\origin ORIGIN.LOOKALIKE\nc:\\one one\n", "ORIGIN.LOOKALIKE\nONE\n"},
        {"c:\\origin ORIGIN.LOOKALIKE ; ! in a comment\nc:\\one one\n", "ORIGIN.LOOKALIKE\nONE\n"},
        // Only the first line can be the origin line.
        {"My BBS ! Me\nc:\\one one !\n", "ONE\n"},
        {"c:\\one one\nc:\\bbs BBS ! sysop\n", "ONE\nBBS\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
        os.put("areas.bbs", c.areas);
        EXPECT_EQ(run_zunak(os), 1) << c.areas << os.err;
        EXPECT_EQ(tags_printed(os), c.tags) << c.areas;
    }
}

TEST(AreasBbs, PassThroughAreasAreLeftOutByDefaultAndKeepTheirTag)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "AreasBBS areas.bbs\n");
    // The area with "#" is not added, but its tag is taken. The next line, "passed", is the same
    // tag in other letters and is passed over in its favour, which leaves KEPT as the one tag
    // printed.
    os.put("areas.bbs", "origin !\n#p PASSED\np passed\np kept\n");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(tags_printed(os), "KEPT\n");
}

TEST(AreasBbs, PrimaryAddressComesFirst)
{
    // Row one has a mark but no path, and the missing address is reported before that fault. Row
    // two shows that an origin line alone needs no address. In row three the Address line stands
    // after AreasBBS and still serves, because the areas file is read once Squish.Cfg is done; row
    // four takes the address from an included file.
    struct {
        std::string settings, squish, areas;
        int status;
        std::string err;
    } const cases[] = {
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\n", "origin !\n#\n", 3,
            "areas.bbs 2: No primary address defined\nFatal error (zunak 636)\n"},
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\n", "origin ! line only\n", 0, ""},
        {"Follow AreasBBS\n", "AreasBBS areas.bbs\nAddress 1:2/3\n", "origin !\np tag\n", 1, ""},
        {"Follow AreasBBS Include\n", "Include inc.cfg\nAreasBBS areas.bbs\n", "origin !\np tag\n", 1, ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        // follow_both is not used in this test: other tests run with it and no Address line, which
        // would hide the missing address.
        os.put("zunak.cfg", c.settings);
        os.put("Squish.Cfg", c.squish);
        os.put("inc.cfg", "Address 1:2/3\n");
        os.put("areas.bbs", c.areas);
        EXPECT_EQ(run_zunak(os), c.status) << c.squish;
        EXPECT_EQ(os.err, c.err) << c.squish;
    }
}

TEST(AreasBbs, SquishCfgLineWinsForAnAreaInBoth)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    // The AreasBBS statement stands before the area line, yet the area line wins, because the
    // areas file is read after the rest of Squish.Cfg. The flag -p7 becomes 2:5020/7.
    os.put("Squish.Cfg", "AreasBBS areas.bbs\nEchoArea both c:\\sq -$ -p7\n");
    os.put("areas.bbs", "origin !\nc:\\bbs\\a BOTH\nc:\\bbs\\b ONLY.BBS\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "BOTH\nONLY.BBS\n");
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("BOTH", "C:\\SQ", 0x0821, 0x0100, 2, 5020, 7, 0)
            + echo_folder("ONLY.BBS", "C:\\BBS\\B\\"));
}

TEST(AreasBbs, OnlyTheLastAreasBbsLineCounts)
{
    struct {
        std::string squish;
        int status;
        std::string tags, err;
    } const cases[] = {
        {"AreasBBS missing.bbs\nAreasBBS second.bbs\n", 1, "SECOND\n", ""},
        {"AreasBBS\nareasbbs first.bbs\n", 1, "FIRST\n", ""},
        {"AreasBBS first.bbs\nAREASBBS\nEchoArea\n", 2, "", "Squish.Cfg 3: No areatag\nSquish.Cfg 2: No areas file\n"},
        {"AreasBBS second.bbs\nAreasBBS missing.bbs extra\nEchoArea\n", 2, "",
            "Squish.Cfg 3: No areatag\nSquish.Cfg 2: Can't open areas file missing.bbs: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", c.squish);
        os.put("first.bbs", "origin !\np first\n");
        os.put("second.bbs", "origin !\np second\n");
        EXPECT_EQ(run_zunak(os), c.status) << c.squish;
        EXPECT_EQ(tags_printed(os), c.tags) << c.squish;
        EXPECT_EQ(os.err, c.err) << c.squish;
    }
}

TEST(Include, LinesAreReadInPlaceWithTheirOwnNamesAndNumbers)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("/fido/SQUISH.CFG", "Address 2:5020/1\n"      // 1
                               "EchoArea ONE p\n"        // 2
                               "include a.cfg\n"         // 3
                               "EchoArea\n"              // 4
                               "Include b.cfg\n"         // 5
                               "EchoArea THREE p\n");    // 6
    os.put("/fido/a.cfg", "\n; comment\nEchoArea\nINCLUDE deeper.cfg\nAreasBBS gone.bbs\nEchoArea TWO p\n");
    os.put("/fido/deeper.cfg", "EchoArea DEEP p\nEchoArea\n");
    os.put("/fido/b.cfg", "EchoArea\n");
    EXPECT_EQ(run_zunak(os, "/fido/SQUISH.CFG"), 2);
    // DEEP comes before TWO because a file is read at the place of its Include line, before the
    // lines that follow it.
    EXPECT_EQ(tags_printed(os), "ONE\nDEEP\nTWO\nTHREE\n");
    EXPECT_EQ(os.err,
        "a.cfg 3: No areatag\n"
        "deeper.cfg 2: No areatag\n"
        "SQUISH.CFG 4: No areatag\n"
        "b.cfg 1: No areatag\n"
        "a.cfg 5: Can't open areas file gone.bbs: No such file or directory\n");
}

TEST(Include, FaultyIncludeLinesAreReportedAndTheRunGoesOn)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include\nInclude missing.cfg\nInclude inc.cfg ignored words\nEchoArea LAST p\n");
    os.put("inc.cfg", "EchoArea INC p\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err,
        "Squish.Cfg 2: No include file\n"
        "Squish.Cfg 3: Can't open include file missing.cfg: No such file or directory\n");
    EXPECT_EQ(os.get("Med.Fld"), echo_folder("INC", "P\\") + echo_folder("LAST", "P\\"));
}

// Squish.Cfg includes f1, and each f<n> includes f<n+1> up to f<last>.
void lay_out_chain(FakePlatform& os, int last)
{
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include f1\nEchoArea TOP p\n");
    for (int n = 1; n <= last; ++n) {
        const std::string number = std::to_string(n);
        const std::string include = n < last ? "Include f" + std::to_string(n + 1) + "\n" : "";
        os.put("f" + number, "EchoArea AT." + number + " p -$\n" + include + "EchoArea AFTER." + number + " p -$\n");
    }
}

TEST(Include, SixteenLevelsDeepAndNoDeeper)
{
    FakePlatform sixteen;
    lay_out_chain(sixteen, 16);
    EXPECT_EQ(run_zunak(sixteen), 1) << sixteen.err;
    std::string tags;
    // Going down, AT.1 to AT.16 are read. Coming back, the files finish from the innermost out,
    // hence AFTER.16 to AFTER.1, and TOP follows the first Include line.
    for (int n = 1; n <= 16; ++n) tags += "AT." + std::to_string(n) + "\n";
    for (int n = 16; n >= 1; --n) tags += "AFTER." + std::to_string(n) + "\n";
    EXPECT_EQ(tags_printed(sixteen), tags + "TOP\n");

    FakePlatform seventeen;
    lay_out_chain(seventeen, 17);
    EXPECT_EQ(run_zunak(seventeen), 2);
    // Only the Include line in f16 is refused. The lines after it and those of the outer files are
    // still read, so the tags are the same as with sixteen files.
    EXPECT_EQ(seventeen.err, "f16 2: Include nested too deeply\n");
    EXPECT_EQ(tags_printed(seventeen), tags + "TOP\n") << "f17 is never read";
}

TEST(Include, FileThatIncludesItselfEndsAtTheDepthLimit)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", primary + "Include Squish.Cfg\nEchoArea A p\nEchoArea\n");
    EXPECT_EQ(run_zunak(os), 2);
    std::string err = "Squish.Cfg 2: Include nested too deeply\n";
    for (int level = 0; level <= 16; ++level) err += "Squish.Cfg 4: No areatag\n";
    EXPECT_EQ(os.err, err);
    EXPECT_EQ(tags_printed(os), "A\n");
}

TEST(Include, IncludedFilesPerRunAreLimited)
{
    std::string squish = primary;
    for (int n = 1; n <= 4097; ++n) squish += "Include empty.cfg\n";
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", squish + "EchoArea LAST p\n");
    os.put("empty.cfg", "");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 4098: Too many include files\n");
    EXPECT_EQ(tags_printed(os), "LAST\n");

    // A file that includes itself twice ends at the limit, not after 2^17 opens.
    FakePlatform twice;
    twice.put("zunak.cfg", follow_both);
    twice.put("Squish.Cfg", primary + "Include Squish.Cfg\nInclude Squish.Cfg\n");
    EXPECT_EQ(run_zunak(twice), 2);
    long opens = 0;
    // rfind from position 0 finds a match only at the start of the entry, so this counts the calls
    // that begin with open_file, whatever follows the name.
    for (const std::string& call : twice.call_log) opens += call.rfind("open_file", 0) == 0 ? 1 : 0;
    EXPECT_EQ(opens, 3 + 4096) << "zunak.cfg, Squish.Cfg, the temporary file and the included files";
    EXPECT_NE(twice.err.find("Too many include files"), std::string::npos);
}

TEST(Include, PathsAreResolvedFromTheIncludingFile)
{
    // Without Windows paths "C:\FIDO\INC.CFG" is no absolute name, so it is joined to the folder
    // of Squish.Cfg, which is itself cut after the last backslash. With them a drive letter or a
    // leading slash of either kind keeps a name as written, even "d:inc.cfg".
    struct {
        bool windows_paths;
        const char* squish;   // the path given to zunak
        const char* written;  // on the Include line
        const char* resolved;
    } const cases[] = {
        {false, "/fido/cfg/Squish.Cfg", "sub/inc.cfg", "/fido/cfg/sub/inc.cfg"},
        {false, "/fido/cfg/Squish.Cfg", "/etc/inc.cfg", "/etc/inc.cfg"},
        {false, "cfg/Squish.Cfg", "inc.cfg", "cfg/inc.cfg"},
        {false, "Squish.Cfg", "Inc.Cfg", "Inc.Cfg"},
        {false, "C:\\FIDO\\SQUISH.CFG", "C:\\FIDO\\INC.CFG", "C:\\FIDO\\C:\\FIDO\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "C:\\OTHER\\INC.CFG", "C:\\OTHER\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "\\INC.CFG", "\\INC.CFG"},
        {true, "C:\\FIDO\\SQUISH.CFG", "d:inc.cfg", "d:inc.cfg"},
        {true, "C:\\FIDO\\SQUISH.CFG", "echo\\inc.cfg", "C:\\FIDO\\echo\\inc.cfg"},
        {true, "C:\\FIDO\\SQUISH.CFG", "/inc.cfg", "/inc.cfg"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.windows_paths = c.windows_paths;
        os.put("zunak.cfg", follow_both);
        os.put(c.squish, std::string("Include ") + c.written + "\n");
        // The included file names the next one relative to its own folder.
        os.put(c.resolved, "Include next.cfg\nAreasBBS areas.bbs\n");
        // Everything up to and including the last slash of either kind. Without a slash
        // find_last_of gives npos, and adding 1 makes that 0, so the folder is empty and the files
        // lie in the current directory.
        const std::string folder = std::string(c.resolved).substr(0, std::string(c.resolved).find_last_of("\\/") + 1);
        os.put(folder + "next.cfg", "EchoArea NEXT p\n");
        os.put(folder + "areas.bbs", "origin !\np AREAS\n");
        // What a run would find if paths went from the current directory.
        if (!folder.empty()) {
            // With an empty folder these names would be the right files themselves, and putting
            // them would overwrite what the run should find.
            os.put("next.cfg", "EchoArea WRONG p\n");
            os.put("areas.bbs", "origin !\np WRONG\n");
        }
        EXPECT_EQ(run_zunak(os, c.squish), 1) << c.written << ": " << os.err;
        EXPECT_EQ(tags_printed(os), "NEXT\nAREAS\n") << c.written;
    }
}

TEST(Include, PathTooLongForAPathBufferIsALineError)
{
    // Squish.Cfg's folder is 200 characters with its slash: 55 more fit.
    const std::string folder = "/" + std::string(198, 'd') + "/";
    // With the 200 characters of the folder, 55 gives a path of 255, the longest that is taken, 56
    // gives 256, the first that is refused, and 300 is too long without any folder.
    for (std::size_t length : {55u, 56u, 300u}) {
        const std::string written(length, 'i');
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put(folder + "Squish.Cfg", primary + "Include " + written + "\nAreasBBS " + written + "\n");
        os.put(folder + written, "EchoArea FOUND p\n");
        run_zunak(os, folder + "Squish.Cfg");
        if (length == 55) {
            EXPECT_EQ(os.err, "");
            EXPECT_EQ(tags_printed(os), "FOUND\n") << "read as AREAS.BBS, its one line is the origin line";
            continue;
        }
        // Both statements name the file as the line wrote it, without the folder it was joined to.
        // They are ordinary line errors, so the second is reported after the first.
        EXPECT_EQ(os.err, "Squish.Cfg 2: Can't open include file " + written + ": File name too long\n"
                          "Squish.Cfg 3: Can't open areas file " + written + ": File name too long\n") << length;
        EXPECT_EQ(tags_printed(os), "") << length;
    }
}

// The path maps are the editor's view: a file that is where the line says
// is read there, and only one that is not is looked for under the maps.
TEST(Include, AFileFoundAsWrittenIsReadThereAndOnlyAMissingOneIsMapped)
{
    struct {
        const char* what;
        std::vector<std::string> files;  // each holds the area of its own name
        const char* tags;
    } const cases[] = {
        {"as written only", {"/var/max/inc.cfg", "/var/max/areas.bbs"}, "INC_CFG\nAREAS_BBS\n"},
        {"as written before the mapped one", {"/var/max/inc.cfg", "/var/max/areas.bbs", "/mnt/max/inc.cfg",
            "/mnt/max/areas.bbs"}, "INC_CFG\nAREAS_BBS\n"},
        {"mapped only", {"/mnt/max/inc.cfg", "/mnt/max/areas.bbs"}, "INC_CFG_MAPPED\nAREAS_BBS_MAPPED\n"},
        {"one of each", {"/var/max/inc.cfg", "/mnt/max/areas.bbs"}, "INC_CFG\nAREAS_BBS_MAPPED\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both + "PathMap /var/max/ /mnt/max/\n");
        os.put("/var/max/squish.cfg", "Include /var/max/inc.cfg\nAreasBBS /var/max/areas.bbs\n");
        for (const std::string& file : c.files) {
            const bool mapped = file.rfind("/mnt/", 0) == 0;
            // The tag tells which statement read the file and the suffix from which place it was
            // read, so the printed tags alone show which of the files were opened.
            const std::string tag = file.find("inc") != std::string::npos ? "INC_CFG" : "AREAS_BBS";
            const std::string suffix = mapped ? "_MAPPED" : "";
            // The two files need their own syntax: a keyword before the tag in the included one,
            // an origin line and the path before the tag in the other.
            if (tag == "INC_CFG")
                os.put(file, "EchoArea " + tag + suffix + " p\n");
            else
                os.put(file, "origin !\np " + tag + suffix + "\n");
        }
        EXPECT_EQ(run_zunak(os, "/var/max/squish.cfg"), 1) << c.what << ": " << os.err;
        EXPECT_EQ(tags_printed(os), c.tags) << c.what;
    }
}

TEST(Follow, WithoutFollowTheStatementsArePassedOverAsBefore)
{
    auto lay_out = [](FakePlatform& os, const std::string& settings) {
        os.put("zunak.cfg", settings);
        // The statements also appear without a file name. When they are not followed even that
        // brings no message, which the comparison below checks.
        os.put("Squish.Cfg", primary + "Include\nAreasBBS\nInclude inc.cfg\nAreasBBS areas.bbs\nEchoArea OWN p\n");
        os.put("inc.cfg", "EchoArea INC p\n");
        os.put("areas.bbs", "origin !\np BBS\n");
    };
    struct {
        std::string settings, tags;
    } const cases[] = {
        {"", "OWN\n"},
        {"Follow Include\n", "INC\nOWN\n"},
        {"Follow AreasBBS\n", "OWN\nBBS\n"},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        lay_out(os, c.settings);
        int status = run_zunak(os);
        EXPECT_EQ(tags_printed(os), c.tags) << c.settings;
        // Status and messages are compared only here: with Include followed, the Include line
        // without a name is itself an error.
        if (c.settings.empty()) {
            // Exactly what the same run gives with both lines made other statements.
            FakePlatform plain;
            lay_out(plain, "");
            // Replaces the file laid out above. The address and the number of lines stay the same,
            // so a difference in output could come only from the two statements.
            plain.put("Squish.Cfg", primary + "Foo\nBar\nFoo inc.cfg\nBar areas.bbs\nEchoArea OWN p\n");
            EXPECT_EQ(run_zunak(plain), status);
            EXPECT_EQ(plain.out, os.out);
            EXPECT_EQ(plain.err, os.err);
            EXPECT_EQ(plain.get("Med.Fld"), os.get("Med.Fld"));
            EXPECT_EQ(status, 1);
            EXPECT_EQ(os.err, "");
        }
    }
}

TEST(Follow, ReadErrorInAnyFileStopsTheRun)
{
    const std::string old_list = record_bytes(named_record("Old", "OLD", "C:\\OLD\\"));
    for (const char* directory : {"inc.cfg", "areas.bbs", "Squish.Cfg"}) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "Include inc.cfg\nAreasBBS areas.bbs\nEchoArea OWN p\n");
        os.put("inc.cfg", "EchoArea INC p\n");
        os.put("areas.bbs", "origin !\np BBS\n");
        os.put("Med.Fld", old_list);
        // The directory takes the place of the file of that name, so it must be made after the
        // files are put. It stands for a file that is there but cannot be read, which is a
        // different case from one that cannot be opened.
        os.make_directory(directory);
        EXPECT_EQ(run_zunak(os), 3) << directory;
        // The message is the same whichever of the three files failed, and there is no line number
        // in it.
        EXPECT_EQ(os.err, "Squish config file corrupt (zunak 750)\n") << directory;
        // Even when areas.bbs fails, the last file to be read, the areas found before it are not
        // written: the old list stays byte for byte and no backup is made.
        EXPECT_EQ(os.get("Med.Fld"), old_list) << directory;
        EXPECT_FALSE(os.has("Med.bak")) << directory;
    }
}

// Messages name an included file or AREAS.BBS by the path the run opened
// it by: the including file's name as they show it, joined with the name
// as the line wrote it; an absolute name as written.
TEST(Follow, MessagesNameFilesByThePathTheyWereOpenedBy)
{
    FakePlatform os;
    // The map sends /elsewhere/abs.cfg to /fido/cfg/abs.cfg, where the file lies. The message
    // still has the name before mapping.
    os.put("zunak.cfg", follow_both + "PathMap /elsewhere /fido/cfg\n");
    os.put("/fido/cfg/Squish.Cfg", "Include net1/areas.cfg\nInclude net2/areas.cfg\nInclude /elsewhere/abs.cfg\n"
                                    "AreasBBS net2/areas.bbs\n");
    os.put("/fido/cfg/net1/areas.cfg", "; the first net\nEchoArea ONE\nInclude more.cfg\n");
    os.put("/fido/cfg/net1/more.cfg", "EchoArea MORE\n");
    os.put("/fido/cfg/net2/areas.cfg", "; the second net\nEchoArea TWO\n");
    os.put("/fido/cfg/abs.cfg", "EchoArea ABS\n");
    os.put("/fido/cfg/net2/areas.bbs", "origin\nc:\\bbs\n");
    EXPECT_EQ(run_zunak(os, "/fido/cfg/Squish.Cfg"), 2);
    EXPECT_EQ(os.err, "net1/areas.cfg 2: No basepath\n"
                      "net1/more.cfg 1: No basepath\n"
                      "net2/areas.cfg 2: No basepath\n"
                      "/elsewhere/abs.cfg 1: No basepath\n"
                      "net2/areas.bbs 1: No areatag\n"
                      "net2/areas.bbs 2: No areatag\n");
}

// A followed statement that names the folder list or a file a run writes
// beside it is a line error, and that file is not read: its bytes as area
// lines would add folders made of the list itself.
TEST(Follow, ListAndItsWorkingNamesAreNotRead)
{
    // A list whose strings hold area lines of both syntaxes.
    const std::string list_bytes = record_bytes(named_record("\nEchoArea FROM.LIST p\np FROM.LIST\n", "OLD"));
    const std::string own = new_folder_bytes("OWN", "P\\", 0x0820, 0x0100);
    // The names are matched in any letter case, and Med.tmp and Med.lck are refused though this
    // test puts no such files. Hard.Fld has a name of its own, so it can be recognised only by
    // being the same file as the list.
    for (const std::string named : {"Med.Fld", "MED.FLD", "Med.tmp", "med.BAK", "Med.old", "Med.lck", "Hard.Fld"}) {
        for (const std::string keyword : {"Include", "AreasBBS"}) {
            FakePlatform os;
            os.put("zunak.cfg", follow_both);
            os.put("Squish.Cfg", keyword + " " + named + "\nEchoArea OWN p\n");
            // Each holds area lines, which a run that read it would take.
            os.put("Med.Fld", list_bytes);
            // Sharing the node makes a second name for the same file, not a copy. The list must be
            // put first, as there is no node to share before that.
            os.nodes["Hard.Fld"] = os.nodes["Med.Fld"];
            for (const char* working : {"Med.bak", "Med.old"}) os.put(working, "EchoArea FROM.WORKING p\np FROM.WORKING\n");
            const std::string where = keyword + " " + named;
            EXPECT_EQ(run_zunak(os), 2) << where;
            const std::string message = keyword == "Include" ? "Include file is the folder list" : "Areas file is the folder list";
            EXPECT_EQ(os.err, "Squish.Cfg 1: " + message + "\n") << where;
            EXPECT_EQ(tags_printed(os), "OWN\n") << where;
            // The old record is still there unchanged and OWN is added behind it, so refusing the
            // statement does not keep the rest of the run from writing the list.
            EXPECT_EQ(os.get("Med.Fld"), list_bytes + own) << where;
        }
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Each line is run under both rules, with a list and a message expected for each, so a row shows
// side by side what the setting changes.
struct FlagCase {
    const char* line;
    std::string anywhere_list;  // with AreaFlags Anywhere
    const char* anywhere_err;
    std::string first_list;     // by the first-words rule
    const char* first_err;
};

TEST(AreaFlags, AnywhereReadsEveryDashWordAfterThePath)
{
    // Pass-through areas are added with their own attributes, so that the
    // type shows in the record.
    const std::string settings = "Address 2:5030/177\nPassThru +Crash\n";
    // The point 10 comes from the -p flag, which stands after the words of the description. By the
    // first-words rule "echo" ends the flags before it, so the same line gives the area without an
    // address of its own.
    const std::string star = new_folder_bytes("31.TEST", "D:\\TC\\ECHO\\STARINFO", 0x0821, 0x0100, 2, 5030, 177, 10);
    // The first-words rule stops at a word without a dash, so faults behind it are not seen: "-p1
    // word -p2" is an address redefined under Anywhere and plainly -p1 otherwise. The repeated -0
    // is refused by the first rule but taken under Anywhere.
    const FlagCase cases[] = {
        {"EchoArea 31.TEST d:\\tc\\echo\\starinfo -$ -$gL -$n\"Local echo of the node\" -p2:5030/177.10 2:5030/177",
            star, "", new_folder_bytes("31.TEST", "D:\\TC\\ECHO\\STARINFO", 0x0821, 0x0100), ""},
        {"EchoArea T p 2:5030/1 -$ 2:5030/2 -p7", new_folder_bytes("T", "P", 0x0821, 0x0100, 2, 5030, 7, 0), "",
            echo_folder("T", "P\\"), ""},
        {"EchoArea T p -0 -$ -0", new_folder_bytes("T", "P", 0x0821, 0x0102), "", "",
            "Squish.Cfg 2: Bad flag for this area type\n"},
        {"EchoArea T p -$ -$", new_folder_bytes("T", "P", 0x0821, 0x0100), "",
            new_folder_bytes("T", "P", 0x0821, 0x0100), ""},
        {"NetArea T p 2:5030/1 -0", "", "Squish.Cfg 2: Bad flag for this area type\n",
            new_folder_bytes("T", "P\\", 0x0810, 0x0181), ""},
        {"EchoArea T p -p1 word -p2", "", "Squish.Cfg 2: Address redefined\n",
            new_folder_bytes("T", "P\\", 0x0820, 0x0100, 2, 5030, 1, 0), ""},
        {"EchoArea T p word -pxyz", "", "Squish.Cfg 2: Bad area address\n", echo_folder("T", "P\\"), ""},
        // A word that begins with ";" ends the line; one inside a word does not.
        {"EchoArea T p 2:5030/1 ; -0", echo_folder("T", "P\\"), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p a;b -$", new_folder_bytes("T", "P", 0x0821, 0x0100), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p ;-$", echo_folder("T", "P\\"), "", echo_folder("T", "P\\"), ""},
        // No quoting: a word of a description that begins with "-" is a flag.
        {"EchoArea T p \"Test - -$ area\"", new_folder_bytes("T", "P", 0x0821, 0x0100), "", echo_folder("T", "P\\"), ""},
        {"EchoArea T p \"Test -0\"", new_folder_bytes("T", "P\\", 0x0820, 0x0102), "", echo_folder("T", "P\\"), ""},
    };
    for (const FlagCase& c : cases) {
        for (bool anywhere : {true, false}) {
            FakePlatform os;
            os.put("zunak.cfg", settings + (anywhere ? "AreaFlags Anywhere\n" : "AreaFlags First\n"));
            // The line break in front makes the tested line number 2, the number in the expected
            // messages.
            os.put("Squish.Cfg", std::string("\n") + c.line + "\n");
            run_zunak(os);
            const std::string where = std::string(c.line) + (anywhere ? " (anywhere)" : " (first)");
            EXPECT_EQ(os.err, anywhere ? c.anywhere_err : c.first_err) << where;
            const std::string& list = anywhere ? c.anywhere_list : c.first_list;
            EXPECT_EQ(os.get("Med.Fld"), list) << where;
        }
    }
}

TEST(AreaFlags, AnywhereHoldsInIncludedFilesButNotInAreasBbs)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both + "AreaFlags Anywhere\n");
    os.put("Squish.Cfg", "Include inc.cfg\nAreasBBS areas.bbs\n");
    os.put("inc.cfg", "EchoArea INC p 2:5020/2 -$\n");
    // The line holds no "!", so it is an area line though it is the first. Its -$ comes after the
    // tag and has no effect; the expected record is that of a plain echo area.
    os.put("areas.bbs", "p BBS 2:5020/2 -$\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), new_folder_bytes("INC", "P", 0x0821, 0x0100) + echo_folder("BBS", "P\\"));
}

// A row gives the name as the Include line writes it and the message that name leads to. The files
// on disk are the same for every row.
struct LookupCase {
    const char* written;  // on the Include line of /fido/cfg/Squish.Cfg
    const char* err;      // empty when INC is added
};

TEST(AnyCase, IncludedFilesAreFoundInAnotherLetterCase)
{
    // The folder parts are looked up as well as the file name, so "/FIDO/cfg" finds "/fido/cfg".
    // For twice.cfg two files match and neither is spelled that way, so none is chosen. In
    // "inc.cfg/x" a file stands where a folder should be, which is reported as a missing file.
    const LookupCase cases[] = {
        {"inc.cfg", ""},
        {"Inc.Cfg", ""},
        {"INC.CFG", ""},
        {"Sub/Deeper.cfg", ""},
        {"/FIDO/cfg/inc.cfg", ""},
        {"/fido/cfg/twice.cfg",
            "Squish.Cfg 1: Can't open include file /fido/cfg/twice.cfg: more than one file matches in another letter case\n"},
        {"sub/missing.cfg", "Squish.Cfg 1: Can't open include file sub/missing.cfg: No such file or directory\n"},
        {"nosub/deeper.cfg", "Squish.Cfg 1: Can't open include file nosub/deeper.cfg: No such file or directory\n"},
        {"inc.cfg/x", "Squish.Cfg 1: Can't open include file inc.cfg/x: No such file or directory\n"},
    };
    for (const LookupCase& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", follow_both);
        os.put("/fido/cfg/Squish.Cfg", std::string("Include ") + c.written + "\n");
        // Its lines are named by the name as written beside Squish.Cfg's; a
        // line naming a further file starts from the folder found.
        os.put("/fido/cfg/INC.cfg", "EchoArea\nInclude next.cfg\n");
        os.put("/fido/cfg/SUB/deeper.cfg", "EchoArea\nInclude next.cfg\n");
        os.put("/fido/cfg/SUB/next.cfg", "EchoArea INC p\n");
        os.put("/fido/cfg/next.cfg", "EchoArea INC p\n");
        os.put("/fido/cfg/TWICE.cfg", "");
        os.put("/fido/cfg/twice.CFG", "");
        int status = run_zunak(os, "/fido/cfg/Squish.Cfg");
        const std::string as_written = c.written;
        if (*c.err == '\0') {
            // The status is 2 here as well, because the included files hold a faulty EchoArea line
            // on purpose: its message shows which name the run gives the file.
            EXPECT_EQ(status, 2) << c.written;
            EXPECT_EQ(os.err, as_written + " 1: No areatag\n") << c.written;
            EXPECT_EQ(tags_printed(os), "INC\n") << c.written;
        } else {
            EXPECT_EQ(status, 2) << c.written;
            EXPECT_EQ(os.err, c.err) << c.written;
        }
    }
}

TEST(AnyCase, TheIncludingFilesFolderIsNotLookedUp)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    // Two folders differ only in letter case. The path given to the run is taken as it stands, so
    // inc.cfg has to be found as /Fido/INC.CFG, although /fido has a file spelled exactly as
    // written.
    os.put("/Fido/Squish.Cfg", "Include inc.cfg\n");
    os.put("/fido/inc.cfg", "EchoArea WRONG p\n");
    os.put("/Fido/INC.CFG", "EchoArea RIGHT p\n");
    EXPECT_EQ(run_zunak(os, "/Fido/Squish.Cfg"), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "RIGHT\n");
}

TEST(AnyCase, AreasBbsToo)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "AreasBBS Areas.BBS\n");
    os.put("AREAS.BBS", "; not an origin line\np ONE\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "ONE\n");
    // Now two files match "Areas.BBS" and neither is exact, so the name that worked in the first
    // run is refused in the second.
    os.put("areas.bbs", "p TWO\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open areas file Areas.BBS: more than one file matches in another letter case\n");
}

TEST(AnyCase, NotLookedUpWhereNamesAreCaseBlind)
{
    FakePlatform os;
    // The file is there in other letters, and the run is still expected to report it missing:
    // where the platform itself ignores case, a failed open is final and no folder is listed.
    os.case_sensitive_names = false;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "Include Inc.Cfg\n");
    os.put("inc.cfg", "EchoArea INC p\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file Inc.Cfg: No such file or directory\n");
    for (const std::string& call : os.call_log) EXPECT_NE(call, "read_folder");
}

TEST(AnyCase, AFolderThatCannotBeReadIsTheReason)
{
    auto lay_out = [](FakePlatform& os) {
        os.put("zunak.cfg", follow_both);
        os.put("Squish.Cfg", "Include Inc.Cfg\n");
        os.put("inc.cfg", "EchoArea INC p\n");
    };
    FakePlatform os;
    lay_out(os);
    // The number is found with the same lay_out that this test uses. If the files differed, the
    // count of calls before read_folder could differ too and another call would fail.
    os.fail_call = call_number(lay_out, "read_folder");
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 2);
    // The failure of the folder listing is given as the reason, not "No such file or directory",
    // since the run could not find out whether the file is there.
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file Inc.Cfg: Input/output error\n");
}

// A folder that stands as written is used as it is, though a twin in
// another letter case stands beside it; only the name missing is looked up.
TEST(AnyCase, ExactlyNamedFolderIsUsedBesideItsTwin)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both);
    os.put("Squish.Cfg", "Include conf/Echoes.Cfg\n");
    os.make_directory("conf");
    // If the folder were looked up without regard to case although it exists as written, conf and
    // CONF would both match and the name would be refused.
    os.make_directory("CONF");
    os.put("conf/echoes.cfg", "EchoArea LOWER p\n");
    os.put("CONF/ECHOES.CFG", "EchoArea UPPER p\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(tags_printed(os), "LOWER\n");
}

// PathMap maps the paths of Include and AreasBBS lines before they are
// opened, and the letter case is then looked up on the mapped path.
TEST(PathMap, FollowedFilesOfADosSetupReadOnLinux)
{
    FakePlatform os;
    // Both maps fit the path of AREAS.BBS, and the one for c:\squish\bbs is used though it stands
    // second. "C:\SQUISH\AREAS.CFG" becomes a path under /home/fido/ and is then found as
    // squish/areas.cfg by looking up the letter case.
    os.put("zunak.cfg", follow_both + "PathMap C:\\ /home/fido/\nPathMap c:\\squish\\bbs /home/bbs\n");
    os.put("/home/fido/squish/Squish.Cfg", "Include C:\\SQUISH\\AREAS.CFG\nAreasBBS c:\\squish\\bbs\\AREAS.BBS\n");
    os.put("/home/fido/squish/areas.cfg", "EchoArea\nEchoArea INC c:\\echo\\inc\n");
    os.put("/home/bbs/areas.bbs", "c:\\echo\\bbs BBS\n");
    EXPECT_EQ(run_zunak(os, "/home/fido/squish/Squish.Cfg"), 2);
    // Named as the line wrote it, not as it was mapped.
    EXPECT_EQ(os.err, "C:\\SQUISH\\AREAS.CFG 1: No areatag\n");
    // The paths of the areas are mapped too: c:\echo\inc becomes /home/fido/echo/inc, is put in
    // capitals and still gets the closing backslash.
    EXPECT_EQ(os.get("Med.Fld"), echo_folder("INC", "/HOME/FIDO/ECHO/INC\\") + echo_folder("BBS", "/HOME/FIDO/ECHO/BBS\\"));
}

TEST(PathMap, MessagesNameTheFileAsTheLineWritesIt)
{
    FakePlatform os;
    os.put("zunak.cfg", follow_both + "PathMap C:\\ /home/fido/\n");
    // The first name is mapped to a file that does not exist, the second is too long to be opened.
    // Both failures come after or during mapping, yet the messages show the names from the lines.
    os.put("Squish.Cfg", "Include C:\\SQUISH\\AREAS.CFG\nAreasBBS C:\\x\\" + std::string(300, 'a') + "\n");
    EXPECT_EQ(run_zunak(os), 2);
    EXPECT_EQ(os.err, "Squish.Cfg 1: Can't open include file C:\\SQUISH\\AREAS.CFG: No such file or directory\n"
                      "Squish.Cfg 2: Can't open areas file C:\\x\\" + std::string(300, 'a') + ": File name too long\n");
}

}  // namespace
}  // namespace zunak::testing
