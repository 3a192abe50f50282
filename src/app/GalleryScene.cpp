// The widget gallery (`--scene gallery`): every widget, a sprite, an animation
// and Chinese text on one screen, for whoever builds screens, and for the
// screenshot test.
#include "app/App.h"
#include "app/Extensions.h"
#include "app/GalleryController.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "platform/render/CameraAdapter.h"

namespace bw {

namespace {

// The anchor of most widgets here: halfway across, at the top. The y offsets are therefore
// negative and grow downwards, from -40 for the header to -1480 for the status line.
constexpr Vec2 kTop{0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

void BuildWorld(World& world) {
    GameObject& camera = world.Create("Main Camera");
    camera.SetTag("MainCamera");
    // The camera stands back along z, as the sprites all lie at z 0.
    camera.transform().SetLocalPosition({0, 0, -10});
    Camera& cam = camera.AddComponent<Camera>();
    cam.orthographicSize = 9.6f;
    cam.backgroundColor = {0.16f, 0.42f, 0.36f, 1};
    // The row of sprites stays whole in a narrow window.
    camera.AddComponent<CameraAdapter>().devWidth = 9;

    // One plain brick, one coloured and one half transparent, to show that tint and alpha both
    // reach a sprite.
    const Color tints[] = {{1, 1, 1, 1}, {1, 0.6f, 0.2f, 1}, {1, 1, 1, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        GameObject& brick = world.Create("Brick" + std::to_string(i));
        // The bricks land at x -3.3, -1.1 and 1.1; the star below takes the next step of 2.2, at
        // 3.3.
        brick.transform().SetLocalPosition({-3.3f + 2.2f * static_cast<float>(i), -7.6f, 0});
        brick.transform().SetLocalScale({1.6f, 1.6f, 1});
        auto& r = brick.AddComponent<SpriteRenderer>();
        r.SetSprite("Art/Gallery/Brick");
        r.color = tints[i];
        r.sortingOrder = i;
    }
    // GalleryController looks this object up as "Star" and fires the "burst" trigger on its
    // Animator, so the name and the component belong together.
    GameObject& star = world.Create("Star");
    star.transform().SetLocalPosition({3.3f, -7.6f, 0});
    star.transform().SetLocalScale({1.8f, 1.8f, 1});
    star.AddComponent<SpriteRenderer>().SetSprite("Art/Gallery/StarA");
    star.AddComponent<Animator>().SetController("Anim/Gallery/Star");
}

// Fills the strip with eight slots of 150, at least 1200 in total, so there is something to scroll
// in a view 900 wide. Each slot is given the same zero offset; none gets a place of its own here.
void BuildSlots(ScrollRect& scroll) {
    GameObject& content = scroll.content->gameObject();
    for (int i = 1; i <= 8; ++i) {
        Image& slot = UiFactory::Picture(content, "Slot" + std::to_string(i), "Art/UI/Common/Panel",
                                         {0, 0.5f}, {0, 0}, {150, 150});
        UiFactory::Label(slot.gameObject(), "Text", "第" + std::to_string(i) + "关", 36, {0.5f, 0.5f}, {0, 0},
                         {150, 60});
    }
}

// The object names are a contract with GalleryController, which finds the widgets as
// "Canvas/Gallery/" plus the name. After a rename here the widget still shows but no longer
// reports anything.
void BuildUi(World& world) {
    GameObject& canvas = world.Create<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& g = UiFactory::Stretched(canvas, "Gallery");

    Image& header =
        UiFactory::Picture(g, "Header", "", kTop, {0, -40}, {1000, 200}, {0.1f, 0.2f, 0.3f, 0.75f});
    Text& title = UiFactory::Label(header.gameObject(), "Title", "控件一览 · Widget Gallery", 64,
                                   {0.5f, 0.5f}, {0, 40}, {960, 90}, TextAnchor::MiddleCenter, kWhite);
    title.bold = true;
    // The text holds a CR LF break as well as a sentence that has to fit a width of 940.
    UiFactory::Label(header.gameObject(), "Subtitle",
                     "砖块合并，塔防守护！这一段中文说明会自动换行，\r\n用来检查字体、对齐与换行。", 32,
                     {0.5f, 0.5f}, {0, -44}, {940, 90}, TextAnchor::MiddleCenter, {0.9f, 0.95f, 1, 1});

    UiFactory::MakeButton(g, "StartBtn", "开始游戏", "Art/UI/Common/Button", kTop, {-250, -300}, {420, 130});
    Button& disabled = UiFactory::MakeButton(g, "DisabledBtn", "已禁用", "Art/UI/Common/Button", kTop,
                                             {250, -300}, {420, 130});
    // The controller still subscribes to this button, so a click that wrongly gets through becomes
    // visible in the status line.
    disabled.interactable = false;

    // One toggle starts on and the other off, so a single picture shows both states.
    UiFactory::MakeToggle(g, "SoundToggle", "音效", kTop, {-250, -470}, {380, 80}, true);
    UiFactory::MakeToggle(g, "MusicToggle", "音乐", kTop, {250, -470}, {380, 80}, false);

    UiFactory::MakeInputField(g, "CodeInput", "请输入兑换码", kTop, {0, -600}, {900, 110});

    UiFactory::Label(g, "VolumeLabel", "音量", 40, kTop, {-380, -740}, {140, 60}, TextAnchor::MiddleLeft,
                     kWhite);
    Slider& volume = UiFactory::MakeSlider(g, "Volume", kTop, {80, -740}, {720, 36});
    // The starting volume is a preset and not a user's change, so it is set without a
    // notification.
    volume.SetValueWithoutNotify(0.6f);

    ScrollRect& strip = UiFactory::MakeScrollView(g, "Scroll View", kTop, {0, -860}, {900, 190}, true, 20);
    BuildSlots(strip);
    Scrollbar& bar = UiFactory::MakeScrollbar(g, "Bar", kTop, {0, -1070}, {900, 26}, true);
    // The view and the bar are siblings, so nothing ties them together until this pointer is set.
    strip.horizontalScrollbar = &bar;

    Image& faded =
        UiFactory::Picture(g, "FadedPanel", "Art/UI/Common/Panel", kTop, {-230, -1130}, {440, 300});
    // The alpha sits on the panel's group and the label is the panel's child, so both fade
    // together. The label's text quotes the 0.5, so change the two together.
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiFactory::Label(faded.gameObject(), "Text", "半透明面板\r\n透明度 0.5", 40, {0.5f, 0.5f}, {0, 0},
                     {400, 200});

    Image& list = UiFactory::Picture(g, "List", "Art/UI/Common/Panel", kTop, {230, -1130}, {440, 300});
    auto& column = list.gameObject().AddComponent<VerticalLayoutGroup>();
    // Three rows of 72 with two gaps of 12 take 240 of the panel's 300, and this padding adds at
    // most 48, so a fourth row would not fit.
    column.padding = {20, 20, 24, 24};
    column.spacing = 12;
    column.childAlignment = TextAnchor::UpperCenter;
    const char* rows[] = {"第1关 丛林花园", "第2关 深林秘境", "第3关 枯骨巢穴"};
    // The rows all have a zero offset, as the layout group on their parent places them.
    for (int i = 0; i < 3; ++i)
        UiFactory::Label(list.gameObject(), "Row" + std::to_string(i + 1), rows[i], 38, {0.5f, 1}, {0, 0},
                         {400, 72});

    // This prompt stays until the controller's first Show replaces it.
    UiFactory::Label(g, "Status", "点一下按钮试试", 44, kTop, {0, -1480}, {900, 80}, TextAnchor::MiddleCenter,
                     kWhite);
    // Added last, when every widget that its Start looks for has been made.
    g.AddComponent<GalleryController>();
}

}  // namespace

// The two halves meet only by name: the controller in the UI half reaches the star of the world
// half through the world's lookup.
void BuildGalleryScene(App& app) {
    World& world = app.engine().world();
    BuildWorld(world);
    BuildUi(world);
}

}  // namespace bw
