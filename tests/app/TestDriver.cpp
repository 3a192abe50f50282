#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Driver.h"
#include "support/TempDir.h"

namespace bw {
namespace {

using nlohmann::json;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions options;
        options.headless = true;
        options.drive = true;
        options.dataDir = dataDir.path();
        options.assets = BW_TEST_ASSETS;
        app = std::make_unique<App>(options);
        ASSERT_EQ(app->Start(), 0);
        driver = std::make_unique<Driver>(*app);
    }
    void TearDown() override {
        driver.reset();
        app.reset();
    }
    json Send(const std::string& line) { return json::parse(driver->HandleLine(line)); }

    test::TempDir dataDir;
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
};

TEST_F(DriverTest, BadInputGetsAnErrorAnswerAndTheGameGoesOn) {
    struct Case {
        const char* line;
        const char* errorPart;
    };
    const Case cases[] = {
        {"not json", "malformed JSON"},
        {"[1,2]", "JSON object"},
        {"{}", "missing field \"cmd\""},
        {R"({"cmd":42})", "must be a string"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"frames"})", "missing field \"n\""},
        {R"({"cmd":"frames","n":"ten"})", "must be an integer"},
        {R"({"cmd":"frames","n":-1})", "between 0 and"},
        {R"({"cmd":"inspect","path":"Canvas/Nowhere"})", "no object at path"},
        {R"({"cmd":"prefs.set","key":"k","value":[1]})", "integer, a number or a string"},
        {R"({"cmd":"prefs.set","key":"k","value":99999999999})", "int range"},
        {R"({"cmd":"clock.set","time":"yesterday"})", "must look like"},
        {R"({"cmd":"clock.set","time":"2026-02-30 10:00:00"})", "must look like"},
    };
    for (const Case& c : cases) {
        json answer = Send(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " -> " << answer["error"];
    }
    EXPECT_TRUE(Send(R"({"cmd":"frames","n":2})")["ok"].get<bool>());
}

TEST_F(DriverTest, TreeShowsTheStartupScene) {
    json answer = Send(R"({"cmd":"tree","depth":1})");
    ASSERT_TRUE(answer["ok"].get<bool>());
    std::vector<std::string> roots;
    for (auto& r : answer["roots"]) roots.push_back(r["name"]);
    EXPECT_THAT(roots, ::testing::IsSupersetOf({"Canvas", "Field", "DontDestroy"}));
    for (const char* path :
         {"Canvas/Dlg", "Canvas/Pop", "Canvas/Hud", "Field/LvPos", "Field/Bg2", "Field/BulletPos"})
        EXPECT_TRUE(Send(std::string(R"({"cmd":"find","path":")") + path + "\"}")["found"].get<bool>())
            << path;
}

TEST_F(DriverTest, PrefsRoundTripThroughTheDriverAndTheIdIsEchoed) {
    EXPECT_EQ(Send(R"({"cmd":"prefs.set","key":"PlayerCoin","value":500,"id":7})")["id"], 7);
    Send(R"({"cmd":"prefs.set","key":"Name","value":"玩家"})");
    ASSERT_TRUE(Send(R"({"cmd":"prefs.flush"})")["ok"].get<bool>());
    json dump = Send(R"({"cmd":"prefs.dump"})")["prefs"];
    EXPECT_EQ(dump["PlayerCoin"], 500);
    EXPECT_EQ(dump["Name"], "玩家");
    json missing = Send(R"({"cmd":"prefs.get","key":"Nope"})");
    EXPECT_FALSE(missing["exists"].get<bool>());
}

TEST_F(DriverTest, TheWallClockIsSetAndAdvancedWithoutMovingGameTime) {
    Send(R"({"cmd":"clock.set","time":"2026-12-31 23:59:00"})");
    json after = Send(R"({"cmd":"clock.advance","seconds":120})");
    EXPECT_EQ(after["now"], "2027-01-01 00:01:00");
    EXPECT_EQ(Send(R"({"cmd":"time"})")["frame"], 0);
    Send(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(Send(R"({"cmd":"clock.get"})")["now"], "2027-01-01 00:01:01") << "frames move the clock too";
}

}  // namespace
}  // namespace bw
