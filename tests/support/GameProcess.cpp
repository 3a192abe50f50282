/*
 * Runs the game binary through a shell, with stdin and stderr kept in temporary files and stdout
 * read from a pipe.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace bw::test {

RunResult RunGame(const std::string& args, const std::string& input) {
    TempDir scratch;
    auto inFile = scratch.path() / "in.txt";
    // The unnamed stream closes at the end of this statement, so the input is flushed before the
    // shell opens it.
    std::ofstream(inFile) << input;
    auto errFile = scratch.path() / "err.txt";
    std::string command =
        std::string(BW_GAME_BINARY) + " " + args + " < " + inFile.string() + " 2> " + errFile.string();
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.out.append(buffer.data(), n);
    // Waits for the shell to exit, so stderr is read only afterwards.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    result.out += result.err;
    return result;
}

}  // namespace bw::test
