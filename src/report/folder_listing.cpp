/*
 * Turns folder records into rows of a tab-separated table, written field by field straight to the
 * console. Flag words go through keyword tables first, and the bits that no column has named come
 * out in hexadecimal at the end of the row. list_folders puts the header before the rows and the
 * count after them while it reads a list; callers with records of their own use the same pieces.
 */
#include "report/folder_listing.h"

#include <cstdint>
#include <cstring>

#include "install/working_names.h"
#include "folders/folder_reader.h"
#include "settings/area_defaults.h"

namespace zunak {

namespace {

// The eleven names stand in the order in which out_listing_record writes its fields; a column
// added or moved here must be added or moved there too.
constexpr char header_line[] =
    "record\ttag\ttitle\tpath\tbase\tkind\taddress\toptions\tattributes\tother_options\tother_attributes";
constexpr char hex_digits[] = "0123456789abcdef";

void out_tab(Console& console)
{
    console.out_bytes("\t", 1);
}

bool same_text(FolderString a, FolderString b)
{
    // The length is tested first because an empty string may have a null pointer, which memcmp
    // must not be given even for 0 bytes.
    return a.length == b.length && (a.length == 0 || std::memcmp(a.bytes, b.bytes, a.length) == 0);
}

// Empty when the title is the tag; "" for an empty title beside a tag.
void out_title(Console& console, const FolderRecord& record, Charset charset)
{
    FolderString title = folder_title(record);
    if (same_text(title, folder_tag(record))) return;
    if (title.length == 0) {
        console.out_text("\"\"");
        return;
    }
    out_escaped(console, title, charset);
}

// Both bits give "netmail+echomail" and neither gives "-", so this column is never blank.
void out_kind(Console& console, std::uint16_t flags)
{
    bool netmail = (flags & folder_netmail) != 0;
    bool echomail = (flags & folder_echomail) != 0;
    if (netmail) console.out_text("netmail");
    if (netmail && echomail) console.out_text("+");
    if (echomail) console.out_text("echomail");
    if (!netmail && !echomail) console.out_text("-");
}

// zone:net/node, with .point when the point is not 0; nothing for an
// address of four zeros, which stands for none.
void out_address(Console& console, const NetAddress& address)
{
    if (same_address(address, NetAddress{})) return;
    console.out_number(address.zone);
    console.out_text(":");
    console.out_number(address.net);
    console.out_text("/");
    console.out_number(address.node);
    if (address.point == 0) return;
    console.out_text(".");
    console.out_number(address.point);
}

// The names of the set bits that the table knows, blank between two; gives
// the bits it named.
template <typename Keyword>
std::uint32_t out_keywords(Console& console, const Keyword* table, std::uint32_t bits)
{
    // Does two jobs: while it is 0 no blank is due before the next name, and at the end it tells
    // the caller which bits need no hexadecimal.
    std::uint32_t named = 0;
    for (const Keyword* entry = table; entry->name != nullptr; ++entry) {
        if ((bits & entry->bit) == 0) continue;
        if (named != 0) console.out_text(" ");
        console.out_text(entry->name);
        named |= entry->bit;
    }
    return named;
}

// At least four hexadecimal digits; nothing for 0.
void out_bits(Console& console, std::uint32_t bits)
{
    if (bits == 0) return;
    // Room for "0x" and the eight digits of 32 bits; there is no terminator, as the length is
    // passed on.
    char text[10];
    std::size_t at = sizeof text;
    // Fills the buffer from its end, lowest digit first, going on past four digits only while bits
    // are left: 0x1a5 gives 5, a, 1 and a padding 0, shown as 0x01a5, while 0x12345 takes five
    // digits.
    for (int digits = 0; digits < 4 || bits != 0; ++digits, bits >>= 4) text[--at] = hex_digits[bits & 0xF];
    text[--at] = 'x';
    text[--at] = '0';
    console.out_bytes(text + at, sizeof text - at);
}

}  // namespace

void out_escaped(Console& console, FolderString text, Charset charset)
{
    console.out_escaped_file_text(reinterpret_cast<const char*>(text.bytes), text.length, charset);
}

void out_listing_record(Console& console, std::int64_t number, const FolderRecord& record, Charset charset)
{
    const FolderHeader& fields = record.fields;
    // The base and kind columns have already shown these bits, so they count as named and stay out
    // of other_options even if the keyword table lacks them.
    const std::uint32_t kind_bits = folder_squish_base | folder_netmail | folder_echomail;
    console.out_number(number);
    out_tab(console);
    out_escaped(console, folder_tag(record), charset);
    out_tab(console);
    out_title(console, record, charset);
    out_tab(console);
    out_escaped(console, folder_path(record), charset);
    out_tab(console);
    console.out_text((fields.folder_flags & folder_squish_base) != 0 ? "Squish" : "*.MSG");
    out_tab(console);
    out_kind(console, fields.folder_flags);
    out_tab(console);
    out_address(console, fields.address);
    out_tab(console);
    std::uint32_t named_options = out_keywords(console, folder_flag_keywords, fields.folder_flags) | kind_bits;
    out_tab(console);
    std::uint32_t named_attributes = out_keywords(console, attribute_keywords, fields.attributes);
    out_tab(console);
    // What is left after the named bits are masked out, so a flag unknown to the tables is still
    // seen; the field is blank when nothing is left.
    out_bits(console, fields.folder_flags & ~named_options);
    out_tab(console);
    out_bits(console, fields.attributes & ~named_attributes);
    console.out_line("");
}

void out_listing_header(Console& console)
{
    console.out_line(header_line);
}

void out_listing_count(Console& console, std::int64_t count)
{
    console.out_number(count);
    console.out_line(count == 1 ? " record" : " records");
}

int list_folders(const char* list_path, StreamPool& streams, Console& console, Diagnostics& diagnostics)
{
    Stream& list = open_or_stop(streams, diagnostics, list_path, StreamMode::read_binary);
    out_listing_header(console);
    FolderRecord record;
    // Raised before each row, so rows are numbered from 1 and the last number is also the total
    // for the count line.
    std::int64_t count = 0;
    while (read_folder_record(list, record, diagnostics)) out_listing_record(console, ++count, record, Charset::oem);
    close_or_stop(list, diagnostics, list_path);
    out_listing_count(console, count);
    console.out_flush();
    return exit_success;
}

}  // namespace zunak
