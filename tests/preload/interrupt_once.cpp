// Loaded into zunak with LD_PRELOAD: every call of read, write, fsync and
// copy_file_range
// first fails with EINTR, as if a signal had come, and does its work only
// when it is made again. With ZUNAK_INTERRUPTIONS naming a file, the number
// of interrupted calls of each kind is written there when the process ends.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "next_definition.h"

namespace {

using zunak::preload::next_definition;

using ReadCall = ssize_t (*)(int, void*, size_t);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using SyncCall = int (*)(int);
using CopyCall = ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned);

// Each kind of call alternates: interrupted, then done.
struct Interrupter {
    bool interrupted_last = false;
    long interruptions = 0;

    bool interrupts()
    {
        interrupted_last = !interrupted_last;
        if (!interrupted_last) return false;
        ++interruptions;
        errno = EINTR;
        return true;
    }
};

Interrupter reads;
Interrupter writes;
Interrupter syncs;
Interrupter copies;

// Found at the first call; plain pointers, so that nothing here needs the
// C++ runtime.
ReadCall real_read = nullptr;
WriteCall real_write = nullptr;
SyncCall real_fsync = nullptr;
CopyCall real_copy_file_range = nullptr;

struct Report {
    ~Report()
    {
        const char* path = std::getenv("ZUNAK_INTERRUPTIONS");
        if (path == nullptr) return;
        char text[160];
        int length = std::snprintf(text, sizeof text, "read %ld write %ld fsync %ld copy_file_range %ld\n",
            reads.interruptions, writes.interruptions, syncs.interruptions, copies.interruptions);
        int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || length <= 0) return;
        if (real_write == nullptr) real_write = next_definition<WriteCall>("write");
        real_write(fd, text, static_cast<size_t>(length));
        ::close(fd);
    }
} report;

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size)
{
    if (real_read == nullptr) real_read = next_definition<ReadCall>("read");
    if (reads.interrupts()) return -1;
    return real_read(fd, buffer, size);
}

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    if (real_write == nullptr) real_write = next_definition<WriteCall>("write");
    if (writes.interrupts()) return -1;
    return real_write(fd, data, size);
}

extern "C" int fsync(int fd)
{
    if (real_fsync == nullptr) real_fsync = next_definition<SyncCall>("fsync");
    if (syncs.interrupts()) return -1;
    return real_fsync(fd);
}

extern "C" ssize_t copy_file_range(int from, off_t* from_offset, int to, off_t* to_offset, size_t size, unsigned flags)
{
    if (real_copy_file_range == nullptr) real_copy_file_range = next_definition<CopyCall>("copy_file_range");
    if (copies.interrupts()) return -1;
    return real_copy_file_range(from, from_offset, to, to_offset, size, flags);
}
