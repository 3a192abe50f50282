/*
 * Turns brick data files into builders that assemble a brick's object tree. Registration does the
 * slow and fallible work once per file: it parses the JSON into a look, checks kinds and number
 * ranges, and loads the pictures. The builder it returns carries copies of both, so making a brick
 * later touches neither file nor JSON. A value that fails its check throws before a builder
 * exists, so a half-read look cannot become a template.
 */
#include "board/BrickTemplates.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "board/Brick.h"
#include "board/BrickContrast.h"
#include "board/BrickFeel.h"
#include "board/BrickMove.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {

// What a data file may set. The initial values here are the defaults for keys that are left out,
// apart from those ReadLook spells out itself.
struct BrickLook {
    BrickType type = BrickType::NORMAL;
    std::string brickSpriteType;
    std::string brickId;
    int lv = 0;
    bool hasCheck = false;
    // Read from its own key and not derived from `type`: Build adds the cover by this flag alone.
    bool ice = false;
    std::string picture;
    std::string icePicture = "Art/Bricks/Ice";
    std::string lightPicture = "Art/Bricks/Light";
    int sortingOrder = 10;
    Vec2 collider{1, 1};
    Vec2 towerRange{1, 1};
};

// Bounds for numbers of a template: far beyond any sensible value, well inside what
// the types and the sums made with them hold.
constexpr float kFarAway = 1e6f;
constexpr int kMaxLevel = 1000;
constexpr int kMaxSortingOrder = 1 << 20;

// A missing key yields `def`, but a key that is present in the wrong shape throws instead of
// falling back. So [1, 2] is taken, while [1], [1, 2, 3] and ["1", 2] are rejected.
Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 def) {
    if (!j.contains(key)) return def;
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be [x, y]");
    const std::string what = std::string("\"") + key + "\"";
    return {SafeJson::FloatValue(v[0], what, -kFarAway, kFarAway),
            SafeJson::FloatValue(v[1], what, -kFarAway, kFarAway)};
}

// Throws on the first bad value; the calls to value() also throw when a key is present with the
// wrong JSON type, and fall back only when it is absent.
BrickLook ReadLook(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("the document must be an object");
    BrickLook look;
    std::string typeName = j.value("type", "NORMAL");
    // The kind has to be a JSON string, although its text may be a number: "Ice" and "2" both give
    // Ice, while a bare 2 already threw in the line above.
    auto type = ParseBrickType(typeName);
    if (!type) throw std::runtime_error("unknown brick kind \"" + typeName + "\"");
    look.type = *type;
    look.brickSpriteType = j.value("brickSpriteType", "");
    look.brickId = j.value("brickId", "");
    look.lv = SafeJson::Int(j, "lv", 0, 0, kMaxLevel);
    look.hasCheck = j.value("hasCheck", false);
    look.ice = j.value("ice", false);
    look.picture = j.value("picture", "");
    // The member's own default is handed back in for a missing key. An explicit "" replaces it,
    // and LoadPicture then gives no sprite.
    look.icePicture = j.value("icePicture", look.icePicture);
    look.lightPicture = j.value("lightPicture", look.lightPicture);
    look.sortingOrder =
        SafeJson::Int(j, "sortingOrder", look.sortingOrder, -kMaxSortingOrder, kMaxSortingOrder);
    look.collider = ReadVec2(j, "collider", look.collider);
    look.towerRange = ReadVec2(j, "towerRange", look.towerRange);
    return look;
}

// The pictures are loaded once, when the template is registered.
struct Pictures {
    SpritePtr brick, ice, light, contrast;
};

SpritePtr LoadPicture(const std::string& path) { return path.empty() ? nullptr : Sprite::Load(path); }

// A child that draws one sprite; `sprite` may be null, and the child is created all the same so
// that the tree keeps its shape.
GameObject& Picture(GameObject& parent, const char* name, const SpritePtr& sprite, int order) {
    GameObject& child = parent.world().Create(name, &parent);
    auto& renderer = child.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return child;
}

// Runs once per brick made, on a root that has no parts yet. It works from the captured look and
// pictures, so bricks of one template share their sprites.
void Build(GameObject& root, const BrickLook& look, const Pictures& pictures) {
    auto& collider = root.AddComponent<BoxCollider2D>();
    collider.size = look.collider;
    GameObject& picture = Picture(root, "Brick", pictures.brick, look.sortingOrder);
    picture.AddComponent<Animator>();
    // Added after the animator, so that it shapes the picture on top of the animator's pose each frame.
    picture.AddComponent<BrickFeel>();
    if (look.type != BrickType::EMPTY) BrickContrast::Build(root, picture, pictures.contrast, look.sortingOrder);
    // Only ice bricks carry a cover, so restoring a saved board never turns a
    // block into a plain brick. Its animator is switched on when the ice cracks.
    if (look.ice)
        Picture(root, "Ice", pictures.ice, look.sortingOrder + 1).AddComponent<Animator>().SetEnabled(false);
    // Two above the picture, so the highlight lies over the ice cover too: with the default order
    // of 10 the picture is at 10, the ice at 11 and the light at 12.
    GameObject& light = Picture(root, "Light", pictures.light, look.sortingOrder + 2);
    light.SetActive(false);
    GameObject& tower = root.world().Create("Tower", &root);
    auto& range = tower.AddComponent<BoxCollider2D>();
    range.size = look.towerRange;
    range.SetEnabled(false);

    auto& brick = root.AddComponent<Brick>();
    brick.type = look.type;
    brick.brickSpriteType = look.brickSpriteType;
    brick.brickId = look.brickId;
    brick.lv = look.lv;
    brick.hasCheck = look.hasCheck;
    // BrickMove looks up the Brick beside it in its Awake, so the Brick has to be on the object
    // first.
    root.AddComponent<BrickMove>();
}

}  // namespace

void BrickTemplates::Register(Templates& templates) {
    templates.RegisterFolder(Engine::Current().resources(), kFolder, [](const nlohmann::json& data) {
        BrickLook look = ReadLook(data);
        // The cover's picture is loaded just for looks that will build the "Ice" child.
        Pictures pictures{LoadPicture(look.picture), look.ice ? LoadPicture(look.icePicture) : nullptr,
                          LoadPicture(look.lightPicture), LoadPicture(BrickContrast::kPlatePicture)};
        // Captured by value, because `look` and `pictures` end with this call while the builder
        // lives on in the templates.
        return Templates::Builder([look, pictures](GameObject& root) { Build(root, look, pictures); });
    });
}

}  // namespace bw
