#include "folders/folder_copy.h"

#include "folders/crc32.h"
#include "folders/folder_reader.h"

namespace zunak {

namespace {

// Registers the tag of a record: its CRC-32 as it reads in capitals (up to
// a zero byte in it, as a text ends), taken from the bytes as they stand,
// which are left alone.
void register_tag(const FolderRecord& record, KnownAreas& known, Diagnostics& diagnostics)
{
    FolderString tag = folder_tag(record);
    known.check_add(crc32_capitals(reinterpret_cast<const char*>(tag.bytes), tag.length), diagnostics);
}

// Writes a record as two writes, its header and its strings, so that a
// full disk is told apart at each. A record that lies whole in the read
// buffer and fits in the block being written needs no flush and so can
// meet no full disk: it is written in one.
void write_record(Stream& out, const FolderRecord& record, Diagnostics& diagnostics)
{
    const std::size_t total = record.strings_length;
    if (record.strings == record.header + folder_header_size && stream_fits(out, folder_header_size + total)) {
        stream_write(out, record.header, folder_header_size + total);
        return;
    }
    if (stream_write(out, record.header, folder_header_size) < folder_header_size)
        diagnostics.fatal(579, "Can't write to temporary file");
    if (stream_write(out, record.strings, total) < total) diagnostics.fatal(581, "Can't write to temporary file");
}

}  // namespace

void copy_folders(Stream& in, Stream& out, KnownAreas& known, Diagnostics& diagnostics)
{
    FolderRecord record;
    while (read_folder_record(in, record, diagnostics)) {
        write_record(out, record, diagnostics);
        register_tag(record, known, diagnostics);
    }
}

}  // namespace zunak
