/*
 * Drives the UI through simulated pointer input and checks who receives a press, how toggles,
 * scroll views and scrollbars react, and how canvas units relate to screen pixels. The fixture's
 * layers lie over one another, with Pop above Dlg, and input takes effect in the frame that
 * follows it, so tests run a frame between a press, a move and a release. Where rectangles are
 * read without a frame, Canvas::ForceUpdateCanvases brings the layout up to date first.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Templates.h"
#include "platform/input/PointerEvent.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"

namespace bw::test {
namespace {

// The middle of the fixture's 1080 x 1920 screen, where a control anchored at {0.5, 0.5} with no
// offset lies.
constexpr Vec2 kCentre{540, 960};

// Counts the pointer callbacks its collider receives.
class PointerProbe : public Component {
public:
    // last holds the newest event of whichever kind, so its position has to be checked before the
    // next callback replaces it.
    int downs = 0, drags = 0, ups = 0;
    PointerEvent last;
    void OnPointerDown(const PointerEvent& e) override { ++downs, last = e; }
    void OnPointerDrag(const PointerEvent& e) override { ++drags, last = e; }
    void OnPointerUp(const PointerEvent& e) override { ++ups, last = e; }
};

// Makes a 400 x 200 button in the middle of the layer. The handler counts through a reference, so
// clicks must live as long as the subscription, which the caller holds in sub.
Button& CentreButton(GameObject& layer, const char* name, int& clicks, Subscription& sub) {
    Button& b = UiFactory::MakeButton(layer, name, "按钮", "", {0.5f, 0.5f}, {0, 0}, {400, 200});
    sub = b.onClick.Subscribe([&clicks] { ++clicks; });
    return b;
}

TEST_F(UiTest, ClickGoesToTheTopmostControlAndPopsCoverDialogs) {
    int dlgClicks = 0, popClicks = 0;
    Subscription a, b;
    CentreButton(*dlg, "DlgBtn", dlgClicks, a);
    Button& covering = CentreButton(*pop, "PopBtn", popClicks, b);
    Frames(1);

    // Hits come topmost first. Two or more are required, so that the covered dialog button is
    // known to be in the list as well.
    auto hits = input.eventSystem().RaycastAll(kCentre);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits.front().gameObject->Path(), "Canvas/Pop/PopBtn");

    Tap(kCentre);
    EXPECT_EQ(popClicks, 1);
    EXPECT_EQ(dlgClicks, 0) << "a covered button gets no click";

    // A disabled button still covers what lies below, and fires nothing itself.
    covering.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(popClicks, 1);
    EXPECT_EQ(dlgClicks, 0);

    // A group that lets the pointer through uncovers the dialog.
    covering.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(dlgClicks, 1);
}

TEST_F(UiTest, ReleasingAwayFromAButtonIsNoClick) {
    int clicks = 0;
    Subscription sub;
    CentreButton(*dlg, "Btn", clicks, sub);
    input.PointerDown(0, kCentre);
    Frames(1);
    // The button spans 340 to 740 across and 860 to 1060 up, so {20, 20} is well outside it.
    input.PointerUp(0, {20, 20});
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, UiOverTheWorldKeepsThePointerFromColliders) {
    GameObject& cam = world().Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5;
    GameObject& brick = world().Create("Brick");
    brick.AddComponent<BoxCollider2D>();
    auto& probe = brick.AddComponent<PointerProbe>();
    Frames(1);

    // Finger 2 instead of 0, so that the check of fingerId below proves the number is carried
    // through.
    input.PointerDown(2, kCentre);
    Frames(1);
    EXPECT_EQ(probe.last.position, kCentre);
    input.PointerMove(2, kCentre + Vec2{30, 0});
    Frames(2);  // drags come every frame after the press while held
    EXPECT_EQ(probe.last.position, (kCentre + Vec2{30, 0})) << "a drag carries where the finger is now";
    input.PointerUp(2, kCentre + Vec2{40, 0});
    Frames(1);
    EXPECT_EQ(probe.downs, 1);
    // Two frames passed with the finger held, hence two drags; neither the press frame nor the
    // release frame adds one.
    EXPECT_EQ(probe.drags, 2);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.last.position, (kCentre + Vec2{40, 0}));
    EXPECT_EQ(probe.last.fingerId, 2);
    EXPECT_FALSE(probe.last.overUi);
    EXPECT_FALSE(input.eventSystem().IsPointerOverGameObject());

    // A plain picture without any handler is enough to hold the press back from the brick at the
    // same point.
    UiFactory::Picture(*hud, "Blocker", "", {0.5f, 0.5f}, {0, 0}, {300, 300});
    Frames(1);
    Tap(kCentre);
    EXPECT_EQ(probe.downs, 1) << "a press on UI never reaches the world below";
    EXPECT_TRUE(input.eventSystem().IsPointerOverGameObject());
}

TEST_F(UiTest, ToggleFiresOnlyOnAChange) {
    Toggle& toggle = UiFactory::MakeToggle(*dlg, "Sound", "音效", {0.5f, 0.5f}, {0, 0}, {400, 100}, false);
    std::vector<bool> seen;
    Subscription sub = toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // The toggle was made with false, so this sets what it already has. Of the three calls and the
    // tap, just the second call and the tap change the value, which gives {true, false}.
    toggle.SetIsOn(false);
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    Frames(1);
    Tap(kCentre);  // a click flips it back
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.graphic->gameObject().activeSelf()) << "the check mark follows the value";
}

// A horizontal strip of `slots` 100-unit slots in a 300-unit viewport.
ScrollRect& Strip(GameObject& layer, int slots) {
    ScrollRect& s = UiFactory::MakeScrollView(layer, "Strip", {0.5f, 0.5f}, {0, 0}, {300, 100}, true, 0);
    // Without padding the content is exactly 100 units per slot wide; the hidden widths in the
    // tests below rest on that.
    s.content->gameObject().GetComponent<HorizontalLayoutGroup>()->padding = {};
    for (int i = 0; i < slots; ++i)
        UiFactory::Picture(s.content->gameObject(), "Slot" + std::to_string(i), "", {0, 0.5f}, {0, 0},
                           {100, 100});
    // Lays the strip out now, so callers can read rectangles without running a frame.
    Canvas::ForceUpdateCanvases();
    return s;
}

TEST_F(UiTest, ScrollNormalisedPositionMapsTheContentRange) {
    ScrollRect& s = Strip(*dlg, 7);  // 700 wide: 400 hidden
    EXPECT_FLOAT_EQ(s.normalizedPosition().x, 0);
    struct Case {
        float set;
        float contentX;  // content's left edge relative to the viewport's
    } cases[] = {{1, -400}, {0.5f, -200}, {0.25f, -100}, {0, 0}};
    for (auto& c : cases) {
        s.SetHorizontalNormalizedPosition(c.set);
        Rect view = s.viewport->WorldRect(), content = s.content->WorldRect();
        // World rectangles carry the canvas scale, so the expected offset is scaled too. The
        // offset is minus the position times the hidden 400: 0.25 gives -100.
        EXPECT_NEAR(content.x - view.x, c.contentX * s.viewport->lossyScale().x, 0.01f) << c.set;
        EXPECT_NEAR(s.normalizedPosition().x, c.set, 1e-4f);
    }
}

TEST_F(UiTest, AStripShorterThanItsViewportDoesNotScroll) {
    ScrollRect& s = Strip(*dlg, 2);
    Vec3 before = s.content->position();
    // Two slots take 200 of the 300 units, so nothing is hidden and there is no range to map the
    // position onto.
    s.SetHorizontalNormalizedPosition(1);
    EXPECT_EQ(s.content->position(), before);
}

TEST_F(UiTest, DraggingAScrollViewMovesItWithinItsBoundsAndCancelsTheClick) {
    ScrollRect& s = Strip(*dlg, 7);
    // Without inertia the view rests where the drag left it, and the final position depends on the
    // moves alone.
    s.inertia = false;
    int clicks = 0;
    // The second slot covers 100 to 200 of the 300-unit viewport, so the press at its centre, 150,
    // lands on this button.
    Button& slot = s.content->gameObject().children()[1]->AddComponent<Button>();
    Subscription sub = slot.onClick.Subscribe([&] { ++clicks; });
    Rect r = s.viewport->WorldRect();
    Vec2 from = r.Center();
    input.PointerDown(0, from);
    Frames(1);
    // Ten moves of 100 pull the strip 1000 units to the left, far more than the 400 that are
    // hidden.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(0, from - Vec2{100.0f * static_cast<float>(i), 0});
        Frames(1);
    }
    input.PointerUp(0, from - Vec2{1000, 0});
    Frames(1);
    EXPECT_NEAR(s.normalizedPosition().x, 1, 1e-4f) << "clamped at the right end";
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, AScrollbarLinkedAfterTheViewIsBuiltDrivesItAndFollowsIt) {
    ScrollRect& s = Strip(*dlg, 7);
    Scrollbar& bar = UiFactory::MakeScrollbar(*dlg, "Bar", {0.5f, 0.5f}, {0, -200}, {300, 30}, true);
    s.horizontalScrollbar = &bar;  // as screens do: the bar is made after the view
    Frames(1);
    // The bar's size is the visible share of the content, 300 of 700 or about 0.43, and one frame
    // after linking it is already set.
    EXPECT_NEAR(bar.size(), 300.0f / 700, 1e-3f);

    Rect track = bar.gameObject().transformAs<RectTransform>()->WorldRect();
    input.PointerDown(0, track.Center());
    Frames(1);
    // 50 units past the end of the track, so the value has to be held at its upper end.
    input.PointerMove(0, {track.x + track.width + 50, track.Center().y});
    Frames(1);
    input.PointerUp(0, {track.x + track.width + 50, track.Center().y});
    Frames(1);
    EXPECT_NEAR(s.normalizedPosition().x, 1, 1e-3f)
        << "dragging the bar to its end scrolls the view to its end";

    s.SetHorizontalNormalizedPosition(0.25f);
    // No frame runs in between: setting the view's position moves the bar within the same call.
    EXPECT_NEAR(bar.value(), 0.25f, 1e-3f);
}

TEST_F(UiTest, AUiTemplateRootHasItsOwnRectangle) {
    // The last argument supplies the root object itself, here one with a RectTransform. The
    // builder relies on it when it places the root, and so does transformAs on the spawned copy.
    engine().templates().Register(
        "Prefabs/UI/Pop/TestPop",
        [](GameObject& root) {
            UiFactory::Rect(root).Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {600, 400});
        },
        RectTransform::TemplateRoot);
    GameObject* pop1 = Templates::Spawn("Prefabs/UI/Pop/TestPop", pop);
    ASSERT_TRUE(pop1);
    auto* rt = pop1->transformAs<RectTransform>();
    ASSERT_TRUE(rt);
    Canvas::ForceUpdateCanvases();
    Rect r = rt->WorldRect();
    EXPECT_NEAR(r.width, 600, 1e-3f);
    // The middle of the screen is 960 and the root was placed 100 above it.
    EXPECT_NEAR(r.Center().y, 1060, 1e-3f);
}

TEST_F(UiTest, ScreenPointsConvertIntoPopLocalSpace) {
    RectTransform& popRect = *pop->transformAs<RectTransform>();
    Canvas::ForceUpdateCanvases();
    Vec2 local;
    // Local coordinates count from the middle of the layer, so the screen's centre becomes {0, 0}.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(popRect, kCentre, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    // On a half-size screen the reference units stay the same.
    Screen::SetSize(540, 960);
    Canvas::ForceUpdateCanvases();
    // The point is now the top right corner of the screen. The canvas scale is 0.5, so x is (540 -
    // 270) / 0.5 = 540 and y is (960 - 480) / 0.5 = 960.
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(popRect, {540, 960}, nullptr, local));
    EXPECT_NEAR(local.x, 540, 1e-3f);
    EXPECT_NEAR(local.y, 960, 1e-3f);
    // The screen size is static state, so it is put back for whatever runs next.
    Screen::SetSize(1080, 1920);
}

TEST_F(UiTest, AStretchedLayerFollowsTheScreenAspect) {
    // The smaller of the two ratios to 1080 x 1920 sets the scale: here 1 across against 1.25 up,
    // so the width stays 1080 and the height becomes 2400.
    Screen::SetSize(1080, 2400);  // a tall phone: the canvas grows taller, never narrower
    Canvas::ForceUpdateCanvases();
    Vec2 size = pop->transformAs<RectTransform>()->size();
    EXPECT_FLOAT_EQ(size.x, 1080);
    EXPECT_FLOAT_EQ(size.y, 2400);
    Screen::SetSize(1920, 1080);  // a desktop window: the whole reference height fits
    Canvas::ForceUpdateCanvases();
    size = pop->transformAs<RectTransform>()->size();
    EXPECT_FLOAT_EQ(size.y, 1920);
    // The ratios are 1.78 across and 0.5625 up; 0.5625 wins, and 1920 / 0.5625 gives a canvas
    // about 3413 units wide.
    EXPECT_NEAR(size.x, 1920 * 1920 / 1080.0f, 0.01f);
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace bw::test
