#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextAnchor.h"
#include "screens/LocalText.h"
#include "screens/PopMotion.h"

namespace bw {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;

// The shared look of the game's screens, built from the pictures of
// tools/make_ui_art.py (assets/Art/UI/Common). Sizes and positions are canvas
// units of the 1080 x 1920 reference screen; `anchor` is anchor and pivot.
//
// A pop built on a template root:
//     PopFrame frame = ScreenKit::BuildPop(root, TextId::WinTitle, PopSize::Tall, true);
//     ScreenKit::MakeButton(root, "Return", TextId::Back, ButtonColour::Green, {0.5f, 0.5f}, {0, -420}, {400,
//     150});
// The root then fills its layer, dims what lies beneath it and catches the
// pointer; its direct children are the card and everything on it ("Panel",
// "Title" with "Title/Text", "Close", and the screen's own children such as
// "Return" or "GoldGroup/Text"), so the paths screens look up stay short.
enum class ButtonColour { Yellow, Green, Blue, Red, Grey };
enum class PopSize { Tall, Wide };  // 920 x 1180 and 920 x 820
enum class KitIcon { Coin, Heart, HeartEmpty, Bolt, Star, StarEmpty, Lock };

struct PopFrame {
    GameObject& root;
    Image& panel;
    Text& title;
    Button* close;  // null when the pop has no close button
};

class ScreenKit {
public:
    static constexpr const char* kArt = "Art/UI/Common/";
    // How far a pressed button's label and icon move down, as a share of the
    // button's height (the lip of the button pictures).
    static constexpr float kPressedShift = 14.0f / 150.0f;
    static constexpr Color kInk{0.38f, 0.2f, 0.07f, 1};  // dark brown text on the card
    static constexpr Color kCaption{1, 1, 1, 1};         // white text on buttons and ribbons
    static constexpr Color kCaptionShadow{0.3f, 0.12f, 0.04f, 0.55f};

    static Vec2 PanelSize(PopSize size);
    // The pop's frame on `root`, with a PopMotion that opens it.
    static PopFrame BuildPop(GameObject& root, Caption title, PopSize size, bool closable);
    // A coloured button with a centred caption ("Text", over its "Shadow").
    static Button& MakeButton(GameObject& parent, std::string name, Caption caption, ButtonColour colour,
                              Vec2 anchor, Vec2 position, Vec2 size);
    // A round button showing a picture ("Icon") instead of a caption.
    static Button& MakeRoundButton(GameObject& parent, std::string name, std::string_view iconSprite,
                                   ButtonColour colour, Vec2 anchor, Vec2 position, float diameter);
    // The red round close button of a pop.
    static Button& MakeCloseButton(GameObject& parent, std::string name, Vec2 anchor, Vec2 position);
    static Image& Icon(GameObject& parent, std::string name, KitIcon icon, Vec2 anchor, Vec2 position,
                       Vec2 size);
    static std::string IconSprite(KitIcon icon);
    // A label with a soft drop shadow behind it (a sibling named name + "Shadow",
    // drawn first), readable on pictures of any colour.
    static Text& ShadowedLabel(GameObject& parent, std::string name, Caption text, int fontSize,
                               Vec2 anchor, Vec2 position, Vec2 size, Color color = kCaption,
                               TextAnchor alignment = TextAnchor::MiddleCenter);
    // A well sunk into the card, for a reward row or a description.
    static Image& Inset(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

    // Gives an existing picture button the pressed look of the kit.
    static void PressLook(Button& button, std::string_view pressedSprite, float height);
    // A finger needs 48 dp, 126 units of the reference screen (1080 wide, a phone
    // of 411 dp). A control smaller than that on a side gets an invisible child
    // "Hit" that catches the pointer over the whole finger-sized square or band
    // around its centre; its picture stays as it was.
    // The game canvas's scale (screen pixels per canvas unit); 0 without it.
    static float CanvasScale();
    // A screen point or rectangle in canvas units from the screen's middle.
    static Vec2 ToCanvas(Vec2 screen, float scale);
    static Rect ToCanvas(const Rect& screen, float scale);

    static constexpr float kFingerSize = 126;
    static void FingerSized(GameObject& control);
};

// The drop shadow of a label (see ScreenKit::ShadowedLabel): shows what the
// label shows, every frame before drawing.
class LabelShadow : public Component {
public:
    Ref<Text> label;

    void LateUpdate() override;
};

}  // namespace bw
