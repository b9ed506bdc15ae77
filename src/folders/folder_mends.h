// The folders of the list that a run mends: for the first folder of a tag
// whose area now gives it another path or base format, that path and
// format, found before the list is copied. A mended folder is the record
// builder of new folders applied to the old record's header and strings:
// it changes the path, the Squish bit, path_length and record_length, and
// no other byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "diag/diagnostics.h"
#include "folders/folder_copy.h"
#include "folders/folder_reader.h"
#include "folders/known_areas.h"
#include "folders/list_tags.h"
#include "io/stream.h"

namespace zunak {

struct FolderMend {
    std::size_t path_at = 0;  // in the table's paths
    std::size_t path_length = 0;
    bool squish_base = false;
    bool done = false;  // the copy has mended the folder
};

// Fixed storage for every tag a list can hold, each path as long as a
// record's strings can be: large, so it lives in static storage beside the
// stream blocks, and only the part a run uses is ever touched.
class FolderMends {
public:
    constexpr FolderMends() = default;
    FolderMends(const FolderMends&) = delete;
    FolderMends& operator=(const FolderMends&) = delete;

    // Empties the table and tags, for a new run.
    void clear(ListTags& tags);
    // Keeps the mend of tag's first folder: path (length bytes), format.
    void add(ListTag& tag, const char* path, std::size_t length, bool squish_base);
    FolderMend* of(const ListTag& tag) { return tag.mend == no_mend ? nullptr : &mends_[tag.mend - 1]; }
    const FolderMend* of(const ListTag& tag) const { return tag.mend == no_mend ? nullptr : &mends_[tag.mend - 1]; }
    // How many the copy has made.
    std::int32_t done_count() const;
    FolderString path(const FolderMend& mend) const { return {paths_ + mend.path_at, mend.path_length}; }

private:
    static constexpr std::size_t mend_limit = known_area_slots + 1;

    FolderMend mends_[mend_limit] = {};
    std::int32_t count_ = 0;
    unsigned char paths_[mend_limit * folder_strings_limit] = {};
    std::size_t used_ = 0;
};

// What a run that mends keeps between its two readings of the area files.
struct MendStorage {
    ListTags tags;
    FolderMends mends;
};

// Whether the record, its path replaced by one of path_length bytes, keeps
// its strings below the list's limit.
bool mended_record_fits(const FolderRecord& record, std::size_t path_length);

// The record mended into mended (its copy), the path and Squish bit of
// mend in place of its own. The mended record must fit.
void mend_record(const FolderRecord& record, FolderString path, bool squish_base, FolderRecord& mended);

// Calls each(record) for every record of in, in order, with the record as
// a run that mends copies it: the first folder of each tag that has a mend
// in storage mended (and the mend marked done), every other as it is; then
// registers its tag in known, as the copy does.
template <typename Each>
void for_each_mended_folder(Stream& in, KnownAreas& known, MendStorage& storage, Diagnostics& diagnostics, Each each)
{
    FolderRecord record;
    FolderRecord mended;
    std::uint64_t offset = 0;
    while (read_folder_record(in, record, diagnostics)) {
        const std::uint32_t crc = folder_tag_crc(record);
        const ListTag* tag = storage.tags.find(crc);
        FolderMend* mend = tag != nullptr && tag->offset == offset ? storage.mends.of(*tag) : nullptr;
        // The list is the one the mends were found in, as the run holds its
        // lock; a record that another program has made longer since stays.
        if (mend != nullptr && mended_record_fits(record, mend->path_length)) {
            mend_record(record, storage.mends.path(*mend), mend->squish_base, mended);
            mend->done = true;
            each(static_cast<const FolderRecord&>(mended));
        } else {
            each(static_cast<const FolderRecord&>(record));
        }
        known.check_add(crc, diagnostics);
        offset += folder_header_size + record.strings_length;
    }
}

// The copy of the list for a run that mends (copy_folders otherwise).
void copy_mending_folders(Stream& in, Stream& out, KnownAreas& known, MendStorage& storage, Diagnostics& diagnostics);

}  // namespace zunak
