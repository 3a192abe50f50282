/*
 * Runs the game as a separate process with a scripted session, then searches its log and its
 * output for the client token and the redemption codes. The commands go in as one JSON object per
 * line, and the script ends by dumping the preferences and the log, so that those pass through the
 * searched output too. The run has its own data folder, so the log read afterwards holds this
 * session alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace bw {
namespace {

// A file that cannot be opened gives an empty string and no error; the checks on the log's content
// then fail and show it.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A whole session through the driver: consent, the login sheet, the play-time
// check, a rewarded video, the privacy link. The client token and the
// redemption codes must appear nowhere the player or a log reader could see.
TEST(SessionSecrets, NeitherTheClientTokenNorTheCodesAreEverWrittenOut) {
    test::TempDir data;
    // Spliced into the commands below, where each path is closed by the raw string that follows
    // it.
    const std::string panel = "Canvas/Pop/LoginPanel(Clone)/";
    std::string input;
    for (const std::string& line : std::vector<std::string>{
             R"({"cmd":"frames","n":5})", R"({"cmd":"click","path":")" + panel + R"(Toggle"})",
             R"({"cmd":"frames","n":5})", R"({"cmd":"click","path":")" + panel + R"(PrivacyBtn"})",
             R"({"cmd":"click","path":")" + panel + R"(LoginBtn"})", R"({"cmd":"frames","n":2})",
             std::string(R"({"cmd":"click","path":"SdkAccountSheet/Panel/LoginBtn"})"),
             R"({"cmd":"frames","n":30})", R"({"cmd":"inspect","path":"SingletonHost"})",
             R"({"cmd":"advance","seconds":2})", R"({"cmd":"ads.play","scenario":"stamina"})",
             R"({"cmd":"advance","seconds":6})", R"({"cmd":"click","path":"SdkVideoOverlay/CloseBtn"})",
             R"({"cmd":"frames","n":5})", R"({"cmd":"prefs.dump"})", R"({"cmd":"log","count":1000})",
             R"({"cmd":"quit"})"})
        input += line + "\n";
    test::RunResult run = test::RunGame(
        "--headless --drive --data-dir " + data.path().string() + " --assets " + BW_TEST_ASSETS, input);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string log = ReadAll(data.path() / "brickwave.log");
    // These two lines prove that the login and the video reward really took place. Without them
    // the search below could pass on a session that never used the token.
    ASSERT_NE(log.find("login success:"), std::string::npos) << log;
    ASSERT_NE(log.find("driver video reward: stamina"), std::string::npos) << log;

    // The values come from the same assets folder the game was started with, so the test keeps
    // working when they change there.
    nlohmann::json config =
        nlohmann::json::parse(ReadAll(std::string(BW_TEST_ASSETS) + "/config/build.json"));
    for (const std::string secret : {config["account"]["clientToken"], config["codes"]["first"],
                                     config["codes"]["second"], config["codes"]["third"]}) {
        // The message tells where a value turned up but not the value itself, which would
        // otherwise end up in the test's own output.
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log shows a secret";
        EXPECT_EQ(run.out.find(secret), std::string::npos) << "the driver or stderr shows a secret";
    }
}

}  // namespace
}  // namespace bw
