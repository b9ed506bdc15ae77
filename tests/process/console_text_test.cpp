// The built zunak with names in other letters than ASCII: what reaches
// standard output and error, the names it opens, and its path limits. On
// Windows a run is made under a Russian locale (OEM code page 866, ANSI
// 1251) and an English one (437, 1252); output is redirected, so it comes in
// the OEM code page. Elsewhere names and output are bytes as written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "process/run_output.h"
#include "process/zunak_process.h"
#include "support/folder_records.h"

namespace zunak::testing {
namespace {

#ifdef _WIN32
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// On Windows, the locale the test runs in, as ctest gives it in LANG (wine
// takes the code pages of every process from it): each test says which it
// needs and is skipped under any other.
enum class Locale { russian, english, other };

Locale locale_of_run()
{
    const char* lang = std::getenv("LANG");
    const std::string name = lang != nullptr ? lang : "";
    if (name == "ru_RU.UTF-8") return Locale::russian;
    return name == "en_US.UTF-8" ? Locale::english : Locale::other;
}

#define NEEDS_LOCALE(russian_or_english)                                                            \
    if (windows && locale_of_run() != Locale::russian && locale_of_run() != Locale::english)        \
        GTEST_SKIP() << "run with LANG=ru_RU.UTF-8 and LANG=en_US.UTF-8 (ctest's ConsoleText_* tests)"; \
    if (windows && !(russian_or_english) && locale_of_run() == Locale::english)                      \
        GTEST_SKIP() << "the OEM names of this test are Cyrillic"

const std::string settings = "Address 2:5020/1\nFollow Include\n";

TEST(ConsoleText, PathFromTheCommandLineInTheOemCodePage)
{
    NEEDS_LOCALE(true);
    const struct {
        std::string folder;  // UTF-8, as the command line gives it
        std::string in_866;  // as Windows writes it redirected, under each locale
        std::string in_437;
    } cases[] = {
        {"Нет", "\x8D\xA5\xE2", "???"},
        {"Café", "Caf?", "Caf\x82"},
    };
    const bool russian = windows && locale_of_run() == Locale::russian;
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("zunak.cfg", settings);
        folder.write("Squish.Cfg", "EchoArea A a\n");
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", c.folder + "/Med.Fld"});
        EXPECT_EQ(result.status, 3) << c.folder;
        const std::string shown = !windows ? c.folder : russian ? c.in_866 : c.in_437;
        const std::string head = "Can't open file " + shown + "/Med.tmp (wb): ";
        EXPECT_EQ(result.err.substr(0, head.size()), head) << result.err;
        // Windows' description of the error, in its language and the same code page.
        const std::string reason = result.err.substr(head.size());
        EXPECT_EQ(reason.find('\n'), reason.size() - 1) << result.err;
        if (!russian) {
            EXPECT_EQ(reason, platform_description(Fault::missing_folder) + "\n");
        } else {
            EXPECT_EQ(reason, "\x8F\xE3\xE2\xEC \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD.\n") << "Путь не найден.";
        }
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"Squish.Cfg", "zunak.cfg"}));
    }
}

