#include "report/list_check.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/folder_listing.h"
#include "settings/settings_lookup.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "folders/new_folder.h"
#include "install/working_names.h"
#include "report/folder_path_compare.h"
#include "report/list_tags.h"
#include "report/squish_reread.h"
#include "sources/squish/new_folders.h"
#include "text/tokens.h"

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
    ListCheck(const RunParts& run, const SquishReading& squish)
        : console_(run.console), run_(run), squish_(squish), names_(squish.settings.import_rules.names)
    {
    }

    void print_settings_line(const SettingsFound& settings);
    // Each folder list record once, with the list's tags table filled: the
    // known-area set gets every tag as a run's copy gives it.
    void take_list_tags(const char* list_path, KnownAreas& known);
    // The pass of a run over Squish.Cfg, with a sink for the new list.
    void take_squish_pass(const char* temporary_path, KnownAreas& known);
    void print_gone(const char* list_path);
    void print_moved(const char* list_path);
    void print_unfollowed();
    // The count line; the exit status.
    int finish(std::int32_t faulty_lines);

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
    void out_unfollowed(const ConfigLine& line, Charset names);
    void out_count(std::int32_t count, const char* what)
    {
        console_.out_number(count);
        console_.out_text(what);
    }
    // Calls each_folder for the first folder of every tag of the list, in
    // list order, with its tag's entry.
    template <typename EachFolder>
    void for_each_first_folder(const char* list_path, EachFolder each_folder);

    Console& console_;
    const RunParts& run_;
    const SquishReading& squish_;
    const Charset names_;
    Counts counts_;
    std::int32_t area_lines_ = 0;
    ListTags tags_;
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

void ListCheck::take_list_tags(const char* list_path, KnownAreas& known)
{
    Stream& list = open_or_stop(run_.streams, run_.diagnostics, list_path, "rb");
    FolderRecord record;
    while (read_folder_record(list, record, run_.diagnostics)) {
        register_folder_tag(record, known, run_.diagnostics);
        tags_.add(folder_tag_crc(record));
    }
    close_or_stop(list, run_.diagnostics, list_path);
}

void ListCheck::area_defined(const AreaDefinition&, std::uint32_t tag_crc)
{
    ++area_lines_;
    ListTag* tag = tags_.find(tag_crc);
    if (tag != nullptr && tag->first_definition == not_defined) tag->first_definition = area_lines_;
}

void ListCheck::folder_added(const AddedFolder& folder)
{
    const AreaDefinition& area = folder.area;
    console_.out_text("new\t");
    out_escaped_text(area.tag, area.tag_length, folder.names);
    out_tab();
    out_escaped_text(area.path, area.path_length, folder.names);
    if (folder.ends_in_backslash) console_.out_text("\\");
    out_tab();
    const std::string_view type = area_type_names[area.type];
    console_.out_bytes(type.data(), type.size());
    console_.out_line("");
    ++counts_.added;
}

void ListCheck::take_squish_pass(const char* temporary_path, KnownAreas& known)
{
    Stream& squish = reopen_squish(squish_);
    Stream& temporary = open_sink_or_stop(run_.streams, run_.diagnostics, temporary_path);
    area_lines_ = 0;
    add_new_folders(squish, temporary, squish_.path,
        {squish_.settings, known, run_.streams, run_.console, run_.diagnostics}, *this);
    close_or_stop(squish, run_.diagnostics, squish_.path);
    close_or_stop(temporary, run_.diagnostics, temporary_path);
}

template <typename EachFolder>
void ListCheck::for_each_first_folder(const char* list_path, EachFolder each_folder)
{
    tags_.unreport();
    Stream& list = open_or_stop(run_.streams, run_.diagnostics, list_path, "rb");
    FolderRecord record;
    while (read_folder_record(list, record, run_.diagnostics)) {
        ListTag* tag = tags_.find(folder_tag_crc(record));
        if (tag == nullptr || tag->reported) continue;
        tag->reported = true;
        each_folder(record, *tag);
    }
    close_or_stop(list, run_.diagnostics, list_path);
}

