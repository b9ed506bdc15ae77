/*
 * Delivers statements one at a time from a stack of open files, where levels_[0] is the main file
 * and current_ the one being read. Each joined line loses its comment, is checked against the open
 * conditions, has its variables replaced and is then either used up here or returned. An include
 * pushes a level, and the end of a file pops one. Conditions, variables and the comment character
 * are shared by all levels, so what an included file changes stays in force after it ends. The
 * position for messages is set before a line is looked at, and everything reported later relies on
 * it.
 */
#include "sources/fidoconfig/config_files.h"

#include "sources/regular_area_file.h"

#include <cerrno>
#include <cstring>

#include "sources/fidoconfig/comment_rule.h"
#include "sources/squish/any_case_path.h"
#include "text/byte_order_mark.h"
#include "text/configured_path.h"

namespace zunak {

namespace {

// The value of [OS] from the start: the tosser's name of the system it
// runs on, the one whose names the platform follows.
const char* os_name(FileNames& os)
{
    return os.windows_names() ? "WIN" : "UNIX";
}

constexpr char command_not_read[] = "Command substitution not read";

// The value of a set line: unescaped double quotes are taken off, and \"
// stays a quote; in place.
std::size_t unquote_value(char* value, std::size_t length)
{
    // Works in place because kept cannot pass at. The six bytes "a\"b" become the three bytes a"b.
    // No ending zero is written, so the caller must go by the returned length.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < length; ++at) {
        if (value[at] == '\\' && at + 1 < length && value[at + 1] == '"') {
            value[kept++] = '"';
            ++at;
        } else if (value[at] != '"') {
            value[kept++] = value[at];
        }
    }
    return kept;
}

// Only narrows the range and writes no ending zero. A range of nothing but blanks gives length 0.
char* trim(char* from, char* to, std::size_t& length)
{
    while (from < to && is_blank(*from)) ++from;
    while (to > from && is_blank(to[-1])) --to;
    length = static_cast<std::size_t>(to - from);
    return from;
}

}  // namespace

ConfigFiles::ConfigFiles(Stream& main, const char* path, const FidoconfigReading& reading, StreamPool& streams,
    const SourceFiles& files, Diagnostics& diagnostics)
    : paths_(reading.paths),
      names_(reading.names),
      streams_(streams),
      os_(files.names),
      environment_(files.environment),
      diagnostics_(diagnostics),
      variables_(os_name(files.names), reading.module)
{
    // The path must be set before name_of is asked for the name in messages. Noting the main file
    // as read makes an include of it, from any level, count as a repeat.
    Level& top = levels_[0];
    top.stream = &main;
    top.path = path;
    diagnostics_.at_line(name_of(top), 0);
    read_before(path);
}

namespace {

// The first word of text, split off: null for a line without words.
char* first_word(char* text)
{
    LineTokens words(text);
    return words.next();
}

}  // namespace

bool ConfigFiles::next(Statement& statement, LineTokens& tokens)
{
    while (!finished_) {
        Level& level = *current_;
        JoinedLine line;
        // end_file either steps back to the including file or sets finished_, so going round the
        // loop again is right in both cases.
        if (!joined_.next(*level.stream, level.line_number, line)) {
            end_file();
            continue;
        }
        diagnostics_.at_line(name_of(level), line.first_line);
        // The comment goes before variables are replaced, so a comment character inside a
        // variable's value cuts nothing off.
        cut_comment(line.text, line.length, comment_char_);
        if (!conditions_.active()) {
            if (!line.too_long) pass_untaken(line.text);
            continue;
        }
        if (line.too_long) {
            diagnostics_.line_error("Line too long");
            continue;
        }
        // A line with neither a bracket nor a backtick has nothing to
        // replace and no command: it is read where it lies.
        char* text = line.text;
        bool command = false;
        // The words in tokens lie in the joined line or in replaced_, which later lines overwrite.
        // A caller that needs a word beyond its next call must copy it.
        if (std::strpbrk(text, "[`") != nullptr) {
            std::size_t length = 0;
            const Replaced replaced = replace_variables(text, replaced_, sizeof replaced_, length, variables_, environment_);
            if (replaced == Replaced::too_long) {
                diagnostics_.line_error("Line too long");
                continue;
            }
            // A line with a command keeps its unreplaced text, which still serves to find its
            // keyword.
            command = replaced == Replaced::command;
            if (!command) text = replaced_;
        }
        tokens = LineTokens(text);
        const char* keyword = tokens.next();
        if (keyword == nullptr) continue;
        statement = statement_of(keyword, tokens.last_length());
        // Comes before the command check below, because a condition line has to move the block
        // stack even when its command cannot be read.
        if (take_own_line(statement, tokens.rest(), command)) continue;
        if (command) {
            diagnostics_.line_error(command_not_read);
            continue;
        }
        if (statement != Statement::other) return true;
    }
    return false;
}