// A CP866 name written in a file beside a folder with Cyrillic letters: the
// two meet as one name, and the tag read is shown as the same letters.
TEST(ConsoleText, RelativeOemIncludeFromACyrillicFolder)
{
    NEEDS_LOCALE(false);
    TempFolder folder;
    folder.write("zunak.cfg", settings);
    folder.make_directory("Фидо");
    folder.write("Фидо/Squish.Cfg", "Include \x9D\xE5\xA8.cfg\n");
    const std::string tag = "\x8D\xA5\xE2";  // Нет in CP866
    folder.write(windows ? "Фидо/Эхи.cfg" : "Фидо/\x9D\xE5\xA8.cfg", "EchoArea " + tag + " p\n");
    ProcessResult result = run_zunak_process(folder, {"Фидо/Squish.Cfg", "Med.Fld"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(tags_of(result), tag + "\n");
    // The list keeps the bytes of the file.
    EXPECT_EQ(folder.read("Med.Fld"), new_folder_bytes(tag, "P\\", 0x0820, 0x0100));
}

// E1 A0 A4 is "сад" in CP866 and also valid UTF-8 (U+1824): Charset alone
// says which it is.
TEST(ConsoleText, CharsetSaysWhatTheBytesOfANameAre)
{
    NEEDS_LOCALE(false);
    const struct {
        std::string charset;
        std::string mark;  // what Squish.Cfg begins with
        std::string tag;
    } cases[] = {
        {"OEM", "", windows ? "GARDEN" : "MONGOLIAN"},
        {"UTF-8", "", "MONGOLIAN"},
        {"OEM", "\xEF\xBB\xBF", "MONGOLIAN"},  // a UTF-8 byte-order mark says UTF-8 whatever Charset says
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("zunak.cfg", settings + "Charset " + c.charset + "\n");
        folder.write("Squish.Cfg", c.mark + "Include \xE1\xA0\xA4.cfg\n");
        if (windows) folder.write("сад.cfg", "EchoArea GARDEN g\n");
        folder.write("\xE1\xA0\xA4.cfg", "EchoArea MONGOLIAN m\n");
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(result.err, "") << c.charset;
        EXPECT_EQ(tags_of(result), c.tag + "\n") << c.charset;
    }
}

// A name the file gives that is not found is shown as its charset reads
// it, in the one code page of the output, with Windows' description in
// Russian ("Файл не найден.").
TEST(ConsoleText, NameNotFoundIsShownInTheOutputsCodePage)
{
    NEEDS_LOCALE(false);
    const struct {
        std::string charset;
        std::string written;
    } cases[] = {
        {"OEM", "\x9D\xE5\xA8"},
        {"UTF-8", "Эхи"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("zunak.cfg", settings + "Charset " + c.charset + "\n");
        folder.write("Squish.Cfg", "Include " + c.written + ".cfg\n");
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(result.status, 2);
        const std::string shown = windows ? "\x9D\xE5\xA8" : c.written;
        const std::string reason =
            windows ? "\x94\xA0\xA9\xAB \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD." : platform_description(Fault::missing_file);
        EXPECT_EQ(result.err, "Squish.Cfg 1: Can't open include file " + shown + ".cfg: " + reason + "\n") << c.charset;
    }
}

// Output longer than the blocks it is written in: no letter is cut in two.
TEST(ConsoleText, LongOutputKeepsEveryLetterWhole)
{
    NEEDS_LOCALE(false);
    std::string squish;
    std::string shown;
    for (int n = 0; n < 700; ++n) {
        // An odd number of bytes before each two-byte letter.
        const std::string number = std::to_string(n);
        squish += "EchoArea " + number + "Ж" + number + " p" + number + "\n";
        shown += number + (windows ? "\x86" : "Ж") + number + "\n";
    }
    TempFolder folder;
    folder.write("zunak.cfg", settings + "Charset UTF-8\n");
    folder.write("Squish.Cfg", squish);
    ProcessResult result = run_zunak_process(folder, standard_arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tags_of(result), shown);
}

// A long tag in OEM or ANSI whose letters take three bytes each in the
// program's own form (UTF-8 on Windows), printed whole: 0xC4 is a box
// drawing line in code pages 437 and 866 and a letter in 1251 and 1252.
TEST(ConsoleText, LongTagOfThreeByteLettersIsPrintedWhole)
{
    NEEDS_LOCALE(true);
    const std::string tag(600, '\xC4');
    for (const char* charset : {"OEM", "ANSI"}) {
        TempFolder folder;
        folder.write("zunak.cfg", settings + "Charset " + charset + "\n");
        folder.write("Squish.Cfg", "EchoArea " + tag + " p\n");
        ProcessResult result = run_zunak_process(folder, standard_arguments);
        EXPECT_EQ(result.status, 1) << charset << ": " << result.err;
        EXPECT_EQ(result.err, "") << charset;
        const std::string shown = tags_of(result);
        // In OEM the line comes back as it was written; in ANSI each letter
        // is the OEM page's own or "?", one byte for each.
        EXPECT_EQ(shown.size(), tag.size() + 1) << charset;
        if (std::string(charset) == "OEM" || !windows) {
            EXPECT_EQ(shown, tag + "\n") << charset;
        }
    }
}

// The limit of a path counts characters on Windows (UTF-16 units), bytes
// elsewhere: the path of the list's working files is shorter than 256.
TEST(ConsoleText, CyrillicListPathAtTheLimitAndOverIt)
{
    NEEDS_LOCALE(true);
    // Each part of the path fits the 255 bytes of a name on POSIX file systems.
    const std::size_t letter_size = windows ? 1 : 2;  // what one Cyrillic letter counts for
    const std::size_t part_letters = windows ? 100 : 50;
    std::string part;
    for (std::size_t n = 0; n < part_letters; ++n) part += "Д";
    const std::size_t folders = 2 * (part_letters * letter_size + 1);
    // The name in letters that count one each: Cyrillic on Windows.
    const std::size_t at_limit = 255 - folders - 4;  // and ".Fld"
    for (std::size_t letters : {at_limit, at_limit + 1}) {
        TempFolder folder;
        folder.write("zunak.cfg", settings);
        folder.write("Squish.Cfg", "EchoArea A a\n");
        folder.make_directory(part + "/" + part);
        std::string name;
        for (std::size_t n = 0; n < letters; ++n) name += windows ? "Д" : "D";
        const std::string list = part + "/" + part + "/" + name + ".Fld";
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", list});
        const bool fits = letters == at_limit;
        EXPECT_EQ(result.err, fits ? "" : "Filename too long (zunak 264)\n") << letters;
        EXPECT_EQ(result.status, fits ? 1 : 3) << letters;
        EXPECT_EQ(folder.read(list), fits ? new_folder_bytes("A", "A\\", 0x0820, 0x0100) : "<absent>") << letters;
    }
}

}  // namespace
}  // namespace zunak::testing
