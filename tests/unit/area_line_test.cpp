// Area lines and the Address line of Squish.Cfg.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "folders/crc32.h"
#include "settings/area_defaults.h"
#include "sources/squish/area_line.h"
#include "sources/squish/areas_bbs.h"
#include "support/plain_crc.h"
#include "support/step_parts.h"
#include "support/xorshift.h"
#include "text/tokens.h"

namespace zunak::testing {
namespace {

// Tag and path in capitals, as the folder of an added area has them.
void upper_case_area(AreaDefinition& area)
{
    // Capitals are written in place over the measured length, so the buffer behind tag and path
    // must still be alive and writable, and a test that needs the text as written must compare it
    // before this call.
    upper_case(area.tag, area.tag_length);
    upper_case(area.path, area.path_length);
}

// Each test gets its own run on the fake file system, settings and one area. A test adjusts
// settings, parses single lines, then looks at area, at status and at the messages in os.err.
class AreaLine : public ::testing::Test {
protected:
    StepParts run;
    // Bound to run.os, so it must stay declared after run.
    FakePlatform& os = run.os;
    Settings settings;
    std::string line;
    AreaDefinition area;
    int status = -1;  // set when the line stopped the run
    char untouched[10] = "untouched";  // the tag of a definition no parse filled

    void SetUp() override
    {
        // Short addresses are completed from this one: "-p7" becomes 1:100/7 and "-p5.1" becomes
        // 1:100/5.1. Tests of a run without a primary address clear the flag below again.
        settings.primary_address = {1, 100, 5, 0};
        settings.primary_address_set = true;
        // Messages about a line then begin with "SQUISH.CFG 12: ", which the expected texts rely
        // on.
        run.diagnostics.at_line("SQUISH.CFG", 12);
    }

    // A Squish.Cfg line read as the pass reads it, then in capitals.
    int read_line(char* text, AreaDefinition& out)
    {
        LineTokens tokens(text);
        // The keyword is taken off first, so the tokens handed on start at the areatag. A blank
        // line takes the same way and must give 0.
        char* keyword = tokens.next();
        return read_area_line(keyword, tokens, settings, run.diagnostics, out);
    }

    int read_areas_bbs(char* text, AreasBbsFile& file, AreaDefinition& out, bool origin_mark = false)
    {
        LineTokens tokens(text);
        // In AREAS.BBS the first word is the path with its marks, and the tag comes after it.
        char* keyword = tokens.next();
        return read_areas_bbs_line(keyword, origin_mark, tokens, file, settings, run.diagnostics, out);
    }

    // Gives 1 for a line that defines an area, 0 for one that is refused or says nothing about
    // areas, and -1 when a FatalStop ended the run. Only the last case sets status, and nothing
    // here resets it, so a test that loops over such lines must do that itself.
    int parse(const std::string& text)
    {
        // Kept in a member because the parse needs a writable buffer and the tests read tag and
        // path after this function has returned.
        line = text;
        area = AreaDefinition{};
        // A line that gives no area must leave the definition alone, which the tests see by
        // finding this text still in tag.
        area.tag = untouched;
        try {
            int defined = read_line(line.data(), area);
            if (defined) upper_case_area(area);
            return defined;
        } catch (const FatalStop&) {
            status = exit_fatal;
            return -1;
        }
    }

