#pragma once

#include <optional>

#include "app/AppOptions.h"

namespace bw {

// Reads the command line into `options`. An exit code when the program ends
// here: --help or --version printed (0), or a bad option explained (2).
// The option parser lives in this one source file only: it is heavy to compile.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

}  // namespace bw
