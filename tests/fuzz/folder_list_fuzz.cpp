// A folder list of any bytes: one that is accepted is copied byte for byte,
// and one that is refused is refused exactly where a plain reader of the
// format refuses it, leaving the list as it was.
#include "fuzz/fuzz_support.h"

using namespace zunak::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string list(reinterpret_cast<const char*>(data), size);
    FakePlatform os;
    os.put("Med.Fld", list);
    os.put("Squish.Cfg", "Address 1:1/1\nEchoArea FUZZ.NEW.AREA p\n");
    int status = run_standard(os);
    std::vector<ListedRecord> records;
    bool valid = read_list(list, records);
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
