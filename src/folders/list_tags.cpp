/*
 * Keeps one entry per tag CRC in order of arrival, reached through a hash index. place_of does the
 * probing, add and find turn its place into an entry, and read_list_tags fills the table in one
 * pass over the list.
 */
#include "folders/list_tags.h"

#include <cstring>

#include "folders/folder_at.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"

namespace zunak {

std::uint32_t ListTags::place_of(std::uint32_t crc) const
{
    // A CRC of 0x2001 gives 0x2001 ^ 1 = 0x2000, masked to place 0; a collision moves on one
    // place, wrapping at the end.
    std::uint32_t place = (crc ^ (crc >> 13)) & (index_size - 1);
    while (index_[place] != 0 && tags_[index_[place] - 1].crc != crc) place = (place + 1) & (index_size - 1);
    return place;
}

ListTag* ListTags::add(std::uint32_t crc, std::uint64_t offset)
{
    const std::uint32_t place = place_of(crc);
    if (index_[place] != 0) return &tags_[index_[place] - 1];
    if (count_ == tag_limit) return nullptr;
    tags_[count_] = ListTag{crc, offset, false, no_mend};
    // Stored after the increment, so entry 0 is written as 1 and 0 stays free to mean empty.
    index_[place] = ++count_;
    return &tags_[count_ - 1];
}

ListTag* ListTags::find(std::uint32_t crc)
{
    const std::uint32_t place = place_of(crc);
    return index_[place] != 0 ? &tags_[index_[place] - 1] : nullptr;
}

void ListTags::clear()
{
    for (std::int32_t& place : index_) place = 0;
    count_ = 0;
}

namespace {

void keep_in_image(const FolderRecord& record, ListImage& image)
{
    const std::size_t size = folder_header_size + record.strings_length;
    if (!image.whole) return;
    // Subtracting from the capacity cannot wrap, as image.size never exceeds it; one misfit ends
    // the keeping, so the bytes held have no gap.
    if (size > ListImage::capacity - image.size) {
        image.whole = false;
        return;
    }
    std::memcpy(image.bytes + image.size, record.header, folder_header_size);
    if (record.strings_length > 0)
        std::memcpy(image.bytes + image.size + folder_header_size, record.strings, record.strings_length);
    image.size += size;
}

}  // namespace

void read_list_tags(Stream& list, KnownAreas& known, ListTags& tags, Diagnostics& diagnostics, ListImage* image)
{
    FolderRecord record;
    std::uint64_t offset = 0;
    if (image != nullptr) {
        image->size = 0;
        image->whole = true;
    }
    while (read_folder_record(list, record, diagnostics)) {
        if (image != nullptr) keep_in_image(record, *image);
        const std::uint32_t crc = folder_tag_crc(record);
        // A new CRC that meets a full set stops the run here, before tags gets it.
        known.check_add(crc, diagnostics);
        tags.add(crc, offset);
        offset += folder_header_size + record.strings_length;
    }
}

}  // namespace zunak
