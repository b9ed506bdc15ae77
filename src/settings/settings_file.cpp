/*
 * Reads the settings file line by line into Settings. read_settings hands each line's tokens to
 * SettingsReader, whose read_line picks a reader by the first word. Faulty lines are reported
 * through the shared Diagnostics and reading goes on, so that one run shows the faults of the
 * whole file; the run is stopped after the last line. Settings may by then be partly changed.
 */
#include "settings/settings_file.h"

#include <cstring>

#include "settings/import_rule_lines.h"
#include "settings/statement_words.h"
#include "text/line_reader.h"
#include "text/tokens.h"

namespace zunak {

namespace {

// The lines of the file, one at a time, and the settings they change.
class SettingsReader {
public:
    // Keeps references, so both objects must outlive the reader.
    SettingsReader(Settings& settings, Diagnostics& diagnostics) : settings_(settings), diagnostics_(diagnostics) {}

    void read_line(LineTokens& tokens)
    {
        char* word = tokens.next();
        // Blank lines and comment lines change nothing.
        if (word == nullptr || is_comment(word)) return;
        // The statement keywords are tried before the area types, and a first word that matches
        // none of them is taken for a type name. A new statement therefore needs its test ahead of
        // the last else.
        if (keyword_equal(word, "Address"))
            read_address_line(tokens);
        else if (keyword_equal(word, "Follow"))
            read_follow_line(tokens);
        else if (keyword_equal(word, "AreaFile"))
            read_area_file_line(tokens);
        else if (keyword_equal(word, "FidoconfigModule"))
            read_module_line(tokens);
        else if (is_import_rule_line(word))
            read_import_rule_line(word, tokens);
        else
            read_type_line(word, tokens);
    }

private:
    void read_address_line(LineTokens& tokens)
    {
        // The first good address wins and a later line is an error, unlike AreaFile, where the
        // last line wins. A bad address leaves the flag unset, so a following Address line is
        // still parsed.
        if (settings_.primary_address_set) {
            diagnostics_.line_error("Primary address redefined");
            return;
        }
        if (parse_address(tokens.next(), settings_.primary_address, nullptr))
            settings_.primary_address_set = true;
        else
            diagnostics_.line_error("Bad primary address");
    }

    // One word, and a later line replaces an earlier one.
    void read_area_file_line(LineTokens& tokens)
    {
        StatementWords words(tokens);
        const char* format = words.next();
        // The second next() must find nothing: a further word is an error, while a note after ";"
        // reads as the end of the line.
        if (format == nullptr || words.next() != nullptr)
            diagnostics_.line_error("Unknown area file format");
        else if (keyword_equal(format, "Squish"))
            settings_.area_file.format = AreaFileFormat::squish;
        else if (keyword_equal(format, "Fidoconfig"))
            settings_.area_file.format = AreaFileFormat::fidoconfig;
        else
            report_statement_fault(diagnostics_, {"Unknown area file format", format});
    }

    void read_module_line(LineTokens& tokens)
    {
        StatementWords words(tokens);
        const char* name = words.next();
        if (name == nullptr || words.next() != nullptr) {
            diagnostics_.line_error("FidoconfigModule needs one word");
            return;
        }
        const std::size_t length = std::strlen(name);
        // A name of exactly 1024 bytes still fits, as the array has one more byte for the
        // terminator, which the copy below includes. The name is copied because the line buffer is
        // used again for the next line.
        if (length > module_name_limit) {
            report_statement_fault(diagnostics_, {"Variable too long", name});
            return;
        }
        std::memcpy(settings_.area_file.module, name, length + 1);
    }

    // Several Follow lines add up; a faulty word is skipped and the rest of
    // the line still read, as with flags.
    void read_follow_line(LineTokens& tokens)
    {
        StatementWords words(tokens);
        const char* word = words.next();
        // An empty statement is reported once; the loop then does not run.
        if (word == nullptr) diagnostics_.line_error("Nothing to follow");
        for (; word != nullptr; word = words.next()) {
            if (keyword_equal(word, "Include"))
                settings_.followed.include = true;
            else if (keyword_equal(word, "AreasBBS"))
                settings_.followed.areas_bbs = true;
            else
                report_statement_fault(diagnostics_, {"Unknown statement to follow", word});
        }
    }

