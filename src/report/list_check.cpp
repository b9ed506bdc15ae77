#include "report/list_check.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "folders/folder_at.h"
#include "folders/folder_move.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "folders/list_tags.h"
#include "install/working_names.h"
#include "pass/new_folders.h"
#include "report/folder_listing.h"
#include "settings/settings_lookup.h"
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
class ListCheck final : public NewFolderReport {
public:
    ListCheck(const RunParts& run, const Settings& settings, ListTags& tags)
        : console_(run.console),
          run_(run),
          paths_(settings.import_rules.paths),
          names_(settings.import_rules.names),
          tags_(tags),
          unfollowed_(settings.followed.include, settings.followed.areas_bbs)
    {
    }

    void print_settings_line(const SettingsFound& settings);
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

private:
    void out_tab() { console_.out_bytes("\t", 1); }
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
        out_escaped(console_, text, names_);
    }
    void out_unfollowed(const UnfollowedLine& line);
    void out_count(std::int32_t count, const char* what)
    {
        console_.out_number(count);
        console_.out_text(what);
    }

    Console& console_;
    const RunParts& run_;
    const PathRules& paths_;
    const Charset names_;
    ListTags& tags_;
    FolderListAt* list_ = nullptr;
    Counts counts_;
    UnfollowedLines unfollowed_;
    FolderRecord record_;
};

void ListCheck::print_settings_line(const SettingsFound& settings)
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
    const FolderPlace place = place_of_folder(record_, area, paths_, path, sizeof path);
    if (!place.moved) return;
    console_.out_text("moved");
    out_string(folder_tag(record_));
    out_string(folder_path(record_));
    out_tab();
    out_escaped_text(path, place.path_length, names_);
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
    const std::string_view type = area_type_names[area.type];
    console_.out_bytes(type.data(), type.size());
    console_.out_line("");
    ++counts_.added;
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
    out_count(counts_.added, " new, ");
    out_count(counts_.gone, " gone, ");
    out_count(counts_.moved, " moved, ");
    out_count(counts_.unfollowed, " unfollowed");
    console_.out_line("");
    console_.out_flush();
    if (faulty_lines >= 1) return exit_line_errors;
    return counts_.added + counts_.moved + counts_.unfollowed >= 1 ? 1 : exit_nothing_added;
}

}  // namespace

// Out of line, as are the preview's steps and the report's pass: folded
// into the run, they left the run's own pass too large to keep its parts
// inline, which cost every area of a run some 120 instructions.
[[gnu::noinline]] int check_list(const RunParts& run, const char* squish_path, const char* list_path, const char* settings_path,
    const char* argv0)
{
    Settings settings;
    SettingsFound found;
    load_settings(run, settings_path, argv0, settings, found);

    // On the stack, as a run's set is; the table of the list's tags beside it.
    KnownAreas known;
    ListTags tags;
    ListCheck check(run, settings, tags);
    check.print_settings_line(found);

    char followed_path[path_buffer_size];
    list_path = followed_list_path(list_path, followed_path, run.os, run.diagnostics);
    WorkingNames names;
    make_working_names(squish_path, list_path, run.os, run.diagnostics, names);

    // Squish.Cfg is opened before the list, as a run opens them.
    SquishAreas areas(squish_path, settings, run.streams, run.diagnostics);
    areas.watch_lines(check.unfollowed());
    Stream& temporary = open_sink_or_stop(run.streams, run.diagnostics, names.temporary);
    const bool list_exists = run.os.exists(list_path);
    if (list_exists) {
        Stream& list = open_or_stop(run.streams, run.diagnostics, list_path, "rb");
        read_list_tags(list, known, tags, run.diagnostics);
        close_or_stop(list, run.diagnostics, list_path);
    }
    // An empty table where there is no list: the pass never looks at it.
    std::optional<FolderListAt> list_at;
    if (list_exists) check.look_at(list_at.emplace(run.os, list_path, run.diagnostics));
    add_new_folders(areas, temporary, {settings, known, run.console, run.diagnostics}, check);
    areas.close();
    close_or_stop(temporary, run.diagnostics, names.temporary);
    const std::int32_t faulty_lines = run.diagnostics.errors();
    if (list_exists) check.print_gone();
    check.print_unfollowed();
    return check.finish(faulty_lines);
}

}  // namespace zunak
