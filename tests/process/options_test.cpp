// The options of the built zunak: a dry run beside the real one, the listing
// of a folder list, and command lines that zunak does not take.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "driver/run.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

// The banner is taken from the program's own constant, so the tests pin where it stands in the
// output and not its wording.
const std::string banner_line = std::string(banner) + "\n";
// Eleven columns parted by ten tabs. An expected row needs its ten tabs too, so an empty column
// shows as two tabs in a row and the last ones stay as tabs at the end of the line.
const std::string listing_header =
    "record\ttag\ttitle\tpath\tbase\tkind\taddress\toptions\tattributes\tother_options\tother_attributes\n";
// A settings file that stops any run that reads it.
const std::string faulty_settings = "Bogus line\n";

struct FileState {
    std::string bytes;
    std::filesystem::file_time_type modified;
    // Compares bytes and time together, so a file rewritten with the very same bytes still counts
    // as touched.
    bool operator==(const FileState&) const = default;
};

// Every name in the folder with its bytes and modification time, and the
// folder's own time under ".", which any name created or deleted changes.
// Only the time of a directory is compared. The C++ library reads times to
// the nanosecond on POSIX and to the second on Windows: either shows a write
// made after the dating back below.
std::map<std::string, FileState> state_of(const TempFolder& folder)
{
    // Keyed by name, so two states compare equal whatever order the folder gives its names in.
    std::map<std::string, FileState> state;
    std::vector<std::string> names = folder.names();
    names.push_back(".");
    for (const std::string& name : names) {
        const std::filesystem::path path = name == "." ? folder.path() : folder.at(name);
        std::error_code gone;
        const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, gone);
        // A name whose time cannot be read, such as a link to nothing, is left out of the map and
        // does not end the test with an exception.
        if (gone) continue;
        const std::string bytes = std::filesystem::is_directory(path) ? "<directory>" : folder.read(name);
        state[name] = FileState{bytes, modified};
    }
    return state;
}

// Dates every name and the folder back to one fixed moment, so that a write
// at any time after it would show.
void date_back(const TempFolder& folder)
{
    using namespace std::chrono;
    // The system clock counts from 1970 in UTC and the file clock may start elsewhere, so the
    // moment goes through from_sys. It only has to lie well before the test runs and be the same
    // for each name.
    const auto moment = file_clock::from_sys(sys_seconds(seconds(978307200)) + nanoseconds(123456789));
    std::vector<std::string> names = folder.names();
    for (const std::string& name : names) set_modification_time(folder.at(name), moment);
    set_modification_time(folder.path(), moment);
}

// One folder to run in. The arguments are those of the real run, without the dry-run option, and
// the status is what that real run must give; the dry run is then held to the real one.
struct Layout {
    const char* what;
    std::map<std::string, std::string> files;
    std::vector<std::string> arguments;
    int status;
};

// The tag "second" is in small letters on purpose: the layout "nothing to add" configures SECOND
// and expects status 0, which holds only if tags match whatever their case.
const std::string old_list = record_bytes(named_record("Old area", "OLD.AREA", "C:\\OLD\\"))
    + record_bytes(named_record("Second", "second", "C:\\SECOND\\"));

