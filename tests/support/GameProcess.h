#pragma once

#include <string>

namespace bw::test {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs the real game binary through the shell; `input` goes to its stdin.
RunResult RunGame(const std::string& args, const std::string& input = "");

}  // namespace bw::test
