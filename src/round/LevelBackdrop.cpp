/*
 * Puts a level's picture on the shared scene background as soon as the level's component awakes.
 */
#include "round/LevelBackdrop.h"

#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void LevelBackdrop::Awake() {
    // A level without a picture leaves the background as it is, so the previous level's scenery
    // stays visible.
    if (background.empty()) return;
    GameObject* bg2 = gameObject().world().Find(kBackgroundPath);
    if (!bg2) {
        Debug::LogWarning(std::string("level backdrop: no \"") + kBackgroundPath +
                          "\" in the scene; no scenery");
        return;
    }
    auto* renderer = bg2->GetComponent<SpriteRenderer>();
    // A renderer added for an earlier level is reused, and only its picture and order are set
    // again.
    if (!renderer) renderer = &bg2->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Load(background);
    renderer->sortingOrder = kSortingOrder;
}

void LevelBackdrop::Inspect(FieldList& out) const { out.Field("background", background); }

}  // namespace bw
