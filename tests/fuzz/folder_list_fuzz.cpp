// A folder list of any bytes: one that is accepted is copied byte for byte,
// and one that is refused is refused exactly where a plain reader of the
// format refuses it, leaving the list as it was; the dry run and the listing
// read it the same way.
#include "fuzz/fuzz_support.h"

using namespace zunak::testing;

namespace {

void lay_out(FakePlatform& os, const std::string& list)
{
    os.put("Med.Fld", list);
    os.put("Squish.Cfg", "Address 1:1/1\nEchoArea FUZZ.NEW.AREA p\n");
}

// The dry run says what the run said and leaves the list as it was.
void check_dry_run(const std::string& list, const FakePlatform& real, int status)
{
    FakePlatform os;
    lay_out(os, list);
    require(run_in_process(os, {"/opt/zunak/zunak", "-n", "Squish.Cfg", "Med.Fld"}) == status, "the dry run's status");
    require(os.out == real.out && os.err == real.err, "the dry run prints what the run prints");
    require(os.get("Med.Fld") == list && !os.has("Med.tmp") && !os.has("Med.bak"), "the dry run writes nothing");
}

// The listing refuses what the run refuses; otherwise a header, one line of
// eleven fields per record and the count, with no control byte but tabs and
// line ends.
void check_listing(const std::string& list, bool valid, std::size_t records)
{
    FakePlatform os;
    os.put("Med.Fld", list);
    int status = run_in_process(os, {"/opt/zunak/zunak", "--list", "Med.Fld"});
    require(status == (valid ? 0 : 3), "the listing refuses exactly the lists that the run refuses");
    std::size_t lines = 0;
    std::size_t tabs = 0;
    for (char c : os.out) {
        auto byte = static_cast<unsigned char>(c);
        require(byte >= 32 ? byte != 127 : byte == '\t' || byte == '\n', "no control byte is listed as it is");
        if (byte == '\t') ++tabs;
        if (byte == '\n') ++lines;
    }
    if (valid) require(lines == records + 2 && tabs == 10 * (records + 1), "one line of eleven fields per record");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string list(reinterpret_cast<const char*>(data), size);
    FakePlatform os;
    lay_out(os, list);
    int status = run_standard(os);
    std::vector<ListedRecord> records;
    bool valid = read_list(list, records);
    check_dry_run(list, os, status);
    check_listing(list, valid, records.size());
    if (status == 3) {
        require(os.get("Med.Fld") == list, "a refused list stays as it was");
        bool overflow = ends_with(os.err, "Too many areas defined (zunak 555)\n");
        require(!valid || overflow, "a valid list is refused only when it holds too many tags");
        require(overflow || os.err.find("Folder list file corrupt (zunak 5") == 0, "the fault is named");
        std::vector<ListedRecord> copied;
        const std::string partial = os.get("Med.tmp");
        require(list.compare(0, partial.size(), partial) == 0 && read_list(partial, copied),
            "what was copied before the fault is whole records of the list");
        return 0;
    }
    require(valid, "only a valid list is accepted");
    require(status == 0 || status == 1, "exit status 0 or 1");
    const std::string result = os.get("Med.Fld");
    require(result.compare(0, list.size(), list) == 0, "the copy is byte for byte");
    require(os.get("Med.bak") == list, "the old list is the backup");
    std::vector<ListedRecord> added;
    require(read_list(result.substr(list.size()), added), "the new folder is a record");
    require(added.size() == (status == 1 ? 1u : 0u), "the new area is added unless its tag is known");
    return 0;
}