    // An empty {} as the expected address means that the area carries none of its own.
    void expect_address(NetAddress expected)
    {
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
    // The odd rows fix how switches are read. "-0x" counts as "-0"; unknown ones such as "-x" and
    // "-P" are passed over, and so is a lone "-". A plain word or a ";" ends the switches, so a
    // "-0" after it leaves the type at EchoArea.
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
    // The loop compares types only and area has been overwritten since, so this line is parsed
    // again to see that "-$" still counts after two unknown switches.
    ASSERT_EQ(parse("EchoArea T p -x -P -$"), 1);
    EXPECT_EQ(area.base, BaseFormat::squish);
    EXPECT_EQ(os.err, "");
}

TEST_F(AreaLine, OtherLinesGiveNothingSilently)
{
    // A keyword has to match as a whole word, so "EchoAreas" gives nothing. PassThru is a type
    // reached through "-0", not a keyword.
    for (const char* text : {"", "   \t", "; NetArea X p", "  ;NetArea X p", ";", "Foo bar", "EchoAreas X p", "PassThru X p"}) {
        EXPECT_EQ(parse(text), 0) << text;
        EXPECT_STREQ(area.tag, "untouched");
    }
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(run.diagnostics.errors(), 0);
}

TEST_F(AreaLine, RefusedLinesReportTheirFault)
{
    // Some rows fix the order of the checks: "-p7 -pxyz" is reported as a second address, not as a
    // bad one. The address must also be joined to its switch, so "-p 1:100/5" fails on the bare
    // "-p", and 32768 fails as one past the largest number allowed.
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
    int errors = 0;
    for (const auto& c : cases) {
        // Messages pile up in os.err, so it is emptied to compare one line's message alone.
        os.err.clear();
        EXPECT_EQ(parse(c.line), 0) << c.line;
        EXPECT_EQ(os.err, std::string("SQUISH.CFG 12: ") + c.message + "\n") << c.line;
        EXPECT_STREQ(area.tag, "untouched");
        // The error count runs on through the table: each refused line must add exactly one.
        EXPECT_EQ(run.diagnostics.errors(), ++errors);
    }
}

TEST_F(AreaLine, OwnAddressReachesTheFolderOnlyWhenItSaysSomething)
{
    // An address equal to the primary one, 1:100/5, is dropped unless the explicit switch of the
    // area's type is on; a different one is kept either way. The type that counts is the final
    // one: with "-0" the PassThru row decides, whether "-0" stands before or after "-p".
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
        // The settings last through the whole table, so a switch left on by an earlier case would
        // change the later ones.
        for (AreaDefaults& row : settings.defaults) row.explicit_ = 0;
        if (c.explicit_row >= 0) settings.defaults[c.explicit_row].explicit_ = 1;
        ASSERT_EQ(parse(c.line), 1) << c.line;
        expect_address(c.expected);
    }
}

TEST_F(AreaLine, FirstAddressLineSetsThePrimaryAddress)
{
    settings.primary_address_set = false;
    // The line gives 0 because it changes the settings and defines no area. Words after the
    // address are ignored.
    EXPECT_EQ(parse("Address 2:5020/1 more words"), 0);
    EXPECT_TRUE(settings.primary_address_set);
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 0}));
    EXPECT_EQ(parse("Address 3:1/1"), 0);
    // Once the primary address is set, a further Address line is passed over even when its text is
    // no address, so this must not stop the run.
    EXPECT_EQ(parse("ADDRESS garbage"), 0);
    EXPECT_TRUE(same_address(settings.primary_address, {2, 5020, 1, 0}));
    EXPECT_EQ(os.err, "");
}

