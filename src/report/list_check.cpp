#include "report/list_check.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "folders/crc32.h"
#include "folders/folder_at.h"
#include "folders/folder_move.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "folders/list_tags.h"
#include "prepare/preparation.h"
#include "pass/new_folders.h"
#include "report/folder_listing.h"
#include "sources/fidoconfig/fidoconfig_areas.h"
#include "sources/squish/squish_areas.h"
#include "sources/squish/unfollowed_lines.h"

namespace zunak {

namespace {

struct Counts {
    std::int32_t added = 0;
    std::int32_t gone = 0;
    std::int32_t moved = 0;
    std::int32_t unfollowed = 0;
};

// One check's findings as it prints them, and what it knows of the list.
class ListCheck final : public NewFolderReport, public SettingsRead, public JamAreas {
public:
    ListCheck(Console& console, const Settings& settings, ListTags& tags)
        : console_(console), settings_(settings), tags_(tags)
    {
    }

    // The settings line, as soon as the settings are read; the statements
    // they follow with them.
    void settings_read(const SettingsFound& settings) override;
    // The list, read through once already, for the folders that the area
    // lines name; none where there is no list.
    void look_at(FolderListAt& list) { list_ = &list; }
    // Each folder whose tag no area line defines, in list order.
    void print_gone();
    void print_unfollowed();
    // The count line; the exit status.
    int finish(std::int32_t faulty_lines);

    // Where the area files' Include and AreasBBS lines passed over go.
    UnfollowedLines& unfollowed() { return unfollowed_; }
    void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) override;
    void folder_added(const AddedFolder& folder) override;
    void jam_area(const AreaDefinition& area) override;
    void hint_found(SetupHint hint) override { hints_[static_cast<int>(hint)] = true; }

private:
    void out_tab() { console_.out_bytes("\t", 1); }
    // The settings' charset, once they have been read.
    Charset names() const { return settings_.import_rules.names; }
    // Tags and paths are the bytes of Squish.Cfg, shown as the settings
    // say; names of files are the program's own text.
    void out_escaped_text(const char* text, std::size_t length, Charset charset)
    {
        out_escaped(console_, FolderString{reinterpret_cast<const unsigned char*>(text), length}, charset);
    }
    void out_program_text(const char* text) { out_escaped_text(text, std::strlen(text), Charset::utf8); }
    void out_string(FolderString text)
    {
        out_tab();
        out_escaped(console_, text, names());
    }
    void out_unfollowed(const UnfollowedLine& line);
    void out_count(std::int32_t count, const char* what)
    {
        console_.out_number(count);
        console_.out_text(what);
    }

