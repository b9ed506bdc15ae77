/*
 * Keeps replacement paths and base formats in a fixed table and rebuilds folder records with them
 * as the list is copied. A run clears the table, adds its mends, then copies; the copy reaches a
 * mend through the number kept in its tag.
 */
#include "folders/folder_mends.h"

#include <cstring>

#include "folders/new_folder.h"

namespace zunak {

void FolderMends::clear(ListTags& tags)
{
    tags.clear();
    count_ = 0;
    used_ = 0;
}

void FolderMends::add(ListTag& tag, const char* path, std::size_t length, bool squish_base)
{
    // One mend a tag, and each path shorter than a record's strings: the
    // table holds them all.
    std::memcpy(paths_ + used_, path, length);
    // Paths lie end to end without terminators, so the offset and length kept here are what
    // delimit one.
    mends_[count_] = FolderMend{used_, length, squish_base, false};
    used_ += length;
    // Numbers start at 1: the first mend sits in mends_[0], and of() takes the 1 off again.
    tag.mend = ++count_;
}

std::int32_t FolderMends::done_count() const
{
    std::int32_t done = 0;
    for (std::int32_t at = 0; at < count_; ++at) done += mends_[at].done ? 1 : 0;
    return done;
}

bool mended_record_fits(const FolderRecord& record, std::size_t path_length)
{
    // With 4000 string bytes and an old path of 50, a new path of 145 gives 4095 and fits; 146
    // gives 4096 and does not.
    return record.strings_length - record.fields.path_length + path_length < folder_strings_limit;
}

void mend_record(const FolderRecord& record, FolderString path, bool squish_base, FolderRecord& mended)
{
    // The strings are still read from record while this buffer fills, so record and mended must be
    // different objects.
    unsigned char* header = mended.copy;
    std::memcpy(header, record.header, folder_header_size);
    const std::uint16_t flags = record.fields.folder_flags;
    store_u16(header + folder_header_at::folder_flags,
        static_cast<std::uint16_t>(squish_base ? flags | folder_squish_base : flags & ~folder_squish_base));

    const FolderString title = folder_title(record);
    const FolderString tag = folder_tag(record);
    const FolderString old_path = folder_path(record);
    FolderStrings strings;
    strings.title = title;
    strings.tag = tag;
    strings.path = path;
    // Strings 4 and 5 are found from the end of the old path, as the new one lies elsewhere.
    strings.string4 = {old_path.bytes + old_path.length, record.fields.string4_length};
    strings.string5 = {strings.string4.bytes + strings.string4.length, record.fields.string5_length};
    std::size_t filled = 0;
    build_folder_record(header, strings, [&](const void* bytes, std::size_t size, std::int32_t) {
        // The header is already in place, so it is only counted, which puts the title right behind
        // it.
        if (bytes != header && size > 0) std::memcpy(mended.copy + filled, bytes, size);
        filled += size;
    });
    mended.header = mended.copy;
    mended.fields = decode_folder_header(mended.header);
    mended.strings = mended.copy + folder_header_size;
    mended.strings_length = folder_strings_total(mended.fields);
}

void copy_mending_folders(Stream& in, Stream& out, KnownAreas& known, MendStorage& storage, Diagnostics& diagnostics)
{
    for_each_mended_folder(in, known, storage, diagnostics,
        [&](const FolderRecord& record) { write_folder_copy(out, record, diagnostics); });
}

}  // namespace zunak
