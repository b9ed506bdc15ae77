/*
 * Walks the tags in storage and, for each mend that was done, reads the folder's record back from
 * the list for its tag and old path, while the new path comes from storage.
 */
#include "report/mended_lines.h"

#include "folders/folder_at.h"
#include "report/folder_listing.h"

namespace zunak {

void print_mended_folders(Console& console, FileReader& os, const char* list_path, MendStorage& storage, Charset names,
    Diagnostics& diagnostics)
{
    // With no mend done, the list is not even opened.
    if (storage.mends.done_count() == 0) return;
    FolderListAt list(os, list_path, diagnostics);
    FolderRecord record;
    for (const ListTag& tag : storage.tags) {
        const FolderMend* mend = storage.mends.of(tag);
        if (mend == nullptr || !mend->done) continue;
        list.read(tag.offset, record);
        console.out_text("mended\t");
        out_escaped(console, folder_tag(record), names);
        console.out_text("\t");
        out_escaped(console, folder_path(record), names);
        console.out_text("\t");
        out_escaped(console, storage.mends.path(*mend), names);
        console.out_line("");
    }
}

}  // namespace zunak
