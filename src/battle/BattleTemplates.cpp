/*
 * Turns JSON documents into game objects in two stages. A Read function checks a document and
 * fills a plain look struct, loading pictures and sounds on the way; a Build function later puts
 * components and children on a root object from that struct. Register ties each pair to a resource
 * folder through FromData. The battle part of a level follows the same split but is called
 * directly, ReadLevel first and then BuildLevel, and its asset paths stay strings until BuildLevel
 * loads them.
 */
#include "battle/BattleTemplates.h"

#include <stdexcept>

#include "battle/BrickTowerManager.h"
#include "battle/BulletBase.h"
#include "battle/Home.h"
#include "battle/MonsterBase.h"
#include "battle/MonsterBoss.h"
#include "battle/TemplateData.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

namespace {

std::runtime_error Bad(const std::string& what) { return std::runtime_error(what); }

using Data = TemplateData;

// A missing or empty path gives a null clip, which BattleSound::Play ignores. A present value that
// is not a string makes value() throw.
AudioClipPtr Sound(const nlohmann::json& j, const char* key) {
    std::string path = j.value(key, "");
    return path.empty() ? nullptr : AudioClip::Load(path);
}

SpriteRenderer& Picture(GameObject& object, const SpritePtr& sprite, int order) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

// ---- monsters ----------------------------------------------------------------

struct MonsterLook {
    // These values stand when the document leaves a key out; only the picture is required.
    bool boss = false;
    SpritePtr picture, flash, frost;
    std::string walk;
    float speed = 1;
    int hurtHp = 1;
    Vec2 collider{0.7f, 0.7f};
    float scale = 1;
    float flashSeconds = 0.12f;
    std::string deathBurst, hitSpark;
    AudioClipPtr hitSound, deathSound;
    SpritePtr hpBarBack, hpBarFill;
    float hpBarHeight = 0.5f;  // above the monster's centre, in its own units
    int hpBarSortingOrder = 280;
};

MonsterLook ReadMonster(const nlohmann::json& j) {
    // Checked first because value() on anything but an object throws the JSON library's own type
    // error instead of this message.
    if (!j.is_object()) throw Bad("the document must be an object");
    MonsterLook look;
    std::string kind = j.value("class", "MonsterBase");
    // Only these two names pass, so the boss flag alone is enough for BuildMonster to choose the
    // component.
    if (kind != "MonsterBase" && kind != "MonsterBoss")
        throw Bad("\"class\" must be MonsterBase or MonsterBoss");
    look.boss = kind == "MonsterBoss";
    std::string picture = j.value("picture", "");
    if (picture.empty()) throw Bad("\"picture\" is missing");
    look.picture = Sprite::Load(picture);
    if (std::string flash = j.value("flash", ""); !flash.empty()) look.flash = Sprite::Load(flash);
    if (std::string frost = j.value("frost", ""); !frost.empty()) look.frost = Sprite::Load(frost);
    look.walk = j.value("walk", "");
    look.speed = Data::Positive(j, "speed", look.speed);
    look.hurtHp = j.value("hurtHp", look.hurtHp);
    if (look.hurtHp < 0) throw Bad("\"hurtHp\" must be 0 or more");
    look.collider = Data::ReadVec2(j, "collider", look.collider);
    look.scale = Data::Positive(j, "scale", look.scale);
    look.flashSeconds = j.value("flashSeconds", look.flashSeconds);
    look.deathBurst = j.value("deathBurst", "");
    look.hitSpark = j.value("hitSpark", "");
    if (const auto bar = j.find("hpBar"); bar != j.end()) {
        if (!bar->is_object()) throw Bad("\"hpBar\" must be an object");
        if (std::string back = bar->value("back", ""); !back.empty()) look.hpBarBack = Sprite::Load(back);
        if (std::string fill = bar->value("fill", ""); !fill.empty()) look.hpBarFill = Sprite::Load(fill);
        look.hpBarHeight = bar->value("height", look.hpBarHeight);
        look.hpBarSortingOrder = bar->value("sortingOrder", look.hpBarSortingOrder);
    }
    look.hitSound = Sound(j, "hitSound");
    look.deathSound = Sound(j, "deathSound");
    return look;
}

void BuildMonster(GameObject& root, const MonsterLook& look) {
    // Projectiles recognise a monster by this tag; without it BulletBase would fly through and
    // deal no damage.
    root.SetTag(MonsterBase::kTag);
    root.transform().SetLocalScale({look.scale, look.scale, 1});
    Picture(root, look.picture, 0);
    root.AddComponent<BoxCollider2D>().size = look.collider;
    if (!look.walk.empty()) root.AddComponent<Animator>().SetController(look.walk);
    // The Flash child is made even without a flash picture and starts fully transparent. Frost
    // exists only with a picture and starts inactive, so code looking for it must allow for its
    // absence.
    GameObject& flash = root.world().Create("Flash", &root);
    Picture(flash, look.flash, 0).color = {1, 1, 1, 0};
    if (look.frost) {
        GameObject& frost = root.world().Create("Frost", &root);
        Picture(frost, look.frost, 0);
        frost.SetActive(false);
    }
    MonsterBase& monster = look.boss ? root.AddComponent<MonsterBoss>() : root.AddComponent<MonsterBase>();
    // The monster component comes before the bar because the bar's child name is read from it. A
    // back picture without a fill makes no bar.
    if (look.hpBarFill) {
        GameObject& bar = root.world().Create(monster.hpBarChild, &root);
        // The bar is a child, so the root's scale applies: height 0.5 on a monster of scale 2 sits
        // 1 world unit above its centre.
        bar.transform().SetLocalPosition({0, look.hpBarHeight, 0});
        if (look.hpBarBack) Picture(bar, look.hpBarBack, look.hpBarSortingOrder);
        GameObject& fill = root.world().Create("Fill", &bar);
        // The fill goes one sorting order above the back, 281 over 280 by default.
        Picture(fill, look.hpBarFill, look.hpBarSortingOrder + 1);
        monster.hpBarWidth = look.hpBarFill->worldSize().x;
        bar.SetActive(false);
    }
    monster.baseSpeed = look.speed;
    monster.hurtHp = look.hurtHp;
    monster.flashSeconds = look.flashSeconds;
    monster.deathBurst = look.deathBurst;
    monster.hitSpark = look.hitSpark;
    monster.hitClip = look.hitSound;
    monster.deathClip = look.deathSound;
}

// ---- projectiles --------------------------------------------------------------

struct BulletLook {
    std::string kind;
    SpritePtr picture;
    float speed = 4;
    Vec2 collider{0.3f, 0.3f};
    int sortingOrder = 300;
};

BulletLook ReadBullet(const nlohmann::json& j) {
    if (!j.is_object()) throw Bad("the document must be an object");
    BulletLook look;
    look.kind = j.value("class", "BulletBase");
    if (look.kind != "BulletBase" && look.kind != "BulletMissile" && look.kind != "BulletSpear")
        throw Bad("\"class\" must be BulletBase, BulletMissile or BulletSpear");
    std::string picture = j.value("picture", "");
    if (picture.empty()) throw Bad("\"picture\" is missing");
    look.picture = Sprite::Load(picture);
    look.speed = Data::Positive(j, "speed", look.speed);
    look.collider = Data::ReadVec2(j, "collider", look.collider);
    look.sortingOrder = j.value("sortingOrder", look.sortingOrder);
    return look;
}

// ReadBullet has already refused unknown names, so the last line is reached only for BulletBase.
BulletBase& AddBullet(GameObject& root, const std::string& kind) {
    if (kind == "BulletMissile") return root.AddComponent<BulletMissile>();
    if (kind == "BulletSpear") return root.AddComponent<BulletSpear>();
    return root.AddComponent<BulletBase>();
}

void BuildBullet(GameObject& root, const BulletLook& look) {
    Picture(root, look.picture, look.sortingOrder);
    root.AddComponent<BoxCollider2D>().size = look.collider;
    AddBullet(root, look.kind).templateSpeed = look.speed;
}

// ---- effects: a picture with an animation, gone after its lifetime -------------

struct EffectLook {
    SpritePtr picture;
    std::string animation;
    int sortingOrder = 90;
    float lifetime = 0;  // 0: stays until removed
};

EffectLook ReadEffect(const nlohmann::json& j) {
    if (!j.is_object()) throw Bad("the document must be an object");
    EffectLook look;
    std::string picture = j.value("picture", "");
    if (picture.empty()) throw Bad("\"picture\" is missing");
    look.picture = Sprite::Load(picture);
    look.animation = j.value("animation", "");
    look.sortingOrder = j.value("sortingOrder", look.sortingOrder);
    look.lifetime = j.value("lifetime", look.lifetime);
    return look;
}

void BuildEffect(GameObject& root, const EffectLook& look) {
    Picture(root, look.picture, look.sortingOrder);
    if (!look.animation.empty()) root.AddComponent<Animator>().SetController(look.animation);
    // The removal is scheduled as the effect is built, so its creator need not remove it later; a
    // lifetime of 0 or less schedules none.
    if (look.lifetime > 0) root.world().Destroy(root, look.lifetime);
}

// Joins a reader and a builder into what RegisterFolder takes. The outer function parses one
// document; the inner one keeps its own copy of the look and applies it to each root it is given,
// so the document is not parsed again per object. A fault found by the reader therefore shows when
// the outer function runs, before an object is built.
template <class Look>
Templates::DataBuilder FromData(Look (*read)(const nlohmann::json&),
                                void (*build)(GameObject&, const Look&)) {
    return [read, build](const nlohmann::json& data) {
        Look look = read(data);
        return Templates::Builder([look, build](GameObject& root) { build(root, look); });
    };
}

}  // namespace