void ListCheck::print_gone(const char* list_path)
{
    for_each_first_folder(list_path, [this](const FolderRecord& record, const ListTag& tag) {
        if (tag.first_definition != not_defined) return;
        console_.out_text("gone");
        out_string(folder_tag(record));
        console_.out_line("");
        ++counts_.gone;
    });
}

void ListCheck::print_moved(const char* list_path)
{
    AreaLineCursor cursor(squish_);
    const PathRules& paths = squish_.settings.import_rules.paths;
    for_each_first_folder(list_path, [&](const FolderRecord& record, const ListTag& tag) {
        AreaDefinition area;
        if (tag.first_definition == not_defined || !cursor.seek(tag.first_definition, area)) return;
        char path[folder_strings_limit];
        const std::size_t length = new_folder_path(area, paths, path, sizeof path);
        const FolderString listed = folder_path(record);
        if (length == sizeof path
            || same_folder_path(reinterpret_cast<const char*>(listed.bytes), listed.length, path, length, paths.style))
            return;
        console_.out_text("moved");
        out_string(folder_tag(record));
        out_string(listed);
        out_tab();
        out_escaped_text(path, length, names_);
        console_.out_line("");
        ++counts_.moved;
    });
    cursor.finish();
}

// The statements that name a further file and are passed over: every
// Include line, and the last AreasBBS line (the one a run would follow).
bool is_unfollowed(const ConfigLine& line, bool followed, const char* keyword)
{
    return !followed && line.syntax == LineSyntax::squish_cfg && line.keyword != nullptr
        && keyword_equal(line.keyword, keyword);
}

void ListCheck::out_unfollowed(const ConfigLine& line, Charset names)
{
    console_.out_text("unfollowed");
    out_tab();
    out_program_text(run_.diagnostics.source());
    out_tab();
    console_.out_number(run_.diagnostics.line());
    out_tab();
    out_escaped_text(line.keyword, std::strlen(line.keyword), names);
    console_.out_line("");
    ++counts_.unfollowed;
}

void ListCheck::print_unfollowed()
{
    const FollowedStatements& followed = squish_.settings.followed;
    std::int32_t areas_bbs_lines = 0;
    for_each_squish_line(squish_, [&](const ConfigLine& line, Charset) {
        if (is_unfollowed(line, followed.areas_bbs, "AreasBBS")) ++areas_bbs_lines;
    });
    std::int32_t areas_bbs_seen = 0;
    for_each_squish_line(squish_, [&](const ConfigLine& line, Charset names) {
        if (is_unfollowed(line, followed.include, "Include")) out_unfollowed(line, names);
        if (is_unfollowed(line, followed.areas_bbs, "AreasBBS") && ++areas_bbs_seen == areas_bbs_lines)
            out_unfollowed(line, names);
    });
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

    const SquishReading squish{squish_path, settings, run.streams, run.diagnostics};
    // On the stack, as a run's set is; the table of the list's tags beside it.
    KnownAreas known;
    ListCheck check(run, squish);
    check.print_settings_line(found);

    char followed_path[path_buffer_size];
    list_path = followed_list_path(list_path, followed_path, run.os, run.diagnostics);
    WorkingNames names;
    make_working_names(squish_path, list_path, run.os, run.diagnostics, names);
    keep_list_from_followed(list_path, names, settings.followed);

    const bool list_exists = run.os.exists(list_path);
    if (list_exists) check.take_list_tags(list_path, known);
    check.take_squish_pass(names.temporary, known);
    const std::int32_t faulty_lines = run.diagnostics.errors();
    if (list_exists) {
        check.print_gone(list_path);
        check.print_moved(list_path);
    }
    check.print_unfollowed();
    return check.finish(faulty_lines);
}

}  // namespace zunak
