/*
 * Earns a reward in seven different ways and compares the stored amount with the number on the
 * counter that shows it. Each case runs its steps in a fresh game and takes two looks: one while
 * the reward pictures are in flight and one after they have landed. At the first look the profile
 * already has the reward and the label lags behind; at the second the two agree and the pictures
 * are gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using nlohmann::json;
using test::Cmd;
using test::kPop;
using RewardFlightsTest = test::DriverGameTest;

const std::string kBar = "Canvas/Hud/Hud(Clone)/";

// Rewards fly to their counter (the top bar's on the menus, an item button's in
// a level, the coin total on the pops that end a run): the profile holds the reward at once, the label counts up as the
// pictures land and then shows it.
TEST_F(RewardFlightsTest, EachCounterCountsUpToTheProfileAsItsRewardLands) {
    struct Case {
        const char* what;
        // The requests that earn the reward, run in order. The label is the path of the object
        // whose text counts up, and the key is the preference that holds the amount.
        std::vector<json> win;
        std::string label, key;
    };
    // The waits inside the steps give a pop or a level time to appear before it is clicked. The
    // waits at the end are short, because the pictures must still be in flight when the label is
    // read. The video cases set the outcome, a length of 0 and the automatic close before the
    // click that asks for the video.
    const Case cases[] = {
        {"a redemption code's coins",
         {Cmd("screen.open", {{"name", "ConversionCodePop"}}), Advance(0.5),
          Cmd("type", {{"path", kPop + "ConversionCodePop(Clone)/InputField"}, {"text", "Z3VC3R"}}),
          Cmd("key", {{"key", "escape"}}), Cmd("click", {{"path", kPop + "ConversionCodePop(Clone)/Reward"}})},
         kBar + "Gold/GoldNum",
         "PlayerCoin"},
        {"the rating prompt's gift",
         {Cmd("screen.open", {{"name", "EvaluatePop"}}), Advance(0.5),
          Cmd("click", {{"path", kPop + "EvaluatePop(Clone)/Go"}})},
         kBar + "Gold/GoldNum",
         "PlayerCoin"},
        {"stamina for a video",
         {Cmd("sdk.video", {{"next", "reward"}, {"videoSeconds", 0}, {"autoClose", true}}),
          Cmd("screen.open", {{"name", "AddStrPop"}}), Advance(0.5),
          Cmd("click", {{"path", kPop + "AddStrPop(Clone)/Reward"}}), Cmd("frames", {{"n", 3}})},
         kBar + "Str/StrBtn/StrNum",
         "Strength"},
        {"the day's coins, paid as the pop goes",
         {Cmd("prefs.set", {{"key", "IsRestartTime"}, {"value", 1}}), Cmd("screen.open", {{"name", "DailyRewardPop"}}),
          Advance(0.5), Cmd("click", {{"path", kPop + "DailyRewardPop(Clone)/Box3"}}), Advance(0.2),
          Cmd("click", {{"path", kPop + "DailyRewardPop(Clone)/Close"}}), Advance(0.3)},
         kBar + "Gold/GoldNum",
         "PlayerCoin"},
        {"an item for a video in a level",
         {Cmd("sdk.video", {{"next", "reward"}, {"videoSeconds", 0}, {"autoClose", true}}),
          Cmd("layer.start", {{"layer", 2}}), Advance(3),
          Cmd("click", {{"path", "Canvas/Hud/HudPanel(Clone)/DestroyBtn"}}), Advance(0.5),
          Cmd("click", {{"path", kPop + "ItemPop(Clone)/RewardBtn"}}), Cmd("frames", {{"n", 3}})},
         "Canvas/Hud/HudPanel(Clone)/DestroyBtn/Have/Text",
         "ItemDestroyNum"},
        {"a won level's coins, to the win pop's total",
         {Cmd("layer.start", {{"layer", 2}}), Advance(3), Cmd("screen.open", {{"name", "WinPop"}}), Advance(0.4)},
         kPop + "WinPop(Clone)/Wallet/Num",
         "PlayerCoin"},
        {"a lost level's coins, to the lose pop's total",
         {Cmd("layer.start", {{"layer", 2}}), Advance(3), Cmd("screen.open", {{"name", "LosePop"}}), Advance(0.4)},
         kPop + "LosePop(Clone)/Wallet/Num",
         "PlayerCoin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps an earlier reward, or a flight still under way, out of
        // the amounts compared.
        TearDown();
        SetUp();
        LogIn();
        Do(Advance(2));
        // A preference that is not stored yet has no number and counts as 0, so a first reward
        // still shows as a rise.
        auto stored = [&] {
            const json value = Send(Cmd("prefs.get", {{"key", c.key}}))["value"];
            return value.is_number() ? value.get<int>() : 0;
        };
        const int before = stored();
        for (const json& step : c.win) Do(step);
        // Two frames let the pictures appear without giving them time to land.
        Do(Cmd("frames", {{"n", 2}}));
        const int after = stored();
        ASSERT_GT(after, before) << "the reward is the profile's at once";
        // Reads the number the player sees. stoi throws if the text does not begin with one, and
        // -1 stands for an object without a Text component, which cannot pass the final
        // comparison.
        auto shown = [&] {
            const json answer = Send(Cmd("inspect", {{"path", c.label}}));
            for (const json& component : answer["object"]["components"])
                if (component["type"] == "Text") return std::stoi(component["fields"]["text"].get<std::string>());
            return -1;
        };
        // If the reward took the profile from 0 to 100, the label must still be below 100 here and
        // show exactly 100 two seconds later.
        EXPECT_LT(shown(), after) << "the label waits for the pictures";
        // The pictures are objects in the scene, so finding them by name shows that they are in
        // flight, and the empty list at the end shows that they were removed.
        EXPECT_FALSE(Send(Cmd("find", {{"name", "RewardFlight"}}))["paths"].empty());
        Do(Advance(2));
        EXPECT_EQ(shown(), after);
        EXPECT_TRUE(Send(Cmd("find", {{"name", "RewardFlight"}}))["paths"].empty());
    }
}

}  // namespace
}  // namespace bw