// Needs a current engine for its resources. Field and Battle share the effect reader and builder.
void BattleTemplates::Register(Templates& templates) {
    const Resources& resources = Engine::Current().resources();
    templates.RegisterFolder(resources, "Prefabs/Monster", FromData(ReadMonster, BuildMonster));
    templates.RegisterFolder(resources, "Prefabs/Bullet", FromData(ReadBullet, BuildBullet));
    templates.RegisterFolder(resources, "Prefabs/Field", FromData(ReadEffect, BuildEffect));
    templates.RegisterFolder(resources, "Prefabs/Battle", FromData(ReadEffect, BuildEffect));
}

BattleTemplates::LevelBattle BattleTemplates::ReadLevel(const nlohmann::json& level) {
    LevelBattle battle;
    // A level without a "battle" object is read as an empty one, so the fallbacks below apply
    // throughout and no spawn intervals are set.
    const nlohmann::json j = level.value("battle", nlohmann::json::object());
    if (!j.is_object()) throw Bad("\"battle\" must be an object");
    int rows = level.value("yRow", 7);
    // Both rows follow the board height unless given: yRow 8 puts monsterRow at 8 and
    // bossMarkerRow at 7. The values in the struct's declaration are replaced either way.
    battle.monsterRow = j.value("monsterRow", rows);
    battle.bossMarkerRow = j.value("bossMarkerRow", rows - 1);
    battle.monsterSortingOrder = j.value("monsterSortingOrder", battle.monsterSortingOrder);
    // Intervals keep the order of the document; they are not sorted by upTo here.
    for (const auto& entry : j.value("spawnIntervals", nlohmann::json::array())) {
        MonsterCreateManager::SpawnInterval interval;
        interval.upTo = entry.value("upTo", 0);
        interval.seconds = Data::Positive(entry, "seconds", interval.seconds);
        battle.spawnIntervals.push_back(interval);
    }
    const nlohmann::json wall = j.value("homeWall", nlohmann::json::object());
    battle.wallPicture = wall.value("picture", "");
    battle.wallSortingOrder = wall.value("sortingOrder", battle.wallSortingOrder);
    battle.wallHitColor = Data::ReadColor(wall, "hitColor", battle.wallHitColor);
    battle.wallFlashSeconds = wall.value("flashSeconds", battle.wallFlashSeconds);
    battle.hitSound = wall.value("sound", "");
    return battle;
}

void BattleTemplates::BuildLevel(GameObject& manager, GameObject& homeBase, const LevelBattle& battle) {
    manager.AddComponent<BrickTowerManager>();
    auto& spawner = manager.AddComponent<MonsterCreateManager>();
    spawner.monsterRow = battle.monsterRow;
    spawner.bossMarkerRow = battle.bossMarkerRow;
    spawner.sortingOrder = battle.monsterSortingOrder;
    spawner.spawnIntervals = battle.spawnIntervals;

    // Home is added before the wall because the wall child takes its name from it. An empty sound
    // or picture path leaves that part out.
    auto& home = homeBase.AddComponent<Home>();
    home.hitColor = battle.wallHitColor;
    home.flashSeconds = battle.wallFlashSeconds;
    if (!battle.hitSound.empty()) home.hitClip = AudioClip::Load(battle.hitSound);
    if (!battle.wallPicture.empty()) {
        GameObject& wall = homeBase.world().Create(home.wallChild, &homeBase);
        Picture(wall, Sprite::Load(battle.wallPicture), battle.wallSortingOrder);
    }
}

}  // namespace bw
