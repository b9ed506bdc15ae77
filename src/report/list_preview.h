// The list a run would install, as the --list table, before it exists: the
// dry run's output in place of the banner and the tags.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_mends.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "io/console.h"
#include "io/stream.h"
#include "settings/import_rules.h"
#include "pass/new_folders.h"

namespace zunak {

class ListPreview final : public NewFolderReport {
public:
    // The strings of the list and of Squish.Cfg are shown as the rules'
    // charset says, once the settings are read.
    ListPreview(Console& console, const ImportRules& rules) : console_(console), rules_(rules) {}

    // The header line.
    void start();
    // A row for each record of the list, registering its tag as copying it
    // would; in place of copy_folders.
    void old_folders(Stream& list, KnownAreas& known, Diagnostics& diagnostics);
    // The same for a run that mends, each mended folder shown mended.
    void old_folders_mended(Stream& list, KnownAreas& known, MendStorage& storage, Diagnostics& diagnostics);
    // The count line.
    void end();

    // Each area line is passed by; a row for each folder the pass adds,
    // numbered on from the old ones.
    void area_defined(const AreaDefinition&, std::uint32_t) override {}
    void folder_added(const AddedFolder& folder) override;

private:
    Console& console_;
    const ImportRules& rules_;
    std::int64_t rows_ = 0;
    FolderRecord record_;  // the record that the pass wrote, put together again
};

}  // namespace zunak
