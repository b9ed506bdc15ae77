// Carrying an existing folder list into the new one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

// Runs the whole program against a fake platform to check what becomes of an existing Med.Fld. A
// test lays out Med.Fld and Squish.Cfg, calls run_zunak, then compares the exit status, the list's
// bytes and the printed tags. Old records must come through unchanged by way of Med.tmp while
// their tags become known, and new areas follow them. Status 0 means nothing was added, 1 that
// folders were, 3 that the run stopped and left Med.Fld alone. SetUp's Squish.Cfg holds no new
// area, so tests that need one put their own.
class FolderCopy : public ::testing::Test {
protected:
    FakePlatform os;
    void SetUp() override { os.put("Squish.Cfg", primary); }
};

// The tag goes in as given, with its case and any zero bytes, so callers can build tags that
// differ from the form a new folder gets.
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
    // The explicit length 5 keeps the bytes behind the zero byte: f, 0, 0xFF, v, e. Without it the
    // string would end after "f".
    odd.folder_flags = 0xFFFF;
    odd.attributes = 0xDEADBEEF;
    odd.zone = -1;
    odd.point = 7;
    odd.record_length = 3;  // not looked at
    odd.reserved_fill = 0xA5;
    Record empty;  // all five lengths 0
    // The record without strings stands last, so the list ends directly behind a header.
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
    // Two old records that differ only in case are both copied; duplicates are not merged. The
    // length 8 keeps TAIL behind the zero byte, yet the tag counts as NUL, so "EchoArea nul" below
    // adds nothing.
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
    // Neither Med.tmp nor Med.bak is left when no folder was added.
    EXPECT_EQ(os.file_names(), (std::vector<std::string>{"Med.Fld", "Squish.Cfg"}));

    FakePlatform with_empty_tag;
    with_empty_tag.put("Squish.Cfg", primary + "EchoArea A p\n");
    // An empty tag is valid in an old record and must not make the area A look known.
    with_empty_tag.put("Med.Fld", record_bytes(record("")));
    EXPECT_EQ(run_zunak(with_empty_tag), 1);
    EXPECT_EQ(tags_printed(with_empty_tag), "A\n");
}

TEST_F(FolderCopy, StringsUpToTheBufferAreAccepted)
{
    Record largest = record("BIG");
    // Title 12, tag 3 and path 10 bytes leave 4070 for string4, so the five strings come to
    // exactly 4095, the most that is accepted. Status 0 shows that the record was read without a
    // stop.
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
    // 573 is a header cut short, 575 strings of more than 4095 bytes together, 577 strings that
    // end early: 3 + 3 + 3 promises 9 bytes and 8 follow. The lengths 65535 and 1 add up to 65536,
    // which a 16-bit sum would turn into 0 and let pass.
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
    // String lengths of 0, 37, 74 and so on move the record starts about within the blocks. The
    // list passes 134072 bytes, so the fault lies in the third block.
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
        // Med.tmp stays behind after a stop. It must not hold any part of the faulty record, nor
        // the new folder.
        EXPECT_TRUE(scene.get("Med.tmp") == before) << c.name << ": whole records before the fault only";
        EXPECT_EQ(scene.get("Med.bak"), "old backup") << c.name << ": perhaps the only good copy";
        EXPECT_EQ(tags_printed(scene), "") << c.name;
    }
}

TEST_F(FolderCopy, ReadErrorAtARecordBoundary)
{
    // One layout serves both the counting run and the real one, so that the call number found in
    // the first fits the second.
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
    // In an empty list the first read would normally report the end, and the run would succeed. A
    // failed read at that same place must not be taken for the end.
    EXPECT_EQ(os.err, "Folder list file corrupt (zunak 587)\n");
}

TEST_F(FolderCopy, TheRecordThatOverflowsTheSetIsWrittenFirst)
{
    std::string list;
    // The bound is inclusive: 4097 different tags, one more than the set of known tags holds.
    // Empty paths keep the records small.
    for (int i = 0; i <= 4096; ++i) list += record_bytes(record("AREA" + std::to_string(i), ""));
    os.put("Med.Fld", list);
    EXPECT_EQ(run_zunak(os), 3);
    EXPECT_EQ(os.err, "Too many areas defined (zunak 555)\n");
    // The whole list, record 4097 included, is in Med.tmp, so a record is written before its tag
    // is added to the set.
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
        // Old tags say "Area.", these lines "area.". A tag misread at a block edge would not match
        // its line and would be printed beside NEW.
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
            // The last filler closes the gap exactly. With 3000 bytes or more to spare it takes
            // 2000, which leaves at least 1000, enough for another plain record. Taking more could
            // leave a gap too small for one, and the unsigned subtraction would wrap.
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
