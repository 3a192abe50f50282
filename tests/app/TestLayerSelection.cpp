/*
 * Plays the layer selection strip with swipes, arrow clicks and taps, then checks where it stands
 * and which arrows show. Before each test the fixture logs in and opens the strip, so the tests
 * begin on the same card. Bar reads the position as a fraction from 0 to 1, and Swipe gives the
 * strip time to settle before it is read. The last test also adds a system to the engine to watch
 * the frames drawn while a layer starts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTraversal.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using nlohmann::json;
using test::Cmd;
using test::kDlg;
using test::kPop;

const std::string kStrip = kDlg + "FirstLvSelectDlg(Clone)";

// Layer selection with layers 1 to 3 open of five, opened on layer 3.
class LayerSelectionTest : public test::DriverGameTest {
protected:
    // The preference has to be set before GameStart is clicked, because the strip opens on the
    // highest open layer.
    void SetUp() override {
        DriverGameTest::SetUp();
        LogIn();
        Do(Cmd("prefs.set", {{"key", "CurrentMaxLayerNum"}, {"value", 3}}));
        Do(Cmd("click", {{"path", kDlg + "OpenDlg(Clone)/GameStart"}}));
        Do(Advance(1));
    }
    // Looks for the component by its type among those the object carries. The -1 lies outside the
    // range of positions, so a missing component fails the comparison.
    double Bar() {
        json answer = Send(Cmd("inspect", {{"path", kStrip}}));
        for (const json& component : answer["object"]["components"])
            if (component["type"] == "FirstLevelSelectDlg") return component["fields"]["barValue"].get<double>();
        return -1;
    }
    // Fewer frames make a faster swipe: 400 px in 12 frames are about 33 px a frame, 600 px in 3
    // frames are 200.
    void Swipe(int fromX, int toX, int frames) {
        Do(Cmd("swipe", {{"from", {fromX, 1000}}, {"to", {toX, 1000}}, {"frames", frames}}));
        Do(Advance(1.5));
    }
};

TEST_F(LayerSelectionTest, OneSwipeMovesOneCardHoweverFastAndTheArrowsShowWhereThereIsOne) {
    constexpr int last = 9;  // the cards of the ten chapters, 0..9
    // The ten cards are spread evenly over 0 to 1, so card 2, that of chapter 3, stands at 2/9,
    // about 0.222.
    auto card = [](int index) { return static_cast<double>(index) / last; };
    ASSERT_NEAR(Bar(), card(2), 1e-3) << "the strip opens on the highest open chapter";
    struct Case {
        const char* what;
        int fromX, toX, frames;
        int card;
        bool left, right;
    };
    // The cases form one walk, each starting on the card where the one before ended, so their
    // order matters. It goes from card 2 up to 8, by a fling to 9, tries to pass the end, slips by
    // 30 px, and then goes back card by card to 0.
    std::vector<Case> cases;
    for (int next = 3; next < last; ++next)
        cases.push_back({"a 400 px swipe to the left shows the next card", 740, 340, 12, next, true, true});
    std::vector<Case> ends = {
        {"a fling as fast as a flick moves one card too", 760, 160, 3, last, true, false},
        {"past the last card the strip stays", 740, 340, 12, last, true, false},
        {"a small slip goes back to the card", 500, 470, 10, last, true, false},
        {"back one", 340, 740, 12, last - 1, true, true},
        {"back two", 160, 760, 3, last - 2, true, true},
    };
    cases.insert(cases.end(), ends.begin(), ends.end());
    for (int back = last - 3; back > 0; --back) cases.push_back({"back once more", 340, 740, 12, back, true, true});
    cases.push_back({"on the first card only the right arrow shows", 340, 740, 12, 0, false, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", card " + std::to_string(c.card));
        Swipe(c.fromX, c.toX, c.frames);
        EXPECT_NEAR(Bar(), card(c.card), 1e-3);
        EXPECT_EQ(Shows(kStrip + "/LeftBtn"), c.left);
        EXPECT_EQ(Shows(kStrip + "/RightBtn"), c.right);
    }
}

TEST_F(LayerSelectionTest, ATapOnAClosedCardSaysWhichChapterOpensIt) {
    // One click moves from card 2 to card 3, the first closed one, and the tap then hits it in the
    // middle of the screen.
    Do(Cmd("click", {{"path", kStrip + "/RightBtn"}}));
    Do(Advance(0.5));
    ASSERT_NEAR(Bar(), 3.0 / 9, 1e-3) << "the card of chapter 4 of ten";
    Do(Cmd("tap", {{"x", 540}, {"y", 1000}}));
    Do(Advance(0.3));
    json toast = Send(Cmd("inspect", {{"path", kPop + "Toast(Clone)/Text"}}));
    // dump() writes non-ASCII characters as they are, so the text can be searched for directly.
    EXPECT_NE(toast.dump().find("通关第3章后解锁"), std::string::npos) << toast.dump();
    EXPECT_TRUE(Shows(kStrip)) << "the closed layer does not start";
}

// Looks at every frame as it is drawn: which layers of the canvas show a picture.
struct DrawnLayers : EngineSystem {
    // Stays true once a frame has shown both, so it can be read after the frames have run.
    bool dialogBesideBattleHud = false;
    void OnRender() override {
        World& world = Engine::Current().world();
        // Both start anew with each frame. A dialog in one frame and the HUD in the next are fine;
        // the two have to meet in the same frame to count.
        bool dialog = false, battleHud = false;
        UiTraversal::Visit(world, [&](Graphic& g, const UiNodeState&) {
            std::string path = g.gameObject().Path();
            // rfind with position 0 tests whether the path begins with this text.
            dialog |= path.rfind("Canvas/Dlg/", 0) == 0;
            battleHud |= path.rfind("Canvas/Hud/HudPanel(Clone)", 0) == 0;
        });
        dialogBesideBattleHud |= dialog && battleHud;
    }
};

TEST_F(LayerSelectionTest, StartingALayerNeverShowsTheSelectionAndTheBattleHudInOneFrame) {
    DrawnLayers drawn;
    // The engine is given the local object itself, so it has to be removed again before the test
    // returns.
    Engine::Current().AddSystem(drawn);
    // Two clicks lead from card 2 to card 0, and the tap on that card starts layer 1.
    Do(Cmd("click", {{"path", kStrip + "/LeftBtn"}}));
    Do(Cmd("click", {{"path", kStrip + "/LeftBtn"}}));
    Do(Advance(0.5));
    Do(Cmd("tap", {{"x", 540}, {"y", 1000}}));
    Do(Advance(0.5));
    Engine::Current().RemoveSystem(drawn);
    // If the layer did not start, the flag below would stay false and prove nothing.
    EXPECT_TRUE(Shows("Canvas/Hud/HudPanel(Clone)")) << "layer 1 started";
    EXPECT_FALSE(drawn.dialogBesideBattleHud);
}

}  // namespace
}  // namespace bw
