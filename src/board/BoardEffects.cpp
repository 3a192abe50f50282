/*
 * Gives the board its sounds, labels, tints and brick reactions, looking up scene objects by path,
 * child name or component and mostly doing nothing when one is absent. A step label is spawned on
 * the pop layer at a world position, then FlyLabel shows it, carries it to the step badge,
 * destroys it and starts the badge's bump. StepLabels keeps references to the labels it spawned,
 * so those still around can be removed together. Positions are read and written through one pair
 * of helpers, which keeps the flight in a single coordinate space.
 */
#include "board/BoardEffects.h"

#include <algorithm>

#include "board/BattleHud.h"
#include "board/Brick.h"
#include "board/BrickFeel.h"
#include "data/GameSettings.h"
#include "data/ScreenPort.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bw {

float BoardEffects::ScreenWidth() { return static_cast<float>(Screen::width()); }

void BoardEffects::PlayOneShot(GameObject& host, const std::string& clip) {
    AudioClipPtr sound = AudioClip::Load(clip);
    if (!sound) return;
    auto* source = host.GetComponent<AudioSource>();
    // The source is added on first use and found again by later calls, so a host does not collect
    // one per sound.
    if (!source) source = &host.AddComponent<AudioSource>();
    source->PlayOneShot(sound);
}

GameObject* BoardEffects::SpawnLabel(std::string_view templatePath, Vec2 world, const std::string& text) {
    World& scene = Engine::Current().world();
    GameObject* layer = scene.Find("Canvas/Pop");
    if (!layer) {
        Debug::LogWarning("board: no \"Canvas/Pop\" for the step label " + text);
        return nullptr;
    }
    GameObject* label = Templates::Spawn(templatePath, layer);
    if (!label) return nullptr;
    // The pop layer is a screen-space canvas: its world space is screen pixels.
    Vec3 screen(world);
    if (Camera* camera = Camera::main()) screen = camera->WorldToScreenPoint(Vec3(world));
    // Pixels are converted into the layer's own space, which accounts for its scale and origin.
    // Without a main camera the world position itself is taken as pixels.
    Vec3 local = layer->transform().InverseTransformPoint({screen.x, screen.y, 0});
    SetLabelPosition(*label, local.xy());
    for (const char* name : {"Text", "Shadow"})
        if (GameObject* child = label->FindChild(name))
            if (auto* caption = child->GetComponent<Text>()) caption->text = text;
    return label;
}

// Must mirror SetLabelPosition: anchored position for a RectTransform, local position otherwise.
// If the two differed, a flight would jump on its first moving frame.
Vec2 BoardEffects::LabelPosition(const GameObject& label) {
    if (auto* rect = label.transformAs<RectTransform>()) return rect->anchoredPosition();
    return label.transform().localPosition().xy();
}

void BoardEffects::SetLabelPosition(GameObject& label, Vec2 position) {
    if (auto* rect = label.transformAs<RectTransform>())
        rect->SetAnchoredPosition(position);
    else
        label.transform().SetLocalPosition(Vec3(position));
}

std::string BoardEffects::LabelText(const GameObject& label) {
    GameObject* child = label.FindChild("Text");
    auto* caption = child ? child->GetComponent<Text>() : nullptr;
    return caption ? caption->text : std::string();
}

void BoardEffects::Toast(std::string_view text) { ScreenPort::Toast(text); }

void BoardEffects::ItemUseFinished() {
    if (auto* hud = Engine::Current().world().FindObjectOfType<BattleHud>()) hud->ItemUseFinished();
}

void BoardEffects::SetAnimatorController(GameObject* object, const std::string& path) {
    if (!object) return;
    auto* animator = object->GetComponent<Animator>();
    if (!animator) {
        // An object without an animator has nothing to clear, so none is added for an empty path.
        if (path.empty()) return;
        animator = &object->AddComponent<Animator>();
    }
    if (path.empty())
        animator->SetController(AnimatorControllerPtr());
    else
        animator->SetController(path);
}

void BoardEffects::EnableAnimator(GameObject& object) {
    if (auto* animator = object.GetComponent<Animator>()) animator->SetEnabled(true);
}

void BoardEffects::SetBackgroundColor(GameObject& object, Color color) {
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) renderer->color = color;
}

void BoardEffects::DarkenForBattle(const BoardGrid<Ref<Brick>>& grid, GameObject* background, bool on) {
    Color brick = on ? Color{0.4f, 0.4f, 0.4f, 1} : Color::White();
    Color back = on ? Color{0.6f, 0.6f, 0.6f, 1} : Color::White();
    grid.ForEachCell([&](BoardCell, const Ref<Brick>& ref) {
        Brick* b = ref.Get();
        // Only level 0 bricks and treasures are tinted; the others keep their colour. Switching
        // off sets plain white rather than restoring an earlier tint.
        if (b && (b->lv == 0 || b->brickSpriteType == "treasure")) b->SetColor(brick);
    });
    if (background) SetBackgroundColor(*background, back);
}

