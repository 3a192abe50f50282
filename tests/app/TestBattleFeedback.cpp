#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/HitNumber.h"
#include "battle/MonsterBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/engine/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "data/MonsterDataManager.h"
#include "screens/BossBanner.h"
#include "screens/HudPanel.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using test::Cmd;
class BattleFeedbackTest : public test::DriverGameTest {
protected:
    // Logs in, starts layer 2's battle and waits for its first monster; null when none came.
    MonsterBase* FirstMonsterOfLayer2() {
        LogIn();
        Do(Cmd("layer.start", {{"layer", 2}}));
        Do(Advance(3));
        Do(Cmd("battle.start"));
        MonsterBase* monster = nullptr;
        for (int frame = 0; frame < 600 && !monster; ++frame) {
            Do(Cmd("frames", {{"n", 1}}));
            monster = Engine::Current().world().FindObjectOfType<MonsterBase>();
        }
        return monster;
    }
};

// Each hit on a monster raises a number of its damage over it, which rises and
// is gone within its life; the killing hit shows its number too.
TEST_F(BattleFeedbackTest, EveryHitRisesAsItsDamageFromTheMonster) {
    MonsterBase* monster = FirstMonsterOfLayer2();
    ASSERT_TRUE(monster) << "the wave came";
    World& world = Engine::Current().world();
    auto numbers = [&] { return world.FindObjectsOfType<HitNumber>(); };
    const size_t before = numbers().size();
    monster->TakeDamage(7);
    ASSERT_EQ(numbers().size(), before + 1);
    HitNumber* shown = numbers().back();
    Ref<GameObject> first(&shown->gameObject());
    EXPECT_EQ(shown->gameObject().FindChild("Text")->GetComponent<Text>()->text, "7");
    const float startY = shown->transform().position().y;
    Do(Cmd("frames", {{"n", 20}}));
    EXPECT_GT(shown->transform().position().y, startY) << "it rises";
    monster->TakeDamage(100000);
    Ref<GameObject> last(&numbers().back()->gameObject());
    EXPECT_EQ(last->FindChild("Text")->GetComponent<Text>()->text, "100000");
    Do(Advance(HitNumber::kSeconds + 0.2));
    EXPECT_FALSE(first) << "gone after its life";
    EXPECT_FALSE(last);
}

// A storm of hits shows at most kMostShown numbers: the oldest is reused for the
// newest hit, which always shows its own damage.
TEST_F(BattleFeedbackTest, AStormOfHitsReusesTheOldestNumbers) {
    MonsterBase* monster = FirstMonsterOfLayer2();
    ASSERT_TRUE(monster) << "the wave came";
    World& world = Engine::Current().world();
    monster->model.m_Health = 1'000'000;
    for (int hit = 1; hit <= 3 * HitNumber::kMostShown; ++hit) {
        GameObject* shown = HitNumber::Show(hit, monster->transform().position());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->FindChild("Text")->GetComponent<Text>()->text, std::to_string(hit));
        EXPECT_EQ(shown->FindChild("Shadow")->GetComponent<Text>()->text, std::to_string(hit));
    }
    EXPECT_EQ(world.FindObjectsOfType<HitNumber>().size(), size_t(HitNumber::kMostShown));
}

// A hit point lost breaks its heart on the HUD, where that heart was.
TEST_F(BattleFeedbackTest, ALostHitPointBreaksItsHeartWhereItWas) {
    LogIn();
    Do(Cmd("layer.start", {{"layer", 2}}));
    Do(Advance(2));
    World& world = Engine::Current().world();
    GameObject* hearts = world.Find("Canvas/Hud/HudPanel(Clone)/HpGroup/Scroll View/Viewport/Content");
    ASSERT_TRUE(hearts && !hearts->children().empty());
    const Vec2 lastHeart = hearts->children().back()->GetComponent<Graphic>()->ScreenRect().Center();
    world.FindObjectOfType<HudPanel>()->HpChange(-1);
    Do(Cmd("frames", {{"n", 1}}));
    Ref<GameObject> broken = world.Find("Canvas/Hud/HeartBreak");
    ASSERT_TRUE(broken);
    const Vec2 at = broken->GetComponent<Graphic>()->ScreenRect().Center();
    EXPECT_NEAR(at.x, lastHeart.x, 6);
    EXPECT_NEAR(at.y, lastHeart.y, 6);
    EXPECT_TRUE(world.Find("Canvas/Hud/HeartShard"));
    Do(Advance(1));
    EXPECT_FALSE(broken) << "the pieces are gone after their life";
    EXPECT_FALSE(world.Find("Canvas/Hud/HeartShard"));
}

// Every boss of the monster table enters with its name on a banner, which is
// gone once it has been read.
TEST_F(BattleFeedbackTest, EveryBossEntersWithItsNameBanner) {
    LogIn();
    Do(Cmd("layer.start", {{"layer", 2}}));
    Do(Advance(1));
    int bosses = 0;
    for (const auto& [key, row] : MonsterDataManager::Instance().dataDic) {
        const std::string prefab = row.prefab.value_or("");
        if (prefab.rfind("Boss", 0) != 0) {
            EXPECT_FALSE(BossBanner::NameOf(prefab)) << prefab;
            continue;
        }
        ++bosses;
        SCOPED_TRACE(prefab);
        std::optional<TextId> name = BossBanner::NameOf(prefab);
        ASSERT_TRUE(name);
        Ref<GameObject> banner(BossBanner::Show(prefab));
        ASSERT_TRUE(banner);
        Do(Cmd("frames", {{"n", 2}}));
        EXPECT_EQ(banner->Find("Ribbon/Text")->GetComponent<Text>()->text, Texts::Get(*name));
        Do(Advance(BossBanner::kSeconds + 0.1));
        EXPECT_FALSE(banner);
    }
    EXPECT_GT(bosses, 0);
    EXPECT_EQ(BossBanner::NameOf("BossNotYetNamed"), TextId::BossGeneric) << "a new boss still has a banner";
}

// Projectiles read at phone size: each one, with its halo, is at least a
// quarter of a cell across its short side (a cell is one world unit).
TEST_F(BattleFeedbackTest, EveryProjectileIsAtLeastAQuarterCellAcross) {
    for (const char* kind : {"Arrow", "Bullet", "Spear"}) {
        SCOPED_TRACE(kind);
        GameObject* shot = Templates::Spawn(std::string("Prefabs/Bullet/") + kind, nullptr);
        ASSERT_TRUE(shot);
        auto* picture = shot->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite);
        Vec2 size = picture->sprite->worldSize();
        Vec3 scale = shot->transform().lossyScale();
        EXPECT_GE(std::min(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)), 0.25f);
        Destroy(*shot);
    }
}

}  // namespace
}  // namespace bw
