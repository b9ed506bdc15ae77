// The platform's own readings: symbolic link reparse data, Windows error
// codes, and whether two names are one file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/symlink_reparse.h"
#include "platform/windows_errors.h"
#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak {
namespace {

// A junction is a reparse point too, but with a tag of its own, which symlink_target must turn
// down.
constexpr std::uint32_t tag_junction = 0xA0000003u;

// Marks a target that is relative to the folder of the link.
constexpr std::uint32_t flag_relative = 1;

// Reparse data of a link: the names one after the other, the substitute
// name first, as the system writes them.
struct LinkData {
    std::uint32_t tag = reparse_tag_symlink;
    std::u16string substitute;
    std::u16string print;
    std::uint32_t flags = 0;

    // Builds a header of 20 bytes and the names behind it. Name offsets count from byte 20, and
    // offsets and lengths are in bytes, not characters. A test that needs faulty data changes
    // single fields of the result afterwards.
    std::vector<unsigned char> bytes() const
    {
        const std::size_t names = 2 * (substitute.size() + print.size());
        std::vector<unsigned char> data(20 + names);
        store_u32(data.data(), tag);
        // The length leaves out the first 8 bytes: 12 for the name fields and flags, plus the
        // names. A substitute name of 10 units with a print name of 6 gives 12 + 32 = 44.
        store_u16(data.data() + 4, static_cast<std::uint16_t>(12 + names));
        store_u16(data.data() + 8, 0);
        store_u16(data.data() + 10, static_cast<std::uint16_t>(2 * substitute.size()));
        // The print name starts where the substitute name ends, so its offset equals the other's
        // length.
        store_u16(data.data() + 12, static_cast<std::uint16_t>(2 * substitute.size()));
        store_u16(data.data() + 14, static_cast<std::uint16_t>(2 * print.size()));
        store_u32(data.data() + 16, flags);
        std::size_t at = 20;
        for (char16_t unit : substitute + print) {
            store_u16(data.data() + at, unit);
            at += 2;
        }
        return data;
    }
};

struct Target {
    int result;
    std::u16string text;
};

// Runs symlink_target with room for the given number of units, the closing zero included. The text
// is read only on result 0, since a failed call promises no ended string.
Target target_of(const std::vector<unsigned char>& data, std::size_t units = 64)
{
    // Filled with '#', so that no zero is there beforehand and the end of the text can only come
    // from symlink_target.
    std::vector<char16_t> out(units + 1, u'#');
    const int result = symlink_target(data.data(), data.size(), out.data(), units);
    return {result, result == 0 ? std::u16string(out.data()) : std::u16string()};
}

TEST(SymlinkReparse, TargetIsThePrintNameElseTheSubstituteNameInPathForm)
{
    struct Case {
        const char* what;
        LinkData link;
        std::u16string expected;
    };
    const Case cases[] = {
        {"absolute", {reparse_tag_symlink, u"\\??\\C:\\Fido\\Med.Fld", u"C:\\Fido\\Med.Fld"}, u"C:\\Fido\\Med.Fld"},
        {"relative", {reparse_tag_symlink, u"..\\Med.Fld", u"..\\Med.Fld", flag_relative}, u"..\\Med.Fld"},
        {"no print name", {reparse_tag_symlink, u"\\??\\D:\\Med.Fld", u""}, u"D:\\Med.Fld"},
        {"no print name, UNC", {reparse_tag_symlink, u"\\??\\UNC\\bbs\\fido\\Med.Fld", u""}, u"\\\\bbs\\fido\\Med.Fld"},
        {"no print name, relative", {reparse_tag_symlink, u"lists\\Med.Fld", u"", flag_relative}, u"lists\\Med.Fld"},
        {"beyond the BMP", {reparse_tag_symlink, u"\\??\\C:\\\U0001F4E8.Fld", u""}, u"C:\\\U0001F4E8.Fld"},
    };
    for (const Case& c : cases) {
        const Target got = target_of(c.link.bytes());
        EXPECT_EQ(got.result, 0) << c.what;
        EXPECT_TRUE(got.text == c.expected) << c.what;
    }
}

TEST(SymlinkReparse, PrintNameFoundByItsOffsetNotItsPlace)
{
    // The print name first, the substitute name after it.
    const std::u16string print = u"C:\\A\\Med.Fld";
    const std::u16string substitute = u"\\??\\C:\\B\\Med.Fld";
    // Both names go in as one substitute name, so bytes() writes them in a row. The four stores
    // below then describe them separately: the print name at offset 0 and the substitute name at
    // 24, behind its 12 units.
    std::vector<unsigned char> data = LinkData{reparse_tag_symlink, print + substitute, u""}.bytes();
    store_u16(data.data() + 8, static_cast<std::uint16_t>(2 * print.size()));
    store_u16(data.data() + 10, static_cast<std::uint16_t>(2 * substitute.size()));
    store_u16(data.data() + 12, 0);
    store_u16(data.data() + 14, static_cast<std::uint16_t>(2 * print.size()));
    // The names lead to different folders, A and B, so picking by position in the data would show.
    const Target got = target_of(data);
    EXPECT_EQ(got.result, 0);
    EXPECT_TRUE(got.text == u"C:\\A\\Med.Fld");
}

TEST(SymlinkReparse, AnythingButASoundSymbolicLinkIsNoLink)
{
    // Valid by itself; most cases below copy it and spoil one thing, so that a single check has to
    // catch each.
    const LinkData sound{reparse_tag_symlink, u"\\??\\C:\\Med.Fld", u"C:\\Med.Fld"};
    struct Case {
        const char* what;
        std::vector<unsigned char> data;
    };
    std::vector<Case> cases;
    LinkData junction = sound;
    junction.tag = tag_junction;
    cases.push_back({"a junction", junction.bytes()});
    LinkData other = sound;
    other.tag = 0x80000013u;  // a deduplicated file
    cases.push_back({"another tag", other.bytes()});
    cases.push_back({"no names", LinkData{reparse_tag_symlink, u"", u""}.bytes()});
    // The count of 6 is needed, as the string would otherwise end at the zero.
    cases.push_back({"a zero inside the name", LinkData{reparse_tag_symlink, u"", std::u16string(u"C:\\a\0b", 6)}.bytes()});
    std::vector<unsigned char> cut = sound.bytes();
    cut.pop_back();
    cases.push_back({"data shorter than its length says", cut});
    std::vector<unsigned char> header_only = sound.bytes();
    // One byte short of the 20-byte header, so the last field is incomplete.
    header_only.resize(19);
    cases.push_back({"a cut header", header_only});
    std::vector<unsigned char> short_length = sound.bytes();
    // One below the 12 bytes that the name fields and flags take.
    store_u16(short_length.data() + 4, 11);
    cases.push_back({"a length short of the name fields", short_length});
    std::vector<unsigned char> print_beyond = sound.bytes();
    // The print name comes last and ends with the data, so one more unit already reaches past it.
    store_u16(print_beyond.data() + 14, static_cast<std::uint16_t>(load_u16(print_beyond.data() + 14) + 2));
    cases.push_back({"a print name past the data", print_beyond});
    std::vector<unsigned char> substitute_beyond = sound.bytes();
    // An even offset, so it is refused for its range and not for being odd.
    store_u16(substitute_beyond.data() + 8, 0xFFFE);
    cases.push_back({"a substitute name past the data", substitute_beyond});
    std::vector<unsigned char> odd = sound.bytes();
    // One byte less keeps the name inside the data; only the half unit is wrong.
    store_u16(odd.data() + 14, static_cast<std::uint16_t>(load_u16(odd.data() + 14) - 1));
    cases.push_back({"an odd name length", odd});
    for (const Case& c : cases) EXPECT_EQ(target_of(c.data).result, not_a_link) << c.what;
}

TEST(SymlinkReparse, TargetThatDoesNotFitIsTooLong)
{
    const std::vector<unsigned char> data = LinkData{reparse_tag_symlink, u"", u"C:\\Med.Fld"}.bytes();
    // C:\Med.Fld has 10 units and needs 11 with its zero.
    EXPECT_EQ(target_of(data, 10).result, ENAMETOOLONG) << "ten units, no room for the zero";
    const Target fits = target_of(data, 11);
    EXPECT_EQ(fits.result, 0);
    EXPECT_TRUE(fits.text == u"C:\\Med.Fld");
    const std::vector<unsigned char> unc = LinkData{reparse_tag_symlink, u"\\??\\UNC\\b\\Med.Fld", u""}.bytes();
    EXPECT_EQ(target_of(unc, 11).result, ENAMETOOLONG) << "the added backslash counts";
    EXPECT_EQ(target_of(unc, 12).result, 0);
}

}  // namespace
}  // namespace zunak

