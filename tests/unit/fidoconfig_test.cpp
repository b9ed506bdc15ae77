// The fidoconfig area source: its lines, comments, joins, variables,
// conditions, includes, and the areas each line gives.
#include <gtest/gtest.h>

#include <string>

#include "sources/fidoconfig/comment_rule.h"
#include "sources/fidoconfig/conditions.h"
#include "sources/fidoconfig/joined_lines.h"
#include "sources/fidoconfig/variables.h"
#include "sources/fidoconfig/wildcard.h"
#include "support/fake_platform.h"
#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// Ends in a newline because several tests append further settings lines to it; without that the
// next word would run into Fidoconfig.
const std::string fidoconfig_settings = "AreaFile Fidoconfig\n";

// Its folder, /etc/fido, is the second place an included name is looked for, after the current
// folder. Messages about this file call it just "config", while an included file is named by the
// path it was found under.
const std::string main_path = "/etc/fido/config";

// An empty list stands both for a folder file that was not written and for one that is empty, so a
// test that must tell a failed run from an empty result also has to look at status or err.
struct RunResult {
    int status;
    std::string list;
    std::string err;
    std::string out;
};

// Runs the whole program in process: both inputs are put into the fake platform, the program reads
// them and writes Med.Fld there, and the results are taken from the same object. A caller may
// prepare os first, with included files or Windows names, but its own zunak.cfg or main file would
// be overwritten here.
RunResult run_fidoconfig(FakePlatform& os, const std::string& config, const std::string& settings = fidoconfig_settings)
{
    os.put("zunak.cfg", settings);
    os.put(main_path, config);
    const int status = run_in_process(os, {"/opt/zunak/zunak", main_path, "Med.Fld"});
    return {status, os.exists("Med.Fld").value ? os.get("Med.Fld") : "", os.err, tags_printed(os)};
}

// The config text leaves out the Address line that expect_cases puts before it, so in err the
// first line written here is "config 2". An empty err demands that nothing at all was told.
struct AreaCase {
    const char* config;
    std::string list;
    const char* err;
};

// Each case gets a new platform, so no folder file or tag is carried from one case to the next.
// The exit status is not compared; tests that care about it call run_fidoconfig themselves.
void expect_cases(const AreaCase* begin, const AreaCase* end, const std::string& settings = fidoconfig_settings)
{
    for (const AreaCase* c = begin; c != end; ++c) {
        FakePlatform os;
        // The address makes the configuration complete, and it fills in what a short -a address
        // leaves out: 7.1 becomes 2:5020/7.1.
        RunResult result = run_fidoconfig(os, std::string("Address 2:5020/1@fidonet\n") + c->config, settings);
        EXPECT_EQ(result.list, c->list) << c->config;
        EXPECT_EQ(result.err, c->err) << c->config;
    }
}

// Squish echo folder, *.MSG echo folder, and the other kinds' records.
std::string squish_echo(const std::string& tag, const std::string& path)
{
    return new_folder_bytes(tag, path, 0x0821, 0x0100);
}

