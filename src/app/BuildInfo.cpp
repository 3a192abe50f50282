/*
 * Builds both strings from preprocessor macros, so they are fixed at compile time.
 */
#include "app/BuildInfo.h"

#include "BuildId.h"

namespace bw {

std::string BuildId() { return BW_BUILD_ID; }

std::string VersionLine() { return std::string("brickwave ") + BW_VERSION + " (build " + BuildId() + ")"; }

}  // namespace bw
