/*
 * Fetches single list records by byte offset, either as views into an image of the list or by
 * reading them from the file. The constructor settles which source serves all later reads. From
 * the file a record takes two steps, because the header's length fields say how many string bytes
 * follow.
 */
#include "folders/folder_at.h"

namespace zunak {

// An image that is not whole is dropped here, so a non-null image_ alone tells read to skip the
// file. The image is borrowed and must outlive both this object and the records that point into
// it.
FolderListAt::FolderListAt(FileReader& os, const char* path, Diagnostics& diagnostics, const ListImage* image)
    : os_(os), diagnostics_(diagnostics), image_(image != nullptr && image->whole ? image : nullptr), file_(no_file)
{
    if (image_ != nullptr) return;
    const CallResult<FileHandle> opened = os.open_file(path, OpenMode::read);
    file_ = opened.value;
    if (opened.failed()) diagnostics.cannot_open(path, "rb", opened.error);
}

FolderListAt::~FolderListAt()
{
    if (file_ != no_file) os_.close_file(file_);
}

namespace {

// Reads size bytes at offset in as many reads as it takes: false when the
// file ends first; a failed read stops the run.
bool read_whole(FileReader& os, FileHandle file, unsigned char* into, std::size_t size, std::uint64_t offset,
    Diagnostics& diagnostics)
{
    std::size_t done = 0;
    while (done < size) {
        // One read may give fewer bytes than asked for, so destination and offset both move on by
        // done.
        const CallResult<std::size_t> got = os.read_file_at(file, into + done, size - done, offset + done);
        if (got.failed()) diagnostics.fatal(587, "Folder list file corrupt");
        if (got.value == 0) return false;
        done += got.value;
    }
    return true;
}

}  // namespace

void FolderListAt::read(std::uint64_t offset, FolderRecord& record)
{
    if (image_ != nullptr) {
        // Checked whole by the first reading: offset is a record's start.
        record.header = image_->bytes + offset;
        record.fields = decode_folder_header(record.header);
        record.strings_length = folder_strings_total(record.fields);
        record.strings = record.header + folder_header_size;
        return;
    }
    if (!read_whole(os_, file_, record.copy, folder_header_size, offset, diagnostics_))
        diagnostics_.fatal(573, "Folder list file corrupt");
    record.header = record.copy;
    record.fields = decode_folder_header(record.header);
    record.strings_length = folder_strings_total(record.fields);
    // Five 16-bit lengths can add up to 327675, so the total is bounded before it sizes the read
    // into record.copy.
    if (record.strings_length >= folder_strings_limit) diagnostics_.fatal(575, "Folder list file corrupt");
    record.strings = record.copy + folder_header_size;
    if (!read_whole(os_, file_, record.copy + folder_header_size, record.strings_length, offset + folder_header_size,
            diagnostics_))
        diagnostics_.fatal(577, "Folder list file corrupt");
}

}  // namespace zunak
