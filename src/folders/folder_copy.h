// Carrying the records of the existing folder list into the new one.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "io/stream.h"

namespace zunak {

// The CRC-32 by which a run tells the tag of a record from others.
std::uint32_t folder_tag_crc(const FolderRecord& record);

// Registers the tag of a record in known, as copying it does.
void register_folder_tag(const FolderRecord& record, KnownAreas& known, Diagnostics& diagnostics);

// Writes a record as the copy writes it: byte for byte, as two writes that
// a full disk is told apart at (checks 579 and 581).
void write_folder_copy(Stream& out, const FolderRecord& record, Diagnostics& diagnostics);

// Copies every record of in to out byte for byte and registers each tag in
// known. Returns at the clean end of in; any fault stops the run.
void copy_folders(Stream& in, Stream& out, KnownAreas& known, Diagnostics& diagnostics);

}  // namespace zunak
