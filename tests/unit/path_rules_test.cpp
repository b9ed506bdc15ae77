// The path a new folder gets: the path maps and the two path styles, and
// the settings lines that set them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/import_rule_lines.h"
#include "support/folder_records.h"
#include "support/scene.h"
#include "text/path_rules.h"

namespace zunak::testing {
namespace {

struct Map {
    const char* from;
    const char* to;
};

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
        PathStyle style;
        std::vector<Map> maps;
        const char* path;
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
        PathRules rules = rules_of(c.style, c.maps);
        EXPECT_EQ(applied(rules, c.path, c.squish_base), c.expected) << c.path;
    }
}

TEST(PathRules, TooLongForTheBufferIsSaid)
{
    PathRules rules = rules_of(PathStyle::dos_style, {{"/a", std::string(200, 'x').c_str()}});
    // 200 bytes, a separator and the rest, and the backslash of a *.MSG
    // folder: at most 255.
    EXPECT_EQ(applied(rules, "/a/" + std::string(53, 'b'), false).size(), 255u);
    EXPECT_EQ(applied(rules, "/a/" + std::string(54, 'b'), false), "<too long>");
    EXPECT_EQ(applied(rules, "/a/" + std::string(54, 'b'), true).size(), 255u);
    EXPECT_EQ(applied(rules, "/a/" + std::string(55, 'b'), true), "<too long>");
    PathRules table;
    for (int n = 0; n < path_map_limit; ++n) EXPECT_EQ(add_path_map(table, "/a", "b"), PathMapAdded::added);
    EXPECT_EQ(add_path_map(table, "/a", "b"), PathMapAdded::table_full);
    EXPECT_EQ(add_path_map(rules, std::string(256, 'a').c_str(), "b"), PathMapAdded::from_too_long);
    EXPECT_EQ(add_path_map(rules, "a", std::string(256, 'b').c_str()), PathMapAdded::to_too_long);
}

std::string net(const std::string& path)
{
    return new_folder_bytes("NET", path, 0x0810, 0x0181);
}