// Keeps the block stack in step while lines are skipped: a nested if is opened as not holding, so
// that its endif closes it and not the block around it. The error texts of the steps are dropped,
// so a misplaced else in a skipped part goes unreported.
void ConfigFiles::pass_untaken(char* text)
{
    LineTokens words(text);
    const char* keyword = words.next();
    if (keyword == nullptr) return;
    const Statement statement = statement_of(keyword, words.last_length());
    switch (statement) {
    case Statement::if_:
    case Statement::ifdef:
    case Statement::ifndef:
        conditions_.open(false, name_of(*current_), diagnostics_.line());
        break;
    case Statement::elseif:
        // The one untaken line that may be looked at: the elseif that could
        // now be taken.
        if (conditions_.elseif_looked_at()) {
            std::size_t length = 0;
            // Variables are replaced here because next() sends untaken lines to this method before
            // its own replacement.
            const Replaced replaced
                = replace_variables(words.rest(), replaced_, sizeof replaced_, length, variables_, environment_);
            if (replaced == Replaced::too_long) diagnostics_.line_error("Line too long");
            take_condition(statement, replaced_, replaced != Replaced::done);
        } else {
            conditions_.elseif(false);
        }
        break;
    case Statement::else_: conditions_.otherwise(); break;
    case Statement::endif: conditions_.close(); break;
    default: break;
    }
}

// Works out whether the condition holds, then makes the matching step on the block stack. A
// command makes the condition false but does not prevent the step, so the later else and endif
// still find their block.
void ConfigFiles::take_condition(Statement condition, char* rest, bool command)
{
    if (command) diagnostics_.line_error(command_not_read);
    bool holds = false;
    if (condition == Statement::if_ || condition == Statement::elseif) {
        bool bad = false;
        if (!command) holds = condition_holds(rest, bad);
        if (bad) diagnostics_.line_error("Bad condition");
    } else if (condition == Statement::ifdef || condition == Statement::ifndef) {
        const char* name = first_word(rest);
        // A missing name counts as not defined, so a bare ifdef does not hold and a bare ifndef
        // does.
        const bool defined = name != nullptr && variable_defined(name, std::strlen(name), variables_, environment_);
        holds = !command && (condition == Statement::ifdef ? defined : !defined);
    }
    switch (condition) {
    case Statement::if_:
    case Statement::ifdef:
    case Statement::ifndef: report(conditions_.open(holds, name_of(*current_), diagnostics_.line())); break;
    case Statement::elseif: report(conditions_.elseif(holds)); break;
    case Statement::else_: report(conditions_.otherwise()); break;
    case Statement::endif: report(conditions_.close()); break;
    default: break;
    }
}

// The result says whether the line is used up, not whether it was good: a faulty set or include is
// reported and still gives true.
bool ConfigFiles::take_own_line(Statement statement, char* rest, bool command)
{
    if (is_condition(statement)) {
        take_condition(statement, rest, command);
        return true;
    }
    if (statement != Statement::set && statement != Statement::include && statement != Statement::comment_char)
        return false;
    if (command) {
        diagnostics_.line_error(command_not_read);
        return true;
    }
    if (statement == Statement::set)
        take_set(rest);
    else if (statement == Statement::include)
        open_include(first_word(rest));
    else
        comment_char_ = comment_char_of(first_word(rest), comment_char_);
    return true;
}

void ConfigFiles::take_set(char* rest)
{
    char* end = rest + std::strlen(rest);
    char* equals = std::strchr(rest, '=');
    // Without an equals sign the whole rest is the name, and the value is empty.
    char* name_end = equals != nullptr ? equals : end;
    std::size_t name_length = 0;
    const char* name = trim(rest, name_end, name_length);
    std::size_t value_length = 0;
    char* value = equals != nullptr ? trim(equals + 1, end, value_length) : end;
    // Quotes come off after trimming, so blanks inside them survive: a value written as " a "
    // keeps both its blanks.
    value_length = unquote_value(value, value_length);
    switch (variables_.set(name, name_length, value, value_length)) {
    case VariableSet::done: break;
    case VariableSet::too_many: diagnostics_.line_error("Too many variables"); break;
    case VariableSet::too_long: diagnostics_.line_error("Variable too long"); break;
    }
}

// Compares file identities, not paths, so one file reached by two spellings is recognised. A file
// whose identity cannot be had is neither noted nor refused. There is no bounds check on read_
// here: open_include has to make sure of a free entry first.
bool ConfigFiles::read_before(const char* path)
{
    const CallResult<FileIdentity> found = os_.identity_of(path);
    if (found.failed()) return false;
    const FileIdentity identity = found.value;
    for (int i = 0; i < read_count_; ++i)
        if (same_file(read_[i], identity)) return true;
    read_[read_count_++] = identity;
    return false;
}

