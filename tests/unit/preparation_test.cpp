// The preparation of a run: the checks of the list's path in their order.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "support/folder_records.h"
#include "support/scene.h"

namespace zunak::testing {
namespace {

// The one-record list each case starts from, so that a refused run has bytes in place that it
// could have harmed.
const std::string old_list = record_bytes(named_record("Old", "OLD"));

// Most rows break one or more rules at once, and the message that comes out shows which check ran
// first. The pair Med.old and Med.Fld is a clashing config name, a read-only list and a locked
// list together and must give 267. With the clash gone the answer is 270, and with only the lock
// left it is 269.
TEST(ListPath, ChecksInTheirOrder)
{
    const std::string too_long = "Filename too long (zunak 264)\n";
    const std::string names_no_file = "Folder list path names no file (zunak 268)\n";
    const std::string list_clash = "Folder list name clashes with its .tmp or .bak name (zunak 266)\n";
    const std::string config_clash = "Squish config file name clashes with the .tmp or .bak name (zunak 267)\n";
    const std::string read_only = "Folder list file is read-only (zunak 270)\n";
    const std::string in_use = "Folder list is in use by another run (zunak 269)\n";
    const struct {
        std::string squish;
        std::string list;
        bool read_only;
        bool locked;
        std::string message;
    } cases[] = {
        {"Squish.Cfg", std::string(260, 'd') + "/", false, false, too_long},
        {"Squish.Cfg", "C:.", false, false, names_no_file},
        {"Squish.Cfg", "C:..", false, false, names_no_file},
        {"X.old", "X.OLD", false, false, list_clash},
        {"Squish.Cfg", "Med.lck", false, false, list_clash},
        {"Med.old", "Med.Fld", true, true, config_clash},
        {"med.LCK", "Med.Fld", true, true, config_clash},
        {"Squish.Cfg", "Med.Fld", true, true, read_only},
        {"Squish.Cfg", "Med.Fld", false, true, in_use},
        // Names of files, which run.
        {"Squish.Cfg", "C:..x", false, false, ""},
        {"Squish.Cfg", "C:.x", false, false, ""},
    };
    for (const auto& c : cases) {
        FakePlatform os;
        os.put(c.squish, primary + "EchoArea NEW p\n");
        os.put(c.list, old_list);
        os.nodes[c.list]->read_only = c.read_only;
        // A leftover that cannot be deleted: only a check that comes before
        // the deletes keeps its message from this one.
        os.make_directory("Med.tmp");
        if (c.locked) {
            os.put("Med.lck", "");
            // The lock is held on the node, not on the name, so Med.lck has to be put before this
            // line.
            os.locked_by_others.insert(os.nodes["Med.lck"].get());
        }
        // Taken after the whole scene is laid out, Med.tmp and Med.lck included, so that the
        // comparison below also catches a leftover deleted by a refused run.
        const auto before = contents(os);
        const std::string where = c.squish + " " + c.list;
        if (c.message.empty()) {
            // These rows must get through the deletes, which the undeletable folder would stop.
            os.nodes.erase("Med.tmp");
            EXPECT_EQ(run_zunak(os, c.squish, c.list), 1) << where << ": " << os.err;
            continue;
        }
        EXPECT_EQ(run_zunak(os, c.squish, c.list), 3) << where;
        EXPECT_EQ(os.err, c.message) << where;
        EXPECT_EQ(contents(os), before) << where;
    }
}

}  // namespace
}  // namespace zunak::testing
