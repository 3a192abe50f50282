/*
 * Checks the simulated SDKs: play-time answers by age group, hour and minutes played, the refusal
 * of bad settings, and which links are passed on. The compliance tests steer the account and
 * limits through JSON, then Init registers the callback, Startup asks for a player id and a frame
 * passes before the answer is read. A simulated clock sets the hour, so results do not depend on
 * the real time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/Links.h"
#include "services/ServicesFixture.h"

namespace bw {
namespace {

class ComplianceTest : public test::ServicesTest {
protected:
    // A player of that age group, checked at `hour` o'clock with `played` minutes today.
    int Check(bool minor, int hour, int played) {
        Steer(minor ? R"({"account": {"player": {"name": "小红", "minor": true}}})"
                    : R"({"account": {"player": {"name": "老王", "minor": false}}})");
        engine().simulatedClock()->Set(LocalDateTime{2026, 12, 24, hour, 10, 0}.Ticks());
        std::string id = account().Describe()["player"]["objectId"];
        // Stays -1 when no answer arrives, which matches none of the expected codes.
        int answer = -1;
        compliance().Init({"game", true, false}, [&](int code, const std::string&) { answer = code; });
        compliance().Startup(id);
        // The minutes are set after a first Startup and the player is then checked again; the
        // callback keeps only the latest answer.
        Steer(("{\"compliance\": {\"playedMinutes\": " + std::to_string(played) + "}}").c_str());
        compliance().Startup(id);
        Frames(1);
        // The earlier callback holds a reference to the local answer, so it must be replaced
        // before this method returns.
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
    // The hours include the start and exclude the end: with [20, 21], 20:10 is allowed while 19:10
    // and 21:10 give 1030. Sixty minutes of sixty already count as used up and give 1050; the
    // adult gets 500 at 3:10 despite 600 minutes.
    for (Case c : {Case{false, 3, 600, 500}, Case{true, 20, 0, 500}, Case{true, 20, 60, 1050},
                   Case{true, 19, 0, 1030}, Case{true, 21, 0, 1030}})
        EXPECT_EQ(Check(c.minor, c.hour, c.played), c.code)
            << "minor " << c.minor << " at " << c.hour << " after " << c.played;
}

TEST_F(ComplianceTest, AMinorsTimeRunsOutDuringPlay) {
    Steer(R"({"compliance": {"minorMinutesPerDay": 1, "minorHours": [0, 24]}})");
    ASSERT_EQ(Check(true, 12, 0), 500);
    std::vector<int> codes;
    // This Init takes over the running session without a new Startup. 61 seconds pass the
    // one-minute limit, and comparing the whole vector also demands that the answer comes just
    // once.
    compliance().Init({"game", true, false}, [&](int code, const std::string&) { codes.push_back(code); });
    Seconds(61);
    EXPECT_EQ(codes, std::vector<int>{1050});
}

TEST_F(ComplianceTest, LoggingInAgainDoesNotResetAMinorsTime) {
    Steer(R"({"compliance": {"minorMinutesPerDay": 60, "minorHours": [0, 24]}})");
    ASSERT_EQ(Check(true, 12, 60), 1050);
    // A null player logs out; the same name then logs in again, and the 60 minutes already used
    // must still count.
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
    for (Case c : {Case{R"({"video": {"next": "maybe"}})", "video: next must be one of"},
                   Case{R"({"video": {"videoSeconds": -1}})", "video: videoSeconds must be"},
                   Case{R"({"account": {"player": {"name": ""}}})", "account: player must be"},
                   Case{R"({"account": {"answer": "login"}})", "account: no account sheet is open"},
                   Case{R"({"compliance": {"minorHours": [22, 20]}})", "compliance: minorHours must be"},
                   Case{R"({"ads": {}})", "unknown SDK \"ads\""}}) {
        std::string error;
        EXPECT_FALSE(sdks->Configure(nlohmann::json::parse(c.settings), error)) << c.settings;
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(Links, OnlyPlainLinksAreHandedOn) {
    struct Case {
        const char* url;
        bool safe;
    };
    for (Case c : {Case{"https://brickwave.example/privacy.html", true},
                   Case{"mqqopensdkapi://group.join.example/qm/qr?url=http%3A%2F%2Fx%2F&k=ab_C9", true},
                   Case{"", false}, Case{"no-scheme", false}, Case{"https://a.example/ x", false},
                   Case{"https://a.example/\"; rm -rf ~", false}, Case{"https://a.example/\nnext", false},
                   Case{"1http://a.example", false}, Case{"java script:x", false}})
        EXPECT_EQ(Links::IsSafe(c.url), c.safe) << c.url;
    // The 18 characters of the prefix and 3000 more make 3018, refused for length alone.
    EXPECT_FALSE(Links::IsSafe("https://a.example/" + std::string(3000, 'a')));
}

TEST(Links, TheStoreReviewPageOpensForANumericId) {
    // The record is static, so links from an earlier test are emptied first.
    Links::ClearRecorded();
    bool opened = false;
    Links::OpenStoreReview("426880", [&](bool ok) { opened = ok; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(Links::Recorded(), std::vector<std::string>{Links::StoreReviewUrl("426880")});
    // opened is still true from the first call, so false afterwards proves that the callback ran
    // and reported a refusal.
    Links::OpenStoreReview("42/../x", [&](bool ok) { opened = ok; });
    EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace bw
