// The CRC-32 of tags and the known-area set.
#include <gtest/gtest.h>

#include <string>

#include "folders/known_areas.h"
#include "support/fake_platform.h"

namespace zunak::testing {
namespace {

class KnownAreas : public ::testing::Test {
protected:
    FakePlatform os;
    void SetUp() override
    {
        use_platform(os);
        crc_init();
        known_clear();
    }
    // Fills the set with 4096 distinct tags and gives one of them.
    void fill()
    {
        for (int i = 0; i < known_area_slots; ++i) ASSERT_EQ(known_check_add(("AREA" + std::to_string(i)).c_str()), 0) << i;
    }
    int status_of(const char* tag)
    {
        try {
            known_check_add(tag);
        } catch (const ProcessEnded& ended) {
            return ended.status;
        }
        return -1;
    }
};

TEST_F(KnownAreas, Crc32IsTheStandardOne)
{
    EXPECT_EQ(crc32_string(""), 0u);
    EXPECT_EQ(crc32_string("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32_string("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(crc32_string("\xff\x80"), 0x3F456CADu);
}

TEST_F(KnownAreas, NewTagsFillSlotsInOrder)
{
    EXPECT_EQ(known_check_add("FIDO.TEST"), 0);
    EXPECT_EQ(known_areas[0], crc32_string("FIDO.TEST"));
    EXPECT_EQ(known_check_add("FIDO.TEST"), 1);
    EXPECT_EQ(known_check_add("fido.test"), 0) << "case folding is the callers' job";
    EXPECT_EQ(known_areas[1], crc32_string("fido.test"));
    EXPECT_EQ(known_areas[2], 0u);
}

TEST_F(KnownAreas, EmptyTagIsKnownAndTakesNoSlot)
{
    EXPECT_EQ(known_check_add(""), 1);
    EXPECT_EQ(known_areas[0], 0u);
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
    EXPECT_EQ(status_of("AREA4096"), 3);
    EXPECT_EQ(os.err, "Too many areas defined (zunak 555)\n");
    os.err.clear();
    EXPECT_EQ(status_of(""), 3) << "a CRC of 0 meets no empty slot in a full set";
}

}  // namespace
}  // namespace zunak::testing
