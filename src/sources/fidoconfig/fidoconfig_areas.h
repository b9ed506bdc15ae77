// The areas of a fidoconfig, one after the other as the tosser's library
// reads them: the five area statements, EchoAreaDefaults and the first
// Address line, over the lines of the main file and its includes.
#pragma once

#include "areas/area_definition.h"
#include "areas/area_source.h"
#include "diag/diagnostics.h"
#include "io/stream.h"
#include "settings/settings.h"
#include "sources/source_files.h"
#include "sources/fidoconfig/area_options.h"
#include "sources/fidoconfig/config_files.h"
#include "sources/fidoconfig/duplicate_tags.h"

namespace zunak {

// A JAM area: the editor cannot read its base, so it gets no folder and
// its tag stays unknown (a later area of the tag may get the folder).
inline bool is_jam_area(const AreaDefinition& area)
{
    return area.base == BaseFormat::unreadable && area.path != nullptr;
}

// Is told of each JAM area as it is met, for a report that shows them.
class JamAreas {
public:
    virtual void jam_area(const AreaDefinition& area) = 0;

protected:
    ~JamAreas() = default;
};

class FidoconfigAreas final : public AreaSource {
public:
    // Opens the main file at path, or stops the run; a UTF-8 mark is
    // passed over, UTF-16 text stops the run. The first Address line sets
    // the settings' primary address where none is set.
    FidoconfigAreas(const char* path, Settings& settings, StreamPool& streams, const SourceFiles& files,
        Diagnostics& diagnostics);

    // The next area into area, with tag and path as written in the
    // reader's line; false when the main file has ended. Faulty lines are
    // reported on the way. A pass-through area without a path comes with
    // an unreadable base and no path: its tag is known, it gets no folder.
    // JAM areas are not handed on; jam_areas, where set, is told of them.
    bool next(AreaDefinition& area) override;

    // Closes the main file, once the source has ended.
    void close();

    // The files it includes must be regular files (ConfigFiles).
    void require_regular_files() { files_.require_regular_files(); }

    JamAreas* jam_areas = nullptr;

private:
    // The defaults of EchoAreaDefaults, with their own copy of -a.
    struct Defaults {
        bool seen = false;  // any EchoAreaDefaults line, OFF too
        AreaOptions options;
        char address[64];
    };

    void take_address(LineTokens& tokens);
    void take_defaults(LineTokens& tokens);
    bool read_area(AreaType type, LineTokens& tokens, AreaDefinition& area);
    void report_option_fault(const OptionFault& fault);
    bool own_address(const char* written, NetAddress& address);
    bool defined_once(AreaType type, bool echo_or_local, const char* tag, std::size_t tag_length);

    const char* path_;
    Stream& main_;
    ConfigFiles files_;
    Settings& settings_;
    Diagnostics& diagnostics_;
    Defaults defaults_;
    DuplicateTags tags_;
    bool bad_defined_ = false;
    bool dupe_defined_ = false;
};

}  // namespace zunak
