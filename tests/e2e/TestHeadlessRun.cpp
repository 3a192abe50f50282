#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using test::RunGame;
using test::RunResult;

std::string Common(const test::TempDir& data) {
    return "--headless --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS;
}

TEST(HeadlessRun, TheDriverAnswersTreeAndErrorsLineByLine) {
    test::TempDir data;
    RunResult r = RunGame(Common(data) + " --drive", "{\"cmd\":\"tree\"}\nnonsense\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << r.out;  // quit answers too
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    std::vector<std::string> roots;
    for (auto& root : answers[0]["roots"]) roots.push_back(root["name"]);
    EXPECT_NE(std::find(roots.begin(), roots.end(), "Canvas"), roots.end()) << r.out;
    EXPECT_FALSE(answers[1]["ok"].get<bool>());
}

TEST(HeadlessRun, FramesThenACleanExitThatKeepsThePreferencesStore) {
    test::TempDir data;
    RunResult r = RunGame(Common(data) + " --frames 30");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

TEST(HeadlessRun, TheCommandLineEndsWithTheDocumentedCodes) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "--seconds"},
        {"--version", 0, "brickwave"},
        {"--frames -3", 2, "--frames"},
        {"--scene nowhere", 2, "--scene"},
        {"--no-such-option", 2, "no-such-option"},
        {"--drive", 2, "--drive needs --headless"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST(HeadlessRun, MalformedConfigurationNamesTheFieldAndExitsNonZero) {
    test::TempDir data, assets;
    std::filesystem::create_directories(assets.path() / "config");
    std::ifstream good(std::string(BW_TEST_ASSETS) + "/config/build.json");
    auto config = nlohmann::json::parse(good);
    config["ads"]["placement"] = "NOT-HEX";
    std::ofstream(assets.path() / "config" / "build.json") << config.dump();
    RunResult r = RunGame("--headless --frames 1 --data-dir " + data.path().string() + " --assets " +
                          assets.path().string());
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.out.find("ads.placement"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NOT-HEX"), std::string::npos) << "configuration values are never printed";
}

TEST(HeadlessRun, ASecondCopyOnTheSameDataFolderIsRefused) {
    test::TempDir data;
    // The first copy waits in the driver for input that a fifo never delivers.
    auto fifo = data.path() / "hold";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string first = std::string(BW_GAME_BINARY) + " " + Common(data) + " --drive < " + fifo.string() +
                        " > /dev/null 2>&1 &";
    ASSERT_EQ(std::system(first.c_str()), 0);
    FILE* holder = nullptr;
    for (int i = 0; i < 200 && !std::filesystem::exists(data.path() / "brickwave.log"); ++i) {
        if (!holder) holder = std::fopen(fifo.c_str(), "w");
        usleep(20'000);
    }
    for (int i = 0; i < 100; ++i) {
        std::ifstream log(data.path() / "brickwave.log");
        std::string text((std::istreambuf_iterator<char>(log)), {});
        if (text.find("started") != std::string::npos) break;
        usleep(20'000);
    }
    RunResult second = RunGame(Common(data) + " --frames 1");
    EXPECT_EQ(second.exitCode, 3) << second.out;
    EXPECT_NE(second.out.find("already running"), std::string::npos) << second.out;
    if (holder) {
        std::fputs("{\"cmd\":\"quit\"}\n", holder);
        std::fclose(holder);
    }
}

}  // namespace
}  // namespace bw
