// The folder list as a table on standard output, one folder a line.
#pragma once

#include <cstdint>

#include "folders/folder_reader.h"
#include "platform/platform.h"

namespace zunak {

// Reads the list at list_path with the reader the run uses and prints it,
// fields separated by tabs: a header line, one line per record in file
// order, and the count of records. Bytes below 32 and 127 in the strings
// are shown as \xHH, so no string holds a tab or a line end. Gives the exit
// status; a list that cannot be opened or is damaged ends the run.
int list_folders(const char* list_path);

// The pieces of that table, for other tables of folders: the header line,
// the line of a record with its number, the count line; and a string of a
// record as the table shows it. The strings are Squish.Cfg's bytes, shown as
// text of charset: the OEM code page where no settings were read.
void out_listing_header();
void out_listing_record(std::int64_t number, const FolderRecord& record, Charset charset);
void out_listing_count(std::int64_t count);
void out_escaped(FolderString text, Charset charset);

}  // namespace zunak
