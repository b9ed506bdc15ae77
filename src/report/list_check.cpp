#include "report/list_check.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "report/folder_listing.h"
#include "settings/settings_lookup.h"
#include "folders/crc32.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "folders/new_folder.h"
#include "prepare/preparation.h"
#include "report/folder_path_compare.h"
#include "report/list_tags.h"
#include "report/squish_reread.h"
#include "sources/fidoconfig/fidoconfig_areas.h"
#include "pass/new_folders.h"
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
class ListCheck final : public NewFolderReport, public SettingsRead, public JamAreas {
public:
    ListCheck(const RunParts& run, const SquishReading& squish)
        : console_(run.console), run_(run), squish_(squish)
    {
    }

    // The settings line, as soon as the settings are read.
    void settings_read(const SettingsFound& settings) override;
    // Each folder list record once, with the list's tags table filled: the
    // known-area set gets every tag as a run's copy gives it.
    void take_list_tags(const char* list_path, KnownAreas& known);
    // The pass of a run over the area file, with a sink for the new list.
    template <typename Source>
    void take_pass(const char* temporary_path, KnownAreas& known);
    void print_gone(const char* list_path);
    template <typename Source>
    void print_moved(const char* list_path);
    void print_unfollowed();
    // The count line; the exit status.
    int finish(std::int32_t faulty_lines);

    void area_defined(const AreaDefinition& area, std::uint32_t tag_crc) override;
    void folder_added(const AddedFolder& folder) override;
    void jam_area(const AreaDefinition& area) override;
    void hint_found(SetupHint hint) override { hints_[static_cast<int>(hint)] = true; }

private:
    void out_tab() { console_.out_bytes("\t", 1); }
    // The settings' charset, once they have been read.
    Charset names() const { return squish_.settings.import_rules.names; }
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
    Counts counts_;
    std::int32_t area_lines_ = 0;
    ListTags tags_;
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

void ListCheck::take_list_tags(const char* list_path, KnownAreas& known)
{
    Stream& list = open_or_stop(run_.streams, run_.diagnostics, list_path, StreamMode::read_binary);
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

template <typename Source>
void ListCheck::take_pass(const char* temporary_path, KnownAreas& known)
{
    Source areas(squish_.path, squish_.settings, run_.streams, run_.diagnostics);
    if constexpr (std::is_same_v<Source, FidoconfigAreas>) areas.jam_areas = this;
    Stream& temporary = open_sink_or_stop(run_.streams, run_.diagnostics, temporary_path);
    area_lines_ = 0;
    add_new_folders(areas, temporary, {squish_.settings, known, run_.console, run_.diagnostics}, *this);
    areas.close();
    close_or_stop(temporary, run_.diagnostics, temporary_path);
}

template <typename EachFolder>
void ListCheck::for_each_first_folder(const char* list_path, EachFolder each_folder)
{
    tags_.unreport();
    Stream& list = open_or_stop(run_.streams, run_.diagnostics, list_path, StreamMode::read_binary);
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

template <typename Source>
void ListCheck::print_moved(const char* list_path)
{
    AreaLineCursor<Source> cursor(squish_);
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
        out_escaped_text(path, length, names());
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

}  // namespace

// Out of line, as are the preview's steps and the report's pass: folded
// into the run, they left the run's own pass too large to keep its parts
// inline.
[[gnu::noinline]] int check_list(const RunParts& run, const char* squish_path, const char* list_path,
    const char* settings_path, const char* argv0)
{
    Preparation prepared;
    const SquishReading squish{squish_path, prepared.settings, run.streams, run.diagnostics};
    // On the stack, as a run's set is; the table of the list's tags beside it.
    KnownAreas known;
    ListCheck check(run, squish);
    prepare(run, {Purpose::report, squish_path, list_path, settings_path, argv0}, prepared, &check);
    list_path = prepared.list_path;

    if (prepared.list_exists) check.take_list_tags(list_path, known);
    // A fidoconfig's includes are always read: nothing is unfollowed.
    const bool fidoconfig = prepared.settings.area_file.format == AreaFileFormat::fidoconfig;
    if (fidoconfig)
        check.take_pass<FidoconfigAreas>(prepared.names.temporary, known);
    else
        check.take_pass<SquishAreas>(prepared.names.temporary, known);
    const std::int32_t faulty_lines = run.diagnostics.errors();
    if (prepared.list_exists) {
        check.print_gone(list_path);
        if (fidoconfig)
            check.print_moved<FidoconfigAreas>(list_path);
        else
            check.print_moved<SquishAreas>(list_path);
    }
    if (!fidoconfig) check.print_unfollowed();
    return check.finish(faulty_lines);
}

}  // namespace zunak
