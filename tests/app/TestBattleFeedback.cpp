#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "battle/HitNumber.h"
#include "battle/MonsterBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "support/DriverGameFixture.h"

namespace bw {
namespace {

using test::Cmd;
using BattleFeedbackTest = test::DriverGameTest;

// Each hit on a monster raises a number of its damage over it, which rises and
// is gone within its life; the killing hit shows its number too.
TEST_F(BattleFeedbackTest, EveryHitRisesAsItsDamageFromTheMonster) {
    LogIn();
    Do(Cmd("layer.start", {{"layer", 2}}));
    Do(Advance(3));
    Do(Cmd("battle.start"));
    World& world = Engine::Current().world();
    MonsterBase* monster = nullptr;
    for (int frame = 0; frame < 600 && !monster; ++frame) {
        Do(Cmd("frames", {{"n", 1}}));
        monster = world.FindObjectOfType<MonsterBase>();
    }
    ASSERT_TRUE(monster) << "the wave came";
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

}  // namespace
}  // namespace bw
