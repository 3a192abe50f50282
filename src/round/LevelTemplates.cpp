#include "round/LevelTemplates.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "battle/BattleTemplates.h"
#include "board/Brick.h"
#include "board/EliminateManager.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/os/SafeJson.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/GameManager.h"
#include "round/LevelBackdrop.h"

namespace bw {

namespace {

struct Edge {
    std::string name;
    Vec2 position, size;
};

struct LevelData {
    int xColumn = 7;
    int yRow = 7;
    float fillTime = 0.2f;
    bool gameOver = false;
    Vec2 brickCreatePos;
    std::vector<SweetPrefab> sweetPrefabs;
    std::vector<std::string> grid;
    Vec2 monsterPos;
    Edge homeBase;
    std::vector<Edge> bulletLimit;
    BattleTemplates::LevelBattle battle;
    std::string background;
    // The cell tiles of the board, alternating like a chessboard.
    SpritePtr tiles[2];
};

constexpr int kTileSortingOrder = 0;   // over the scenery, under the bricks

std::runtime_error Bad(const std::string& what) { return std::runtime_error(what); }

constexpr float kFarAway = 1e6f;  // positions and sizes, far beyond any board

Vec2 ReadVec2(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) throw Bad(std::string("\"") + key + "\" is missing");
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw Bad(std::string("\"") + key + "\" must be [x, y]");
    const std::string what = std::string("\"") + key + "\"";
    return {SafeJson::FloatValue(v[0], what, -kFarAway, kFarAway),
            SafeJson::FloatValue(v[1], what, -kFarAway, kFarAway)};
}

Edge ReadEdge(const nlohmann::json& j) {
    if (!j.is_object()) throw Bad("an edge must be an object");
    return {j.value("name", "Edge"), ReadVec2(j, "position"), ReadVec2(j, "size")};
}

BrickType CellKind(char letter) {
    switch (letter) {
        case 'N':
            return BrickType::NORMAL;
        case 'I':
            return BrickType::Ice;
        case 'B':
            return BrickType::Block;
        case 'E':
            return BrickType::EMPTY;
    }
    throw Bad(std::string("unknown cell letter '") + letter + "' (N, I, B, E)");
}

LevelData ReadLevel(const nlohmann::json& j) {
    if (!j.is_object()) throw Bad("the document must be an object");
    LevelData level;
    level.xColumn = SafeJson::Int(j, "xColumn", 7, 1, 10);
    level.yRow = SafeJson::Int(j, "yRow", 7, 1, 10);
    level.fillTime = SafeJson::Float(j, "fillTime", 0.2f, 0, 60);
    level.gameOver = j.value("gameOver", false);
    if (level.xColumn < 1 || level.yRow < 1 || level.xColumn > 10 || level.yRow > 10)
        throw Bad("the board must have 1 to 10 columns and rows");
    level.brickCreatePos = ReadVec2(j, "brickCreatePos");
    for (const auto& pair : j.value("sweetPrefabs", nlohmann::json::array())) {
        auto type = ParseBrickType(pair.value("type", ""));
        if (!type) throw Bad("a sweetPrefabs entry names no known brick kind");
        level.sweetPrefabs.push_back({*type, pair.value("prefab", "")});
    }
    level.grid = j.value("grid", std::vector<std::string>{});
    if (static_cast<int>(level.grid.size()) != level.yRow) throw Bad("\"grid\" must have yRow lines");
    for (const auto& line : level.grid) {
        if (static_cast<int>(line.size()) != level.xColumn)
            throw Bad("every grid line must have xColumn letters");
        for (char c : line) CellKind(c);
    }
    level.monsterPos = ReadVec2(j, "monsterPos");
    level.homeBase = ReadEdge(j.value("homeBase", nlohmann::json::object()));
    for (const auto& edge : j.value("bulletLimit", nlohmann::json::array()))
        level.bulletLimit.push_back(ReadEdge(edge));
    level.battle = BattleTemplates::ReadLevel(j);
    level.background = j.value("background", "");
    auto tiles = j.value("tiles", std::vector<std::string>{"Art/Field/TileA", "Art/Field/TileB"});
    if (tiles.size() != 2) throw Bad("\"tiles\" must name two pictures");
    for (size_t i = 0; i < 2; ++i) level.tiles[i] = Sprite::Load(tiles[i]);
    return level;
}

std::string PrefabFor(const LevelData& level, BrickType type) {
    for (const auto& pair : level.sweetPrefabs)
        if (pair.type == type) return pair.prefab;
    return {};
}

GameObject& Trigger(GameObject& parent, const Edge& edge, const char* tag) {
    GameObject& object = parent.world().Create(edge.name, &parent);
    object.transform().SetLocalPosition(Vec3(edge.position));
    object.SetTag(tag);
    object.AddComponent<BoxCollider2D>().size = edge.size;
    return object;
}

// One tile under every cell of the board's shape; EMPTY cells stay open.
void BuildTray(GameObject& root, const LevelData& level) {
    GameObject& tray = root.world().Create("BoardTray", &root);
    for (int y = 0; y < level.yRow; ++y) {
        for (int x = 0; x < level.xColumn; ++x) {
            if (CellKind(level.grid[static_cast<size_t>(y)][static_cast<size_t>(x)]) == BrickType::EMPTY)
                continue;
            GameObject& tile = root.world().Create("Tile", &tray);
            tile.transform().SetLocalPosition(
                {level.brickCreatePos.x - level.xColumn * 0.5f + static_cast<float>(x),
                 level.brickCreatePos.y + level.yRow * 0.5f - static_cast<float>(y), 0});
            auto& renderer = tile.AddComponent<SpriteRenderer>();
            renderer.sprite = level.tiles[(x + y) % 2];
            renderer.sortingOrder = kTileSortingOrder;
        }
    }
}

// Bricks are drawn only inside the board's frame, so new ones appear from its
// top edge rather than over the scenery above it. A little slack at the sides
// and the bottom lets a landing squash or a merge pop at the edge show whole.
void ClipToBoard(GameObject& object, Vec2 objectLocal, const LevelData& level) {
    constexpr float kSideSlack = 0.1f, kTopSlack = 0.04f;
    auto& mask = object.AddComponent<SpriteMask>();
    float width = static_cast<float>(level.xColumn), height = static_cast<float>(level.yRow);
    mask.size = {width + 2 * kSideSlack, height + kSideSlack + kTopSlack};
    // The cells' centre lies half a cell left of and above the anchor (see the tiles above).
    Vec2 centre = level.brickCreatePos + Vec2{-0.5f, 0.5f + (kTopSlack - kSideSlack) / 2};
    mask.offset = centre - objectLocal;
}

void BuildLevel(GameObject& root, const LevelData& level) {
    World& world = root.world();
    root.AddComponent<LevelBackdrop>().background = level.background;
    BuildTray(root, level);
    GameObject& anchor = world.Create("BrickCreatePos", &root);
    anchor.transform().SetLocalPosition(Vec3(level.brickCreatePos));
    ClipToBoard(anchor, level.brickCreatePos, level);

    GameObject& manager = world.Create("Manager", &root);
    manager.AddComponent<GameManager>();
    auto& board = manager.AddComponent<EliminateManager>();
    board.xColumn = level.xColumn;
    board.yRow = level.yRow;
    board.fillTime = level.fillTime;
    board.gameOver = level.gameOver;
    board.sweetPrefabs = level.sweetPrefabs;
    board.brickCreatePos = &anchor;

    // Where the layout reads each brick's cell from: x = trunc(px - 0.5),
    // y = -trunc(py - 0.5); the bricks glide from here to their cells.
    GameObject& holder = world.Create("BrickPos", &manager);
    ClipToBoard(holder, {0, 0}, level);
    for (int y = 0; y < level.yRow; ++y) {
        for (int x = 0; x < level.xColumn; ++x) {
            BrickType kind = CellKind(level.grid[static_cast<size_t>(y)][static_cast<size_t>(x)]);
            GameObject* brick = Templates::Spawn(PrefabFor(level, kind), &holder);
            if (!brick) throw Bad("no brick template for kind " + std::string(BrickTypeName(kind)));
            brick->SetName("Brick" + std::to_string(x) + std::to_string(y));
            brick->transform().SetPosition({static_cast<float>(x) + 0.5f, 0.5f - static_cast<float>(y), 0});
        }
    }

    GameObject& monsters = world.Create("MonsterPos", &root);
    monsters.transform().SetLocalPosition(Vec3(level.monsterPos));
    BattleTemplates::BuildLevel(manager, Trigger(root, level.homeBase, "HomeBase"), level.battle);
    GameObject& limits = world.Create("BulletLimit", &root);
    for (const Edge& edge : level.bulletLimit) Trigger(limits, edge, "BulletLimit");
}

// The step label: its text starts a little left of the label's point and runs
// to the right, so that "+1" sits on the merge cell and a label that has
// drifted to the left edge of the screen is still read whole. A dark copy
// behind the text keeps it legible on any brick.
GameObject& StepLabelText(GameObject& root, const char* name, Vec2 offset, Color color) {
    GameObject& text = root.world().Create<RectTransform>(name, &root);
    // Centred on the merge cell it comes from, large enough to read mid-flight.
    text.transformAs<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset, {460, 240});
    auto& caption = text.AddComponent<Text>();
    caption.fontSize = 76;
    caption.bold = true;
    caption.alignment = TextAnchor::MiddleCenter;
    caption.horizontalOverflow = Text::Overflow::Overflow;
    caption.color = color;
    caption.raycastTarget = false;
    return text;
}

void BuildStepLabel(GameObject& root) {
    StepLabelText(root, "Shadow", {4, -5}, {0.16f, 0.09f, 0.02f, 0.85f});
    StepLabelText(root, "Text", {0, 0}, {1.0f, 0.86f, 0.25f, 1});
}

}  // namespace

void LevelTemplates::Register(Templates& templates) {
    templates.Register(EliminateManager::kLabelTemplate, BuildStepLabel);
    templates.RegisterFolder(Engine::Current().resources(), kFolder, [](const nlohmann::json& data) {
        LevelData level = ReadLevel(data);
        return Templates::Builder([level](GameObject& root) { BuildLevel(root, level); });
    });
}

}  // namespace bw
