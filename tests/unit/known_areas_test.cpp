// The CRC-32 of tags and the known-area set.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "folders/crc32.h"
#include "folders/known_areas.h"
#include "support/plain_crc.h"
#include "support/step_parts.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

class KnownAreas : public ::testing::Test {
protected:
    StepParts run;
    FakePlatform& os = run.os;
    std::unique_ptr<zunak::KnownAreas> known = std::make_unique<zunak::KnownAreas>();

    int known_check_add(const char* tag) { return known->check_add(crc32_string(tag), run.diagnostics); }
    // Fills the set with 4096 distinct tags and gives one of them.
    void fill()
    {
        for (int i = 0; i < known_area_slots; ++i) ASSERT_EQ(known_check_add(("AREA" + std::to_string(i)).c_str()), 0) << i;
    }
    // The answer, or 3 where the run stopped.
    int status_of_crc(std::uint32_t crc)
    {
        return status_of([&] { return known->check_add(crc, run.diagnostics); });
    }
    int status_of_tag(const char* tag)
    {
        return status_of([&] {
            known_check_add(tag);
            return -1;
        });
    }
};

TEST_F(KnownAreas, Crc32IsTheStandardOne)
{
    EXPECT_EQ(crc32_string(""), 0u);
    EXPECT_EQ(crc32_string("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32_string("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(crc32_string("\xff\x80"), 0x3F456CADu);
    // The program's tables give the same where capitals change nothing.
    EXPECT_EQ(crc32_capitals_all("", 0), 0u);
    EXPECT_EQ(crc32_capitals_all("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32_capitals_all("\xff\x80", 2), 0x3F456CADu);
}

TEST_F(KnownAreas, NewTagsFillSlotsInOrder)
{
    EXPECT_EQ(known_check_add("FIDO.TEST"), 0);
    EXPECT_EQ(known->slots()[0], crc32_string("FIDO.TEST"));
    EXPECT_EQ(known_check_add("FIDO.TEST"), 1);
    EXPECT_EQ(known_check_add("fido.test"), 0) << "case folding is the callers' job";
    EXPECT_EQ(known->slots()[1], crc32_string("fido.test"));
    EXPECT_EQ(known->slots()[2], 0u);
}

TEST_F(KnownAreas, EmptyTagIsKnownAndTakesNoSlot)
{
    EXPECT_EQ(known_check_add(""), 1);
    EXPECT_EQ(known->slots()[0], 0u);
}

TEST_F(KnownAreas, TagsWithTheSameCrcAreOne)
{
    // "plumless" and "buckeroo" share a CRC-32.
    ASSERT_EQ(crc32_string("plumless"), crc32_string("buckeroo"));
    EXPECT_EQ(known_check_add("plumless"), 0);
    EXPECT_EQ(known_check_add("buckeroo"), 1);
}

TEST_F(KnownAreas, FullSetStillKnowsItsTagsAndStopsOnANewOne)
{
    fill();
    EXPECT_EQ(known_check_add("AREA0"), 1);
    EXPECT_EQ(known_check_add("AREA4095"), 1);
    EXPECT_EQ(status_of_tag("AREA4096"), 3);
    EXPECT_EQ(os.err, "Too many areas defined (zunak 555)\n");
    os.err.clear();
    EXPECT_EQ(status_of_tag(""), 3) << "a CRC of 0 meets no empty slot in a full set";
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

// The set as a plain scan of the slots from slot 0, to hold the indexed one to.
struct LinearSet {
    std::uint32_t slots[known_area_slots] = {};
    // 1 known, 0 added, 3 the run would end.
    int check_add(std::uint32_t crc)
    {
        for (std::uint32_t& slot : slots) {
            if (slot == crc) return 1;
            if (slot == 0) {
                slot = crc;
                return 0;
            }
        }
        return 3;
    }
};

TEST_F(KnownAreas, IndexAnswersAsAPlainScanOfTheSlots)
{
    XorShift random{0x2545F4914F6CDD1Dull};
    for (int round = 0; round < 12; ++round) {
        known = std::make_unique<zunak::KnownAreas>();
        LinearSet reference;
        // Small pools force repeats; values sharing their low bits force long probe runs.
        const std::uint32_t pool = round % 3 == 0 ? 5000u : round % 3 == 1 ? 9000u : 4096u;
        for (int step = 0; step < 20000; ++step) {
            std::uint64_t r = random.next();
            std::uint32_t crc = static_cast<std::uint32_t>(r % pool);
            if (round % 2 == 1 && (r >> 40) % 4 == 0) crc = (crc % 64) << 26;  // 63 values with one home in the index
            if (r % 97 == 0) crc = 0;
            int expected = reference.check_add(crc);
            int got = status_of_crc(crc);
            ASSERT_EQ(got, expected) << "round " << round << " step " << step << " crc " << crc;
            if (expected == 3) break;
        }
        for (int slot = 0; slot < known_area_slots; ++slot) ASSERT_EQ(known->slots()[slot], reference.slots[slot]) << slot;
    }
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

std::string plain_capitals(std::string bytes)
{
    for (char& c : bytes)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return bytes;
}

TEST(Crc32, TableRunsGiveTheCrcOfOneBitAStep)
{
    XorShift random{0xD1B54A32D192ED03ull};
    // Every byte value, letters and their neighbours most often, at every
    // length up to a few steps and at every offset from a word boundary.
    // Each text ends where its block ends, so that a sanitized build sees
    // any read past it.
    const std::string edges = "`az{@AZ[\x7f\x80\xe1\xfa\xfb\xc1\xff";
    for (int round = 0; round < 40000; ++round) {
        std::size_t length = random.next() % 41;
        std::size_t offset = random.next() % 8;
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) {
            std::uint64_t r = random.next();
            char c = r % 3 == 0 ? edges[(r >> 8) % edges.size()] : static_cast<char>(r >> 16);
            bytes += r % 4 != 0 && c == '\0' ? 'x' : c;  // a zero byte, the end of a text, now and then
        }
        // And in one round of four a zero byte at any place.
        if (length > 0 && round % 4 == 0) bytes[random.next() % length] = '\0';
        std::string text = bytes.substr(0, bytes.find('\0'));
        auto sized = std::make_unique<char[]>(offset + length);
        std::memcpy(sized.get() + offset, bytes.data(), length);
        ASSERT_EQ(crc32_capitals(sized.get() + offset, length), bitwise_crc32(plain_capitals(text))) << round;
        // A text of known length is taken whole, zero bytes and all.
        ASSERT_EQ(crc32_capitals_all(sized.get() + offset, length), bitwise_crc32(plain_capitals(bytes))) << round;
    }
}

}  // namespace
}  // namespace zunak::testing