    // A rule line takes a fixed number of words; the words after them are
    // only counted.
    void read_import_rule_line(const char* keyword, LineTokens& tokens)
    {
        StatementWords words(tokens);
        RuleWords rest;
        // Stops at three words, the size of rest.words. No rule takes more than two, so a count of
        // 3 is enough to show that a line has too many.
        for (const char* word = words.next(); word != nullptr && rest.count < 3; word = words.next())
            rest.words[rest.count++] = word;
        // A good line returns a fault without a message, for which nothing is reported.
        report_statement_fault(diagnostics_, apply_import_rule_line(settings_.import_rules, keyword, rest));
    }

    // The operators widen 16-bit flags to int, hence the cast back. Clearing 0x0800 in 0x0A00
    // leaves 0x0200; clearing a bit that is not set changes nothing.
    template <typename Bits, typename Bit>
    static void apply_bit(Bits& bits, Bit bit, bool set)
    {
        bits = static_cast<Bits>(set ? bits | bit : bits & ~bit);
    }

    // Applies one signed word such as "+Hold" or "-AddOrigin". Explicit and Ignore are fields of
    // their own; other names are looked up among the folder flags, then among the attributes. A
    // faulty word is reported and leaves the defaults alone.
    void apply_flag(AreaDefaults& defaults, const char* word)
    {
        if (word[0] != '+' && word[0] != '-') {
            diagnostics_.line_error("Flag not signed");
            return;
        }
        bool set = word[0] == '+';
        const char* name = word + 1;
        std::uint16_t folder_flag = 0;
        std::uint32_t attribute = 0;
        if (name[0] == '\0')
            diagnostics_.line_error("Empty flag");
        else if (keyword_equal(name, "Explicit"))
            defaults.explicit_ = set;
        else if (keyword_equal(name, "Ignore"))
            defaults.ignore = set;
        else if (find_folder_flag(name, folder_flag))
            apply_bit(defaults.folder_flags, folder_flag, set);
        else if (find_attribute(name, attribute))
            apply_bit(defaults.attributes, attribute, set);
        else
            diagnostics_.line_error("Unknown flag");
    }

    // Changes the defaults of one area type. Flags build on what is already there, so several
    // lines for a type add up, except that Ignore starts cleared on each.
    void read_type_line(const char* word, LineTokens& tokens)
    {
        int type = 0;
        while (type < area_type_count && !keyword_equal(word, area_type_names[type].data())) ++type;
        // The search ran through all names without a match. Leaving here keeps type from indexing
        // past the end of defaults.
        if (type == area_type_count) {
            diagnostics_.line_error("Unknown area type");
            return;
        }
        AreaDefaults& defaults = settings_.defaults[type];
        // Every line that names a type brings its areas back in, unless it
        // says +Ignore again.
        defaults.ignore = false;
        for (const char* flag = tokens.next(); flag != nullptr; flag = tokens.next()) apply_flag(defaults, flag);
    }

    Settings& settings_;
    Diagnostics& diagnostics_;
};

}  // namespace

void read_settings(Stream& stream, const char* name, Settings& settings, Diagnostics& diagnostics)
{
    // Forgets an address set earlier, so that the first Address line of this file is not refused
    // as a second one.
    settings.primary_address_set = false;
    SettingsReader reader(settings, diagnostics);
    char buffer[line_buffer_size];
    std::int32_t line_number = 0;
    for (LineText line; (line = take_line(buffer, line_buffer_size, stream)).text != nullptr;) {
        // Set before the line is read, so that its faults are reported with the right number; the
        // first line is 1.
        diagnostics.at_line(name, ++line_number);
        LineTokens tokens(line.text);
        reader.read_line(tokens);
    }
    // A null text ends the loop after a read failure as well as at the end of the file, so the
    // stream is asked which it was. This comes before the check for faulty lines, so a failed read
    // is the one reported.
    if (stream.failed()) diagnostics.fatal(494, "Zunak config file corrupt");
    if (diagnostics.errors() > 0) diagnostics.fatal(495, "Errors in zunak config file");
}

}  // namespace zunak
