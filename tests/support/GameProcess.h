#pragma once

#include <string>

namespace bw::test {

struct RunResult {
    int exitCode = -1;
    std::string out;  // stdout, then stderr
    std::string err;  // stderr alone
};

// Runs the real game binary through the shell; `input` goes to its stdin.
RunResult RunGame(const std::string& args, const std::string& input = "");

}  // namespace bw::test
