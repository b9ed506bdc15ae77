// The folder list: its records copied, the known tags and their CRCs, and
// the size check of a folder's path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "folders/crc32.h"
#include "folders/known_areas.h"
#include "settings/import_rule_lines.h"
#include "support/folder_records.h"
#include "support/plain_crc.h"
#include "support/scene.h"
#include "support/step_parts.h"
#include "support/xorshift.h"
#include "text/path_rules.h"

namespace zunak::testing {
namespace {

class FolderCopy : public ::testing::Test {
protected:
    FakePlatform os;
    void SetUp() override { os.put("Squish.Cfg", primary); }
};

Record record(const std::string& tag, const std::string& path = "C:\\MAIL\\X\\")
{
    Record r;
    r.title = "Title of " + tag;
    r.tag = tag;
    r.path = path;
    return r;
}

TEST_F(FolderCopy, CopiesEveryRecordByteForByte)
{
    Record odd = record("Mixed.Case");
    odd.string4 = "four";
    odd.string5 = std::string("f\0\xff" "ve", 5);
    odd.folder_flags = 0xFFFF;
    odd.attributes = 0xDEADBEEF;
    odd.zone = -1;
    odd.point = 7;
    odd.record_length = 3;  // not looked at
    odd.reserved_fill = 0xA5;
    Record empty;  // all five lengths 0
    const std::string list = record_bytes(record("FIDO.TEST")) + record_bytes(odd) + record_bytes(empty);
    os.put("Med.Fld", list);
    // A new area, so that the copy is installed.
    os.put("Squish.Cfg", primary + "EchoArea NEW p\n");
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
    EXPECT_EQ(os.get("Med.bak"), list);
    EXPECT_FALSE(os.has("Med.tmp"));
    EXPECT_EQ(tags_printed(os), "NEW\n");
    EXPECT_EQ(os.err, "");
}

TEST_F(FolderCopy, KnownTagsAreNotAddedAgainInAnyCase)
{
    const std::string list = record_bytes(record("fido.test")) + record_bytes(record("FIDO.TEST"))
        + record_bytes(record(std::string("NUL\0TAIL", 8)));
    os.put("Med.Fld", list);
    os.put("Squish.Cfg", primary + "EchoArea FIDO.TEST p\nechoarea Fido.Test p\nEchoArea nul p\nEchoArea NEW p\n");
    EXPECT_EQ(run_zunak(os), 1);
    EXPECT_EQ(tags_printed(os), "NEW\n");
    EXPECT_EQ(os.get("Med.Fld"), list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

TEST_F(FolderCopy, EmptyListAndEmptyTag)
{
    os.put("Med.Fld", "");
    EXPECT_EQ(run_zunak(os), 0);
    EXPECT_EQ(os.get("Med.Fld"), "");
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Squish.Cfg"}));

    FakePlatform with_empty_tag;
    with_empty_tag.put("Squish.Cfg", primary + "EchoArea A p\n");
    with_empty_tag.put("Med.Fld", record_bytes(record("")));
    EXPECT_EQ(run_zunak(with_empty_tag), 1);
    EXPECT_EQ(tags_printed(with_empty_tag), "A\n");
}

TEST_F(FolderCopy, StringsUpToTheBufferAreAccepted)
{
    Record largest = record("BIG");
    largest.string4 = std::string(4095 - largest.title.size() - largest.tag.size() - largest.path.size(), 's');
    os.put("Med.Fld", record_bytes(largest));
    EXPECT_EQ(run_zunak(os), 0) << os.err;
    EXPECT_EQ(os.get("Med.Fld"), record_bytes(largest));
}

struct CorruptCase {
    const char* name;
    std::string tail;  // bytes behind one good record
    const char* message;
};

TEST_F(FolderCopy, CorruptListsStopTheRunAndStayAsTheyWere)
{
    const std::string good = record_bytes(record("GOOD"));
    Record too_big = record("BIG");
    too_big.string4 = std::string(4096 - too_big.title.size() - too_big.tag.size() - too_big.path.size(), 's');
    const CorruptCase cases[] = {
        {"one byte behind the last record", "X", "Folder list file corrupt (zunak 573)\n"},
        {"57 bytes of a header", std::string(57, '\0'), "Folder list file corrupt (zunak 573)\n"},
        {"strings of 4096 bytes", record_bytes(too_big), "Folder list file corrupt (zunak 575)\n"},
        {"lengths past 65535", header_with_lengths(65535, 1, 0, 0, 0), "Folder list file corrupt (zunak 575)\n"},
        {"five large lengths", header_with_lengths(65535, 65535, 65535, 65535, 65535), "Folder list file corrupt (zunak 575)\n"},
        {"strings cut short", header_with_lengths(3, 3, 3, 0, 0) + "12345678", "Folder list file corrupt (zunak 577)\n"},
    };
    // The fault in the first read block, or in a later one, after records
    // across the edges of blocks.
    std::string long_good;
    for (int i = 0; long_good.size() < 2 * 65536 + 3000; ++i) {
        Record r = record("GOOD." + std::to_string(i));
        r.string4 = std::string(static_cast<std::size_t>(i * 37 % 1900), 'g');
        long_good += record_bytes(r);
    }
    for (const std::string& before : {good, long_good})
    for (const CorruptCase& c : cases) {
        FakePlatform scene;
        scene.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        scene.put("Med.Fld", before + c.tail);
        scene.put("Med.bak", "old backup");
        EXPECT_EQ(run_zunak(scene), 3) << c.name;
        EXPECT_EQ(scene.err, c.message) << c.name;
        EXPECT_EQ(scene.get("Med.Fld"), before + c.tail) << c.name;
        EXPECT_TRUE(scene.get("Med.tmp") == before) << c.name << ": whole records before the fault only";
        EXPECT_EQ(scene.get("Med.bak"), "old backup") << c.name << ": perhaps the only good copy";
        EXPECT_EQ(tags_printed(scene), "") << c.name;
    }
}

TEST_F(FolderCopy, ReadErrorAtARecordBoundary)
{
    auto lay_out = [](FakePlatform& scene) {
        scene.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        scene.put("Med.Fld", "");
    };
    lay_out(os);
    // Squish.Cfg's first block is read as it is opened, for its
    // byte-order mark; the list's first read comes next.
    os.fail_call = call_number(lay_out, "read_file", 2);
    ASSERT_GT(os.fail_call, 0);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Folder list file corrupt (zunak 587)\n");
}

TEST_F(FolderCopy, TheRecordThatOverflowsTheSetIsWrittenFirst)
{
    std::string list;
    for (int i = 0; i <= 4096; ++i) list += record_bytes(record("AREA" + std::to_string(i), ""));
    os.put("Med.Fld", list);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Too many areas defined (zunak 555)\n");
    EXPECT_EQ(os.get("Med.tmp"), list);
    EXPECT_EQ(os.get("Med.Fld"), list);
}

}  // namespace
}  // namespace zunak::testing

namespace zunak::testing {
namespace {

TEST_F(FolderCopy, RecordsAcrossReadBlocksAreCopiedAndKnownAsAnyOther)
{
    // Records of all sizes, many of them across the edge of a read block,
    // taken in place there or read piecewise: the same bytes and the same
    // tags either way.
    XorShift random{0xA0761D6478BD642Full};
    std::string list;
    std::string squish = primary;
    int i = 0;
    while (list.size() < 3 * 65536 + 1000) {
        Record r = record("Area." + std::to_string(i));
        r.string4 = std::string(static_cast<std::size_t>(random.next() % 3000), 's');
        list += record_bytes(r);
        squish += "EchoArea area." + std::to_string(i) + " p\n";
        ++i;
    }
    squish += "EchoArea NEW p\n";
    os.put("Med.Fld", list);
    os.put("Squish.Cfg", squish);
    EXPECT_EQ(run_zunak(os), 1) << os.err;
    EXPECT_EQ(tags_printed(os), "NEW\n");
    EXPECT_EQ(os.get("Med.Fld"), list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100));
}

TEST_F(FolderCopy, HeaderEndingAtTheEndOfAReadBlock)
{
    // Fillers sized so that the header of the record after them ends with
    // the first read block; its strings, if any, begin the next one.
    const std::size_t block = 65536;
    const std::size_t header_size = record_bytes(Record{}).size();
    for (std::size_t tag_length : {std::size_t{0}, std::size_t{9}}) {
        FakePlatform fresh;
        fresh.put("Squish.Cfg", primary + "EchoArea NEW p\n");
        std::string list;
        for (int i = 0; list.size() + header_size < block; ++i) {
            Record filler = record("FILL" + std::to_string(i));
            std::size_t plain_size = record_bytes(filler).size();
            std::size_t gap = block - header_size - list.size();
            filler.string4 = std::string(gap - plain_size < 3000 ? gap - plain_size : 2000, 'f');
            list += record_bytes(filler);
        }
        ASSERT_EQ(list.size() + header_size, block);
        Record at_edge;
        at_edge.tag = std::string(tag_length, 'T');
        list += record_bytes(at_edge);
        // A full block after it, so that refilling the buffer would
        // overwrite the header's bytes.
        for (int i = 0; list.size() < 2 * block + 100; ++i) list += record_bytes(record("AFTER" + std::to_string(i)));
        fresh.put("Med.Fld", list);
        EXPECT_EQ(run_zunak(fresh), 1) << fresh.err;
        EXPECT_TRUE(fresh.get("Med.Fld") == list + new_folder_bytes("NEW", "P\\", 0x0820, 0x0100)) << tag_length;
    }
}

}  // namespace
}  // namespace zunak::testing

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

namespace zunak::testing {
namespace {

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
