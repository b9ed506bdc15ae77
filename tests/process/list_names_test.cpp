// The built zunak on list paths whose names the system reads in its own
// way: names that Windows takes for another file, and on POSIX links whose
// names hold a backslash or that the system cannot follow to an end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "process/zunak_process.h"
#include "support/folder_records.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zunak::testing {
namespace {

using Names = std::vector<std::string>;

const std::string old_list = record_bytes(named_record("Old", "OLD"));
const std::string squish = "Address 1:1/1\nEchoArea NEW p\n";
const std::string new_folder = new_folder_bytes("NEW", "P\\", 0x0820, 0x0100);
const std::string names_no_file = "Folder list path names no file (zunak 268)\n";

// Every name in the folder with the bytes of each file.
std::vector<std::string> state_of(const TempFolder& folder)
{
    std::vector<std::string> state;
    for (const std::string& name : folder.names()) {
        state.push_back(name);
        const std::string path = folder.at(name);
        const auto status = std::filesystem::symlink_status(std::filesystem::path(std::u8string(path.begin(), path.end())));
        state.push_back(std::filesystem::is_regular_file(status) ? folder.read(name) : "<no regular file>");
    }
    return state;
}

// The run on the path, and --list on it, stop before anything with 268,
// leaving every file as it was.
void expect_names_no_file(const TempFolder& folder, const std::string& list)
{
    const auto before = state_of(folder);
    ProcessResult run = run_zunak_process(folder, {"Squish.Cfg", list});
    EXPECT_EQ(run.status, 3) << list;
    EXPECT_EQ(run.err, names_no_file) << list;
    ProcessResult listing = run_zunak_process(folder, {"--list", list});
    EXPECT_EQ(listing.status, 3) << list;
    EXPECT_EQ(listing.err, names_no_file) << list;
    EXPECT_EQ(listing.out, "") << list;
    EXPECT_EQ(state_of(folder), before) << list;
}

// On Windows each of these is another file than its name says (a stream,
// the name without its dot or blank, a device); elsewhere a name like any.
TEST(ListNames, NamesWindowsReadsOtherwise)
{
    for (const std::string list : {"Med.Fld.", "Med.Fld ", "Med.Fld:x", "CON", "con.fld", "CON.x.fld", "nul .fld",
             "CONOUT$", "PRN", "COM1", "aux.txt", "lpt9.fld"}) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish);
        folder.write("Med.Fld", old_list);
#ifdef _WIN32
        expect_names_no_file(folder, list);
#else
        ProcessResult run = run_zunak_process(folder, {"Squish.Cfg", list});
        EXPECT_EQ(run.status, 1) << list << ": " << run.err;
        EXPECT_EQ(run.err, "") << list;
        EXPECT_EQ(folder.read(list), new_folder) << list;
        EXPECT_EQ(folder.read("Med.Fld"), old_list) << list;
        Names expected{list, "Med.Fld", "Squish.Cfg"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folder.names(), expected) << list;
#endif
    }
}

#ifndef _WIN32

// A relative target starts from the folder of the link's path as the
// system splits it: "lists\Med.Fld" is one name here, in the current folder.
TEST(ListNames, BackslashIsPartOfALinksName)
{
    TempFolder folder;
    folder.write("Squish.Cfg", squish);
    folder.write("real.fld", old_list);
    ASSERT_TRUE(folder.make_symbolic_link("real.fld", "lists\\Med.Fld"));
    ProcessResult run = run_zunak_process(folder, {"Squish.Cfg", "lists\\Med.Fld"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(folder.read("real.fld"), old_list + new_folder);
    EXPECT_EQ(folder.read("real.bak"), old_list);
    EXPECT_EQ(folder.names(), (Names{"Squish.Cfg", "lists\\Med.Fld", "real.bak", "real.fld"}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.at("lists\\Med.Fld")));

    // Behind it a FIFO: no file, and no list made beside a folder "lists".
    TempFolder fifo;
    fifo.write("Squish.Cfg", squish);
    ASSERT_EQ(::mkfifo(fifo.at("null.dev").c_str(), 0600), 0);
    ASSERT_TRUE(fifo.make_symbolic_link("null.dev", "lists\\Med.Fld"));
    expect_names_no_file(fifo, "lists\\Med.Fld");
}

// Links the system itself does not follow to an end: more of them than it
// follows, or a loop whose path grows at every turn. Never written over.
TEST(ListNames, LinksWithoutAnEndNameNoFile)
{
    for (int links : {40, 41}) {
        TempFolder folder;
        folder.write("Squish.Cfg", squish);
        const std::string end = "L" + std::to_string(links);
        folder.write(end, old_list);
        for (int n = 0; n < links; ++n)
            ASSERT_TRUE(folder.make_symbolic_link("L" + std::to_string(n + 1), "L" + std::to_string(n)));
        if (links == 41) {
            expect_names_no_file(folder, "L0");
            continue;
        }
        ProcessResult run = run_zunak_process(folder, {"Squish.Cfg", "L0"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(folder.read(end), old_list + new_folder);
        EXPECT_TRUE(std::filesystem::is_symlink(folder.at("L39")));
    }

    TempFolder growing;
    growing.write("Squish.Cfg", squish);
    // Long folder names: the path passes 255 bytes well before 40 links.
    const std::string a(20, 'a');
    const std::string b(20, 'b');
    growing.make_directory(a);
    growing.make_directory(b);
    ASSERT_TRUE(growing.make_symbolic_link("../" + b + "/L", a + "/L"));
    ASSERT_TRUE(growing.make_symbolic_link("../" + a + "/L", b + "/L"));
    expect_names_no_file(growing, a + "/L");
}

#endif

}  // namespace
}  // namespace zunak::testing
