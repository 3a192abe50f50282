/*
 * Checks the local SDKs and the link rules by their answers: the play-time check for minors, the
 * refusal of bad settings, the reading of the SDKs' files and which links are handed on. The
 * play-time tests set a simulated clock, log a player in through Steer and collect the codes that
 * the check sends to its callback. The file tests write one file, build the SDK on it and look for
 * the copy that was kept aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/config/BuildConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/os/Files.h"
#include "platform/os/LogCapture.h"
#include "platform/sdk/Links.h"
#include "services/ServicesFixture.h"
#include "support/TempDir.h"

namespace bw {
namespace {

class ComplianceTest : public test::ServicesTest {
protected:
    // A player of that age group, checked at `hour` o'clock with `played` minutes today.
    int Check(bool minor, int hour, int played) {
        Steer(minor ? R"({"account": {"player": {"name": "小红", "minor": true}}})"
                    : R"({"account": {"player": {"name": "老王", "minor": false}}})");
        // The clock is set to ten past the hour on a fixed day, so the result does not depend on
        // when the test runs.
        engine().simulatedClock()->Set(LocalDateTime{2026, 12, 24, hour, 10, 0}.Ticks());
        std::string id = account().Describe()["player"]["objectId"];
        // No code is negative, so -1 in a failure means that the callback was never called.
        int answer = -1;
        compliance().Init({"game", true, false}, [&](int code, const std::string&) { answer = code; });
        // The first call makes this player the current one, so that the minutes set next count for
        // that player. The second asks again with those minutes, and its code replaces the first.
        compliance().Startup(id);
        Steer(("{\"compliance\": {\"playedMinutes\": " + std::to_string(played) + "}}").c_str());
        compliance().Startup(id);
        Frames(1);
        // The callback above writes to a local variable of this function, so it has to be replaced
        // before the function returns; a later answer would otherwise write to a variable that is
        // gone.
        compliance().Init({"game", true, false}, [](int, const std::string&) {});
        return answer;
    }
};

TEST_F(ComplianceTest, TheAnswerFollowsAgeGroupHourAndPlayTimeToday) {
    Steer(R"({"compliance": {"minorMinutesPerDay": 60, "minorHours": [20, 21]}})");
    struct Case {
        bool minor;
        int hour;
        int played;
        int code;
    };
    // An adult plays at three in the morning after 600 minutes. For a minor the hours [20, 21] run
    // from 20:00 up to but not including 21:00: 20:10 gives 500, while 19:10 and 21:10 give 1030.
    // At 20:10 with all 60 minutes used the code is 1050.
    for (Case c : {Case{false, 3, 600, 500}, Case{true, 20, 0, 500}, Case{true, 20, 60, 1050},
                   Case{true, 19, 0, 1030}, Case{true, 21, 0, 1030}})
        EXPECT_EQ(Check(c.minor, c.hour, c.played), c.code)
            << "minor " << c.minor << " at " << c.hour << " after " << c.played;
}

TEST_F(ComplianceTest, AMinorsTimeRunsOutDuringPlay) {
    // One minute a day with the hours wide open, so that only the play time can end the session.
    Steer(R"({"compliance": {"minorMinutesPerDay": 1, "minorHours": [0, 24]}})");
    ASSERT_EQ(Check(true, 12, 0), 500);
    std::vector<int> codes;
    // Check leaves an empty callback behind, so the test sets its own before time passes.
    compliance().Init({"game", true, false}, [&](int code, const std::string&) { codes.push_back(code); });
    Seconds(61);
    // After 61 seconds the one minute is used up, and the list must hold a single code: the end is
    // reported once and not on every frame.
    EXPECT_EQ(codes, std::vector<int>{1050});
}

TEST_F(ComplianceTest, LoggingInAgainDoesNotResetAMinorsTime) {
    Steer(R"({"compliance": {"minorMinutesPerDay": 60, "minorHours": [0, 24]}})");
    ASSERT_EQ(Check(true, 12, 60), 1050);
    // An empty player logs out; the next line logs in under the same name. The minutes must still
    // be found for that player, although the login is a new one.
    Steer(R"({"account": {"player": null}})");
    Steer(R"({"account": {"player": {"name": "小红", "minor": true}}})");
    std::string id = account().Describe()["player"]["objectId"];
    int answer = -1;
    compliance().Init({"game", true, false}, [&](int code, const std::string&) { answer = code; });
    compliance().Startup(id);
    Frames(1);
    EXPECT_EQ(answer, 1050);
}

TEST_F(ComplianceTest, BadSettingsAreRefusedWithTheField) {
    struct Case {
        const char* settings;
        const char* error;
    };
    // Each error begins with the SDK and the setting at fault. The account answer is refused for
    // its moment, as no sheet is open, and the last case for an SDK name that does not exist.
    for (Case c : {Case{R"({"video": {"next": "maybe"}})", "video: next must be one of"},
                   Case{R"({"video": {"videoSeconds": -1}})", "video: videoSeconds must be"},
                   Case{R"({"account": {"player": {"name": ""}}})", "account: player must be"},
                   Case{R"({"account": {"answer": "login"}})", "account: no account sheet is open"},
                   Case{R"({"compliance": {"minorHours": [22, 20]}})", "compliance: minorHours must be"},
                   Case{R"({"ads": {}})", "unknown SDK \"ads\""}}) {
        std::string error;
        EXPECT_FALSE(sdks->Configure(nlohmann::json::parse(c.settings), error)) << c.settings;
        // Only the beginning is compared, which leaves the rest of the wording free to change.
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

// The local SDKs' files are read like any file from outside: one of the wrong form is kept
// aside with a log line, never ignored in silence, and what was sound in it stays.
using LocalSdkFilesTest = test::EngineTest;

TEST_F(LocalSdkFilesTest, AFileOfTheWrongFormIsKeptAside) {
    // A sound file stays in place. A single wrong value is enough to have the file kept aside,
    // even beside sound entries, as with "id1": 5 next to a sound "id2".
    struct Case {
        const char* file;
        const char* text;  // nullptr: a folder in the file's place
        bool keptAside;
    } cases[] = {
        {LocalAccountSdk::kFile, R"({"current": {"objectId": "id1", "name": "A", "minor": false}})", false},
        {LocalAccountSdk::kFile, R"({"current": {"objectId": "id1", "name": "A", "minor": "yes"}})", true},
        {LocalAccountSdk::kFile, R"({"current": null, "known": "everyone"})", true},
        {LocalAccountSdk::kFile, R"({"known": [{"objectId": "id1", "name": "A"}, {"objectId": 7}]})", true},
        {LocalAccountSdk::kFile, nullptr, true},
        {LocalComplianceSdk::kFile, R"({"id1": {"2026-12-24": 120.5}})", false},
        {LocalComplianceSdk::kFile, R"({"id1": {"2026-12-24": "all day"}})", true},
        {LocalComplianceSdk::kFile, R"({"id1": 5, "id2": {"2026-12-24": 60}})", true},
        {LocalComplianceSdk::kFile, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.text ? c.text : "(a folder)"));
        // A new folder for each case, so that the copies counted below come from this case alone.
        test::TempDir dir;
        Files files(dir.path());
        if (c.text)
            ASSERT_TRUE(files.WriteTextAtomic(c.file, c.text));
        else
            std::filesystem::create_directories(dir.path() / c.file);
        // The SDKs read their file while they are being constructed, so the capture has to be in
        // place before that.
        LogCapture log;
        if (std::string(c.file) == LocalAccountSdk::kFile)
            LocalAccountSdk account(world(), &files);
        else
            LocalComplianceSdk compliance(&files,
                                          [](const std::string&) { return std::optional<bool>(false); });
        EXPECT_EQ(log.Contains("kept aside as"), c.keptAside);
        int copies = 0;
        // The comparison counts as 1 or 0, so this adds up the files whose names mark them as kept
        // aside.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "Sdk"))
            copies += entry.path().filename().string().find(".json.bad-") != std::string::npos;
        EXPECT_EQ(copies, c.keptAside ? 1 : 0);
    }
}

// Only the kinds of link the configuration holds: HTTPS addresses and the player group's deep
// link to the configured authority.
TEST(Links, OnlyPlainLinksOfTheConfiguredKindsAreHandedOn) {
    BuildConfig config;
    // The player group's link passes only for this authority; the case with another one is refused
    // although its scheme is the same.
    config.links.qqDeepLinkAuthority = "group.join.example";
    BuildConfig::SetActive(config);
    struct Case {
        const char* url;
        bool safe;
    };
    for (Case c : {Case{"https://brickwave.example/privacy.html", true},
                   Case{"mqqopensdkapi://group.join.example/qm/qr?url=http%3A%2F%2Fx%2F&k=ab_C9", true},
                   Case{"mqqopensdkapi://other.example/qm/qr", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"http://a.example/", false},
                   Case{"https://user:pw@a.example/", false}, Case{"", false}, Case{"no-scheme", false},
                   Case{"https://a.example/ x", false}, Case{"https://a.example/\"; rm -rf ~", false},
                   Case{"https://a.example/\nnext", false}, Case{"1http://a.example", false},
                   Case{"java script:x", false}})
        EXPECT_EQ(Links::IsSafe(c.url), c.safe) << c.url;
    // Length has a limit too: an address of this form passes when short, but not with 3000 more
    // characters.
    EXPECT_FALSE(Links::IsSafe("https://a.example/" + std::string(3000, 'a')));
    // The active configuration is shared by the whole process, so it is emptied again for the
    // tests that follow.
    BuildConfig::SetActive(BuildConfig{});
}

TEST(Links, TheStoreReviewPageOpensForANumericId) {
    // The record of opened links outlives a single test, and the comparison below expects exactly
    // one entry.
    Links::ClearRecorded();
    bool opened = false;
    Links::OpenStoreReview("426880", [&](bool ok) { opened = ok; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(Links::Recorded(), std::vector<std::string>{Links::StoreReviewUrl("426880")});
    // The variable is still true from the first call, so it turns false only if the callback
    // really is called with a refusal.
    Links::OpenStoreReview("42/../x", [&](bool ok) { opened = ok; });
    EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace bw
