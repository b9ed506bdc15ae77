// The areas of a fidoconfig, one after the other as the tosser's library
// reads them: the five area statements, EchoAreaDefaults and the first
// Address line, over the lines of the main file and its includes.
#pragma once

#include "areas/area_definition.h"
#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/fidoconfig/area_options.h"
#include "sources/fidoconfig/config_files.h"
#include "sources/fidoconfig/duplicate_tags.h"

namespace zunak {

// What becomes of an area that a line defines.
enum class AreaKind {
    folder,     // a folder where the list lacks the tag: definition holds it
    known,      // pass-through without a path: its tag is known, no folder
    jam,        // a JAM base, which the editor cannot read: no folder, not known
};

struct FidoconfigArea {
    AreaKind kind = AreaKind::folder;
    AreaDefinition definition;  // tag and path as written, in the reader's line
};

class FidoconfigAreas {
public:
    // main: the main file, open as text with its mark passed over; path:
    // its path as given. The first Address line sets the settings' primary
    // address where none is set.
    FidoconfigAreas(Stream& main, const char* path, Settings& settings, StreamPool& streams,
        Diagnostics& diagnostics);

    // The next area line that defines an area; false when the main file
    // has ended. Faulty lines are reported on the way.
    bool next(FidoconfigArea& area);

    // How the bytes of the last line's file show as text.
    Charset names() const { return files_.names(); }

private:
    // The defaults of EchoAreaDefaults, with their own copy of -a.
    struct Defaults {
        bool seen = false;  // any EchoAreaDefaults line, OFF too
        AreaOptions options;
        char address[64];
    };

    void take_address(LineTokens& tokens);
    void take_defaults(LineTokens& tokens);
    bool read_area(AreaType type, LineTokens& tokens, FidoconfigArea& area);
    void report_option_fault(const OptionFault& fault);
    bool own_address(const char* written, NetAddress& address);
    bool defined_once(AreaType type, bool echo_or_local, const char* tag, std::size_t tag_length);

    ConfigFiles files_;
    Settings& settings_;
    Diagnostics& diagnostics_;
    Defaults defaults_;
    DuplicateTags tags_;
    bool bad_defined_ = false;
    bool dupe_defined_ = false;
};

}  // namespace zunak
