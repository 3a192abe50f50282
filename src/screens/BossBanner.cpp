/*
 * Announces a boss with a ribbon that animates and removes itself. Build assembles the template
 * once, with an empty label. Show spawns a copy on the pop layer and fills in the name found by
 * NameOf. From then on Update drives position and alpha from the banner's age and destroys the
 * object when its time is up.
 */
#include "screens/BossBanner.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/LocalText.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr float kHigh = 120;  // canvas units over the screen's middle where it rests
// How far above its resting place the ribbon starts.
constexpr float kDrop = 90;
}  // namespace

void BossBanner::Build(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    // The banner lies over the battle, so it must let touches through. Update fades the whole
    // banner through this group's alpha.
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    GameObject& ribbon =
        UiFactory::Picture(root, "Ribbon", "Art/UI/Common/TitleRibbon", kMiddle, {0, kHigh}, {900, 200})
            .gameObject();
    ribbon.GetComponent<Image>()->raycastTarget = false;
    ScreenKit::ShadowedLabel(ribbon, "Text", "", 76, kMiddle, {0, 16}, {780, 120}).bold = true;
    root.AddComponent<BossBanner>();
}

// Exact names win over the prefix: "BossTreant" gets its own name, another "Boss" name gets the
// generic one, and a name without that prefix gets none.
std::optional<TextId> BossBanner::NameOf(std::string_view prefab) {
    static constexpr std::array<std::pair<std::string_view, TextId>, 6> kNames{{
        {"BossWolfKing", TextId::BossWolfKing},
        {"BossTreant", TextId::BossTreant},
        {"BossBoneKing", TextId::BossBoneKing},
        {"BossOrchid", TextId::BossOrchid},
        {"BossSkullLord", TextId::BossSkullLord},
        {"BossDemonLord", TextId::BossDemonLord},
    }};
    for (auto [name, id] : kNames)
        if (name == prefab) return id;
    // A boss the list does not know yet still enters with a banner.
    if (prefab.starts_with("Boss")) return TextId::BossGeneric;
    return std::nullopt;
}

// Returns null, and shows nothing, for a monster that is no boss, a scene without the pop layer or
// a template that cannot be spawned.
GameObject* BossBanner::Show(std::string_view prefab) {
    std::optional<TextId> name = NameOf(prefab);
    World& world = Engine::Current().world();
    GameObject* layer = world.Find("Canvas/Pop");
    if (!name || !layer) return nullptr;
    GameObject* banner = Templates::Spawn(kTemplatePath, layer);
    if (!banner) return nullptr;
    // This path must match the object names given in Build; otherwise the banner appears with an
    // empty ribbon.
    if (GameObject* label = banner->Find("Ribbon/Text"))
        if (Text* text = label->GetComponent<Text>()) LocalText::Bind(*text, *name);
    return banner;
}

void BossBanner::Update() {
    _age += Time::deltaTime();
    float t = std::clamp(_age / kSeconds, 0.0f, 1.0f);
    // Both ramps run on the share t of the 1.8 seconds: in until 0.15 (0.27 s), out from 0.8 (1.44
    // s). At t = 0.9, out is 0.5 and the alpha is 0.5.
    float in = std::clamp(t / 0.15f, 0.0f, 1.0f), out = std::clamp((t - 0.8f) / 0.2f, 0.0f, 1.0f);
    if (auto* group = GetComponent<CanvasGroup>()) group->alpha = std::min(in, 1 - out);
    if (GameObject* ribbon = gameObject().FindChild("Ribbon"))
        if (auto* rect = ribbon->transformAs<RectTransform>()) {
            // A cubic ease-out, fast at first and slow at the end. With in at 0.5, ease is 0.875
            // and the ribbon is 90 * 0.125 = 11.25 units above its rest.
            float ease = 1 - (1 - in) * (1 - in) * (1 - in);
            rect->SetAnchoredPosition({0, kHigh + kDrop * (1 - ease)});
        }
    Engine::Current().RequestFrameIn(0);
    if (t >= 1) Destroy(gameObject());
}

}  // namespace bw
