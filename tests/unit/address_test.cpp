// Full and short forms of FidoNet addresses.
#include <gtest/gtest.h>

#include "fidonet/address.h"

#include <cstring>
#include <iterator>
#include <string>

#include "support/plain_address.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

constexpr NetAddress untouched{9, 9, 9, 9};
constexpr NetAddress base{1, 100, 5, 0};

struct AddressCase {
    const char* text;
    bool with_base;
    int ok;
    NetAddress expected;
};

TEST(ParseAddress, AcceptsTheSixFormsInOrder)
{
    const AddressCase cases[] = {
        {"1:100/20.3", false, 1, {1, 100, 20, 3}},
        {"1:100/20.3", true, 1, {1, 100, 20, 3}},
        {"1:100/20", false, 1, {1, 100, 20, 0}},
        {"1:100/20.0", false, 1, {1, 100, 20, 0}},
        {"2:300/20", true, 1, {2, 300, 20, 0}},
        {"100/20", false, 0, untouched},
        {"100/20", true, 1, {1, 100, 20, 0}},
        {"100/20.7", true, 1, {1, 100, 20, 7}},
        {"20.3", true, 1, {1, 100, 20, 3}},
        {"20", true, 1, {1, 100, 20, 0}},
        {"20", false, 0, untouched},
        {"-1/-1", true, 1, {1, -1, -1, 0}},
        {"+1:+2/+3.+4", false, 1, {1, 2, 3, 4}},
        {"-0:0/0", false, 1, {0, 0, 0, 0}},
        {"32767:-32768/0", false, 1, {32767, -32768, 0, 0}},
        // scanf's "%hd" skips white space before a number.
        {"1:\f100/\v20", false, 1, {1, 100, 20, 0}},
    };
    for (const AddressCase& c : cases) {
        NetAddress out = untouched;
        EXPECT_EQ(parse_address(c.text, out, c.with_base ? &base : nullptr), c.ok) << c.text;
        EXPECT_TRUE(same_address(out, c.expected)) << c.text << " gave " << out.zone << ":" << out.net << "/"
                                                  << out.node << "." << out.point;
    }
}

TEST(ParseAddress, RefusesAnythingElseAndLeavesTheOutputAlone)
{
    const char* const refused[] = {
        "", "1:100", ".3", "1:100/20.", "1:100/20.3.4", "1:100/20x", "1:100/20@fidonet", "1:100/20.3@fidonet",
        "x", "-", "+", "1:-/2", "1;100/20", "1:100:20", "20.", "/20", ":1/2", "1:100/ ", " ", "1:100/20 ",
    };
    for (const char* text : refused) {
        for (const NetAddress* b : {static_cast<const NetAddress*>(nullptr), &base}) {
            NetAddress out = untouched;
            EXPECT_EQ(parse_address(text, out, b), 0) << '"' << text << '"';
            EXPECT_TRUE(same_address(out, untouched)) << text;
        }
    }
    NetAddress out = untouched;
    EXPECT_EQ(parse_address(nullptr, out, &base), 0);
    EXPECT_TRUE(same_address(out, untouched));
}

