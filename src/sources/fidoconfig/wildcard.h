// The masks of fidoconfig's =~ and !~ conditions.
#pragma once

namespace zunak {

// Whether text matches mask, where "*" stands for any run of characters
// and "?" for any one; ASCII letter case ignored.
bool mask_matches(const char* text, const char* mask);

}  // namespace zunak
