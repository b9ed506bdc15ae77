// Carrying the records of the existing folder list into the new one.
#pragma once

#include <cstdint>

#include "folders/folder_reader.h"
#include "platform/stream.h"

namespace zunak {

// The CRC-32 by which a run tells the tag of a record from others.
std::uint32_t folder_tag_crc(const FolderRecord& record);

// Registers the tag of a record in the known-area set, as copying it does.
void register_folder_tag(const FolderRecord& record);

// Copies every record of in to out byte for byte and registers each tag in
// the known-area set. Returns at the clean end of in; any fault ends the run.
void copy_folders(Stream& in, Stream& out);

}  // namespace zunak
