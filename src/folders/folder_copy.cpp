#include "folders/folder_copy.h"

#include "folders/crc32.h"
#include "folders/folder_reader.h"

namespace zunak {

// The CRC-32 of the tag as it reads in capitals (up to a zero byte in it,
// as a text ends), taken from the bytes as they stand, which are left alone.
std::uint32_t folder_tag_crc(const FolderRecord& record)
{
    FolderString tag = folder_tag(record);
    return crc32_capitals(reinterpret_cast<const char*>(tag.bytes), tag.length);
}

void register_folder_tag(const FolderRecord& record, KnownAreas& known, Diagnostics& diagnostics)
{
    known.check_add(folder_tag_crc(record), diagnostics);
}

// A record that lies whole in the read buffer (or in its copy) and fits in
// the block being written needs no flush and so can meet no full disk: it
// is written in one.
void write_folder_copy(Stream& out, const FolderRecord& record, Diagnostics& diagnostics)
{
    const std::size_t total = record.strings_length;
    if (record.strings == record.header + folder_header_size && out.fits(folder_header_size + total)) {
        out.write(record.header, folder_header_size + total);
        return;
    }
    if (out.write(record.header, folder_header_size) < folder_header_size)
        diagnostics.fatal(579, "Can't write to temporary file");
    if (out.write(record.strings, total) < total) diagnostics.fatal(581, "Can't write to temporary file");
}

namespace {

// Records that lie whole in the read buffer, one behind the other, and
// that are checked: handed on together, so that where the system copies
// between files their bytes never pass through the program.
class CheckedRun {
public:
    CheckedRun(Stream& in, Stream& out) : in_(in), out_(out) {}

    void add(const FolderRecord& record)
    {
        if (size_ == 0) start_ = record.header;
        size_ += folder_header_size + record.strings_length;
    }

    // Before the read buffer is refilled, and at the end. A run fails only
    // where what was written before it (a record across the edge of a
    // block) or its own bytes again could not be written: a copied
    // record's strings fell short.
    void hand_on(Diagnostics& diagnostics)
    {
        if (!hand_on()) diagnostics.fatal(581, "Can't write to temporary file");
    }
    bool hand_on()
    {
        const bool taken = size_ == 0 || out_.copy_from(in_, start_, size_);
        size_ = 0;
        return taken;
    }

private:
    Stream& in_;
    Stream& out_;
    const unsigned char* start_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace

void copy_folders(Stream& in, Stream& out, KnownAreas& known, Diagnostics& diagnostics)
{
    FolderRecord record;
    CheckedRun run(in, out);
    out.prepare_copies_from(in);
    // The first block is read before the first record is looked at, so
    // that its records too are viewed in the read buffer.
    in.refill_when_empty();
    try {
        for (;;) {
            const bool whole = view_folder_record(in, record);
            if (whole && out.copies_in_kernel()) {
                run.add(record);
            } else {
                run.hand_on(diagnostics);
                if (!whole && !read_folder_record_in_steps(in, record, diagnostics)) break;
                write_folder_copy(out, record, diagnostics);
            }
            register_folder_tag(record, known, diagnostics);
        }
    } catch (const FatalStop&) {
        // The records checked before the fault are in the temporary file,
        // as they would be had they been written one by one.
        run.hand_on();
        throw;
    }
}

}  // namespace zunak