std::vector<std::string> with_option(const char* option, const std::vector<std::string>& arguments)
{
    std::vector<std::string> all{option};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

// Runs each layout twice in one folder, dry and then real, and asks for the same status, output
// and errors. The dry run has to come first: the real one may install a new list, and a dry run
// after it would find nothing left to add.
TEST(DryRun, SaysWhatTheRealRunDoesAndTouchesNothing)
{
    const std::vector<std::string> standard{"Squish.Cfg", "Med.Fld"};
    // With old_list in place only NEW.ONE is new: OLD.AREA is already listed, and its other
    // spelling of the path does not make it a new folder. Without a list both are added. The
    // status is 1 either way.
    const std::string adds = "Address 2:5020/1\nEchoArea OLD.AREA c:\\old\nEchoArea NEW.ONE c:\\new -$\n";
    // This text is the settings file, while the next one opens Squish.Cfg and names the files to
    // follow. The dry run has to read those as well, or its output would lack the folders and
    // faults found in them.
    const std::string followed = "Address 2:5020/1\nFollow Include AreasBBS\n";
    const std::string follows = "Include inc.cfg\nAreasBBS areas.bbs\n";
    // The statuses run from 0 for nothing added, through 1 for folders added and 2 for faulty
    // lines, to 3 for a run that stopped. A Med.tmp or Med.bak laid out beforehand shows that a
    // dry run neither clears a leftover nor replaces a backup.
    const Layout layouts[] = {
        {"nothing to add", {{"Med.Fld", old_list}, {"Squish.Cfg", "Address 1:1/1\nEchoArea SECOND p\n"},
             {"Med.tmp", "left by a stopped run"}, {"Med.bak", "older list"}}, standard, 0},
        {"folders added", {{"Med.Fld", old_list}, {"Squish.Cfg", adds}, {"zunak.cfg", "EchoArea +Hold\n"},
             {"Med.bak", "older list"}}, standard, 1},
        {"no list yet", {{"Squish.Cfg", adds}}, standard, 1},
        {"faulty lines", {{"Med.Fld", old_list}, {"Squish.Cfg", adds + "EchoArea\nNetArea N p -0\n"}}, standard, 2},
        {"corrupt list", {{"Med.Fld", old_list + std::string(20, 'x')}, {"Squish.Cfg", adds}}, standard, 3},
        {"settings error", {{"Med.Fld", old_list}, {"Squish.Cfg", adds}, {"zunak.cfg", "Address 1:1/1\nEchoArea +Bold\n"}},
            standard, 3},
        {"no Squish.Cfg", {{"Med.Fld", old_list}, {"Med.tmp", "stale"}}, standard, 3},
        {"no primary address", {{"Med.Fld", old_list}, {"Squish.Cfg", "EchoArea A p\n"}}, standard, 3},
        {"followed files", {{"Med.Fld", old_list}, {"zunak.cfg", followed}, {"Squish.Cfg", follows + "EchoArea\n"},
             {"inc.cfg", "EchoArea INC.ONE c:\\inc\nInclude gone.cfg\n"}, {"areas.bbs", "BBS ! Sysop\nc:\\bbs BBS.ONE\n"}},
            standard, 2},
    };
    int round = 0;
    for (const Layout& layout : layouts) {
        TempFolder folder;
        for (const auto& [name, bytes] : layout.files) folder.write(name, bytes);
        // Has to follow the last write of the layout and precede the snapshot; a file written
        // later would carry a fresh time and blur what the dry run did.
        date_back(folder);
        const auto before = state_of(folder);

        // The counter goes up before the test, so layouts 1, 3, 5, 7 and 9 use --dry-run and the
        // four between them use -n; both spellings are covered without doubling the runs.
        ProcessResult dry = run_zunak_process(folder, with_option(++round % 2 == 0 ? "-n" : "--dry-run", layout.arguments));
        EXPECT_EQ(state_of(folder), before) << layout.what;
        ProcessResult real = run_zunak_process(folder, layout.arguments);
        // The real run is checked against the table first and the dry run against the real one
        // after it, so a failure tells whether the expectation or the likeness of the two runs
        // broke.
        EXPECT_EQ(real.status, layout.status) << layout.what << ": " << real.err;
        EXPECT_EQ(dry.status, real.status) << layout.what;
        EXPECT_EQ(dry.out, real.out) << layout.what;
        EXPECT_EQ(dry.err, real.err) << layout.what;
    }
}

// Marks the limit of the likeness tested above: a fault that only a write or a delete would meet
// cannot show in a dry run, so here the two runs differ, with 1 against 3.
TEST(DryRun, StepsOnlyWritingCanFailDoNotHappen)
{
    TempFolder folder;
    folder.write("Med.Fld", old_list);
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    // A directory under the name of the temporary file: the real run tries to delete it as a
    // leftover and is refused, while the dry run never gets to that step.
    folder.make_directory("Med.tmp");
    date_back(folder);
    const auto before = state_of(folder);
    ProcessResult dry = run_zunak_process(folder, {"-n", "Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(dry.out, banner_line + "NEW\n");
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(state_of(folder), before);
    ProcessResult real = run_zunak_process(folder, {"Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(real.status, 3);
    // The reason after the colon is the system's own wording, so it is asked for by the kind of
    // fault; only the words before it are fixed here.
    EXPECT_EQ(real.err, "Can't delete file Med.tmp: " + platform_description(Fault::delete_refused) + "\n");
}

// Reads in binary, so Windows turns no line ends and a folder list keeps its exact bytes. A file
// that cannot be opened gives an empty string, and the comparison of the listing then fails.
std::string file_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Lists a folder list beside a settings file that no listing may read, and
// checks the exact output and that nothing changed.
void expect_listing(const std::string& list, const std::string& expected)
{
    TempFolder folder;
    folder.write("Med.Fld", list);
    folder.write("zunak.cfg", faulty_settings);
    date_back(folder);
    const auto before = state_of(folder);
    ProcessResult result = run_zunak_process(folder, {"--list", "Med.Fld"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The header is added here, so callers pass just the rows and the closing line with the count.
    EXPECT_EQ(result.out, listing_header + expected);
    EXPECT_EQ(state_of(folder), before);
}

TEST(List, TheShippedExample)
{
    // The example's bytes are copied into a fresh folder and listed there, so the shipped file is
    // not touched. Record 8 is neither netmail nor echomail and shows "-" as its kind.
    expect_listing(file_bytes(std::string(ZUNAK_EXAMPLES) + "/Med.Fld"),
        "1\tNETMAIL\tNetmail\tC:\\FIDO\\NETMAIL\\\t*.MSG\tnetmail\t\tAddINTL AddOrigin\tPrivate KillSnt Local\t\t\n"
        "2\tLOCAL.SYSOP\tSysop chat (local)\tC:\\FIDO\\ECHO\\SYSOP\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "3\tr50.sysop\tR50 sysops\tC:\\FIDO\\ECHO\\R50SYSOP\tSquish\techomail\t2:5020/9999.1\tAddOrigin RandOrigin\tLocal\t\t\n"
        "4\tN5020.SYSOP\tMoscow sysops\tC:\\FIDO\\ECHO\\N5020SYS\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "5\tSU.GENERAL\tGeneral (SU)\tC:\\FIDO\\ECHO\\SUGEN\tSquish\techomail\t\tAddOrigin ShowTwits\tLocal\t\t\n"
        "6\tSU.LINUX\tLinux\tC:\\FIDO\\ECHO\\SULINUX\tSquish\techomail\t\tAddOrigin\tLocal\t\t\n"
        "7\tFIDONEWS\tFidoNews\tC:\\FIDO\\ECHO\\FIDONEWS\tSquish\techomail\t\tAddOrigin NoSentMail\tLocal\t\t\n"
        "8\tPERSONAL\tPersonal mail\tC:\\FIDO\\PERSONAL\\\t*.MSG\t-\t\tAddOrigin\tPrivate Local\t\t\n"
        "8 records\n");
}

// Four records that show how the listing keeps one line for each record whatever bytes the strings
// hold, and how bits without a name still reach the output, as hexadecimal numbers in the last two
// columns.
TEST(List, OddBytesAndUnnamedBits)
{
    // The title equals the tag, so its column stays empty. Control bytes and 0x7f come out as \x
    // and two digits, because a raw tab or newline would break the row, while 0xe9 passes through
    // as it is.
    Record everything = named_record("Tab\there", "Tab\there", "C:\\A\x7f\x1f\xe9\n");
    // Of 0xFFFF the listing names 0x7F31: 0x0001 as the Squish base, 0x0010 and 0x0020 as netmail
    // and echomail, and the seven bits from 0x0100 to 0x4000 as options. The rest, 0x80ce, goes to
    // other_options.
    everything.folder_flags = 0xFFFF;
    // The five attributes named in the expected row make up 0x1283; taken out of 0xDEADBEEF they
    // leave 0xdeadac6c for other_attributes. Local is not among them, since its bit 0x0100 is
    // clear in this value.
    everything.attributes = 0xDEADBEEF;
    everything.zone = 2;
    everything.net = 5020;
    everything.node = 1;
    everything.reserved_fill = 0x5A;
    // An empty title beside a tag is shown as two quote marks, which keeps it apart from the empty
    // column of a title equal to its tag. The blank record before it has both empty, so they are
    // equal and nothing is shown.
    Record untitled = named_record("", "NO.TITLE", "P\\");
    untitled.string4 = "four";
    // The length is given because a string built from the literal alone would end at its zero
    // byte. The fourth and fifth strings have no column, so nothing of them may turn up in the
    // row.
    untitled.string5 = std::string("NUL\0", 4);
    untitled.record_length = 3;
    // The zone is signed and prints as -1:0/0. An address appears as soon as one of its parts is
    // not zero; with all parts zero the column stays empty.
    untitled.zone = -1;
    untitled.folder_flags = 0x0010;
    untitled.attributes = 0x00010100;
    Record point = named_record("Echo title", std::string("EC\0HO", 5));
    // A point alone is enough for an address, 0:0/0.5, whereas a point of zero is left off, as in
    // 2:5020/1 above.
    point.point = 5;
    // Squish 0x0001 and echomail 0x0020 leave 0x0002, which has no name and is printed as a
    // number.
    point.folder_flags = 0x0023;
    expect_listing(record_bytes(everything) + record_bytes(Record{}) + record_bytes(untitled) + record_bytes(point),
        "1\tTab\\x09here\t\tC:\\A\\x7f\\x1f\xe9\\x0a\tSquish\tnetmail+echomail\t2:5020/1\t"
        "TwitFolder AddINTL AddDOMAIN AddOrigin RandOrigin ShowTwits NoSentMail\t"
        "Private KillSnt Crash Receipt Hold\t0x80ce\t0xdeadac6c\n"
        "2\t\t\t\t*.MSG\t-\t\t\t\t\t\n"
        "3\tNO.TITLE\t\"\"\tP\\\t*.MSG\tnetmail\t-1:0/0\t\tLocal\t\t0x10000\n"
        "4\tEC\\x00HO\tEcho title\t\tSquish\techomail\t0:0/0.5\t\t\t0x0002\t\n"
        "4 records\n");
}

// Rows are printed while the list is read, so a corrupt list still shows the good records before
// the fault. The line with the count comes only after a clean end, and its absence marks a listing
// that was cut short.
TEST(List, CountsAndTheRunsChecks)
{
    const std::string good = record_bytes(named_record("Good", "GOOD", "C:\\G\\"));
    const std::string good_line = "1\tGOOD\tGood\tC:\\G\\\t*.MSG\t-\t\t\t\t\t\n";
    // The three corrupt lists fail at different steps: 57 bytes are too few for a header (573),
    // lengths of 4000 and 96 are refused (575), and a header that promises thirty bytes of strings
    // is followed by only five (577).
    struct {
        std::string list;
        std::string out;
        std::string err;
    } const cases[] = {
        {"", listing_header + "0 records\n", ""},
        {good, listing_header + good_line + "1 record\n", ""},
        {good + std::string(57, '\0'), listing_header + good_line, "Folder list file corrupt (zunak 573)\n"},
        {good + header_with_lengths(4000, 96, 0, 0, 0), listing_header + good_line, "Folder list file corrupt (zunak 575)\n"},
        {good + header_with_lengths(10, 10, 10, 0, 0) + "short", listing_header + good_line,
            "Folder list file corrupt (zunak 577)\n"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("Med.Fld", c.list);
        ProcessResult result = run_zunak_process(folder, {"--list", "Med.Fld"});
        // An expected error line stands for status 3 and an empty one for 0, so the table needs no
        // status of its own.
        EXPECT_EQ(result.status, c.err.empty() ? 0 : 3) << c.err;
        EXPECT_EQ(result.out, c.out) << c.err;
        EXPECT_EQ(result.err, c.err);
        // The list must be the only name left: a listing leaves no lock, temporary file or backup
        // behind.
        EXPECT_EQ(folder.names(), std::vector<std::string>{"Med.Fld"});
    }

    TempFolder folder;
    folder.make_directory("Med.Fld");
    ProcessResult unreadable = run_zunak_process(folder, {"--list", "Med.Fld"});
    EXPECT_EQ(unreadable.status, 3);
    // When the list cannot be opened at all, not even the header is printed; an empty list, by
    // contrast, gives the header and "0 records".
    EXPECT_EQ(unreadable.out, "");
    EXPECT_EQ(unreadable.err, "Folder list path names no file (zunak 268)\n");

    ProcessResult missing = run_zunak_process(folder, {"--list", "nowhere/Med.Fld"});
    EXPECT_EQ(missing.status, 3);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Can't open file nowhere/Med.Fld (rb): " + platform_description(Fault::missing_folder) + "\n");
}

// A wrong command line with an option in it says in one line of standard
// error what is wrong; plain arguments of another count than two say nothing
// there. Options count only before the first path.
TEST(CommandLine, WrongOnesPrintTheUsageAndReadNothing)
{
    // The first fault from the left is the one reported, so "-q --bogus -x" names --bogus. Options
    // are quoted as they were typed and in that order, and a repeated one by its second spelling.
    // Short options are not bundled, nor is a value joined to its option.
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } wrong[] = {
        {{"--frobnicate", "Squish.Cfg", "Med.Fld"}, "zunak: unknown option '--frobnicate'"},
        {{"-x", "Squish.Cfg", "Med.Fld"}, "zunak: unknown option '-x'"},
        {{"-nh", "Squish.Cfg", "Med.Fld"}, "zunak: unknown option '-nh'"},
        {{"--config=zunak.cfg", "Squish.Cfg", "Med.Fld"}, "zunak: unknown option '--config=zunak.cfg'"},
        {{"-czunak.cfg", "Squish.Cfg", "Med.Fld"}, "zunak: unknown option '-czunak.cfg'"},
        {{"-", "Med.Fld"}, "zunak: unknown option '-'"},
        {{"--list", "-"}, "zunak: unknown option '-'"},
        {{"-q", "--bogus", "-x"}, "zunak: unknown option '--bogus'"},
        {{"-c"}, "zunak: option '-c' needs a file"},
        {{"-n", "--config"}, "zunak: option '--config' needs a file"},
        {{"-c", "a.cfg", "-q", "--config", "b.cfg", "Squish.Cfg", "Med.Fld"}, "zunak: option '--config' given twice"},
        {{"--list", "--check", "Squish.Cfg", "Med.Fld"}, "zunak: '--list' and '--check' do not go together"},
        {{"-c", "zunak.cfg", "--list", "Med.Fld"}, "zunak: '-c' and '--list' do not go together"},
        {{"--list", "-c", "zunak.cfg", "Med.Fld"}, "zunak: '--list' and '-c' do not go together"},
        {{"--check", "-n", "Squish.Cfg", "Med.Fld"}, "zunak: '--check' and '-n' do not go together"},
        {{"-q", "--check", "Squish.Cfg", "Med.Fld"}, "zunak: '-q' and '--check' do not go together"},
        {{"-n", "--list", "--quiet", "Squish.Cfg", "Med.Fld"}, "zunak: '--list' and '--quiet' do not go together"},
        {{"-u", "--update-paths", "Squish.Cfg", "Med.Fld"}, "zunak: option '--update-paths' given twice"},
        {{"-u", "-q", "-u", "Squish.Cfg", "Med.Fld"}, "zunak: option '-u' given twice"},
        {{"--check", "-u", "Squish.Cfg", "Med.Fld"}, "zunak: '--check' and '-u' do not go together"},
        {{"--update-paths", "--check", "Squish.Cfg", "Med.Fld"}, "zunak: '--update-paths' and '--check' do not go together"},
        {{"--list", "-u", "Med.Fld"}, "zunak: '--list' and '-u' do not go together"},
        {{"-u", "--list", "Med.Fld"}, "zunak: '-u' and '--list' do not go together"},
        {{"-u", "Squish.Cfg"}, "zunak: a run takes two paths"},
        {{"--help", "Med.Fld"}, "zunak: '--help' and 'Med.Fld' do not go together"},
        {{"-h", "--version"}, "zunak: '-h' and '--version' do not go together"},
        {{"--help", "-q"}, "zunak: '--help' and '-q' do not go together"},
        {{"-n", "--help"}, "zunak: '-n' and '--help' do not go together"},
        {{"--version", "Squish.Cfg", "Med.Fld"}, "zunak: '--version' and 'Squish.Cfg' do not go together"},
        {{"-n", "Squish.Cfg"}, "zunak: --dry-run takes two paths"},
        {{"--dry-run"}, "zunak: --dry-run takes two paths"},
        {{"-n", "--list", "Med.Fld"}, "zunak: --dry-run takes two paths"},
        {{"--list", "Med.Fld", "Squish.Cfg"}, "zunak: --list takes one path"},
        {{"--list"}, "zunak: --list takes one path"},
        {{"--check", "Squish.Cfg"}, "zunak: --check takes two paths"},
        {{"--check", "Squish.Cfg", "Med.Fld", "More"}, "zunak: --check takes two paths"},
        {{"-q", "Squish.Cfg"}, "zunak: a run takes two paths"},
        {{"-c", "zunak.cfg", "Squish.Cfg", "Med.Fld", "More"}, "zunak: a run takes two paths"},
        {{"--", "-n", "Squish.Cfg", "Med.Fld"}, "zunak: a run takes two paths"},
        {{}, ""},
        {{"Squish.Cfg"}, ""},
        {{"Squish.Cfg", "Med.Fld", "-n"}, ""},
        {{"Squish.Cfg", "-n", "Med.Fld"}, ""},
    };
    // One folder serves for the whole table, since no command line in it may change anything; the
    // state is compared after each run, so a failure points to the run that caused it.
    TempFolder folder;
    folder.write("Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    folder.write("Med.Fld", old_list);
    folder.write("zunak.cfg", faulty_settings);
    date_back(folder);
    const auto before = state_of(folder);
    for (const auto& [arguments, line] : wrong) {
        std::string shown;
        for (const std::string& argument : arguments) shown += " " + argument;
        ProcessResult result = run_zunak_process(folder, arguments);
        EXPECT_EQ(result.status, 3) << shown;
        EXPECT_EQ(result.out, banner_line + usage) << shown;
        // An empty line in the table means that standard error must stay empty, without even a
        // newline.
        EXPECT_EQ(result.err, line.empty() ? "" : line + "\n") << shown;
        EXPECT_EQ(state_of(folder), before) << shown;
    }
    // Streams caught apart cannot show which was written first. Sent into one, they prove that the
    // error line comes before the banner and the usage.
    ProcessOptions merged;
    merged.merge_stderr_into_stdout = true;
    ProcessResult in_order = run_zunak_process(folder, {"--bogus"}, merged);
    EXPECT_EQ(in_order.out, "zunak: unknown option '--bogus'\n" + banner_line + usage);
}

TEST(CommandLine, DoubleDashLetsPathsThatBeginWithADash)
{
    TempFolder folder;
    folder.write("-Squish.Cfg", "Address 1:1/1\nEchoArea NEW p\n");
    // The dry run goes first, so the check of the names after it proves that no list was made
    // before the real run makes one.
    ProcessResult dry = run_zunak_process(folder, {"-n", "--", "-Squish.Cfg", "-Med.Fld"});
    EXPECT_EQ(dry.status, 1) << dry.err;
    EXPECT_EQ(folder.names(), std::vector<std::string>{"-Squish.Cfg"});
    ProcessResult real = run_zunak_process(folder, {"--", "-Squish.Cfg", "-Med.Fld"});
    EXPECT_EQ(real.status, 1) << real.err;
    EXPECT_EQ(real.out, banner_line + "NEW\n");
    // The path "p" of the area line is stored as "P\". The flags 0x0820 are echomail 0x0020 and
    // AddOrigin 0x0800, and the attribute 0x0100 is Local, just as the listing below spells them
    // out.
    EXPECT_EQ(folder.read("-Med.Fld"), new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    ProcessResult listed = run_zunak_process(folder, {"--list", "--", "-Med.Fld"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, listing_header + "1\tNEW\t\tP\\\t*.MSG\techomail\t\tAddOrigin\tLocal\t\t\n1 record\n");
}

TEST(CommandLine, HelpAndVersionOnStandardOutput)
{
    TempFolder folder;
    folder.write("zunak.cfg", faulty_settings);
    date_back(folder);
    const auto before = state_of(folder);
    for (const char* help : {"--help", "-h"}) {
        ProcessResult result = run_zunak_process(folder, {help});
        EXPECT_EQ(result.status, 0) << help;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the output begins with the banner and the usage. More help text may follow.
        EXPECT_EQ(result.out.rfind(banner_line + usage, 0), 0u) << help;
        EXPECT_NE(result.out.find("The settings file is the first of: the file of -c or --config; the file\n"
                                  "that the environment variable ZUNAK_CONFIG names; zunak.cfg in the current\n"
                                  "directory; zunak.cfg in the directory of the zunak program"),
            std::string::npos)
            << help;
        EXPECT_EQ(result.err, "") << help;
    }
    ProcessResult version = run_zunak_process(folder, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, banner_line + "License: MIT\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(state_of(folder), before);
}

}  // namespace
}  // namespace zunak::testing
