#include "report/list_preview.h"

#include <cstring>

#include "driver/folder_listing.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"
#include "settings/import_rules.h"

namespace zunak {

namespace {

std::int64_t rows = 0;

// The record that the pass wrote, put together again from its parts.
void preview_added(const AddedFolder& folder)
{
    static FolderRecord record;
    const AreaDefinition& area = folder.area;
    unsigned char* strings = record.copy + folder_header_size;
    std::size_t at = 0;
    for (int twice = 0; twice < 2; ++twice, at += area.tag_length) std::memcpy(strings + at, area.tag, area.tag_length);
    std::memcpy(strings + at, area.path, area.path_length);
    at += area.path_length;
    if (folder.ends_in_backslash) strings[at++] = '\\';
    record.header = record.copy;
    record.fields = folder.header;
    record.strings = strings;
    record.strings_length = at;
    out_listing_record(++rows, record, import_rules.names);
}

}  // namespace

const NewFolderReport preview_new_folders = {nullptr, preview_added};

void preview_start()
{
    rows = 0;
    out_listing_header();
}

void preview_old_folders(Stream& list)
{
    FolderRecord record;
    while (read_folder_record(list, record)) {
        out_listing_record(++rows, record, import_rules.names);
        register_folder_tag(record);
    }
}

void preview_end()
{
    out_listing_count(rows);
}

}  // namespace zunak
