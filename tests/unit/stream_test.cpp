// The streams: binary reading, and copies between files with every way
// back from them to writing the bytes of the read buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "io/stream.h"
#include "support/folder_records.h"
#include "support/step_parts.h"
#include "support/scene.h"
#include "support/xorshift.h"

namespace zunak::testing {
namespace {

TEST(Stream, BinaryStreamKeepsCarriageReturnsAndCtrlZ)
{
    StepParts run;
    run.os.put("file", "a\r\x1a" "b");
    Stream* stream = run.open("file", StreamMode::read_binary);
    char buffer[8] = {};
    EXPECT_EQ(stream->read(buffer, sizeof buffer), 4u);
    EXPECT_EQ(std::string(buffer), "a\r\x1a" "b");
    stream->close(false);
}

// An old list over several read blocks, records across their edges, and
// one new area.
struct ListScene {
    std::string list;
    std::string squish = primary;

    ListScene()
    {
        XorShift random{0x9E3779B97F4A7C15ull};
        for (int i = 0; list.size() < 3 * 65536 + 5000; ++i) {
            Record r = named_record("Folder " + std::to_string(i), "AREA." + std::to_string(i), "C:\\MAIL\\");
            r.string4 = std::string(static_cast<std::size_t>(random.next() % 2500), 's');
            list += record_bytes(r);
            squish += "EchoArea area." + std::to_string(i) + " p\n";
        }
        squish += "EchoArea NEW p\n";
    }
    void lay_out(FakePlatform& os) const
    {
        os.put("Med.Fld", list);
        os.put("Squish.Cfg", squish);
    }
};

struct CopyCase {
    const char* name;
    std::function<void(FakePlatform&, const ListScene&)> set;
    // Whether every record but those across the edges of read blocks goes
    // by copies.
    bool all_copied = false;
};

// The n-th call of that name in a clean run fails with error.
void fail_nth(FakePlatform& os, const ListScene& scene, const char* call, int nth, int error)
{
    os.fail_call = call_number([&](FakePlatform& probe) { scene.lay_out(probe); }, call, nth);
    os.fail_error = error;
    ASSERT_GT(os.fail_call, 0) << call << " " << nth;
}

TEST(StreamCopies, EveryWayOfCopyingGivesTheListTheBytesWrittenOneByOne)
{
    const ListScene scene;
    FakePlatform plain;
    scene.lay_out(plain);
    plain.kernel_copies = false;
    ASSERT_EQ(run_zunak(plain), 1) << plain.err;
    const std::string expected = plain.get("Med.Fld");
    ASSERT_EQ(expected.rfind(scene.list, 0), 0u);

    const CopyCase cases[] = {
        {"copied whole", [](FakePlatform&, const ListScene&) {}, true},
        {"copies cut short", [](FakePlatform& os, const ListScene&) { os.copy_chunk = 777; }, true},
        {"copies of one byte", [](FakePlatform& os, const ListScene&) { os.copy_chunk = 1; }, true},
        {"the first copy finds the end", [](FakePlatform& os, const ListScene&) { os.copies_at_end = 1; }},
        {"a copy cut short, then the end",
            [](FakePlatform& os, const ListScene&) {
                os.copy_chunk = 1000;
                os.before_copy = [calls = 0](FakePlatform& fake) mutable {
                    if (++calls == 2) fake.copies_at_end = 1;
                };
            }},
        {"EXDEV at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, EXDEV); }},
        {"ENOSYS at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, ENOSYS); }},
        {"EINVAL at the first copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 1, EINVAL); }},
        {"EFBIG at a later copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 3, EFBIG); }},
        {"ENOSPC at a later copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 2, ENOSPC); }},
        {"EIO at the last copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "copy_file_part", 0, EIO); }},
        {"no state before a block's read", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "file_state", 1, EIO); }},
        {"no state after a block's copy", [](FakePlatform& os, const ListScene& s) { fail_nth(os, s, "file_state", 2, EIO); }},
        {"the list changed before the first copy",
            [](FakePlatform& os, const ListScene&) {
                os.before_copy = [calls = 0](FakePlatform& fake) mutable {
                    if (++calls != 1) return;
                    // In the first block, which the run has read and checked.
                    FakePlatform::Node& list = *fake.nodes.at("Med.Fld");
                    list.bytes[60] = 'X';
                    ++list.changes;
                };
            }},
    };
    for (const CopyCase& c : cases) {
        FakePlatform os;
        scene.lay_out(os);
        c.set(os, scene);
        EXPECT_EQ(run_zunak(os), 1) << c.name << ": " << os.err;
        EXPECT_TRUE(os.get("Med.Fld") == expected) << c.name;
        EXPECT_EQ(os.err, "") << c.name;
        // At most one record across the edge of each of the four blocks.
        const std::size_t largest_record = record_bytes(Record{}).size() + 2600;
        if (c.all_copied) {
            EXPECT_GE(os.bytes_copied, scene.list.size() - 4 * largest_record) << c.name;
        }
    }
}

TEST(StreamCopies, CopiesOnlyWhereTheSystemHasThem)
{
    const ListScene scene;
    for (bool kernel_copies : {false, true}) {
        FakePlatform os;
        scene.lay_out(os);
        os.kernel_copies = kernel_copies;
        ASSERT_EQ(run_zunak(os), 1) << os.err;
        for (const char* call : {"copy_file_part", "file_state", "seek_file"}) {
            const bool made = std::find(os.call_log.begin(), os.call_log.end(), call) != os.call_log.end();
            EXPECT_EQ(made, kernel_copies) << call;
        }
    }
}

TEST(StreamCopies, AFullDiskStopsTheRunWithTheMessagesOfWrites)
{
    const ListScene scene;
    FakePlatform probe;
    scene.lay_out(probe);
    ASSERT_EQ(run_zunak(probe), 1);
    const long size = static_cast<long>(probe.get("Med.Fld").size());
    for (long space = 0; space < size; space += 997) {
        FakePlatform os;
        scene.lay_out(os);
        os.disk_space = space;
        EXPECT_EQ(run_zunak(os), 3) << space;
        const bool known = os.err == "Can't write to temporary file (zunak 579)\n"
            || os.err == "Can't write to temporary file (zunak 581)\n"
            || os.err == "Can't close file Med.tmp: No space left on device\n";
        EXPECT_TRUE(known) << space << ": " << os.err;
        EXPECT_EQ(os.get("Med.Fld"), scene.list) << space;
        // What is in the temporary file is the list's, as far as it goes.
        const std::string temporary = os.get("Med.tmp");
        EXPECT_EQ(scene.list.compare(0, temporary.size(), temporary), 0) << space;
    }
}

}  // namespace
}  // namespace zunak::testing
