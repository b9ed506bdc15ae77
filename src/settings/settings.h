// What the settings file decides for a run: the primary address, the
// defaults of each area type, the statements of Squish.Cfg that are
// followed, and how its lines are read and its paths written. A run starts
// with the built-in settings; the settings file and Squish.Cfg's first
// Address line change them.
#pragma once

#include "fidonet/address.h"
#include "settings/area_defaults.h"
#include "settings/area_file.h"
#include "settings/followed_statements.h"
#include "settings/import_rules.h"

namespace zunak {

struct Settings {
    AreaDefaults defaults[area_type_count] = {built_in_defaults[0], built_in_defaults[1], built_in_defaults[2],
        built_in_defaults[3], built_in_defaults[4], built_in_defaults[5]};
    NetAddress primary_address;
    bool primary_address_set = false;
    FollowedStatements followed;
    ImportRules import_rules;
    AreaFile area_file;
};

}  // namespace zunak
