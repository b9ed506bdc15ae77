/*
 * Keeps the one Platform in use: use_platform must run before platform().
 */
#include "platform/platform.h"

namespace zunak {

namespace {
Platform* current = nullptr;
}

void use_platform(Platform& chosen)
{
    current = &chosen;
}

Platform& platform()
{
    return *current;
}

}  // namespace zunak
