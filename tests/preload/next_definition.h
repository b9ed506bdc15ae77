// The definition of a C library call that an LD_PRELOAD library stands in
// front of.
#pragma once

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace zunak::preload {

template <typename Call>
Call next_definition(const char* name)
{
    void* found = dlsym(RTLD_NEXT, name);
    if (found == nullptr) std::abort();
    Call call;
    std::memcpy(&call, &found, sizeof call);
    return call;
}

}  // namespace zunak::preload
