#include "report/list_check.h"

#include <cstdint>
#include <cstring>

#include "diag/console.h"
#include "diag/diagnostics.h"
#include "diag/text_mark_check.h"
#include "driver/folder_listing.h"
#include "driver/paths.h"
#include "driver/settings_lookup.h"
#include "driver/working_names.h"
#include "folders/crc32.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "report/folder_path_compare.h"
#include "report/list_tags.h"
#include "report/squish_reread.h"
#include "settings/area_defaults.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"
#include "squish/new_folders.h"
#include "text/tokens.h"
#include "zunak/run_state.h"

namespace zunak {

namespace {

struct Counts {
    std::int32_t added = 0;
    std::int32_t gone = 0;
    std::int32_t moved = 0;
    std::int32_t unfollowed = 0;
};
Counts counts;
std::int32_t area_lines = 0;

void out_tab()
{
    out_bytes("\t", 1);
}

// Tags and paths are the bytes of Squish.Cfg, shown as the settings say;
// names of files are the program's own text.
void out_escaped_text(const char* text, std::size_t length, Charset charset)
{
    out_escaped(FolderString{reinterpret_cast<const unsigned char*>(text), length}, charset);
}

void out_program_text(const char* text)
{
    out_escaped_text(text, std::strlen(text), Charset::utf8);
}

void out_settings_line(const SettingsFound& settings)
{
    out_text("settings\t");
    if (settings.path == nullptr)
        out_text("(built-in defaults)");
    else
        out_program_text(settings.path);
    out_line("");
}

// Each folder list record once, with the list's tags table filled: the
// known-area set gets every tag as a run's copy gives it.
void take_list_tags(const char* list_path)
{
    Stream& list = open_or_die(list_path, "rb");
    FolderRecord record;
    while (read_folder_record(list, record)) {
        register_folder_tag(record);
        list_tags_add(folder_tag_crc(record));
    }
    close_or_die(list, list_path);
}

void note_definition(const AreaDefinition&, std::uint32_t tag_crc)
{
    ++area_lines;
    ListTag* tag = list_tags_find(tag_crc);
    if (tag != nullptr && tag->first_definition == not_defined) tag->first_definition = area_lines;
}

void print_new(const AddedFolder& folder)
{
    const AreaDefinition& area = folder.area;
    out_text("new\t");
    out_escaped_text(area.tag, area.tag_length, folder.names);
    out_tab();
    out_escaped_text(area.path, area.path_length, folder.names);
    if (folder.ends_in_backslash) out_text("\\");
    out_tab();
    out_line(area_type_names[area.type]);
    ++counts.added;
}

constexpr NewFolderReport check_report = {note_definition, print_new};

// The pass of a run over Squish.Cfg, with a sink for the new list.
void take_squish_pass(const char* squish_path, const char* temporary_path)
{
    Stream& squish = reopen_squish(squish_path);
    Stream& temporary = open_sink_or_die(temporary_path);
    area_lines = 0;
    add_new_folders(squish, temporary, squish_path, check_report);
    close_or_die(squish, squish_path);
    close_or_die(temporary, temporary_path);
}

// Calls each_folder for the first folder of every tag of the list, in
// list order, with its tag's entry.
template <typename EachFolder>
void for_each_first_folder(const char* list_path, EachFolder each_folder)
{
    list_tags_unreport();
    Stream& list = open_or_die(list_path, "rb");
    FolderRecord record;
    while (read_folder_record(list, record)) {
        ListTag* tag = list_tags_find(folder_tag_crc(record));
        if (tag == nullptr || tag->reported) continue;
        tag->reported = true;
        each_folder(record, *tag);
    }
    close_or_die(list, list_path);
}

void out_string(FolderString text)
{
    out_tab();
    out_escaped(text, import_rules.names);
}

void print_gone(const char* list_path)
{
    for_each_first_folder(list_path, [](const FolderRecord& record, const ListTag& tag) {
        if (tag.first_definition != not_defined) return;
        out_text("gone");
        out_string(folder_tag(record));
        out_line("");
        ++counts.gone;
    });
}

// Large: it holds the line readers of every file Squish.Cfg may include.
AreaLineCursor moved_cursor;

void print_moved(const char* list_path, const char* squish_path)
{
    moved_cursor.start(squish_path);
    for_each_first_folder(list_path, [](const FolderRecord& record, const ListTag& tag) {
        AreaDefinition area;
        if (tag.first_definition == not_defined || !moved_cursor.seek(tag.first_definition, area)) return;
        char path[folder_strings_limit];
        const std::size_t length = new_folder_path(area, path, sizeof path);
        const FolderString listed = folder_path(record);
        if (length == sizeof path
            || same_folder_path(reinterpret_cast<const char*>(listed.bytes), listed.length, path, length,
                import_rules.paths.style))
            return;
        out_text("moved");
        out_string(folder_tag(record));
        out_string(listed);
        out_tab();
        out_escaped_text(path, length, import_rules.names);
        out_line("");
        ++counts.moved;
    });
    moved_cursor.finish();
}

// The statements that name a further file and are passed over: every
// Include line, and the last AreasBBS line (the one a run would follow).
bool is_unfollowed_include(const ConfigLine& line)
{
    return !followed.include && line.syntax == LineSyntax::squish_cfg && line.keyword != nullptr
        && keyword_equal(line.keyword, "Include");
}

bool is_unfollowed_areas_bbs(const ConfigLine& line)
{
    return !followed.areas_bbs && line.syntax == LineSyntax::squish_cfg && line.keyword != nullptr
        && keyword_equal(line.keyword, "AreasBBS");
}

std::int32_t areas_bbs_lines = 0;
std::int32_t areas_bbs_seen = 0;

void out_unfollowed(const ConfigLine& line)
{
    out_text("unfollowed");
    out_tab();
    out_program_text(source_name);
    out_tab();
    out_number(line_number);
    out_tab();
    out_escaped_text(line.keyword, std::strlen(line.keyword), line.names);
    out_line("");
    ++counts.unfollowed;
}

void print_unfollowed(const char* squish_path)
{
    areas_bbs_lines = 0;
    for_each_squish_line(squish_path, [](const ConfigLine& line) {
        if (is_unfollowed_areas_bbs(line)) ++areas_bbs_lines;
    });
    areas_bbs_seen = 0;
    for_each_squish_line(squish_path, [](const ConfigLine& line) {
        if (is_unfollowed_include(line)) out_unfollowed(line);
        if (is_unfollowed_areas_bbs(line) && ++areas_bbs_seen == areas_bbs_lines) out_unfollowed(line);
    });
}

void out_count(std::int32_t count, const char* what)
{
    out_number(count);
    out_text(what);
}

}  // namespace

int check_list(const char* squish_path, const char* list_path, const char* settings_path, const char* argv0)
{
    counts = Counts{};
    SettingsFound settings;
    load_settings(settings_path, argv0, settings);
    out_settings_line(settings);

    char followed_path[path_buffer_size];
    list_path = followed_list_path(list_path, followed_path);
    WorkingNames names;
    derive_and_check_working_names(squish_path, list_path, names);

    crc_init();
    known_clear();
    list_tags_clear();
    const bool list_exists = file_exists(list_path) != 0;
    if (list_exists) take_list_tags(list_path);
    take_squish_pass(squish_path, names.temporary);
    const std::int32_t faulty_lines = error_count;
    if (list_exists) {
        print_gone(list_path);
        print_moved(list_path, squish_path);
    }
    print_unfollowed(squish_path);
    error_count = faulty_lines;

    out_count(counts.added, " new, ");
    out_count(counts.gone, " gone, ");
    out_count(counts.moved, " moved, ");
    out_count(counts.unfollowed, " unfollowed");
    out_line("");
    out_flush();
    if (faulty_lines >= 1) return exit_line_errors;
    return counts.added + counts.moved + counts.unfollowed >= 1 ? 1 : exit_nothing_added;
}

}  // namespace zunak
