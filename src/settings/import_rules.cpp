/*
 * Keeps one global set of import rules; the reset drops path maps by zeroing their count.
 */
#include "settings/import_rules.h"

namespace zunak {

ImportRules import_rules;

void reset_import_rules()
{
    import_rules.paths.style = PathStyle::dos_style;
    import_rules.paths.map_count = 0;
    import_rules.flags_anywhere = false;
    import_rules.names = Charset::oem;
}

}  // namespace zunak