    Console& console_;
    const Settings& settings_;
    ListTags& tags_;
    FolderListAt* list_ = nullptr;
    Counts counts_;
    UnfollowedLines unfollowed_{false, false};
    FolderRecord record_;
    bool hints_[setup_hint_count] = {};
};

// In the order of SetupHint.
constexpr const char* hint_lines[setup_hint_count] = {
    "hint\tPathStyle Unix keeps paths that begin with \"/\" as written",
    "hint\tAreaFlags Anywhere reads flags after the description",
};

void ListCheck::settings_read(const SettingsFound& settings)
{
    console_.out_text("settings\t");
    if (settings.path == nullptr)
        console_.out_text("(built-in defaults)");
    else
        out_program_text(settings.path);
    console_.out_line("");
}

// The first area line of a tag that the list holds decides whether its
// first folder moved; it is told there, among the new folders.
void ListCheck::area_defined(const AreaDefinition& defined, std::uint32_t tag_crc)
{
    ListTag* tag = tags_.find(tag_crc);
    if (tag == nullptr || tag->defined) return;
    tag->defined = true;
    list_->read(tag->offset, record_);
    AreaDefinition area = defined;
    char path[folder_strings_limit];
    const FolderPlace place = place_of_folder(record_, area, settings_.import_rules.paths, path, sizeof path);
    if (!place.moved) return;
    console_.out_text("moved");
    out_string(folder_tag(record_));
    out_string(folder_path(record_));
    out_tab();
    out_escaped_text(path, place.path_length, names());
    console_.out_line("");
    ++counts_.moved;
}

void ListCheck::folder_added(const AddedFolder& folder)
{
    const AreaDefinition& area = folder.area;
    console_.out_text("new\t");
    out_escaped_text(area.tag, area.tag_length, area.names);
    out_tab();
    out_escaped_text(area.path, area.path_length, area.names);
    if (folder.ends_in_backslash) console_.out_text("\\");
    out_tab();
    const std::string_view type = area_type_names[area_type_index(area.type)];
    console_.out_bytes(type.data(), type.size());
    console_.out_line("");
    ++counts_.added;
}

// A JAM area gets no folder: one whose tag the list lacks is told among
// the new areas, and counts nowhere.
void ListCheck::jam_area(const AreaDefinition& area)
{
    if (tags_.find(crc32_capitals_all(area.tag, area.tag_length)) != nullptr) return;
    console_.out_text("skipped\t");
    out_escaped_text(area.tag, area.tag_length, area.names);
    out_tab();
    out_escaped_text(area.path, area.path_length, area.names);
    console_.out_line("\tjam");
}

void ListCheck::print_gone()
{
    for (const ListTag& tag : tags_) {
        if (tag.defined) continue;
        list_->read(tag.offset, record_);
        console_.out_text("gone");
        out_string(folder_tag(record_));
        console_.out_line("");
        ++counts_.gone;
    }
}

void ListCheck::out_unfollowed(const UnfollowedLine& line)
{
    console_.out_text("unfollowed");
    out_tab();
    out_program_text(line.name);
    out_tab();
    console_.out_number(line.line_number);
    out_tab();
    out_program_text(line.keyword);
    console_.out_line("");
}

void ListCheck::print_unfollowed()
{
    unfollowed_.for_each([this](const UnfollowedLine& line) { out_unfollowed(line); });
    counts_.unfollowed = unfollowed_.count();
}

int ListCheck::finish(std::int32_t faulty_lines)
{
    for (int hint = 0; hint < setup_hint_count; ++hint)
        if (hints_[hint]) console_.out_line(hint_lines[hint]);
    out_count(counts_.added, " new, ");
    out_count(counts_.gone, " gone, ");
    out_count(counts_.moved, " moved, ");
    out_count(counts_.unfollowed, " unfollowed");
    console_.out_line("");
    console_.out_flush();
    if (faulty_lines >= 1) return exit_line_errors;
    return counts_.added + counts_.moved + counts_.unfollowed >= 1 ? 1 : exit_nothing_added;
}

// The list read through, then the one pass over the area file, in which
// the new and moved folders are told.
template <typename Source>
int check_with(const RunParts& run, const char* squish_path, Preparation& prepared, ListCheck& check, KnownAreas& known, ListTags& tags)
{
    const char* list_path = prepared.list_path;
    // The area file is opened before the list, as a run opens them.
    Source areas(squish_path, prepared.settings, run.streams, run.source_files(), run.diagnostics);
    if constexpr (std::is_same_v<Source, FidoconfigAreas>) areas.jam_areas = &check;
    if constexpr (std::is_same_v<Source, SquishAreas>) areas.watch_lines(check.unfollowed());
    Stream& temporary = open_sink_or_stop(run.streams, run.diagnostics, prepared.names.temporary);
    if (prepared.list_exists) {
        Stream& list = open_or_stop(run.streams, run.diagnostics, list_path, StreamMode::read_binary);
        read_list_tags(list, known, tags, run.diagnostics, &run.list_image);
        close_or_stop(list, run.diagnostics, list_path);
    }
    std::optional<FolderListAt> list_at;
    if (prepared.list_exists) check.look_at(list_at.emplace(run.reader, list_path, run.diagnostics, &run.list_image));
    add_new_folders(areas, temporary, {prepared.settings, known, run.console, run.diagnostics}, check);
    areas.close();
    close_or_stop(temporary, run.diagnostics, prepared.names.temporary);
    const std::int32_t faulty_lines = run.diagnostics.errors();
    if (prepared.list_exists) check.print_gone();
    // A fidoconfig's includes are always read: nothing is unfollowed.
    check.print_unfollowed();
    return check.finish(faulty_lines);
}

}  // namespace

int check_list(const RunParts& run, const char* squish_path, const char* list_path,
    const char* settings_path, const char* argv0)
{
    Preparation prepared;
    // On the stack, as a run's set is; the table of the list's tags beside it.
    KnownAreas known;
    ListTags tags;
    ListCheck check(run.console, prepared.settings, tags);
    prepare(run, {Purpose::report, squish_path, list_path, settings_path, argv0}, prepared, &check);
    if (prepared.settings.area_file.format == AreaFileFormat::fidoconfig)
        return check_with<FidoconfigAreas>(run, squish_path, prepared, check, known, tags);
    return check_with<SquishAreas>(run, squish_path, prepared, check, known, tags);
}

}  // namespace zunak
