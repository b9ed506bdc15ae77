// The line rules of a fidoconfig, each on its own: comments, variables,
// conditions and their masks.
#include <gtest/gtest.h>

#include <string>

#include "sources/fidoconfig/comment_rule.h"
#include "sources/fidoconfig/conditions.h"
#include "sources/fidoconfig/joined_lines.h"
#include "sources/fidoconfig/variables.h"
#include "sources/fidoconfig/wildcard.h"
#include "support/fake_platform.h"

namespace zunak::testing {
namespace {

// Checks the line rules one by one, mostly through tables of inputs and wanted results: cutting
// comments, joining continued lines, replacing variables, and evaluating conditions and masks.
// Each rule is called directly, without a whole run; only joining and variables need a
// FakePlatform, for a file to read and for the environment. The last test instead walks one
// Conditions object through a sequence, where each step depends on those before it. This struct
// pairs an input with its wanted text for the comment and variable tables.
struct TextCase {
    const char* in;
    const char* out;
};

// At the start of a line, after optional blanks, the comment character needs nothing behind it.
// Further on it needs a blank before it and a blank or the line end after it, so "/m/c#x" and "#x"
// stay. Quotes give no protection, and trailing blanks go even where no comment was found.
TEST(FidoconfigComment, CutWhereABlankStandsBeforeAndAfter)
{
    const TextCase cases[] = {
        {"# all", ""},
        {"   #all", ""},
        {"\t# all", ""},
        {"EchoArea A /p # links", "EchoArea A /p"},
        {"EchoArea A /p\t#\tlinks", "EchoArea A /p"},
        {"EchoArea A /p #", "EchoArea A /p"},
        {"EchoArea A /m/c#x", "EchoArea A /m/c#x"},
        {"EchoArea A /p #x", "EchoArea A /p #x"},
        {"EchoArea A /p x# y", "EchoArea A /p x# y"},
        {"EchoArea A /p -d \"x # y\"", "EchoArea A /p -d \"x"},
        {"set a=[#] b", "set a=[#] b"},
        {"trailing   \t", "trailing"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        std::string text = c.in;
        const std::size_t length = cut_comment(text.data(), text.size(), '#');
        // The text is cut in place with a terminator while the std::string keeps its old size, so
        // it is read back through c_str(). The returned length must agree with that terminator.
        EXPECT_EQ(std::string(text.c_str()), c.out) << c.in;
        EXPECT_EQ(length, std::string(c.out).size()) << c.in;
    }
    // With ';' as the comment character the cut falls at the semicolon; a cut at '#' would have
    // left "a ; b".
    std::string text = "a ; b # c";
    cut_comment(text.data(), text.size(), ';');
    EXPECT_STREQ(text.c_str(), "a");
}

// Only the first character of the word counts, so "!x" sets '!'. A letter, a slash, an empty word
// or null keeps the character that was in force.
TEST(FidoconfigComment, CommentCharTakesOnlyItsOwnSet)
{
    const struct {
        const char* word;
        char was;
        char set;
    } cases[] = {
        {";", '#', ';'}, {"!x", '#', '!'}, {"$", '#', '$'}, {"%", ';', '%'}, {"#", ';', '#'},
        {"a", ';', ';'}, {"/", '#', '#'}, {"", '!', '!'}, {nullptr, '$', '$'},
    };
    for (const auto& c : cases) EXPECT_EQ(comment_char_of(c.word, c.was), c.set) << (c.word ? c.word : "null");
}

// The backslash is dropped, but the blank before it and the blanks that start the next line stay,
// so "a \" and "  b" give three blanks between the letters. A blank after the backslash prevents
// joining. Comments are not cut first, so a commented line can swallow the next one.
TEST(FidoconfigJoin, ABlankAndABackslashGoOnInTheNextLine)
{
    const struct {
        const char* file;
        std::vector<std::string> lines;
        std::vector<int> first_lines;
    } cases[] = {
        {"a \\\n  b\nc\n", {"a   b", "c"}, {1, 3}},
        {"a\\\nb\n", {"a\\", "b"}, {1, 2}},
        {"a\t\\\r\nb \\\nc\n", {"a\tb c"}, {1}},
        {"# x \\\nEchoArea\n", {"# x EchoArea"}, {1}},
        {"a \\\n", {"a "}, {1}},
        {"a \\ \nb\n", {"a \\ ", "b"}, {1, 2}},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("f", c.file);
        StreamBlocks blocks;
        StreamPool pool(os, blocks);
        int error = 0;
        Stream* stream = pool.open("f", StreamMode::read_text, error);
        ASSERT_NE(stream, nullptr);
        JoinedLines joined;
        std::int32_t line_number = 0;
        std::vector<std::string> lines;
        std::vector<int> first_lines;
        // The line number is carried from call to call and counts lines of the file, while
        // first_line keeps where a joined line began. That is why "c" in the first case is
        // reported at 3.
        for (JoinedLine line; joined.next(*stream, line_number, line);) {
            lines.emplace_back(line.text, line.length);
            first_lines.push_back(line.first_line);
            EXPECT_FALSE(line.too_long);
        }
        EXPECT_EQ(lines, c.lines) << c.file;
        EXPECT_EQ(first_lines, c.first_lines) << c.file;
        pool.close_all();
    }
}

// The limit of 4095 characters applies to the joined text: 2048 and the kept blank make 2049, so
// 2046 more just fit and 2047 more make 4096.
TEST(FidoconfigJoin, ALineLongerThanTheLimitShowsAfterJoining)
{
    const std::string half(2048, 'x');
    const struct {
        std::string file;
        bool too_long;
    } cases[] = {
        {std::string(4095, 'x') + "\n", false},
        {std::string(4096, 'x') + "\n", true},
        {half + " \\\n" + std::string(2046, 'y') + "\n", false},
        {half + " \\\n" + std::string(2047, 'y') + "\n", true},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("f", c.file);
        StreamBlocks blocks;
        StreamPool pool(os, blocks);
        int error = 0;
        Stream* stream = pool.open("f", StreamMode::read_text, error);
        JoinedLines joined;
        std::int32_t line_number = 0;
        JoinedLine line;
        ASSERT_TRUE(joined.next(*stream, line_number, line));
        EXPECT_EQ(line.too_long, c.too_long) << c.file.size();
        // A line over the limit is handed out shortened, and the rest must not come back as a
        // further line.
        EXPECT_LE(line.length, 4095u);
        EXPECT_FALSE(joined.next(*stream, line_number, line));
        pool.close_all();
    }
}

TEST(FidoconfigVariables, EachFormIsReplaced)
{
    FakePlatform os;
    os.environment["HOME_DIR"] = "/home/u";
    // Differs from the name HOME in letter case only. Environment names are matched exactly, so
    // [HOME] is empty here, while the built-in and set names ignore case.
    os.environment["home"] = "lower";
    Variables variables("UNIX", "hpt");
    const std::string set_value = "/var/spool";
    ASSERT_EQ(variables.set("Base", 4, set_value.data(), set_value.size()), VariableSet::done);
    // An unknown name gives nothing, and a bracket without its partner is copied as it stands.
    // Brackets around [, a backquote, a quote or # give that character itself. Replaced text is
    // not read again: "[[]base]" becomes "[base]" and not the value of base.
    const TextCase cases[] = {
        {"[OS] [os] [module]", "UNIX UNIX hpt"},
        {"[base]/x [BASE]", "/var/spool/x /var/spool"},
        {"[HOME_DIR]/fido", "/home/u/fido"},
        {"[home] [HOME]", "lower "},
        {"[unset]x", "x"},
        {"[[] [`] [\"] ['] [#]", "[ ` \" ' #"},
        {"a[b", "a[b"},
        {"[", "["},
        {"a]b", "a]b"},
        {"[]", ""},
        {"[[]base]", "[base]"},
    };
    for (const TextCase& c : cases) {
        char out[4096];
        std::size_t length = 0;
        ASSERT_EQ(replace_variables(c.in, out, sizeof out, length, variables, os), Replaced::done) << c.in;
        EXPECT_EQ(std::string(out, length), c.out) << c.in;
    }
    // A pair of backquotes marks a command, which is reported and not replaced. A single one is
    // plain text, and the bracketed one in the last input does not count towards the pair.
    for (const char* command : {"echo `uname`", "`", "[`]`x`"}) {
        char out[4096];
        std::size_t length = 0;
        EXPECT_EQ(replace_variables(command, out, sizeof out, length, variables, os),
            std::string(command) == "`" ? Replaced::done : Replaced::command)
            << command;
    }
    // Eight bytes hold seven characters and the terminator. The size of the result counts, not
    // that of the input: "[base]" has six characters, but its value has ten.
    char small[8];
    std::size_t length = 0;
    EXPECT_EQ(replace_variables("[base]", small, sizeof small, length, variables, os), Replaced::too_long);
    EXPECT_EQ(replace_variables("1234567", small, sizeof small, length, variables, os), Replaced::done);
    EXPECT_EQ(replace_variables("12345678", small, sizeof small, length, variables, os), Replaced::too_long);
}

TEST(FidoconfigVariables, SetClearsAndBoundsHold)
{
    Variables variables("UNIX", "hpt");
    EXPECT_EQ(variables.set("module", 6, "x", 1), VariableSet::done);
    EXPECT_STREQ(variables.find("MODULE", 6), "x");
    // Setting an empty value removes the variable, even a built-in one, so find returns null
    // afterwards.
    EXPECT_EQ(variables.set("OS", 2, "", 0), VariableSet::done);
    EXPECT_EQ(variables.find("os", 2), nullptr);
    const std::string long_name(65, 'n');
    const std::string long_value(1025, 'v');
    EXPECT_EQ(variables.set(long_name.data(), 64, "v", 1), VariableSet::done);
    EXPECT_EQ(variables.set(long_name.data(), 65, "v", 1), VariableSet::too_long);
    EXPECT_EQ(variables.set("a", 1, long_value.data(), 1024), VariableSet::done);
    EXPECT_EQ(variables.set("a", 1, long_value.data(), 1025), VariableSet::too_long);
    // 256 of its own beside the two from the start: two are set above, and
    // [OS] is cleared, so its place is free.
    int set = 2;
    // Adds v0 to v254, which is 255 names. With module, the 64-character name and "a" they fill
    // all 258 places, including the one that OS gave up.
    for (int i = 0; set < 257; ++i, ++set) {
        const std::string name = "v" + std::to_string(i);
        ASSERT_EQ(variables.set(name.data(), name.size(), "1", 1), VariableSet::done) << i;
    }
    EXPECT_EQ(variables.set("last", 4, "1", 1), VariableSet::too_many);
    // A full table still accepts a new value for a name it already holds.
    EXPECT_EQ(variables.set("v0", 2, "2", 1), VariableSet::done);
}

// Quotes and blanks around the operands are dropped and case is ignored. A leading "not" turns the
// result round. Two empty operands are equal, so "==" holds, while text without an operator is bad
// and does not hold.
TEST(FidoconfigConditions, OperatorsAsTheLibraryEvaluatesThem)
{
    const struct {
        const char* text;
        bool holds;
        bool bad;
    } cases[] = {
        {"hpt==hpt", true, false},
        {"HPT == hpt", true, false},
        {"\"hpt\"==\"hpt\"", true, false},
        {" \"hpt\" ==hpt", true, false},
        {"hpt!=hpt", false, false},
        {"hpt != htick", true, false},
        {"not hpt==hpt", false, false},
        {"NOT hpt!=hpt", true, false},
        // =~ holds where the mask does NOT match, !~ where it does.
        {"hpt =~ h?t", false, false},
        {"hpt =~ x*", true, false},
        {"hpt !~ h*", true, false},
        {"hpt !~ x*", false, false},
        {"==", true, false},
        {"hpt", false, true},
        {"", false, true},
    };
    for (const auto& c : cases) {
        bool bad = false;
        EXPECT_EQ(condition_holds(c.text, bad), c.holds) << c.text;
        EXPECT_EQ(bad, c.bad) << c.text;
    }
}

// The mask has to cover the whole text. A star may have to take more after a first try fails: in
// "abcabd" the mask "*abd" fails at the first "ab" and matches at the second. A star can stand for
// nothing, a question mark needs one character.
TEST(FidoconfigConditions, MasksWithStarsAndQuestionMarks)
{
    const struct {
        const char* text;
        const char* mask;
        bool matches;
    } cases[] = {
        {"hpt", "hpt", true}, {"hpt", "H?T", true}, {"hpt", "*", true}, {"", "*", true}, {"", "?", false},
        {"hpt", "h*", true}, {"hpt", "*t", true}, {"hpt", "*x*", false}, {"abcabd", "*abd", true},
        {"abcab", "a*b*b", true}, {"abc", "a*c*", true}, {"abc", "ab", false}, {"ab", "abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mask_matches(c.text, c.mask), c.matches) << c.text << " " << c.mask;
}

TEST(FidoconfigConditions, BlocksNestAndMisplacedWordsAreTold)
{
    Conditions conditions;
    EXPECT_TRUE(conditions.active());
    // With no block open, each of these words returns its message and must not touch an outer
    // block that does not exist.
    EXPECT_STREQ(conditions.close(), "Misplaced endif");
    EXPECT_STREQ(conditions.otherwise(), "Misplaced else");
    EXPECT_STREQ(conditions.elseif(true), "Misplaced elseif");
    conditions.open(false, "f", 1);
    EXPECT_FALSE(conditions.active());
    // Tells the caller whether the elseif condition matters at all. It does here, as no branch of
    // this block has been taken yet.
    EXPECT_TRUE(conditions.elseif_looked_at());
    conditions.elseif(true);
    EXPECT_TRUE(conditions.active());
    conditions.open(true, "f", 3);
    EXPECT_TRUE(conditions.active());
    // Closing the inner block brings back the state of the outer one, whose elseif branch was
    // taken.
    conditions.close();
    conditions.elseif(true);  // one branch has been taken already
    EXPECT_FALSE(conditions.active());
    EXPECT_FALSE(conditions.elseif_looked_at());
    conditions.otherwise();
    EXPECT_FALSE(conditions.active());
    conditions.close();
    EXPECT_TRUE(conditions.active());
    EXPECT_EQ(conditions.open_count(), 0);

    // 32 deep, then the 33rd is refused and counts as not taken.
    for (int depth = 0; depth < 32; ++depth) EXPECT_EQ(conditions.open(true, "f", depth + 1), nullptr);
    // The refused block must still be counted somewhere, so that its own else and endif do not act
    // on the 32nd block. After that endif the 32 open blocks are active again.
    EXPECT_STREQ(conditions.open(true, "f", 33), "Conditions nested too deeply");
    EXPECT_FALSE(conditions.active());
    conditions.otherwise();
    EXPECT_FALSE(conditions.active());
    conditions.close();
    EXPECT_TRUE(conditions.active());
    EXPECT_EQ(conditions.open_count(), 32);
    EXPECT_EQ(conditions.opened_at(31), 32);
}

}  // namespace
}  // namespace zunak::testing