// Whole runs: the statements of the settings file, and what they do to a
// netmail area's folder.
TEST(PathRules, SettingsStatements)
{
    const std::string path_line = "NetArea net /var/max/Net\n";
    const struct {
        std::string settings;
        std::string err;
        std::string list;
    } cases[] = {
        {"", "", net("/VAR/MAX/NET\\")},
        {"PathStyle Unix\n", "", net("/var/max/Net/")},
        {"pathstyle unix\n", "", net("/var/max/Net/")},
        {"PathStyle Unix\nPATHSTYLE dos\n", "", net("/VAR/MAX/NET\\")},
        {"PathStyle DOS\nPathStyle Unix\n", "", net("/var/max/Net/")},
        {"PathMap /var/max/ M:\\MAX\\\n", "", net("M:\\MAX\\NET\\")},
        {"pathmap /VAR/MAX M:\npathmap /var/max/net N:\\\n", "", net("N:\\")},
        {"PathMap /var M:\nPathStyle unix\n", "", net("M:\\max\\Net/")},
        {"PathStyle\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathStyle Unix DOS\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathStyle OS/2\n", "zunak.cfg 1: Unknown path style 'OS/2'\n", ""},
        {"PathStyle Unix;DOS\n", "zunak.cfg 1: Unknown path style 'Unix;DOS'\n", ""},
        {"PathStyle Unix ; DOS\n", "", net("/var/max/Net/")},
        {"PathStyle ; Unix\n", "zunak.cfg 1: Unknown path style\n", ""},
        {"PathMap\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var M: ; comment\n", "", net("M:\\MAX\\NET\\")},
        {"PathMap /var ;M:\n", "zunak.cfg 1: PathMap needs two paths\n", ""},
        {"PathMap /var " + std::string(256, 'x') + "\n", "zunak.cfg 1: PathMap path too long '" + std::string(256, 'x') + "'\n", ""},
        {"PathMap " + std::string(256, 'y') + " M:\n", "zunak.cfg 1: PathMap path too long '" + std::string(256, 'y') + "'\n", ""},
        {"AreaFlags\n", "zunak.cfg 1: Unknown flags rule\n", ""},
        {"AreaFlags Anywhere First\n", "zunak.cfg 1: Unknown flags rule\n", ""},
        {"AreaFlags Everywhere\n", "zunak.cfg 1: Unknown flags rule 'Everywhere'\n", ""},
        {"AreaFlags Anywhere ; note\n", "", net("/VAR/MAX/NET\\")},
        {"AreaFlags anywhere\nareaflags FIRST\n", "", net("/VAR/MAX/NET\\")},
        // Names are bytes here, whatever the charset: it is only checked.
        {"Charset OEM\n", "", net("/VAR/MAX/NET\\")},
        {"charset ansi\n", "", net("/VAR/MAX/NET\\")},
        {"CHARSET utf-8\n", "", net("/VAR/MAX/NET\\")},
        {"Charset\n", "zunak.cfg 1: Unknown charset\n", ""},
        {"Charset OEM ANSI\n", "zunak.cfg 1: Unknown charset\n", ""},
        {"Charset UTF8\n", "zunak.cfg 1: Unknown charset 'UTF8'\n", ""},
        {"Charset KOI8-R\n", "zunak.cfg 1: Unknown charset 'KOI8-R'\n", ""},
        {"Charset OEM ; comment\n", "", net("/VAR/MAX/NET\\")},
        {"Charset OEM\x7f\n", "zunak.cfg 1: Unknown charset 'OEM\\x7f'\n", ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", c.settings + primary);
        os.put("Squish.Cfg", path_line);
        int status = run_zunak(os);
        const std::string err = c.err.empty() ? "" : c.err + "Errors in zunak config file (zunak 495)\n";
        EXPECT_EQ(os.err, err) << c.settings;
        EXPECT_EQ(status, c.err.empty() ? 1 : 3) << c.settings;
        EXPECT_EQ(os.get("Med.Fld"), c.list.empty() ? "<absent>" : c.list) << c.settings;
    }
}

// The charset a line gives, and that a later line replaces an earlier one.
TEST(PathRules, CharsetLines)
{
    const struct {
        std::vector<std::string> lines;  // the one word of each
        Charset names;
    } cases[] = {
        {{}, Charset::oem},
        {{"ANSI"}, Charset::ansi},
        {{"Utf-8"}, Charset::utf8},
        {{"UTF-8", "oem"}, Charset::oem},
        {{"ANSI", "KOI8-R"}, Charset::ansi},  // a faulty line leaves it as it was
    };
    for (const auto& c : cases) {
        ImportRules rules;
        for (const std::string& word : c.lines) {
            RuleWords rest;
            rest.words[rest.count++] = word.c_str();
            apply_import_rule_line(rules, "Charset", rest);
        }
        EXPECT_EQ(rules.names, c.names) << c.lines.size();
    }
}

TEST(PathRules, TooManyMapsIsALineError)
{
    std::string settings;
    for (int n = 0; n <= path_map_limit; ++n) settings += "PathMap /a" + std::to_string(n) + " b:\n";
    FakePlatform os;
    os.put("zunak.cfg", settings);
    os.put("Squish.Cfg", primary);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "zunak.cfg " + std::to_string(path_map_limit + 1)
            + ": Too many path maps\nErrors in zunak config file (zunak 495)\n");
}

// The record must fit the next run's reader with the path as it is
// written into it, mapped and ended.
TEST(PathRules, SizeCheckIsOnTheMappedPath)
{
    const std::string tag(1000, 'T');
    // The tag twice and a path of 2095 bytes make the most a record holds.
    const std::string rest(2091, 'p');
    const struct {
        std::string settings;
        std::string path;
        bool added;
    } cases[] = {
        {"", "/a/" + rest, true},  // 3 + 2091 and the backslash
        {"", "/ab/" + rest, false},
        {"PathMap /a B:\n", "/a/" + rest, true},
        {"PathMap /a BC:\n", "/a/" + rest, false},
        {"PathMap /ab C:\n", "/ab/" + rest, true},
        {"PathStyle Unix\nPathMap /ab C:\n", "/ab/" + rest, true},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put("zunak.cfg", primary + c.settings);
        os.put("Squish.Cfg", "EchoArea " + tag + " " + c.path + "\n");
        EXPECT_EQ(run_zunak(os), c.added ? 1 : 2) << c.settings << c.path.size();
        EXPECT_EQ(os.err, c.added ? "" : "Squish.Cfg 1: Area tag and path too long\n") << c.settings;
    }
}

}  // namespace
}  // namespace zunak::testing
