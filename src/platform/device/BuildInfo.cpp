/*
 * Returns the build id compiled in, or "unknown" without one.
 */
#include "platform/device/BuildInfo.h"

#ifndef BRAWLIX_BUILD_ID
#define BRAWLIX_BUILD_ID "unknown"
#endif

namespace bx {

const char* BuildId() {
    return BRAWLIX_BUILD_ID;
}

}  // namespace bx