TEST_F(AreaLine, BadPrimaryAddressEndsTheRun)
{
    // There is no base address to complete the primary one from, so the short form "100/5" is as
    // bad here as a missing address.
    for (const char* text : {"Address 100/5", "Address", "Address 1:100/5@fidonet", "Address 2:5020/1.-32769"}) {
        // Cleared for each text, since with an address already set the line would be passed over
        // and nothing would stop.
        settings.primary_address_set = false;
        os.err.clear();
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
    // The keyword alone is enough to stop the run: the missing primary address is noticed before
    // the missing areatag, which would have been an ordinary error.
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
    // The added blank closes the last word, which would otherwise be lost when the line does not
    // end in one.
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t') {
            // A run of several blanks closes one word and adds no empty ones.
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
    // Bytes above 127 stay as they are, whatever letters a code page may put there.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return text;
}

// A word of 1 to 40 bytes (a few reach the eight-byte steps' edges) of
// letters in both cases, the bytes around them and control characters other
// than the tab; never a blank, a tab or a zero byte.
std::string random_word(XorShift& random)
{
    // It holds no "#", "$", ";" or "-" either, so a random word cannot be taken for a mark, a
    // comment or a switch.
    static const char alphabet[] = "azAZ`{@[.\\:09_\x01\r\x7F\x80\xE1\xFA\xFF";
    std::string word(1 + random.next() % 40, 'a');
    // The 1 taken off the size keeps the closing zero byte out of the draw.
    for (char& c : word) c = alphabet[random.next() % (sizeof alphabet - 1)];
    return word;
}

std::string random_blanks(XorShift& random)
{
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
    XorShift random{0x9E3779B97F4A7C15ull};
    // Even rounds build a Squish.Cfg line of keyword, tag and path; odd rounds an AREAS.BBS line
    // of path and tag.
    for (int round = 0; round < 4000; ++round) {
        bool areas_bbs = round % 2 == 1;
        std::size_t keyword = random.next() % std::size(keywords);
        std::string first = areas_bbs ? prefixes[random.next() % 4] + random_word(random) : keywords[keyword];
        std::string second = random_word(random);
        std::string text = (random.next() % 2 == 0 ? random_blanks(random) : "") + first + random_blanks(random) +
                           second;
        if (!areas_bbs) text += random_blanks(random) + random_word(random);
        std::string flag = flags[random.next() % std::size(flags)];
        if (flag == "-0" && keyword != 0) flag = "-$";  // only an echo area may pass through
        text += random_blanks(random) + flag;
        if (random.next() % 2 == 0) text += random_blanks(random);
        std::vector<std::string> words = plain_words(text);
        std::string tag = words[1];
        std::string path = words[areas_bbs ? 0 : 2];
        // In AREAS.BBS any "#" and "$" before the path are marks.
        if (areas_bbs) path.erase(0, std::min(path.size(), path.find_first_not_of("#$")));
        if (path.empty()) continue;  // marks alone: the next word would be the path

        os.err.clear();
        // The parse gets a copy, so that text stays as built for the second reading and for the
        // failure messages.
        line = text;
        area = AreaDefinition{};
        AreasBbsFile file{true};
        int got = areas_bbs ? read_areas_bbs(line.data(), file, area) : read_line(line.data(), area);
        if (got == 1) upper_case_area(area);
        ASSERT_EQ(got, 1) << text << os.err;
        // The measured length must agree with the closing zero byte, as both ways of reading the
        // tag are in use.
        ASSERT_EQ(area.tag_length, std::strlen(area.tag)) << text;
        ASSERT_EQ(area.path_length, std::strlen(area.path)) << text;
        ASSERT_EQ(std::string(area.tag), plain_capitals(tag)) << text;
        ASSERT_EQ(std::string(area.path), plain_capitals(path)) << text;

        // A second buffer, because the first now holds capitals and area is still needed for the
        // comparison at the end.
        std::string as_written = text;
        AreaDefinition read;
        AreasBbsFile read_file{true};
        got = areas_bbs ? read_areas_bbs(as_written.data(), read_file, read) : read_line(as_written.data(), read);
        ASSERT_EQ(got, 1) << text;
        ASSERT_EQ(std::string(read.tag, read.tag_length), tag) << text;
        ASSERT_EQ(std::string(read.path, read.path_length), path) << text;
        // Taken while read.tag still has its small letters; after the call below, the check would
        // no longer show that crc32_capitals folds the case itself.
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
    // Indexed by area_type_index below, so the order must be that of the area types.
    const char* const keywords[] = {"NetArea", "BadArea", "DupeArea", "EchoArea"};
    // Near misses for a choice by first letter. "\205" is hex 85 and shares its low five bits with
    // "E", hex 45, while "@" and "`", like "[" and "{", differ only in the bit that separates
    // small letters from capitals. None of these may pass for a letter.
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
            // Flipping hex 20 turns "E" (45) into "e" (65), which must still match, but turns a
            // byte that is no letter into a different one. The other branch may put in any byte at
            // all.
            keyword[at] = random.next() % 2 == 0 ? static_cast<char>(keyword[at] ^ 0x20) : static_cast<char>(random.next());
        }
        // The length 3 keeps the zero byte in the set. A blank or tab would split the keyword and
        // a zero byte would end the line, so the parse would see another word than the one
        // compared here.
        if (keyword.find_first_of(std::string(" \t\0", 3)) != std::string::npos) continue;
        int plain_type = -1;
        for (int type = area_type_index(AreaType::NetArea); type <= area_type_index(AreaType::EchoArea); ++type)
            if (plain_type < 0 && keyword_equal(keyword.c_str(), keywords[type])) plain_type = type;
        // An empty keyword would let TAG be read in its place, and Address and comment lines have
        // tests of their own.
        if (keyword_equal(keyword.c_str(), "Address") || keyword.empty() || keyword[0] == ';') continue;
        os.err.clear();
        int got = parse(keyword + " TAG path");
        ASSERT_EQ(got, plain_type >= 0 ? 1 : 0) << keyword;
        if (got == 1) {
            ASSERT_EQ(area_type_index(area.type), plain_type) << keyword;
        }
    }
}

}  // namespace
}  // namespace zunak::testing
