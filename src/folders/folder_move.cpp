#include "folders/folder_move.h"

#include "folders/folder_header.h"
#include "folders/folder_path_compare.h"
#include "folders/new_folder.h"

namespace zunak {

FolderPlace place_of_folder(const FolderRecord& record, AreaDefinition& area, const PathRules& paths, char* out,
    std::size_t size)
{
    FolderPlace place;
    place.squish_base = area.base == BaseFormat::squish;
    // No folder is made for a base the editor cannot read: there is no
    // place to compare with.
    if (area.base == BaseFormat::unreadable) {
        place.path_length = size;
        return place;
    }
    place.path_length = new_folder_path(area, paths, out, size);
    if (place.path_length == size) return place;
    const FolderString listed = folder_path(record);
    const bool listed_squish = (record.fields.folder_flags & folder_squish_base) != 0;
    place.moved = listed_squish != place.squish_base
        || !same_folder_path(reinterpret_cast<const char*>(listed.bytes), listed.length, out, place.path_length,
            paths.style);
    return place;
}

}  // namespace zunak
