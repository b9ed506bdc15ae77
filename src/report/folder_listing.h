// The folder list as a table on standard output, one folder a line.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_reader.h"
#include "io/console.h"
#include "io/stream.h"

namespace zunak {

// Reads the list at list_path, a path that names a file, with the reader
// the run uses and prints it, fields separated by tabs: a header line, one
// line per record in file order, and the count of records. Bytes below 32
// and 127 in the strings are shown as \xHH, so no string holds a tab or a
// line end. Gives the exit status; a list that cannot be opened or one that
// is damaged stops the run.
int list_folders(const char* list_path, StreamPool& streams, Console& console, Diagnostics& diagnostics);

// The pieces of that table, for other tables of folders: the header line,
// the line of a record with its number, the count line; and a string of a
// record as the table shows it. The strings are Squish.Cfg's bytes, shown as
// text of charset: the OEM code page where no settings were read.
void out_listing_header(Console& console);
void out_listing_record(Console& console, std::int64_t number, const FolderRecord& record, Charset charset);
void out_listing_count(Console& console, std::int64_t count);
void out_escaped(Console& console, FolderString text, Charset charset);

}  // namespace zunak
