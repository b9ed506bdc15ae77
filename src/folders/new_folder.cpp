/*
 * Turns an area definition into a folder record, or only into the path such a record would hold.
 * write_new_folder settles the path, checks the size, then applies the capitals, fills the header
 * and has build_folder_record emit the pieces through write_or_stop. new_folder_path takes the
 * same path decisions without writing a record; the two must agree, because place_of_folder
 * compares its result with the listed path.
 */
#include "folders/new_folder.h"

#include <cstring>

#include "folders/folder_header.h"
#include "text/tokens.h"

namespace zunak {

namespace {

struct NewFolder {
    std::size_t tag_length;
    std::size_t path_length;
    bool add_backslash;  // a *.MSG folder path ends in a backslash
};

NewFolder measure(const AreaDefinition& area)
{
    NewFolder folder{area.tag_length, area.path_length, false};
    // Only a backslash counts as an ending: outside Squish, "C:\MSG" and "C:/MSG/" both gain one,
    // and so does an empty path.
    folder.add_backslash = area.base != BaseFormat::squish
        && (folder.path_length == 0 || area.path[folder.path_length - 1] != '\\');
    return folder;
}

// The record's strings: the tag as the title, the tag, and the path.
std::size_t strings_length(const NewFolder& folder)
{
    // A tag of 4 and a path of 6 with an added backslash take 2 * 4 + 6 + 1 = 15 bytes.
    return 2 * folder.tag_length + folder.path_length + (folder.add_backslash ? 1 : 0);
}

void write_or_stop(Stream& out, const void* data, std::size_t size, std::int32_t check, Diagnostics& diagnostics)
{
    // Empty strings may carry a null pointer, as strings 4 and 5 do here, so they never reach the
    // stream.
    if (size > 0 && out.write(data, size) < size) diagnostics.fatal(check, "Can't write to temporary file");
}

// Puts the area's path, as the path rules write it, into out; false when
// it does not fit.
bool shape_path(AreaDefinition& area, const PathRules& paths, char* out, std::size_t size)
{
    std::size_t length =
        apply_path_rules(paths, area.path, area.path_length, area.base == BaseFormat::squish, out, size);
    if (length == size) return false;
    // From here on the area points into the caller's buffer, which must outlive every later use of
    // the path.
    area.path = out;
    area.path_length = length;
    return true;
}

}  // namespace

std::size_t folder_strings_size(const FolderStrings& strings)
{
    return strings.title.length + strings.tag.length + strings.path.length + (strings.path_backslash ? 1 : 0)
        + strings.string4.length + strings.string5.length;
}

bool write_new_folder(Stream& out, AreaDefinition& area, const AreaDefaults& defaults,
    const PathRules& paths, Diagnostics& diagnostics, WrittenFolder& written)
{
    // Where the rules change paths, the path is made whole, its ending too.

    const bool shaped = path_rules_change_paths(paths);
    // Shaping comes before measuring, since it replaces the path length that the size check and
    // the header use.
    const bool path_fits = !shaped || shape_path(area, paths, written.shaped_path, sizeof written.shaped_path);
    const NewFolder folder = shaped ? NewFolder{area.tag_length, area.path_length, false} : measure(area);
    // A total equal to the limit is refused too, matching the reader's own check.
    if (!path_fits || strings_length(folder) >= folder_strings_limit) {
        diagnostics.line_error("Area tag and path too long");
        return false;
    }
    upper_case(area.tag, area.tag_length);
    if (!shaped) upper_case(area.path, area.path_length);

    FolderHeader& header = written.header;
    written.ends_in_backslash = folder.add_backslash;
    auto tag_length = static_cast<std::uint16_t>(folder.tag_length);
    header.record_length = static_cast<std::uint16_t>(folder_header_size + strings_length(folder));
    const std::uint16_t base_flag = area.base == BaseFormat::squish ? folder_squish_base : 0;
    header.folder_flags = static_cast<std::uint16_t>(defaults.folder_flags | base_flag);
    header.title_length = tag_length;
    header.tag_length = tag_length;
    header.path_length = static_cast<std::uint16_t>(folder.path_length + (folder.add_backslash ? 1 : 0));
    header.address = area.address;
    header.attributes = defaults.attributes;

    unsigned char encoded[folder_header_size];
    encode_folder_header(header, encoded);
    const FolderString tag{reinterpret_cast<const unsigned char*>(area.tag), folder.tag_length};
    FolderStrings strings;
    // Title and tag share the same bytes, already in capitals by now.
    strings.title = tag;
    strings.tag = tag;
    strings.path = {reinterpret_cast<const unsigned char*>(area.path), folder.path_length};
    strings.path_backslash = folder.add_backslash;
    build_folder_record(encoded, strings, [&](const void* bytes, std::size_t size, std::int32_t check) {
        write_or_stop(out, bytes, size, check, diagnostics);
    });
    return true;
}

std::size_t new_folder_path(AreaDefinition& area, const PathRules& paths, char* out, std::size_t size)
{
    if (path_rules_change_paths(paths))
        return apply_path_rules(paths, area.path, area.path_length, area.base == BaseFormat::squish, out, size);
    upper_case(area.tag, area.tag_length);
    upper_case(area.path, area.path_length);
    const NewFolder folder = measure(area);
    const std::size_t length = folder.path_length + (folder.add_backslash ? 1 : 0);
    // Equality fails as well, because the terminator needs a byte: 9 path bytes plus an added
    // backslash need a size of at least 11.
    if (length >= size) return size;
    std::memcpy(out, area.path, folder.path_length);
    if (folder.add_backslash) out[folder.path_length] = '\\';
    out[length] = '\0';
    return length;
}

}  // namespace zunak
