/*
 * Holds the global follow switches; a reset turns both off.
 */
#include "settings/followed_statements.h"

namespace zunak {

FollowedStatements followed;

void reset_followed_statements()
{
    followed = FollowedStatements{};
}

}  // namespace zunak
