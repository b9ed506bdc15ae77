// Loaded into zunak with LD_PRELOAD: right after the first unlink of the
// name in ZUNAK_PLANT_NAME, a symbolic link to ZUNAK_PLANT_TARGET is made
// under that name, as another program could do at that moment.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "next_definition.h"

namespace {

using UnlinkCall = int (*)(const char*);

bool planted = false;
UnlinkCall next_unlink = nullptr;

}  // namespace

extern "C" int unlink(const char* path)
{
    if (next_unlink == nullptr) next_unlink = zunak::preload::next_definition<UnlinkCall>("unlink");
    int result = next_unlink(path);
    const char* name = std::getenv("ZUNAK_PLANT_NAME");
    const char* target = std::getenv("ZUNAK_PLANT_TARGET");
    if (!planted && name != nullptr && target != nullptr && std::strcmp(path, name) == 0) {
        planted = true;
        int saved = errno;
        ::symlink(target, name);
        errno = saved;
    }
    return result;
}
