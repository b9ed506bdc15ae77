// Records of a folder list read where they begin, in any order, after the
// list has been read through once and found whole: a report looks at a
// folder when the area line that names its tag comes, not in list order.
#pragma once

#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_reader.h"
#include "platform/platform.h"

namespace zunak {

class FolderListAt {
public:
    // Opens the list at path for reading, or stops the run as opening it
    // as a stream would.
    FolderListAt(Platform& os, const char* path, Diagnostics& diagnostics);
    // Closed at the end of its scope, after a fatal stop too. The file was
    // only read: its close has nothing to lose.
    ~FolderListAt();
    FolderListAt(const FolderListAt&) = delete;
    FolderListAt& operator=(const FolderListAt&) = delete;

    // The record that begins offset bytes into the list, into record.copy.
    // A list that no longer holds it whole (another program changed it
    // since) or cannot be read stops the run as the reader's checks do.
    void read(std::uint64_t offset, FolderRecord& record);

private:
    Platform& os_;
    Diagnostics& diagnostics_;
    FileHandle file_;
};

}  // namespace zunak
