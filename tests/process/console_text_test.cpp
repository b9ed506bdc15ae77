// The built zunak with names in other letters than ASCII: what reaches
// standard output and error, the names it opens, and its path limits. On
// Windows a run is made under a Russian locale (OEM code page 866, ANSI
// 1251) and an English one (437, 1252); output is redirected, so it comes in
// the OEM code page. Elsewhere names and output are bytes as written.
#include <gtest/gtest.h>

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

// The locale of the run: wine takes its code pages from it.
ProcessOptions in_locale(const std::string& locale)
{
    ProcessOptions options;
    options.environment = {"LC_ALL=" + locale};
    return options;
}
const std::string russian = "ru_RU.UTF-8";
const std::string english = "en_US.UTF-8";

const std::string settings = "Address 2:5020/1\nFollow Include\n";

TEST(ConsoleText, PathFromTheCommandLineInTheOemCodePage)
{
    const struct {
        std::string locale;
        std::string folder;  // UTF-8, as the command line gives it
        std::string shown;   // as Windows writes it redirected
    } cases[] = {
        {russian, "Нет", "\x8D\xA5\xE2"},
        {russian, "Café", "Caf?"},
        {english, "Нет", "???"},
        {english, "Café", "Caf\x82"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("zunak.cfg", settings);
        folder.write("Squish.Cfg", "EchoArea A a\n");
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", c.folder + "/Med.Fld"}, in_locale(c.locale));
        EXPECT_EQ(result.status, 3) << c.folder;
        const std::string head = "Can't open file " + (windows ? c.shown : c.folder) + "/Med.tmp (wb): ";
        EXPECT_EQ(result.err.substr(0, head.size()), head) << c.locale << " " << result.err;
        if (c.locale == english || !windows)
            EXPECT_EQ(result.err, head + platform_description(Fault::missing_folder) + "\n");
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"Squish.Cfg", "zunak.cfg"}));
    }
}

// A CP866 name written in a file beside a folder with Cyrillic letters: the
// two meet as one name, and the tag read is shown as the same letters.
TEST(ConsoleText, RelativeOemIncludeFromACyrillicFolder)
{
    TempFolder folder;
    folder.write("zunak.cfg", settings);
    folder.make_directory("Фидо");
    folder.write("Фидо/Squish.Cfg", "Include \x9D\xE5\xA8.cfg\n");
    const std::string tag = "\x8D\xA5\xE2";  // Нет in CP866
    folder.write(windows ? "Фидо/Эхи.cfg" : "Фидо/\x9D\xE5\xA8.cfg", "EchoArea " + tag + " p\n");
    ProcessResult result = run_zunak_process(folder, {"Фидо/Squish.Cfg", "Med.Fld"}, in_locale(russian));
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
    const struct {
        std::string charset;
        std::string tag;
    } cases[] = {
        {"OEM", windows ? "GARDEN" : "MONGOLIAN"},
        {"UTF-8", "MONGOLIAN"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("zunak.cfg", settings + "Charset " + c.charset + "\n");
        folder.write("Squish.Cfg", "Include \xE1\xA0\xA4.cfg\n");
        if (windows) folder.write("сад.cfg", "EchoArea GARDEN g\n");
        folder.write("\xE1\xA0\xA4.cfg", "EchoArea MONGOLIAN m\n");
        ProcessResult result = run_zunak_process(folder, standard_arguments, in_locale(russian));
        EXPECT_EQ(result.err, "") << c.charset;
        EXPECT_EQ(tags_of(result), c.tag + "\n") << c.charset;
    }
}

// A name the file gives that is not found is shown as its charset reads
// it, in the one code page of the output.
TEST(ConsoleText, NameNotFoundIsShownInTheOutputsCodePage)
{
    TempFolder folder;
    folder.write("zunak.cfg", settings + "Charset UTF-8\n");
    folder.write("Squish.Cfg", "Include Эхи.cfg\n");
    ProcessResult result = run_zunak_process(folder, standard_arguments, in_locale(russian));
    EXPECT_EQ(result.status, 2);
    const std::string shown = windows ? "\x9D\xE5\xA8" : "Эхи";
    EXPECT_EQ(result.err, "Squish.Cfg 1: Can't open include file " + shown + ".cfg: "
            + platform_description(Fault::missing_file) + "\n") << "where the locale's description is English";
}

// The limit of a path counts characters on Windows (UTF-16 units), bytes
// elsewhere: the path of the list's working files is shorter than 256.
TEST(ConsoleText, CyrillicListPathAtTheLimitAndOverIt)
{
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
        ProcessResult result = run_zunak_process(folder, {"Squish.Cfg", list}, in_locale(russian));
        const bool fits = letters == at_limit;
        EXPECT_EQ(result.err, fits ? "" : "Filename too long (zunak 264)\n") << letters;
        EXPECT_EQ(result.status, fits ? 1 : 3) << letters;
        EXPECT_EQ(folder.read(list), fits ? new_folder_bytes("A", "A\\", 0x0820, 0x0100) : "<absent>") << letters;
    }
}

}  // namespace
}  // namespace zunak::testing
