/*
 * Prints the list as it would stand after a run: start, then the old folders by one of two ways,
 * then a row for each folder added, then end. All of them share rows_, which numbers the rows and
 * gives the count.
 */
#include "report/list_preview.h"

#include <cstring>

#include "report/folder_listing.h"
#include "folders/folder_copy.h"

namespace zunak {

void ListPreview::folder_added(const AddedFolder& folder)
{
    const AreaDefinition& area = folder.area;
    unsigned char* strings = record_.copy + folder_header_size;
    std::size_t at = 0;
    // The tag goes in twice, as tag and as title, and the path follows: tag ABC with path C:\X and
    // a closing backslash gives 3 + 3 + 4 + 1 = 11 bytes. The title column stays blank, being
    // equal to the tag.
    for (int twice = 0; twice < 2; ++twice, at += area.tag_length) std::memcpy(strings + at, area.tag, area.tag_length);
    std::memcpy(strings + at, area.path, area.path_length);
    at += area.path_length;
    if (folder.ends_in_backslash) strings[at++] = '\\';
    record_.header = record_.copy;
    record_.fields = folder.header;
    record_.strings = strings;
    record_.strings_length = at;
    out_listing_record(console_, ++rows_, record_, rules_.names);
}

void ListPreview::start()
{
    rows_ = 0;
    out_listing_header(console_);
}

void ListPreview::old_folders(Stream& list, KnownAreas& known, Diagnostics& diagnostics)
{
    FolderRecord record;
    while (read_folder_record(list, record, diagnostics)) {
        out_listing_record(console_, ++rows_, record, rules_.names);
        register_folder_tag(record, known, diagnostics);
    }
}

void ListPreview::old_folders_mended(Stream& list, KnownAreas& known, MendStorage& storage, Diagnostics& diagnostics)
{
    for_each_mended_folder(list, known, storage, diagnostics,
        [this](const FolderRecord& record) { out_listing_record(console_, ++rows_, record, rules_.names); });
}

void ListPreview::end()
{
    out_listing_count(console_, rows_);
}

}  // namespace zunak