namespace zunak {
namespace {

TEST(WindowsErrors, SystemCodesNeverReadAsTheStreamsOwnErrors)
{
    // These are the errno values that must stay recognisable as errors of the streams themselves.
    for (int own : {EIO, EMFILE, EEXIST}) EXPECT_FALSE(is_windows_error(own)) << own;
    // 5 and 24 are also the numbers of EIO and EMFILE; 0 must still fail.
    for (std::uint32_t code : {0u, 5u, 24u, 1142u, 0xFFFFu}) {
        // The code is moved out of the range of the errno values and has to come back unchanged
        // from windows_code, up to 0xFFFF, the largest tried here.
        const int error = windows_error(code);
        EXPECT_TRUE(is_windows_error(error)) << code;
        EXPECT_NE(error, 0) << code;
        EXPECT_GT(error, 0) << code << ": above 0, as no answer of the platform but an error is";
        EXPECT_EQ(windows_code(error), code) << code;
    }
}

}  // namespace
}  // namespace zunak

namespace zunak::testing {
namespace {

TEST(SameFile, BothNumbersMustAgree)
{
    // The largest 64-bit number gets no special meaning: it equals itself and differs from 1. Two
    // identities of all zeros count as the same file too.
    const struct {
        FileIdentity a;
        FileIdentity b;
        bool same;
    } cases[] = {
        {{1, 5}, {1, 5}, true},
        {{1, 5}, {2, 5}, false},  // the same number on another device
        {{1, 5}, {1, 6}, false},
        {{0, 0}, {0, 0}, true},
        {{~0ull, 1}, {1, 1}, false},
        {{3, ~0ull}, {3, ~0ull}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a.device << ":" << c.a.index << " " << c.b.device << ":" << c.b.index;
        // The answer may not depend on which file is named first.
        EXPECT_EQ(same_file(c.b, c.a), c.same);
    }
}

}  // namespace
}  // namespace zunak::testing