Stream* ConfigFiles::open_at(const char* including, const char* written, Charset charset, Level& into, int& error)
{
    std::size_t named_from = 0;
    into.path = into.path_buffer;
    // Set in advance as the reason to report when configured_path cannot build the path.
    error = ENAMETOOLONG;
    if (!configured_path(os_, including, written, charset, into.path_buffer, path_buffer_size, named_from))
        return nullptr;
    Stream* stream = streams_.open(into.path_buffer, StreamMode::read_text, error);
    // A second try in another letter case makes sense only where case matters and the name was not
    // found. Other errors, such as denied access, are returned as they are.
    if (stream == nullptr && (error == ENOENT || error == ENOTDIR) && os_.names_case_sensitive()) {
        int any_case_error = error;
        if (find_in_any_case(os_, into.path_buffer, named_from, into.found_buffer, any_case_error) != AnyCaseFound::one)
            return nullptr;
        // path has to follow the buffer that was opened, since the regular file check, the
        // identity check and later messages all go by it.
        into.path = into.found_buffer;
        stream = streams_.open(into.found_buffer, StreamMode::read_text, error);
    }
    if (stream != nullptr && regular_files_only_) stop_unless_regular_file(os_, into.path, diagnostics_);
    return stream;
}

// In the current folder, then in the main file's.
Stream* ConfigFiles::open_where_found(const char* written, Charset charset, Level& into, int& error)
{
    Stream* stream = open_at("", written, charset, into, error);
    if (stream != nullptr || os_.is_absolute_path(written)) return stream;
    // The error of this second try is dropped, so the caller sees why the path failed as first
    // tried.
    int beside_error = 0;
    return open_at(levels_[0].path, written, charset, into, beside_error);
}

Stream* ConfigFiles::find_include(const char* written, Charset charset, Level& into, const char*& reason)
{
    int error = 0;
    Stream* stream = open_where_found(written, charset, into, error);
    // The mapped path is tried after the written one has failed in both folders. A mapped path
    // that does not fit is not tried, and the reason given stays that of the written path.
    if (stream == nullptr && paths_.map_count > 0) {
        char mapped[path_buffer_size];
        int mapped_error = 0;
        if (map_path(paths_, written, std::strlen(written), mapped, sizeof mapped) < sizeof mapped)
            stream = open_where_found(mapped, charset, into, mapped_error);
    }
    if (stream == nullptr) reason = diagnostics_.error_text(error);
    return stream;
}

// Each check that can refuse the file comes before current_ moves, so after a refusal reading goes
// on in the including file. A stream already opened is closed on those ways out.
void ConfigFiles::open_include(const char* written)
{
    if (written == nullptr) {
        diagnostics_.line_error("No include file");
        return;
    }
    if (depth_ == fidoconfig_include_depth) {
        diagnostics_.line_error("Include nested too deeply");
        return;
    }
    // Keeps an entry free for read_before. The main file takes one of the 4096 when it can be
    // identified, which leaves 4095 for includes.
    if (read_count_ == fidoconfig_file_limit) {
        diagnostics_.line_error("Too many include files");
        return;
    }
    Level& included = levels_[depth_ + 1];
    // Taken while current_ is still the including file, because the path's bytes are written in
    // that file's character set.
    const Charset written_in = names();
    const char* reason = nullptr;
    Stream* stream = find_include(written, written_in, included, reason);
    if (stream == nullptr) {
        diagnostics_.line_error_naming_file("Can't open include file", written, written_in, reason);
        return;
    }
    // Catches a file that is still open further up, which would otherwise include itself in a
    // circle, as well as one already read to its end.
    if (read_before(included.path)) {
        close_or_stop(*stream, diagnostics_, included.path);
        diagnostics_.line_error("File included more than once");
        return;
    }
    if (take_text_mark(*stream) == TextMark::utf16) {
        close_or_stop(*stream, diagnostics_, included.path);
        diagnostics_.line_error("Include file is UTF-16 text");
        return;
    }
    included.stream = stream;
    // Levels are used again by later includes, so the count left by the previous file has to go.
    included.line_number = 0;
    ++depth_;
    current_ = &included;
}

void ConfigFiles::end_file()
{
    Level& level = *current_;
    // A read error also ends the lines, so it must be told apart from a true end before the stream
    // is closed.
    if (level.stream->failed()) diagnostics_.fatal(751, "Fidoconfig file corrupt");
    if (depth_ > 0) {
        close_or_stop(*level.stream, diagnostics_, level.path);
        --depth_;
        current_ = &levels_[depth_];
        return;
    }
    // Open blocks are looked at only when the main file ends, so an if in an included file may be
    // closed by a line of the file that includes it. The main stream is left open for its owner to
    // close.
    for (int block = 0; block < conditions_.open_count(); ++block) {
        diagnostics_.at_line(conditions_.opened_in(block), conditions_.opened_at(block));
        diagnostics_.line_error("Condition not closed");
    }
    finished_ = true;
    diagnostics_.rename_source(name_of(levels_[0]));
}

}  // namespace zunak
