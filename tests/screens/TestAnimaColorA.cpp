/*
 * Runs the AnimaColorA fade on a panel with a CanvasGroup and measures it in frames. The fixture
 * counts the open and close events, and the tests step the engine until a counter moves, then
 * compare alpha, event counts and duration.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/AnimaColorA.h"
#include "support/EngineFixture.h"

namespace bw::test {
namespace {

class FadePanelTest : public EngineTest {
protected:
    // Adding the component to an active panel already starts the fade-in, so the tests can wait
    // for the open event without asking for it.
    FadePanelTest() {
        GameObject& o = world().Create<RectTransform>("Panel");
        group = &o.AddComponent<CanvasGroup>();
        fade = &o.AddComponent<AnimaColorA>();
        opened = fade->onOpen.Subscribe([this] { ++opens; });
        closed = fade->onClose.Subscribe([this] { ++closes; });
        panel = &o;
    }
    // Frames until the fade panel raised one more event, at most 10 s.
    int FramesUntil(const int& counter) {
        int before = counter;
        for (int frame = 1; frame < 600; ++frame) {
            Frames(1);
            if (counter != before) return frame;
        }
        // No event within 599 frames gives -1, which fails the range checks of the callers.
        return -1;
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    AnimaColorA* fade = nullptr;
    Subscription opened, closed;
    int opens = 0, closes = 0;
};

TEST_F(FadePanelTest, ActivatingFadesInOnRealTimeAndFadingOutRaisesClose) {
    Time::SetTimeScale(0);  // screens fade while the game is paused
    int frames = FramesUntil(opens);
    // At 60 frames a second, a fade of one second takes 60 frames, plus one for the start.
    EXPECT_NEAR(frames, 61, 2) << "about one second at speed 1";
    EXPECT_EQ(group->alpha, fade->colorAValue);
    EXPECT_GE(fade->colorAValue, 1);

    // A panel hidden by its close handler fades in again when shown again.
    Subscription hide = fade->onClose.Subscribe([this] { panel->SetActive(false); });
    fade->animaSpeed = 2;
    fade->ColorAnimaClose();
    EXPECT_NEAR(FramesUntil(closes), 31, 2) << "twice the speed, half the time";
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    // Showing the panel puts the value back to 0 at once, before a frame has run.
    EXPECT_EQ(fade->colorAValue, 0);
    EXPECT_GT(FramesUntil(opens), 0);
}

TEST_F(FadePanelTest, OpeningTwiceRestartsTheFadeAndRaisesOpenOnce) {
    Frames(10);
    // Comes in the middle of the first fade and starts again from alpha 0. The 120 further frames
    // are two seconds, enough for a leftover first fade to raise a second event.
    fade->ColorAnimaOpen();
    EXPECT_EQ(group->alpha, 0);
    FramesUntil(opens);
    Frames(120);
    EXPECT_EQ(opens, 1);
}

TEST_F(FadePanelTest, APanelWithoutTheOpeningFadeKeepsItsAlpha) {
    // The fixture has already activated the panel, so the flag has to be cleared before the panel
    // is hidden and shown again.
    fade->isOpenAnima = false;
    panel->SetActive(false);
    group->alpha = 0.4f;
    fade->colorAValue = 0.4f;
    opens = 0;
    panel->SetActive(true);
    Frames(90);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_EQ(opens, 0);
}

TEST_F(FadePanelTest, AFadeOutDuringAFadeInEndsTheFadeInFirst) {
    Frames(10);
    fade->ColorAnimaClose();
    // The open event is raised inside the ColorAnimaClose call, while the close event needs
    // further frames.
    EXPECT_EQ(opens, 1) << "the fade-in reached alpha 1 and ended";
    EXPECT_EQ(closes, 0);
    FramesUntil(closes);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace bw::test
