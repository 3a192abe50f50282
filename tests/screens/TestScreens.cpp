/*
 * Tests how screens are created and placed, how toasts live and stack, and how the start-up error
 * notice is shown. The fixture builds the start-up scene and registers small fake screens, so the
 * UI manager is tested without the content of real ones. Screens go through a name table to a
 * template and end up under a canvas layer; toasts share the pop layer. The UI manager must be
 * initialised before it loads anything, which one test checks by leaving that out. Toast tests
 * count game time against a life of two seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartupScene.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTemplates.h"
#include "screens/StartupErrorScreen.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

// Stands in for a screen: records its lifecycle.
class FakeScreen : public Component {
public:
    // Awake and Start set separate flags because they happen at different moments: one during
    // creation, the other in the following frame.
    void Awake() override { awoken = true; }
    void Start() override { started = true; }
    // Keeps the argument so a test can see that it was passed through unchanged.
    void Init(int item) { initItem = item; }
    bool awoken = false;
    bool started = false;
    int initItem = 0;
};

class ScreensTest : public test::EngineTest {
protected:
    ScreensTest() {
        // Singletons outlive a test, so they are reset before anything is registered and again in
        // the destructor. Otherwise one test's managers would keep pointing into another test's
        // world.
        SingletonRegistry::ResetAll();
        ScreenTemplates::Register(engine().templates());
        // Each of these paths yields a root with just a FakeScreen on it. A name missing here can
        // be in the manager's table and still have no template, which the error test relies on.
        for (const char* path : {"Prefabs/UI/Pop/SetPop", "Prefabs/UI/Pop/WinPop", "Prefabs/UI/Hud/HudPanel",
                                 "Prefabs/UI/Dlg/LvSelectDlg", "Prefabs/UI/Pop/ItemPop"})
            engine().templates().Register(path, [](GameObject& root) { root.AddComponent<FakeScreen>(); });
        BuildStartupScene(world());
    }
    ~ScreensTest() override { SingletonRegistry::ResetAll(); }

    std::vector<std::string> ChildNames(const char* layer) {
        std::vector<std::string> names;
        // Objects marked as dying are still children until they are removed, so they are skipped
        // to give the names of what is really open.
        for (const auto& child : world().Find(layer)->children())
            if (!child->dying()) names.push_back(child->name());
        return names;
    }
    // Initialises on each call, so tests get a ready manager. A test about the uninitialised state
    // must use Instance directly.
    UIManager& Ui() {
        UIManager& ui = UIManager::Instance();
        ui.Init();
        return ui;
    }
};

TEST_F(ScreensTest, ScreensGoOnTheirLayersAsTheLastChild) {
    UIManager& ui = Ui();
    GameObject* first = ui.LoadPop("SetPop");
    ASSERT_NE(first, nullptr);
    ui.LoadPop("WinPop");
    // SetPop is asked for twice on purpose: the order of the names shows that the new copy goes to
    // the end and the first one keeps its place.
    GameObject* second = ui.LoadPop("SetPop");
    EXPECT_EQ(ChildNames("Canvas/Pop"),
              (std::vector<std::string>{"SetPop(Clone)", "WinPop(Clone)", "SetPop(Clone)"}));
    EXPECT_NE(first, second) << "no record of open screens: a second copy";
    EXPECT_EQ(ui.LoadHud("HudPanel")->parent(), world().Find("Canvas/Hud"));
    EXPECT_EQ(ui.LoadDlg("LvSelectDlg")->parent(), world().Find("Canvas/Dlg"));
}

TEST_F(ScreensTest, ANewScreenIsAwakeAtOnceAndStartsInTheNextFrame) {
    FakeScreen* screen = Ui().LoadPop("SetPop")->GetComponent<FakeScreen>();
    EXPECT_TRUE(screen->awoken);
    EXPECT_FALSE(screen->started);
    // One frame is enough for Start; code that needs the screen's Start to have run cannot use it
    // right after loading.
    Frames(1);
    EXPECT_TRUE(screen->started);
}

TEST_F(ScreensTest, CallersErrorsLogOnceAndCreateNothing) {
    UIManager& ui = Ui();
    // Holds the load function as a member pointer, so one loop covers wrong layer, wrong spelling
    // and missing template.
    struct Case {
        GameObject* (UIManager::*load)(std::string_view);
        const char* name;
    };
    const Case cases[] = {
        {&UIManager::LoadPop, "OpenDlg"},  // a dialog asked for as a pop
        {&UIManager::LoadPop, "setpop"},   // names are case-sensitive
        {&UIManager::LoadDlg, "SetPop"},           {&UIManager::LoadHud, "Toast"},
        {&UIManager::LoadPop, "GuidePop"},  // in the table, template not built
        {&UIManager::LoadDlg, "FirstLvSelectDlg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture per case keeps the count at one message for this call alone.
        LogCapture log;
        EXPECT_EQ((ui.*c.load)(c.name), nullptr);
        EXPECT_EQ(log.Count(c.name), 1);
    }
    // Checked after all cases: a failed load must not leave a half-built object on any layer.
    for (const char* layer : {"Canvas/Pop", "Canvas/Dlg", "Canvas/Hud"})
        EXPECT_TRUE(ChildNames(layer).empty());
}

TEST_F(ScreensTest, LoadingBeforeInitFails) {
    LogCapture log;
    EXPECT_EQ(UIManager::Instance().LoadPop("SetPop"), nullptr);
    EXPECT_TRUE(log.Contains("before the UI was initialised"));
}

TEST_F(ScreensTest, TheItemPopIsInitialisedAtOnce) {
    // The template argument names the component to fetch, and the value goes to its Init before
    // the call returns; no frame passes before the check.
    FakeScreen* pop = Ui().InsItemPop<FakeScreen>(7);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->initItem, 7);
    EXPECT_EQ(pop->gameObject().parent(), world().Find("Canvas/Pop"));
}

TEST_F(ScreensTest, EveryScreenNameHasItsTemplatePath) {
    EXPECT_EQ(UIManager::TemplatePathOf("HudPanel"), "Prefabs/UI/Hud/HudPanel");
    EXPECT_EQ(UIManager::TemplatePathOf("FirstLvSelectDlg"), "Prefabs/UI/Dlg/FirstLvSelectDlg");
    EXPECT_EQ(UIManager::TemplatePathOf("ConversionCodePop"), "Prefabs/UI/Pop/ConversionCodePop");
    EXPECT_EQ(UIManager::TemplatePathOf("ItemPop"), std::nullopt) << "opened only through InsItemPop";
}

std::string LabelOf(GameObject& toast) { return toast.FindChild("Text")->GetComponent<Text>()->text; }

TEST_F(ScreensTest, AToastShowsItsTextUnderPopAndVanishesAfterTwoSeconds) {
    Ref<GameObject> toast = ToastManager::Instance().Show("金币不足");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->parent(), world().Find("Canvas/Pop"));
    EXPECT_EQ(LabelOf(*toast), "金币不足");
    // 1.9 seconds is just short of the toast's life, and 0.2 more makes 2.1, just past it.
    Seconds(1.9f);
    EXPECT_TRUE(toast);
    Seconds(0.2f);
    EXPECT_FALSE(toast);
}

// Measures the label inside the toast, since that is what moves when toasts stack.
float Height(const Ref<GameObject>& toast) {
    return toast->FindChild("Text")->transformAs<RectTransform>()->anchoredPosition().y;
}

TEST_F(ScreensTest, ToastsStackAndEachVanishesOnItsOwnTime) {
    // On a common clock the first toast appears at 0, the second at 1.0 and the third at 2.1. The
    // first is gone by 2.1. At 3.1 the second is 2.1 seconds old and gone, while the third is 1.0
    // old and stays.
    Ref<GameObject> first = ToastManager::Instance().Show("升级成功");
    Seconds(1.0f);
    Ref<GameObject> second = ToastManager::Instance().Show("复活成功");
    EXPECT_EQ(ChildNames("Canvas/Pop"), (std::vector<std::string>{"Toast(Clone)", "Toast(Clone)"}));
    EXPECT_GT(Height(second), Height(first)) << "the newer toast sits above the one still showing";
    // Stored now because the first toast, and with it its height, no longer exists when the
    // comparison is made.
    const float bottom = Height(first);
    Seconds(1.1f);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(Height(second), bottom) << "the one left closes the gap";
    Ref<GameObject> third = ToastManager::Instance().Show("金币不足");
    EXPECT_GT(Height(third), Height(second)) << "a toast never covers another";
    Seconds(1.0f);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
}

float Opacity(const Ref<GameObject>& toast) { return toast->GetComponent<CanvasGroup>()->alpha; }

TEST_F(ScreensTest, AToastFadesInAndOutInsideItsTwoSeconds) {
    Ref<GameObject> toast = ToastManager::Instance().Show("金币不足");
    // Early enough to catch the fade-in halfway: opacity must be strictly between 0 and 1.
    Seconds(0.05f);
    const float arriving = Opacity(toast);
    EXPECT_GT(arriving, 0.0f);
    EXPECT_LT(arriving, 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Opacity(toast), 1.0f) << "fully there in the middle of its life";
    const float resting = Height(toast);
    // 0.05 + 0.5 + 1.3 = 1.85 seconds, so the toast still exists but is already fading out.
    Seconds(1.3f);
    ASSERT_TRUE(toast);
    EXPECT_LT(Opacity(toast), 1.0f) << "fading before it goes";
    EXPECT_FLOAT_EQ(Height(toast), resting) << "it fades where it stands";
}

TEST_F(ScreensTest, AToastWaitsWhileTheGameIsPaused) {
    Ref<GameObject> toast = ToastManager::Instance().Show("每局只可使用3次");
    // Only unpaused time counts: 1.5 + 0.4 = 1.9 keeps the toast, and another 0.2 makes 2.1 and
    // removes it. The five paused seconds add nothing.
    Seconds(1.5f);
    Time::SetTimeScale(0);
    Seconds(5.0f);
    EXPECT_TRUE(toast);
    Time::SetTimeScale(1);
    Seconds(0.4f);
    EXPECT_TRUE(toast);
    Seconds(0.2f);
    EXPECT_FALSE(toast);
}

TEST_F(ScreensTest, ToastWithoutPopLayerLogsAndShowsNothing) {
    // Takes away the parent that toasts need. The text must then reach the log, so the message is
    // not lost without a trace.
    DestroyImmediate(*world().Find("Canvas/Pop"));
    LogCapture log;
    EXPECT_EQ(ToastManager::Instance().Show("兑换成功！"), nullptr);
    EXPECT_TRUE(log.Contains("兑换成功！"));
}

TEST_F(ScreensTest, TheStartUpErrorNoticeNamesThePartAndCoversTheScreen) {
    GameObject* notice = StartupErrorScreen::Show("Jsons/LvDif");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parent(), world().Find("Canvas/Pop"));
    std::string shown = notice->Find("Panel/Message")->GetComponent<Text>()->text;
    EXPECT_NE(shown.find("Jsons/LvDif"), std::string::npos) << shown;

    // With the whole canvas gone the notice has to bring its own, because start-up can fail before
    // the normal one exists.
    DestroyImmediate(*world().Find("Canvas"));
    GameObject* alone = StartupErrorScreen::Show("Jsons/Skill");
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->parent()->name(), "StartupErrorCanvas");
}

}  // namespace
}  // namespace bw
