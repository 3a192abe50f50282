/*
 * Runs the game headless inside the test process and drives it with JSON commands. Each command is
 * dumped to text, passed to the driver's line handler, and the reply is parsed back. SetUp starts
 * the app on a temporary data folder, and the helpers build on Send.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "app/Driver.h"
#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace bw::test {

inline const std::string kPop = "Canvas/Pop/";
inline const std::string kDlg = "Canvas/Dlg/";

// A fresh player's game through the driver on the main menu; LogIn() also takes
// the day's reward, so the menu offers it no more.
class DriverGameTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        AppOptions options;
        options.headless = true;
        options.drive = true;
        dataDir = std::make_unique<TempDir>();
        options.dataDir = dataDir->path();
        options.assets = BW_TEST_ASSETS;
        app = std::make_unique<App>(options);
        // A failed start leaves SetUp here with driver still null; gtest then skips the test body
        // but still calls TearDown.
        ASSERT_EQ(app->Start(), 0);
        driver = std::make_unique<Driver>(*app);
    }
    void TearDown() override {
        // Reverse order of creation: the driver was built on the app, and the app was given the
        // folder's path.
        driver.reset();
        app.reset();
        dataDir.reset();
    }
    void LogIn() {
        for (const json& c : {Cmd("frames", {{"n", 2}}),
                              Cmd("sdk.account", {{"player", {{"name", "测试"}, {"minor", false}}}, {"next", "login"}}),
                              Cmd("click", {{"path", kPop + "LoginPanel(Clone)/Toggle"}}), Advance(1),
                              Cmd("prefs.set", {{"key", "IsRestartTime"}, {"value", 0}})})
            Do(c);
    }
    static json Advance(double seconds) { return Cmd("advance", {{"seconds", seconds}}); }
    json Send(const json& c) { return json::parse(driver->HandleLine(c.dump())); }
    // The assertion returns from Do alone, so a caller such as LogIn goes on to its next command
    // with the test already marked failed.
    void Do(const json& c) {
        json answer = Send(c);
        ASSERT_TRUE(answer.value("ok", false)) << c.dump() << " -> " << answer.dump();
    }
    // The back key, then time for the pop it closes to fade out.
    void Back() {
        Do(Cmd("key", {{"key", "back"}}));
        Do(Advance(0.5));
    }
    // A reply lacking either field also reads as false.
    bool Shows(const std::string& path) {
        json answer = Send(Cmd("find", {{"path", path}}));
        return answer.value("found", false) && answer.value("active", false);
    }

    std::unique_ptr<TempDir> dataDir;
    std::unique_ptr<App> app;
    std::unique_ptr<Driver> driver;
};

}  // namespace bw::test
