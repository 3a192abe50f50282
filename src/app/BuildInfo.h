#pragma once

#include <string>

namespace bw {

// Which program this is: the release version and the build it came from (the
// commit, "-dirty" when the tree had changes, and the build type). Replays and
// bug reports carry it.
std::string BuildId();
// "brickwave 0.1.0 (build 0e3f7b2a1c Release)"
std::string VersionLine();

}  // namespace bw