namespace {

constexpr const char* kStepBadge = "Canvas/Hud/HudPanel(Clone)/StepGroup";
constexpr float kShowShare = 0.55f;  // of the flight's time spent being read where it was made
constexpr float kFlyShare = 0.3f;
constexpr float kBumpSeconds = 0.25f;

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives about 0.84. Clamping lets
// callers pass times beyond either end.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The step badge's middle in the label's layer, else `fallback`.
Vec2 BadgeIn(const GameObject& label, Vec2 fallback) {
    World& scene = Engine::Current().world();
    GameObject* badge = scene.Find(kStepBadge);
    GameObject* layer = label.parent();
    Graphic* face = badge ? badge->GetComponent<Graphic>() : nullptr;
    if (!face || !layer || !badge->activeInHierarchy()) return fallback;
    Vec2 centre = face->ScreenRect().Center();
    // The badge's screen centre goes through the same conversion as a spawned label's position, so
    // both can be blended directly.
    return layer->transform().InverseTransformPoint({centre.x, centre.y, 0}).xy();
}

void Scale(GameObject& object, float s) { object.transform().SetLocalScale({s, s, 1}); }

Coroutine BumpBadge() {
    for (float t = 0; t < kBumpSeconds; t += Time::deltaTime()) {
        // Looked up anew every frame, since the badge may disappear while the coroutine waits.
        GameObject* badge = Engine::Current().world().Find(kStepBadge);
        if (!badge) co_return;
        float u = t / kBumpSeconds;
        // Grows to 1.28 over the first 0.3 of the time, about 0.075 seconds, then shrinks back
        // evenly over the rest.
        Scale(*badge, 1 + 0.28f * (u < 0.3f ? u / 0.3f : (1 - u) / 0.7f));
        co_await Wait::Frame();
    }
    // The loop leaves before the curve reaches its end, so the exact resting scale is set here.
    if (GameObject* badge = Engine::Current().world().Find(kStepBadge)) Scale(*badge, 1);
}

}  // namespace

// `end` is only the fallback target for when the badge cannot be located. If the motion setting
// leaves no time, the label stays where it is and is not destroyed here.
Coroutine BoardEffects::FlyLabel(float seconds, Ref<GameObject> label, Vec2 end) {
    seconds = GameSettings::Instance().MotionSeconds(seconds);  // shortened with reduced motion
    if (!label || seconds <= 0) co_return;
    const Vec2 start = LabelPosition(*label);
    for (float t = 0;; t += Time::deltaTime()) {
        // The label can be destroyed during a wait, for example by StepLabels::DestroyAll, so the
        // reference is tested again each frame.
        if (!label) co_return;
        float p = t / seconds;
        if (p < kShowShare) {
            // Pops up a little larger than it rests, then settles.
            float in = std::clamp(p / 0.12f, 0.0f, 1.0f);
            // Scale rises from 0.4 to 1.3 by p = 0.12 and settles to 1 by p = 0.27; both halves
            // give 1.3 where they meet, so there is no jump.
            Scale(*label, in < 1 ? 0.4f + 0.9f * Smooth(in) : 1.3f - 0.3f * Smooth((p - 0.12f) / 0.15f));
        } else {
            float f = std::clamp((p - kShowShare) / kFlyShare, 0.0f, 1.0f);
            // Asked for every frame, so the flight follows a badge that moves.
            const Vec2 target = BadgeIn(*label, end);
            // Up and over into the badge, shrinking into it.
            Vec2 bend{(start.x + target.x) / 2, std::max(start.y, target.y) + 160};
            float s = Smooth(f);
            // A quadratic Bezier curve whose weights add up to 1. Halfway they are 0.25, 0.5 and
            // 0.25, so with both ends at height 0 the label peaks at 80, half the bend's 160.
            SetLabelPosition(*label, start * ((1 - s) * (1 - s)) + bend * (2 * s * (1 - s)) + target * (s * s));
            Scale(*label, 1 - 0.5f * s);
            if (f >= 1) {
                DestroyImmediate(*label);
                // The bump runs on the badge's own component, so it does not depend on the label
                // just destroyed.
                if (GameObject* board = Engine::Current().world().Find(kStepBadge))
                    if (auto* hud = board->GetComponent<Graphic>()) hud->StartCoroutine(BumpBadge(), "StepBump");
                co_return;
            }
        }
        co_await Wait::Frame();
    }
}

GameObject* StepLabels::Spawn(std::string_view templatePath, Vec2 world, const std::string& text) {
    GameObject* label = BoardEffects::SpawnLabel(templatePath, world, text);
    if (!label) return nullptr;
    // Labels that finished their flight leave null references behind; clearing them here keeps the
    // list from growing.
    std::erase_if(_labels, [](const Ref<GameObject>& l) { return !l; });
    _labels.emplace_back(label);
    return label;
}

void StepLabels::DestroyAll() {
    for (const Ref<GameObject>& label : _labels)
        if (label) Destroy(*label);
    _labels.clear();
}

namespace {
// The reactions live on the "Brick" child, not on the brick itself. A null result makes the three
// callers below skip the effect.
BrickFeel* FeelOf(Brick& brick) {
    GameObject* picture = brick.gameObject().FindChild("Brick");
    return picture ? picture->GetComponent<BrickFeel>() : nullptr;
}
}  // namespace

void BoardEffects::ShowPressed(Brick& brick, bool pressed) {
    if (BrickFeel* feel = FeelOf(brick)) feel->SetPressed(pressed);
}

void BoardEffects::ShowRefused(Brick& brick, int dx, int dy) {
    if (BrickFeel* feel = FeelOf(brick)) feel->Refuse({static_cast<float>(dx), static_cast<float>(dy)});
}

void BoardEffects::ShowMerged(Brick& brick, int combo) {
    if (BrickFeel* feel = FeelOf(brick)) feel->Pop(combo);
}

}  // namespace bw
