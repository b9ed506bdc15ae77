// Full and short forms of FidoNet addresses.
#include <gtest/gtest.h>

#include "fidonet/address.h"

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
