/*
 * Adds two hidden children to a brick tree, then shows or hides them as the high-contrast setting
 * changes. Build has to create both before Start runs, since Start looks them up by name and keeps
 * references. While shown, each LateUpdate carries the picture's sprite and flip over to the
 * outline.
 */
#include "board/BrickContrast.h"

#include "data/GameSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {
constexpr Color kOutline{0.05f, 0.04f, 0.08f, 1};
}  // namespace

void BrickContrast::Build(GameObject& brick, GameObject& picture, const SpritePtr& plate, int sortingOrder) {
    World& world = brick.world();
    GameObject& back = world.Create("Contrast", &brick);
    auto& backRenderer = back.AddComponent<SpriteRenderer>();
    backRenderer.sprite = plate;
    // With a picture at order 10 the plate draws at 8 and the outline at 9.
    backRenderer.sortingOrder = sortingOrder - kPlateBelow;
    back.SetActive(false);
    GameObject& outline = world.Create("Outline", &picture);
    auto& outlineRenderer = outline.AddComponent<SpriteRenderer>();
    outlineRenderer.color = kOutline;
    outlineRenderer.sortingOrder = sortingOrder - kOutlineBelow;
    outline.transform().SetLocalScale({kOutlineScale, kOutlineScale, 1});
    outline.SetActive(false);
    picture.AddComponent<BrickContrast>();
}

void BrickContrast::Start() {
    _picture = GetComponent<SpriteRenderer>();
    if (GameObject* outline = gameObject().FindChild("Outline")) _outline = outline->GetComponent<SpriteRenderer>();
    if (GameObject* brick = gameObject().parent())
        if (GameObject* plate = brick->FindChild("Contrast")) _plate = plate->GetComponent<SpriteRenderer>();
    _settingsSub =
        GameSettings::Instance().changed.Subscribe([this] { Show(GameSettings::Instance().highContrast()); });
    // The children were built inactive, so the current setting is applied once here.
    Show(GameSettings::Instance().highContrast());
}

// Off, the component sleeps: every brick of the board carries one, and a frame
// should not pay for a look nobody sees.
void BrickContrast::Show(bool on) {
    // Either reference is null when Start found no such child.
    for (SpriteRenderer* part : {_outline.Get(), _plate.Get()})
        if (part) part->gameObject().SetActive(on);
    SetEnabled(on);
    // Nothing was copied while disabled, so the outline catches up before it is seen.
    if (on) LateUpdate();
}

void BrickContrast::LateUpdate() {
    SpriteRenderer* outline = _outline.Get();
    SpriteRenderer* picture = _picture.Get();
    if (!outline || !picture) return;
    if (outline->sprite != picture->sprite) outline->sprite = picture->sprite;
    // Colour is not copied: the outline stays dark when the picture is tinted.
    outline->flipX = picture->flipX;
}

}  // namespace bw