TEST(FidoconfigAreas, EachKeywordGivesItsKind)
{
    // Keywords match whole and in any case, so Echo and NetmailAreas give nothing and no message.
    // Tags and paths come out in capitals, and -b msg adds a backslash to the path. A closed pair
    // of quotes round a tag is taken off, an unclosed quote stays as part of the tag, and an empty
    // pair counts as no tag. A second word without a slash or backslash is no path, which drops
    // the area.
    const AreaCase cases[] = {
        {"EchoArea ru.linux /m/ru.linux\n", squish_echo("RU.LINUX", "/M/RU.LINUX"), ""},
        {"echoarea A /m/a\n", squish_echo("A", "/M/A"), ""},
        {"NetmailArea NETMAIL /m/net\n", new_folder_bytes("NETMAIL", "/M/NET", 0x0811, 0x0181), ""},
        {"NetArea NETMAIL /m/net -b msg\n", new_folder_bytes("NETMAIL", "/M/NET\\", 0x0810, 0x0181), ""},
        {"BadArea BAD /m/bad\n", new_folder_bytes("BAD", "/M/BAD", 0x0001, 0x0100), ""},
        {"DupeArea DUPE /m/dupe\n", new_folder_bytes("DUPE", "/M/DUPE", 0x0001, 0x0100), ""},
        {"LocalArea MY.LOCAL /m/local\n", new_folder_bytes("MY.LOCAL", "/M/LOCAL", 0x0001, 0x0100), ""},
        {"  LOCALAREA L c:\\msg\\l -b Msg\n", new_folder_bytes("L", "C:\\MSG\\L\\", 0x0000, 0x0100), ""},
        {"EchoArea A nopath\n", "", "config 2: No basepath\n"},
        {"EchoArea\n", "", "config 2: No areatag\n"},
        {"EchoArea \"\" /m/a\n", "", "config 2: No areatag\n"},
        {"EchoArea \"Q\" /m/q\n", squish_echo("Q", "/M/Q"), ""},
        {"EchoArea \"Q /m/q\n", squish_echo("\"Q", "/M/Q"), ""},
        {"Echo A /m/a\nNetmailAreas N /m/n\n", "", ""},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST(FidoconfigAreas, BaseTypeBeforeAndAfterEchoAreaDefaults)
{
    // Echo and bad areas start out as Squish, but once an EchoAreaDefaults line of any content has
    // been read, those without a base type of their own become *.MSG. OFF drops the -b of an
    // earlier defaults line yet does not bring Squish back: A is Squish by the defaults, B after
    // OFF is *.MSG. On one line the last -b wins. A bad base type on the defaults line is told,
    // but later areas are still listed.
    const AreaCase cases[] = {
        {"EchoArea A /m/a -b MSG\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -b squish -b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -B sQuIsH\n", squish_echo("A", "/M/A"), ""},
        {"EchoAreaDefaults -dupeCheck move\nEchoArea A /m/a\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoAreaDefaults OFF\nEchoArea A /m/a\nBadArea B /m/b\n",
            echo_folder("A", "/M/A\\") + new_folder_bytes("B", "/M/B\\", 0x0000, 0x0100), ""},
        {"EchoAreaDefaults\nEchoArea A /m/a -b Squish\n", squish_echo("A", "/M/A"), ""},
        {"EchoAreaDefaults -b Squish\nEchoArea A /m/a\nEchoAreaDefaults OFF\nEchoArea B /m/b\n",
            squish_echo("A", "/M/A") + echo_folder("B", "/M/B\\"), ""},
        // Netmail and local areas take no defaults.
        {"EchoAreaDefaults -b Msg\nNetmailArea N /m/n\nLocalArea L /m/l\n",
            new_folder_bytes("N", "/M/N", 0x0811, 0x0181) + new_folder_bytes("L", "/M/L", 0x0001, 0x0100), ""},
        {"EchoAreaDefaults -b hudson\nEchoArea A /m/a\n", echo_folder("A", "/M/A\\"),
            "config 2: Unknown area option '-b hudson'\n"},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST(FidoconfigAreas, PassThroughByLineOrDefaults)
{
    // With this setting a pass-through area that has a path is listed like any other; without it
    // the area is left out of the list.
    const std::string passthru_added = fidoconfig_settings + "PassThru\n";
    // An unlisted pass-through area still holds its tag: a second EchoArea P is told as a
    // duplicate, and a NetmailArea P is dropped without a word. When the defaults say
    // pass-through, the word after the tag is a link and not a path, so "EchoArea P 2:5020/2"
    // needs no base. A -pass in the defaults also holds for a line that names a path and a base
    // type.
    const AreaCase cases[] = {
        {"EchoArea P passthrough 2:5020/2\nEchoArea P /m/p\n", "", "config 3: Area defined more than once\n"},
        {"EchoArea P /m/p -pass\nNetmailArea P /m/n\n", "", ""},
        {"EchoAreaDefaults passthrough\nEchoArea P 2:5020/2\n", "", ""},
        {"EchoAreaDefaults -pass\nEchoArea P /m/p -b Squish\n", "", ""},
        {"EchoAreaDefaults -pass\nNetmailArea N /m/n\n", new_folder_bytes("N", "/M/N", 0x0811, 0x0181), ""},
        // Without pass-through defaults, a second word with a slash is a path.
        {"EchoArea P 2:5020/2\n", squish_echo("P", "2:5020/2"), ""},
        {"EchoArea P 5020\n", "", "config 2: No basepath\n"},
    };
    expect_cases(std::begin(cases), std::end(cases));
    // The first area stays Squish in spite of -b Msg, and the second is *.MSG in spite of -b
    // Squish, because an EchoAreaDefaults line stands before it. An area without a path has no
    // folder to list, even with PassThru.
    const AreaCase added[] = {
        // Its base by the default rule, -b not counted.
        {"EchoArea P /m/p -pass -b Msg\n", squish_echo("P", "/M/P"), ""},
        {"EchoAreaDefaults OFF\nEchoArea P /m/p -pass -b Squish\n", echo_folder("P", "/M/P\\"), ""},
        {"EchoArea P passthrough\nEchoAreaDefaults passthrough\nEchoArea Q 2:5020/3 -b Jam\n", "", ""},
    };
    expect_cases(std::begin(added), std::end(added), passthru_added);
}

TEST(FidoconfigAreas, OptionsWithAndWithoutArgumentsAndLinks)
{
    // An option the reader does not know, or one that lacks its argument, drops the whole area,
    // since the words after it can't be told apart. The -r, -w and -mn options belong to a link
    // and are accepted after one, while -r straight after the path is unknown. In the rows that
    // end in -b msg, the folder kind shows where the words before it ended: with -d "a " the
    // description swallows -b msg and the area stays Squish. An -a equal to the primary address
    // gives the same record as no -a.
    const AreaCase cases[] = {
        {"EchoArea A /m/a -lr 10 -lw 20 -p 30 -$m 200 -g A -dupeCheck move -dupeHistory 14 2:5020/2\n",
            squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a 2:5020/2 -r -def 5020/3@fidonet -w -mn 7.1 -scan manual -tooOld 3 -tooNew 5\n",
            squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a -d \"a long description\" -h -manual -nopause 2:5020/2\n", squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a -d one -b msg\n", echo_folder("A", "/M/A\\"), ""},
        // The description ends at the first word of two bytes or more that
        // ends in a quote: a lone quote does not end it.
        {"EchoArea A /m/a -d \"\" -b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -d \"a b\"c\" -b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -d \"\t x\"\t-b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -d \"a \" -b msg\n", squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a -d \"x\"y -b msg\n", squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a -sbadd(2:5020/2 2:5020/3) -sbign(2:5020/4) -b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"EchoArea A /m/a -x\n", "", "config 2: Unknown area option '-x'\n"},
        {"EchoArea A /m/a stray\n", "", "config 2: Unknown area option 'stray'\n"},
        {"EchoArea A /m/a -r\n", "", "config 2: Unknown area option '-r'\n"},
        {"EchoArea A /m/a -b\n", "", "config 2: Unknown area option '-b'\n"},
        {"EchoArea A /m/a 2:5020/2 -b hudson\n", "", "config 2: Unknown area option '-b hudson'\n"},
        {"EchoArea A /m/a -a 2:5020/7\n", new_folder_bytes("A", "/M/A", 0x0821, 0x0100, 2, 5020, 7, 0), ""},
        {"EchoArea A /m/a -a 7.1@fidonet\n", new_folder_bytes("A", "/M/A", 0x0821, 0x0100, 2, 5020, 7, 1), ""},
        {"EchoArea A /m/a -a 2:5020/1\n", squish_echo("A", "/M/A"), ""},
        {"EchoArea A /m/a -a x:y\n", "", "config 2: Bad area address\n"},
        {"EchoAreaDefaults -a 2:5020/8\nEchoArea A /m/a -b Squish\n",
            new_folder_bytes("A", "/M/A", 0x0821, 0x0100, 2, 5020, 8, 0), ""},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST(FidoconfigAreas, JamAreasAndDuplicateTags)
{
    // A JAM area gives neither a folder nor a message, and it does not keep its tag from a netmail
    // area: J is listed from /m/n. Otherwise the first area with a tag wins, in any case of
    // letters. A second bad or dupe area is refused even under another tag, because there can be
    // one of each. A repeated netmail tag is dropped silently.
    const AreaCase cases[] = {
        {"EchoArea J /m/j -b Jam\n", "", ""},
        {"EchoAreaDefaults -b jam\nEchoArea J /m/j\nNetmailArea J /m/n\n",
            new_folder_bytes("J", "/M/N", 0x0811, 0x0181), ""},
        {"EchoArea A /m/a\nEchoArea a /m/b\n", squish_echo("A", "/M/A"), "config 3: Area defined more than once\n"},
        {"LocalArea A /m/a\nEchoArea A /m/b\n", new_folder_bytes("A", "/M/A", 0x0001, 0x0100),
            "config 3: Area defined more than once\n"},
        {"BadArea B /m/b\nBadArea C /m/c\n", new_folder_bytes("B", "/M/B", 0x0001, 0x0100),
            "config 3: Area defined more than once\n"},
        {"DupeArea D /m/d\nDupeArea E /m/e\n", new_folder_bytes("D", "/M/D", 0x0001, 0x0100),
            "config 3: Area defined more than once\n"},
        {"NetmailArea N /m/n\nNetmailArea N /m/o\n", new_folder_bytes("N", "/M/N", 0x0811, 0x0181), ""},
        {"EchoArea A /m/a\nNetmailArea A /m/n\n", squish_echo("A", "/M/A"), ""},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

TEST(FidoconfigAreas, CommentsContinuationsVariablesAndConditions)
{
    // Lines are joined first, then comments are cut, then variables are replaced. So a comment
    // that ends in a backslash takes the EchoArea line after it along, and the # that [t] brings
    // in is an unknown option and not the start of a comment. Lines in a branch not taken are not
    // acted on: no include is opened and no backquote is told. A condition with a command in it
    // counts as false, so its else branch is read. A condition left open is told with the line of
    // its if.
    const AreaCase cases[] = {
        {"EchoArea A /m/a \\\n   -b msg\n", echo_folder("A", "/M/A\\"), ""},
        {"# EchoArea A /m/a \\\nEchoArea B /m/b\n", "", ""},
        {"EchoArea A /m/a -b msg # -b squish\n", echo_folder("A", "/M/A\\"), ""},
        {"CommentChar ;\nEchoArea A /m/a#x ; -b msg\n", squish_echo("A", "/M/A#X"), ""},
        {"CommentChar x\nEchoArea A /m/a # -b msg\n", squish_echo("A", "/M/A"), ""},
        {"set base=/m\nEchoArea A [base]/a\n", squish_echo("A", "/M/A"), ""},
        {"set  base = \"/m\\\"x\"\nEchoArea A [base]/a\n", squish_echo("A", "/M\"X/A"), ""},
        {"set base=/m\nset base=\nEchoArea A [base]\n", "", "config 4: No basepath\n"},
        {"EchoArea A [OS]/[module]\n", squish_echo("A", "UNIX/HPT"), ""},
        {"set t=[#]\nEchoArea A /m/a [t] x\n", "", "config 3: Unknown area option '#'\n"},
        {"if [OS]==UNIX\nEchoArea U /m/u\nelse\nEchoArea W c:\\w `cmd`\nendif\n", squish_echo("U", "/M/U"), ""},
        {"if [OS]==WIN\nEchoArea W /m/w\nelseif [module]==hpt\nEchoArea H /m/h\nelse\nEchoArea E /m/e\nendif\n",
            squish_echo("H", "/M/H"), ""},
        {"IF \"[module]\"==\"hpt\"\n  if not [OS]==UNIX\nEchoArea X /m/x\n  ELIF [OS]!=win\nEchoArea Y /m/y\n  Endif\nendif\n",
            squish_echo("Y", "/M/Y"), ""},
        {"if [module] =~ h?t\nEchoArea X /m/x\nendif\nif [module] =~ x*\nEchoArea Y /m/y\nendif\n",
            squish_echo("Y", "/M/Y"), ""},
        {"ifdef module\nEchoArea D /m/d\nendif\nifndef nothing\nEchoArea N /m/n\nendif\n",
            squish_echo("D", "/M/D") + squish_echo("N", "/M/N"), ""},
        {"if [OS]==WIN\nset x=1\ninclude nowhere\nendif\nifdef x\nEchoArea X /m/x\nendif\n", "", ""},
        {"else\nelseif a==a\nendif\n", "", "config 2: Misplaced else\nconfig 3: Misplaced elseif\nconfig 4: Misplaced endif\n"},
        {"if a==a\nEchoArea A /m/a\n", squish_echo("A", "/M/A"), "config 2: Condition not closed\n"},
        {"if `x`==a\nEchoArea A /m/a\nelse\nEchoArea B /m/b\nendif\nfoo `bar`\n", squish_echo("B", "/M/B"),
            "config 2: Command substitution not read\nconfig 7: Command substitution not read\n"},
        {"unknown statement here\nEchoArea A /m/a\n", squish_echo("A", "/M/A"), ""},
    };
    expect_cases(std::begin(cases), std::end(cases));
}

// [OS] names the system whose names the platform follows: a configuration
// shared by a Windows and a Linux box takes each its own branch.
TEST(FidoconfigAreas, OsIsWinWhereNamesAreWindowsNames)
{
    FakePlatform os;
    // Has to be set before the run, as the program takes the value of [OS] from the platform while
    // it reads the configuration.
    os.windows_paths = true;
    const RunResult result = run_fidoconfig(os,
        "Address 2:5020/1\nif [OS]==WIN\nEchoArea W c:\\w\nelse\nEchoArea U /m/u\nendif\nEchoArea A [OS]\\a\n",
        fidoconfig_settings);
    // The same value serves conditions and paths: the else branch with U is skipped, and [OS]\a
    // becomes WIN\A.
    EXPECT_EQ(result.list, squish_echo("W", "C:\\W") + squish_echo("A", "WIN\\A"));
    EXPECT_EQ(result.err, "");
}

TEST(FidoconfigAreas, PrimaryAddressRules)
{
    // In these rows status 1 goes with a list and no message, 2 with a message and a list still
    // written, and 3 with a fatal error and no list. The address is needed only where a short -a
    // has to be completed, and then it must stand above that area. A bad Address line is told and
    // the next one is used. An Address in the settings wins over the one in the configuration: 7
    // becomes 1:1/7 and not 2:5020/7.
    const struct {
        std::string settings;
        std::string config;
        int status;
        std::string list;
        std::string err;
    } cases[] = {
        {fidoconfig_settings, "EchoArea A /m/a\n", 1, squish_echo("A", "/M/A"), ""},
        {fidoconfig_settings, "EchoArea A /m/a -a 7\nAddress 2:5020/1\n", 3, "",
            "config 1: No primary address defined\nFatal error (zunak 636)\n"},
        {fidoconfig_settings, "Address bad\nAddress 2:5020/1\nEchoArea A /m/a -a 7\n", 2,
            new_folder_bytes("A", "/M/A", 0x0821, 0x0100, 2, 5020, 7, 0), "config 1: Bad primary address\n"},
        {fidoconfig_settings + "Address 1:1/1\n", "Address 2:5020/1\nEchoArea A /m/a -a 7\n", 1,
            new_folder_bytes("A", "/M/A", 0x0821, 0x0100, 1, 1, 7, 0), ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        // Called directly because expect_cases would add an Address line, and its absence or place
        // is what is tested here.
        RunResult result = run_fidoconfig(os, c.config, c.settings);
        EXPECT_EQ(result.status, c.status) << c.config;
        EXPECT_EQ(result.list, c.list) << c.config;
        EXPECT_EQ(result.err, c.err) << c.config;
    }
}

TEST(FidoconfigIncludes, CurrentFolderThenTheMainFilesFolder)
{
    // A name found in the current folder hides the one beside the main file, and in both places
    // letter case does not matter. A file is read once per run; the main file and a file that
    // includes itself count as read already. Variables are replaced before the name is looked up.
    // Conditions run across files: an if opened in areas is closed by the endif of the main file.
    const struct {
        std::vector<std::pair<std::string, std::string>> files;
        std::string config;
        std::string list;
        std::string err;
    } cases[] = {
        {{{"areas", "EchoArea CWD /m/c\n"}, {"/etc/fido/areas", "EchoArea MAIN /m/m\n"}}, "include areas\n",
            squish_echo("CWD", "/M/C"), ""},
        {{{"/etc/fido/areas", "EchoArea MAIN /m/m\n"}}, "include areas\n", squish_echo("MAIN", "/M/M"), ""},
        {{{"/etc/fido/Areas", "EchoArea MAIN /m/m\n"}}, "include areas\n", squish_echo("MAIN", "/M/M"), ""},
        {{{"AREAS", "EchoArea CWD /m/c\n"}}, "include areas\n", squish_echo("CWD", "/M/C"), ""},
        {{{"/etc/fido/areas", "EchoArea X /m/x\nfoo `x`\n"}}, "include areas\n", squish_echo("X", "/M/X"),
            "/etc/fido/areas 2: Command substitution not read\n"},
        {{{"areas", "EchoArea X /m/x\n"}}, "include areas\ninclude areas\n", squish_echo("X", "/M/X"),
            "config 2: File included more than once\n"},
        {{{"areas", "include areas\nEchoArea X /m/x\n"}}, "include areas\n", squish_echo("X", "/M/X"),
            "areas 1: File included more than once\n"},
        {{{"areas", "include /etc/fido/config\n"}}, "include areas\n", "", "areas 1: File included more than once\n"},
        {{}, "include nowhere\n", "", "config 1: Can't open include file nowhere: No such file or directory\n"},
        {{{"/etc/fido/areas", "EchoArea X /m/x\n"}}, "set f=areas\ninclude [f]\n", squish_echo("X", "/M/X"), ""},
        {{{"/etc/fido/areas", "EchoArea X /m/x\n"}}, "include `ls`\n", "", "config 1: Command substitution not read\n"},
        {{{"/etc/fido/areas", "if a==a\n"}}, "include areas\nEchoArea X /m/x\nendif\n", squish_echo("X", "/M/X"), ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        for (const auto& [path, bytes] : c.files) os.put(path, bytes);
        RunResult result = run_fidoconfig(os, "Address 2:5020/1\n" + c.config);
        EXPECT_EQ(result.list, c.list) << c.config;
        // Line numbers of the main file count its Address line.
        std::string err = c.err;
        for (std::size_t at = 0; (at = err.find("config ", at)) != std::string::npos; at += 7) {
            const std::size_t digit = at + 7;
            err[digit] = static_cast<char>(err[digit] + 1);
        }
        EXPECT_EQ(result.err, err) << c.config;
    }
}

TEST(FidoconfigIncludes, SixteenLevelsBelowTheMainFile)
{
    FakePlatform os;
    // Every file includes the next one before its own area. File l17 does exist, so the message
    // from l16 is about depth and not about a file that can't be opened, and l16 still gives its
    // own area after the refused include.
    for (int level = 1; level <= 17; ++level)
        os.put("/etc/fido/l" + std::to_string(level),
            "include l" + std::to_string(level + 1) + "\nEchoArea A" + std::to_string(level) + " /m/a\n");
    RunResult result = run_fidoconfig(os, "Address 2:5020/1\ninclude l1\n");
    EXPECT_EQ(result.err, "/etc/fido/l16 1: Include nested too deeply\n");
    std::string expected;
    // Counts down because the deepest include is finished first: A16 is read before A15, and A1
    // comes last.
    for (int level = 16; level >= 1; --level) expected += squish_echo("A" + std::to_string(level), "/M/A");
    EXPECT_EQ(result.list.size(), expected.size());
}

TEST(FidoconfigSettings, AreaFileAndModuleLines)
{
    // Status 1 means the one area in the configuration was listed, 0 that nothing was, and 3 that
    // the settings were refused before any reading. Without a FidoconfigModule line the module is
    // hpt; golded makes the condition false and gives 0. A later AreaFile line replaces an earlier
    // one. The formats are checked as a whole line, so two words are as unknown as none.
    const struct {
        std::string settings;
        int status;
        std::string err;
    } cases[] = {
        {"AreaFile fidoCONFIG\n", 1, ""},
        {"AreaFile Fidoconfig\nAreaFile Squish\n", 0, ""},
        {"AreaFile\n", 3, "zunak.cfg 1: Unknown area file format\nErrors in zunak config file (zunak 495)\n"},
        {"AreaFile Squish Fidoconfig\n", 3, "zunak.cfg 1: Unknown area file format\nErrors in zunak config file (zunak 495)\n"},
        {"AreaFile Fidoconfig\nFidoconfigModule\n", 3,
            "zunak.cfg 2: FidoconfigModule needs one word\nErrors in zunak config file (zunak 495)\n"},
        {"AreaFile Fidoconfig\nFidoconfigModule a b\n", 3,
            "zunak.cfg 2: FidoconfigModule needs one word\nErrors in zunak config file (zunak 495)\n"},
        {"AreaFile Fidoconfig\nFidoconfigModule golded\n", 0, ""},
        {"AreaFile Hudson\n", 3, "zunak.cfg 1: Unknown area file format 'Hudson'\nErrors in zunak config file (zunak 495)\n"},
        {"AreaFile Fidoconfig ; husky's tosser\nFidoconfigModule HPT ; as the tosser\nLocalArea +Crash\n", 1, ""},
        {"AreaFile Fidoconfig\nLocalArea +Ignore\n", 0, ""},
        {"AreaFile Fidoconfig\nFidoconfigModule HPT\nLocalArea +Crash\n", 1, ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        // The area depends on [module], so the exit status alone shows which module name the
        // settings gave.
        RunResult result = run_fidoconfig(os, "Address 2:5020/1\nif [module]==hpt\nLocalArea A /m/a\nendif\n", c.settings);
        EXPECT_EQ(result.status, c.status) << c.settings;
        EXPECT_EQ(result.err, c.err) << c.settings;
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

TEST(FidoconfigCheck, JamAreasAreSkippedAndTheirTagsGone)
{
    FakePlatform os;
    os.put("zunak.cfg", fidoconfig_settings);
    // The earlier folder file the check compares with: one area that has since become JAM, and one
    // that is unchanged and therefore not reported.
    os.put("Med.Fld", squish_echo("OLD.JAM", "/M/OLDJAM") + squish_echo("KEPT", "/M/KEPT"));
    os.put(main_path,
        "Address 2:5020/1\nEchoArea OLD.JAM /m/oldjam -b Jam\nEchoArea KEPT /m/kept\nEchoArea NEW.JAM /m/nj -b jam\n"
        "EchoArea NEW /m/new\ninclude areas\n");
    os.put("/etc/fido/areas", "EchoArea KEPT2 /m/kept2 -pass\n");
    // With --check the findings go to standard output and the exit status is 1 when there is
    // something to change. The skipped JAM area is not counted in "1 new".
    const int status = run_in_process(os, {"/opt/zunak/zunak", "--check", main_path, "Med.Fld"});
    // NEW.JAM is told among the new areas; OLD.JAM, which only a JAM area
    // defines, is gone; KEPT2 is pass-through, so no folder is new for it.
    EXPECT_EQ(os.out,
        "settings\t" + current_folder_settings + "\n"
        "skipped\tNEW.JAM\t/m/nj\tjam\n"
        "new\tNEW\t/M/NEW\tEchoArea\n"
        "gone\tOLD.JAM\n"
        "hint\tPathStyle Unix keeps paths that begin with \"/\" as written\n"
        "1 new, 1 gone, 0 moved, 0 unfollowed\n");
    EXPECT_EQ(os.err, "");
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(FidoconfigComment, CutWhereABlankStandsBeforeAndAfter)
{
    // The character cuts only with a blank or the line start before it and a blank or the line end
    // after it, so "x# y", "#x" and "[#]" stay. Quotes give no shelter: -d "x # y" is cut to -d
    // "x. Blanks at the end go even where there is no comment.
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
        // The text is cut in place by a terminator, while the std::string keeps its old size.
        // Reading it through c_str stops at the cut; comparing text itself would include the rest.
        EXPECT_EQ(std::string(text.c_str()), c.out) << c.in;
        EXPECT_EQ(length, std::string(c.out).size()) << c.in;
    }
    // With another comment character the # is ordinary text, and the cut comes at the semicolon.
    std::string text = "a ; b # c";
    cut_comment(text.data(), text.size(), ';');
    EXPECT_STREQ(text.c_str(), "a");
}

TEST(FidoconfigComment, CommentCharTakesOnlyItsOwnSet)
{
    // Only the first character of the word counts, so "!x" sets "!". A letter, a slash, an empty
    // word or a null one leaves the character that was in force.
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
        // Kept by the caller and handed to each call, so the count goes on from one joined line to
        // the next.
        std::int32_t line_number = 0;
        std::vector<std::string> lines;
        std::vector<int> first_lines;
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

TEST(FidoconfigJoin, ALineLongerThanTheLimitShowsAfterJoining)
{
    const std::string half(2048, 'x');
    // The limit is 4095 characters after joining. The first part keeps 2048 and its blank, 2049 in
    // all, so 2046 more just fit and 2047 make 4096. The backslash and the line end are not
    // counted.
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
        EXPECT_LE(line.length, 4095u);
        // The part beyond the limit is passed over and does not come back as a line of its own.
        EXPECT_FALSE(joined.next(*stream, line_number, line));
        pool.close_all();
    }
}

TEST(FidoconfigVariables, EachFormIsReplaced)
{
    FakePlatform os;
    // Environment names must match exactly, unlike the built-in and set ones: [home] gives
    // "lower", while [HOME] finds nothing and becomes empty.
    os.environment["HOME_DIR"] = "/home/u";
    os.environment["home"] = "lower";
    Variables variables("UNIX", "hpt");
    const std::string set_value = "/var/spool";
    ASSERT_EQ(variables.set("Base", 4, set_value.data(), set_value.size()), VariableSet::done);
    // A bracketed special character stands for itself, and the result is not read again: [[] gives
    // "[", so "[[]base]" ends as the text "[base]" and not as the value. A bracket without its
    // partner is left as it is.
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
    // It takes a pair of backquotes to make a command; a single one is plain text. The bracketed
    // backquote is plain as well, so in the last string only `x` counts.
    for (const char* command : {"echo `uname`", "`", "[`]`x`"}) {
        char out[4096];
        std::size_t length = 0;
        EXPECT_EQ(replace_variables(command, out, sizeof out, length, variables, os),
            std::string(command) == "`" ? Replaced::done : Replaced::command)
            << command;
    }
    // Room for seven characters and the terminator. The length after replacement decides: [base]
    // is six characters but stands for the ten of /var/spool.
    char small[8];
    std::size_t length = 0;
    EXPECT_EQ(replace_variables("[base]", small, sizeof small, length, variables, os), Replaced::too_long);
    EXPECT_EQ(replace_variables("1234567", small, sizeof small, length, variables, os), Replaced::done);
    EXPECT_EQ(replace_variables("12345678", small, sizeof small, length, variables, os), Replaced::too_long);
}

TEST(FidoconfigVariables, SetClearsAndBoundsHold)
{
    Variables variables("UNIX", "hpt");
    // The names given at construction can be replaced or cleared like any other. An empty value
    // removes the name, after which find gives null and not an empty string.
    EXPECT_EQ(variables.set("module", 6, "x", 1), VariableSet::done);
    EXPECT_STREQ(variables.find("MODULE", 6), "x");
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
    // The two counted are the 64-letter name and "a"; the refused calls stored nothing. The loop
    // adds 255 more, v0 to v254, which together with module makes 258, the full table.
    for (int i = 0; set < 257; ++i, ++set) {
        const std::string name = "v" + std::to_string(i);
        ASSERT_EQ(variables.set(name.data(), name.size(), "1", 1), VariableSet::done) << i;
    }
    EXPECT_EQ(variables.set("last", 4, "1", 1), VariableSet::too_many);
    // A name already in a full table can still be given a new value, as that takes no new place.
    EXPECT_EQ(variables.set("v0", 2, "2", 1), VariableSet::done);
}

TEST(FidoconfigConditions, OperatorsAsTheLibraryEvaluatesThem)
{
    // Both sides are compared without regard to case, after outer blanks and quotes are removed.
    // Two empty sides are equal, so "==" alone holds. A text without an operator is bad and also
    // counts as false.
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

TEST(FidoconfigConditions, MasksWithStarsAndQuestionMarks)
{
    // The mask must cover the whole text, so "ab" does not match "abc". A star may have to be
    // tried again further on: for "*abd" in "abcabd" the first ab leads nowhere and the second one
    // matches. A star takes an empty text, a question mark needs one character.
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
    // One object goes through the whole test, so each step relies on the blocks the earlier ones
    // left open. Calls that succeed give null, refused ones the text of the message, and a
    // misplaced word changes nothing.
    Conditions conditions;
    EXPECT_TRUE(conditions.active());
    EXPECT_STREQ(conditions.close(), "Misplaced endif");
    EXPECT_STREQ(conditions.otherwise(), "Misplaced else");
    EXPECT_STREQ(conditions.elseif(true), "Misplaced elseif");
    conditions.open(false, "f", 1);
    EXPECT_FALSE(conditions.active());
    // Tells whether the condition of the next elseif matters. While no branch has been taken it
    // has to be evaluated; after one has, it can be left alone.
    EXPECT_TRUE(conditions.elseif_looked_at());
    conditions.elseif(true);
    EXPECT_TRUE(conditions.active());
    conditions.open(true, "f", 3);
    EXPECT_TRUE(conditions.active());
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
    // The refused block still has to be closed: its else and endif belong to it, so the close
    // below ends this block and leaves the 32 outer ones open and active.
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