TEST(ParseAddress, NumbersOutsideSixteenBitsAreRefusedInEveryForm)
{
    // Judged on the whole run of digits with its sign, however long.
    const AddressCase edges[] = {
        {"-32768:32767/-32768.32767", false, 1, {-32768, 32767, -32768, 32767}},
        {"+32767:-0/00000000000000000000032767", false, 1, {32767, 0, 32767, 0}},
        {"1:100/-00032768", false, 1, {1, 100, -32768, 0}},
        {"32767", true, 1, {1, 100, 32767, 0}},
        {"-32768.-32768", true, 1, {1, 100, -32768, -32768}},
    };
    for (const AddressCase& c : edges) {
        NetAddress out = untouched;
        EXPECT_EQ(parse_address(c.text, out, c.with_base ? &base : nullptr), c.ok) << c.text;
        EXPECT_TRUE(same_address(out, c.expected)) << c.text;
    }
    const char* const refused[] = {
        "32768:1/1", "+32768:1/1", "-32769:1/1", "1:0000070000/1", "1:100/70000", "1:100/5.32768",
        "1:100/5.-32769", "65537:100/1", "1:100/99999999999999999999999", "1:100/-99999999999999999999999.1",
        "1:100/20.4294967296", "100/32768", "32768/5.1", "5.32768", "32768", "+32768", "-32769", "0000070000",
        "65536", "4294967297", "18446744073709551617",
    };
    for (const char* text : refused) {
        for (const NetAddress* b : {static_cast<const NetAddress*>(nullptr), &base}) {
            NetAddress out = untouched;
            EXPECT_EQ(parse_address(text, out, b), 0) << text;
            EXPECT_TRUE(same_address(out, untouched)) << text;
        }
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// Pieces that random addresses are made of: the separators, the characters
// that scanf's "%hd" treats specially, and numbers at and beyond the edges.
const char* const address_pieces[] = {
    ":", "/", ".", "-", "+", " ", "\t", "\n", "\v", "\f", "\r", "x", "@", "0", "7", "20", "100", "5020", "32767",
    "32768", "-32768", "-32769", "+32767", "+32768", "65535", "65536", "0000070000", "00000000000000000032767",
    "99999999999999999999", "1:100/20", "1:100/20.3", "100/20", "20.3", ".0", ":-1", "/+2",
};

std::string random_address_text(XorShift& random)
{
    std::string text;
    int pieces = static_cast<int>(random.next() % 9);
    for (int i = 0; i < pieces; ++i) text += address_pieces[random.next() % std::size(address_pieces)];
    return text;
}

// A well-formed address of 1 to 4 numbers, most of them in range, with
// white space now and then before a number.
std::string random_address_form(XorShift& random)
{
    static const char* const separator_runs[] = {":/.", ":/", "/.", "/", ".", ""};
    const char* separators = separator_runs[random.next() % 6];
    std::string text;
    for (const char* s = separators;; ++s) {
        if (random.next() % 8 == 0) text += " \t\n\v\f\r"[random.next() % 6];
        std::uint64_t r = random.next();
        long value = r % 4 == 0 ? static_cast<long>(r >> 8) % 70000 - 35000 : static_cast<long>(r >> 8) % 32 + 32752;
        if (r % 16 == 1) value = -value;
        if (value >= 0 && r % 5 == 0) text += '+';
        text += std::to_string(value);
        if (*s == '\0') break;
        text += *s;
    }
    if (random.next() % 16 == 0) text += address_pieces[random.next() % std::size(address_pieces)];
    return text;
}

// Reads the text with and without a base address, the program's way and
// the plain way, and counts the readings accepted.
void expect_read_as_plain(const std::string& text, int& accepted)
{
    for (const NetAddress* b : {static_cast<const NetAddress*>(nullptr), &base}) {
        NetAddress fast = untouched;
        NetAddress plain = untouched;
        int fast_ok = parse_address(text.c_str(), fast, b);
        int plain_ok = plain_parse_address(text.c_str(), plain, b);
        ASSERT_EQ(fast_ok, plain_ok) << '"' << text << '"' << (b ? " with base" : "");
        ASSERT_TRUE(same_address(fast, plain)) << '"' << text << '"';
        accepted += fast_ok;
    }
    // The form alone, as a link is known, is an address with a base.
    NetAddress read = untouched;
    ASSERT_EQ(has_address_form(text.c_str(), std::strlen(text.c_str())), parse_address(text.c_str(), read, &base))
        << '"' << text << '"';
}

// A text close to "zone:net/node.point" or "zone:net/node", where the
// shortcut for plain full addresses decides: runs of digits of any length
// (with leading zeros, at and past the range), now and then a sign, a
// blank, a part left out, a wrong separator or a character after the end.
std::string random_near_full_form(XorShift& random)
{
    static const char full[] = ":/.";
    static const char* const odd_bits[] = {"-", "+", " ", "\t", "x", ":", "/", ".", "0", "-0", "+0", ""};
    int parts = 3 + static_cast<int>(random.next() % 2);
    std::string text;
    for (int part = 0; part < parts; ++part) {
        std::uint64_t r = random.next();
        if (r % 23 == 0) text += odd_bits[(r >> 8) % std::size(odd_bits)];
        int zeros = r % 7 == 0 ? static_cast<int>((r >> 16) % 4) : 0;
        text.append(static_cast<std::size_t>(zeros), '0');
        int digits = static_cast<int>((r >> 20) % 7);  // none to six
        if (r % 3 == 0) {
            text += std::to_string(32760 + static_cast<int>((r >> 24) % 16));  // either side of 32767
        } else {
            for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + (r >> (28 + 3 * i)) % 10);
        }
        if (part + 1 < parts) text += random.next() % 40 == 0 ? odd_bits[random.next() % std::size(odd_bits)] : std::string(1, full[part]);
    }
    if (random.next() % 12 == 0) text += odd_bits[random.next() % std::size(odd_bits)];
    return text;
}

// Reads many texts that make_text gives, each as above.
void expect_random_texts_read_as_plain(std::uint64_t seed, std::string (*make_text)(XorShift&), int& accepted)
{
    XorShift random{seed};
    for (int round = 0; round < 200000; ++round) {
        ASSERT_NO_FATAL_FAILURE(expect_read_as_plain(make_text(random), accepted));
    }
}

TEST(ParseAddress, TextsNearTheFullFormReadAsTheSixPatternsTriedInTurn)
{
    int accepted = 0;
    ASSERT_NO_FATAL_FAILURE(expect_random_texts_read_as_plain(0xD1B54A32D192ED03ull, random_near_full_form, accepted));
    // Most texts are close calls, so both answers are common.
    EXPECT_GT(accepted, 40000);
    EXPECT_LT(accepted, 360000);
}

// The bytes an address is made of and a few it must not hold: digits,
// separators, signs, blanks and tabs, and others on both sides of the
// digits and beyond seven bits.
constexpr char address_alphabet[] = "0123456789000999:/.:/.@-+ \t\n;x\x01\x7f\x80\xb0\xff";

// A number as a text: at the edges of the range or a run of random digits
// up to far past the longest number, now and then with a sign or leading
// zeros before it.
std::string random_number_text(XorShift& random)
{
    static const char* const edges[] = {"0", "9", "10", "99", "100", "9999", "10000", "32766", "32767", "32768",
        "32769", "65535", "65536", "99999", "100000", "4294967296"};
    std::uint64_t r = random.next();
    std::string text;
    if (r % 11 == 0) text += "-+"[(r >> 4) % 2];
    if (r % 5 == 0) text.append(static_cast<std::size_t>((r >> 8) % 21), '0');
    if (r % 2 == 0) return text + edges[(r >> 16) % std::size(edges)];
    int digits = 1 + static_cast<int>((r >> 16) % (r % 7 == 1 ? 25 : 5));
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random.next() % 10);
    return text;
}

