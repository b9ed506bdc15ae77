/*
 * Turns address, defaults and area statements into area definitions, handed out one per call.
 * Defaults, the primary address and the tags already seen are kept between lines, so a line
 * affects the areas after it and not those before. A faulty area line is reported and passed over,
 * and reading goes on with the next one. JAM areas pass the same checks but go to jam_areas, when
 * that is set, instead of being returned.
 */
#include "sources/fidoconfig/fidoconfig_areas.h"

#include <cstdio>
#include <cstring>

#include "diag/text_mark_check.h"
#include "fidonet/address.h"
#include "folders/crc32.h"
#include "sources/squish/area_line.h"

namespace zunak {

namespace {

// The type of area that an area statement defines; false for any other
// statement.
bool area_type_of(Statement statement, AreaType& type)
{
    switch (statement) {
    case Statement::echo_area: type = AreaType::EchoArea; return true;
    case Statement::netmail_area: type = AreaType::NetArea; return true;
    case Statement::bad_area: type = AreaType::BadArea; return true;
    case Statement::dupe_area: type = AreaType::DupeArea; return true;
    case Statement::local_area: type = AreaType::LocalArea; return true;
    default: return false;
    }
}

// The types that EchoAreaDefaults reaches.
bool takes_defaults(AreaType type)
{
    return type == AreaType::EchoArea || type == AreaType::BadArea || type == AreaType::DupeArea;
}

// An address as written with its domain taken off, into out (64 bytes);
// false when it is longer.
bool without_domain(const char* written, char* out)
{
    const char* domain = std::strchr(written, '@');
    const std::size_t length = domain != nullptr ? static_cast<std::size_t>(domain - written) : std::strlen(written);
    // At most 63 bytes fit beside the ending zero. 2:5020/1@fidonet comes out as 2:5020/1.
    if (length >= 64) return false;
    std::memcpy(out, written, length);
    out[length] = '\0';
    return true;
}

// A link such as 2:5020/1 has a slash too, so where a link may stand the caller must also ask
// is_link.
bool is_path(const char* word)
{
    return std::strchr(word, '/') != nullptr || std::strchr(word, '\\') != nullptr;
}

// A function of its own so that the constructor can open the file and pass its mark while
// initialising main_. files_ is built on that stream, so main_ has to be initialised first.
Stream& open_main_file(const char* path, StreamPool& streams, Diagnostics& diagnostics)
{
    Stream& main = open_or_stop(streams, diagnostics, path, StreamMode::read_text);
    skip_text_mark_or_stop(main, diagnostics, file_name_part(path));
    return main;
}

}  // namespace

FidoconfigAreas::FidoconfigAreas(const char* path, Settings& settings, StreamPool& streams,
    const SourceFiles& files, Diagnostics& diagnostics)
    : path_(path),
      main_(open_main_file(path, streams, diagnostics)),
      files_(main_, path, FidoconfigReading{settings.import_rules.paths, settings.import_rules.names,
                                           settings.area_file.module},
          streams, files, diagnostics),
      settings_(settings),
      diagnostics_(diagnostics)
{
}

// Closes the main file, the one stream that files_ leaves open at its end.
void FidoconfigAreas::close()
{
    close_or_stop(main_, diagnostics_, path_);
}

bool FidoconfigAreas::next(AreaDefinition& area)
{
    Statement statement = Statement::other;
    LineTokens tokens(nullptr);
    while (files_.next(statement, tokens)) {
        if (statement == Statement::address) {
            take_address(tokens);
            continue;
        }
        if (statement == Statement::echo_area_defaults) {
            take_defaults(tokens);
            continue;
        }
        AreaType type = AreaType::EchoArea;
        if (!area_type_of(statement, type) || !read_area(type, tokens, area)) continue;
        // Source, line and character set describe the line last read, so they are taken before
        // files_ moves on.
        area.source = diagnostics_.source();
        area.line = diagnostics_.line();
        area.names = files_.names();
        if (!is_jam_area(area)) return true;
        if (jam_areas != nullptr) jam_areas->jam_area(area);
    }
    return false;
}

void FidoconfigAreas::take_address(LineTokens& tokens)
{
    // The first good address wins, and one already in the settings beats them all. A bad line
    // leaves the flag unset, so the next address line gets its turn.
    if (settings_.primary_address_set) return;
    const char* written = tokens.next();
    char address[64];
    if (written == nullptr || !without_domain(written, address)
        || !parse_address(address, settings_.primary_address, nullptr)) {
        diagnostics_.line_error("Bad primary address");
        return;
    }
    settings_.primary_address_set = true;
}

void FidoconfigAreas::take_defaults(LineTokens& tokens)
{
    Defaults& defaults = defaults_;
    defaults.seen = true;
    // Each line replaces the earlier defaults as a whole. Clearing them first means that an empty
    // line, OFF or a faulty line ends with none, while seen stays true and still decides the base
    // format in read_area.
    defaults.options = AreaOptions{};
    if (tokens.peek() == '\0') return;
    char* first = tokens.next();
    // OFF counts only when it stands alone; with words after it, it is read as an option like any
    // other word.
    if (keyword_equal(first, "OFF") && tokens.peek() == '\0') return;
    AreaOptions options;
    bool after_link = false;
    OptionFault fault;
    for (char* word = first; word != nullptr; word = tokens.next()) {
        if (keyword_equal(word, "Passthrough")) {
            options.pass_through = true;
            continue;
        }
        if (!read_area_option(word, tokens, options, after_link, fault)) {
            // A faulty line gives no defaults.
            report_option_fault(fault);
            return;
        }
    }
    if (options.address != nullptr && !without_domain(options.address, defaults.address)) {
        diagnostics_.line_error("Bad area address");
        return;
    }
    // The option's address points into the line just read, which will be overwritten. The text was
    // copied above, and the pointer must be turned to that copy after the options are assigned.
    defaults.options = options;
    if (options.address != nullptr) defaults.options.address = defaults.address;
}

void FidoconfigAreas::report_option_fault(const OptionFault& fault)
{
    // The fixed text, quotes, blank and ending zero take 24 of the 32 extra bytes, which leaves a
    // full line's length for the words.
    char message[line_buffer_size + 32];
    const char* second = fault.second != nullptr ? fault.second : "";
    const char* blank = fault.second != nullptr ? " " : "";
    std::snprintf(message, sizeof message, "Unknown area option '%s%s%s'", fault.word, blank, second);
    diagnostics_.line_error(message);
}

bool FidoconfigAreas::own_address(const char* written, NetAddress& address)
{
    char text[64];
    if (!without_domain(written, text)) {
        diagnostics_.line_error("Bad area address");
        return false;
    }
    // Only a short form needs the primary address to be completed from.
    if (parse_address(text, address, nullptr)) return true;
    require_primary_address(settings_, diagnostics_);
    if (parse_address(text, address, &settings_.primary_address)) return true;
    diagnostics_.line_error("Bad area address");
    return false;
}

// Echo and local areas share one set of tags, while a bad and a dupe area may each be defined once
// whatever their tags. Netmail areas are not limited. Asking also records the definition, so this
// may be called just once for a line.
bool FidoconfigAreas::defined_once(AreaType type, bool echo_or_local, const char* tag, std::size_t tag_length)
{
    bool again = false;
    if (echo_or_local) {
        switch (tags_.define(crc32_capitals_all(tag, tag_length))) {
        case TagDefined::first: break;
        case TagDefined::again: again = true; break;
        case TagDefined::table_full: diagnostics_.line_error("Too many areas defined"); return false;
        }
    } else if (type == AreaType::BadArea || type == AreaType::DupeArea) {
        bool& defined = type == AreaType::BadArea ? bad_defined_ : dupe_defined_;
        again = defined;
        defined = true;
    }
    if (again) diagnostics_.line_error("Area defined more than once");
    return !again;
}

// Reads the tag, then the path or Passthrough, then the options, and settles what the line leaves
// open from the defaults. area is filled in by the last step alone, so a false result leaves it
// untouched.
bool FidoconfigAreas::read_area(AreaType type, LineTokens& tokens, AreaDefinition& area)
{
    const bool with_defaults = takes_defaults(type);
    const AreaOptions no_defaults;
    const AreaOptions& defaults = with_defaults ? defaults_.options : no_defaults;
    char* tag = tokens.next();
    std::size_t tag_length = tag != nullptr ? tokens.last_length() : 0;
    // The closing quote is overwritten with the ending zero. A tag of two quotes becomes empty and
    // is refused below.
    if (tag_length >= 2 && tag[0] == '"' && tag[tag_length - 1] == '"') {
        ++tag;
        tag_length -= 2;
        tag[tag_length] = '\0';
    }
    if (tag == nullptr || tag_length == 0) {
        diagnostics_.line_error("No areatag");
        return false;
    }
    // The second word: a path, Passthrough, or where the defaults make the
    // area pass-through, perhaps already a link.
    char* path = nullptr;
    std::size_t path_length = 0;
    bool pass_word = false;
    char* word = tokens.next();
    const bool pass_by_defaults = type == AreaType::EchoArea && defaults.pass_through;
    if (word != nullptr && type == AreaType::EchoArea && keyword_is(word, tokens.last_length(), "Passthrough")) {
        pass_word = true;
        word = tokens.next();
    } else if (word != nullptr && is_path(word) && !(pass_by_defaults && is_link(word, tokens.last_length()))) {
        path = word;
        path_length = tokens.last_length();
        word = tokens.next();
    } else if (!pass_by_defaults) {
        diagnostics_.line_error("No basepath");
        return false;
    }
    AreaOptions options;
    bool after_link = false;
    OptionFault fault;
    for (; word != nullptr; word = tokens.next()) {
        if (!read_area_option(word, tokens, options, after_link, fault)) {
            report_option_fault(fault);
            return false;
        }
    }
    const bool pass_through = type == AreaType::EchoArea && (pass_word || options.pass_through || defaults.pass_through);
    // The line's own base goes before the default one. For a pass-through area either is then set
    // aside for the fallback: msg once a defaults line has been seen and the type takes defaults,
    // else squish.
    OptionBase base = options.base != OptionBase::unset ? options.base : defaults.base;
    if (base == OptionBase::unset || pass_through)
        base = with_defaults && defaults_.seen ? OptionBase::msg : OptionBase::squish;
    const bool jam = !pass_through && base == OptionBase::jam;
    // The default address passes through own_address too, so a short one is completed for each
    // area that uses it.
    const char* address_written = options.address != nullptr ? options.address : defaults.address;
    NetAddress address;
    if (address_written != nullptr && !own_address(address_written, address)) return false;
    // The last check that can refuse the line, so a line with a bad option or address does not use
    // up its tag.
    if (!defined_once(type, type == AreaType::EchoArea || type == AreaType::LocalArea, tag, tag_length)) return false;

    // A null path gets past the checks above for pass-through areas alone, and those are marked
    // unreadable. A pass-through area with a path keeps a readable format.
    const bool known_only = pass_through && path == nullptr;
    const BaseFormat format = jam || known_only ? BaseFormat::unreadable
        : base == OptionBase::squish            ? BaseFormat::squish
                                                : BaseFormat::msg_files;
    complete_area(pass_through ? AreaType::PassThru : type, format, tag, tag_length, path, path_length, address, settings_,
        area);
    return true;
}

}  // namespace zunak
