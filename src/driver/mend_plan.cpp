#include "driver/mend_plan.h"

#include <optional>

#include "folders/folder_at.h"
#include "folders/folder_move.h"
#include "folders/known_areas.h"
#include "pass/new_folders.h"
#include "sources/fidoconfig/fidoconfig_areas.h"
#include "sources/squish/squish_areas.h"

namespace zunak {

namespace {

// Hears of each area line and keeps the mend of each first folder it moves.
class MendFinder final : public NewFolderReport {
public:
    MendFinder(const Settings& settings, MendStorage& storage, FolderListAt* list, Diagnostics& diagnostics)
        : settings_(settings), storage_(storage), list_(list), diagnostics_(diagnostics)
    {
    }

    void area_defined(const AreaDefinition& defined, std::uint32_t tag_crc) override
    {
        ListTag* tag = storage_.tags.find(tag_crc);
        if (tag == nullptr || tag->defined) return;
        tag->defined = true;
        if (settings_.defaults[area_type_index(defined.type)].ignore || defined.path_length == 0) return;
        list_->read(tag->offset, record_);
        AreaDefinition area = defined;
        const FolderPlace place = place_of_folder(record_, area, settings_.import_rules.paths, path_, sizeof path_);
        if (!place.moved) return;
        if (!mended_record_fits(record_, place.path_length)) {
            diagnostics_.at_line(area.source, area.line);
            diagnostics_.line_error("Area tag and path too long");
            ++refused_;
            return;
        }
        storage_.mends.add(*tag, path_, place.path_length, place.squish_base);
    }
    void folder_added(const AddedFolder&) override {}

    // Mends refused as too long: the run's own reading does not meet them.
    std::int32_t refused() const { return refused_; }

private:
    const Settings& settings_;
    MendStorage& storage_;
    FolderListAt* list_;  // null where there is no list, and so no tag
    Diagnostics& diagnostics_;
    FolderRecord record_;
    char path_[folder_strings_limit];
    std::int32_t refused_ = 0;
};

template <typename Source>
std::int32_t find_mends_in(const RunParts& run, const Settings& settings, const char* squish_path,
    const char* list_path, const char* temporary_path, MendStorage& storage)
{
    storage.mends.clear(storage.tags);
    // The first Address line sets the primary address for the run's own
    // reading; this one works on a copy.
    Settings reading = settings;
    // Its own count of added folders, which the run's reading makes again;
    // its line messages are the run's.
    Diagnostics finding(run.console, run.errors);
    KnownAreas known;
    Source areas(squish_path, reading, run.streams, run.source_files(), finding);
    areas.require_regular_files();
    Stream& sink = open_sink_or_stop(run.streams, run.diagnostics, temporary_path);
    std::optional<FolderListAt> list_at;
    if (run.names.exists(list_path).value) {
        Stream& list = open_or_stop(run.streams, run.diagnostics, list_path, StreamMode::read_binary);
        read_list_tags(list, known, storage.tags, run.diagnostics, &run.list_image);
        close_or_stop(list, run.diagnostics, list_path);
        list_at.emplace(run.reader, list_path, run.diagnostics, &run.list_image);
    }
    MendFinder finder(reading, storage, list_at ? &*list_at : nullptr, finding);
    add_new_folders(areas, sink, {reading, known, run.console, finding}, finder);
    areas.close();
    close_or_stop(sink, run.diagnostics, temporary_path);
    run.diagnostics.count_line_errors(finding.errors());
    return finding.errors() - finder.refused();
}

}  // namespace

std::int32_t find_mends(const RunParts& run, const Settings& settings, const char* squish_path, const char* list_path,
    const char* temporary_path, MendStorage& storage)
{
    if (settings.area_file.format == AreaFileFormat::fidoconfig)
        return find_mends_in<FidoconfigAreas>(run, settings, squish_path, list_path, temporary_path, storage);
    return find_mends_in<SquishAreas>(run, settings, squish_path, list_path, temporary_path, storage);
}

void stop_unless_read_alike(const RunParts& run, std::int32_t first_reading_errors)
{
    if (run.diagnostics.muted_errors() != first_reading_errors)
        run.diagnostics.fatal(274, "Area files changed while read for --update-paths");
}

}  // namespace zunak