// A text byte by byte over the alphabet, or numbers in the order of an
// address written out in full with its separators, any of them now and
// then swapped for, or followed by, a byte of the alphabet.
std::string random_address_bytes(XorShift& random)
{
    std::string text;
    if (random.next() % 4 == 0) {
        int length = static_cast<int>(random.next() % 17);
        for (int i = 0; i < length; ++i) text += address_alphabet[random.next() % (sizeof address_alphabet - 1)];
        return text;
    }
    static const char full[] = ":/.";
    int numbers = 3 + static_cast<int>(random.next() % 2);
    for (int number = 0; number < numbers; ++number) {
        text += random_number_text(random);
        std::uint64_t r = random.next();
        char byte = address_alphabet[(r >> 8) % (sizeof address_alphabet - 1)];
        if (number + 1 < numbers) text += r % 13 == 0 ? byte : full[number];
        if (r % 17 == 0) text += byte;
    }
    return text;
}

TEST(ParseAddress, RandomBytesAndNumbersReadAsTheSixPatternsTriedInTurn)
{
    int accepted = 0;
    ASSERT_NO_FATAL_FAILURE(expect_random_texts_read_as_plain(0x2545F4914F6CDD1Dull, random_address_bytes, accepted));
    EXPECT_GT(accepted, 40000);
    EXPECT_LT(accepted, 360000);
}

TEST(ParseAddress, EveryMixOfEdgeNumbersInTheFullFormsReadsAsThePatterns)
{
    // Each number of "zone:net/node.point" and "zone:net/node" in turn one
    // of these, so that every count of digits meets every position.
    const char* const numbers[] = {"0", "7", "99", "9999", "00000", "000000", "32767", "032767", "00000000000032767",
        "32768", "032768", "99999", "999999", "65536", "-32768", "-32769", "+5", " 5", ""};
    int accepted = 0;
    for (const char* zone : numbers)
        for (const char* net : numbers)
            for (const char* node : numbers)
                for (const char* point : numbers) {
                    std::string without_point = std::string(zone) + ":" + net + "/" + node;
                    ASSERT_NO_FATAL_FAILURE(expect_read_as_plain(without_point + "." + point, accepted));
                    if (*point == '\0') {
                        ASSERT_NO_FATAL_FAILURE(expect_read_as_plain(without_point, accepted));
                    }
                }
    EXPECT_GT(accepted, 20000);
}

TEST(ParseAddress, OnePassReadsAsTheSixPatternsTriedInTurn)
{
    XorShift random{0x9E3779B97F4A7C15ull};
    int accepted = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string text = round % 2 == 0 ? random_address_text(random) : random_address_form(random);
        ASSERT_NO_FATAL_FAILURE(expect_read_as_plain(text, accepted));
    }
    // Both kinds of answer have been compared, many times over.
    EXPECT_GT(accepted, 20000);
    EXPECT_LT(accepted, 350000);
}

}  // namespace
}  // namespace zunak::testing
