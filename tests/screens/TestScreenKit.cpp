/*
 * Checks what the screens have in common: how a held button looks, how pops fade in and out, and
 * that a double tap acts once; a last test works out the coins for a level. The first three tests
 * open the lose pop through UIManager and, where they tap, wait half a second so that it has
 * finished opening. The coin test fills the shared data tables itself and replaces them for each
 * case, so no case sees the rows of the one before.
 */
#include <gtest/gtest.h>

#include "data/GameBaseModel.h"
#include "data/LvDifDataManager.h"
#include "data/SkillDataContainer.h"
#include "data/SkillDataManager.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "round/FieldManager.h"
#include "screens/GameSceneFixture.h"
#include "data/LevelReward.h"
#include "screens/LosePop.h"
#include "screens/ScreenKit.h"
#include "screens/UIManager.h"

namespace bw::test {
namespace {

class ScreenKitTest : public GameSceneTest {};

TEST_F(ScreenKitTest, AHeldButtonLooksPushedInUntilReleasedOrDisabled) {
    GameObject& pop = *UIManager::Instance().LoadPop("LosePop");
    Seconds(0.5f);
    Button& button = *pop.FindChild("Restart")->GetComponent<Button>();
    auto& image = *pop.FindChild("Restart")->GetComponent<Image>();
    auto& label = *pop.Find("Restart/Text")->transformAs<RectTransform>();
    // The resting look is taken after the pop has opened and before the press, as it is what both
    // releases are compared with.
    SpritePtr normal = image.sprite;
    Vec2 rest = label.anchoredPosition();
    Vec2 at = CentreOf(pop.Path() + "/Restart");

    Press(at);
    EXPECT_EQ(image.sprite, button.pressedSprite);
    EXPECT_LT(label.anchoredPosition().y, rest.y) << "the caption goes down with the face";

    input.PointerUp(0, {5, 5});  // released away from the button: no click
    Frames(1);
    EXPECT_EQ(image.sprite, normal);
    EXPECT_EQ(label.anchoredPosition().y, rest.y);

    Press(at);
    // Disabled while the pointer is still down: the next frame must restore the face without
    // waiting for a release.
    button.interactable = false;
    Frames(1);
    EXPECT_EQ(image.sprite, normal) << "a disabled button never looks pressed";
    EXPECT_EQ(label.anchoredPosition().y, rest.y);
}

TEST_F(ScreenKitTest, PopsOpenAndCloseInRealTimeWhileTheGameIsPaused) {
    // At scale 0 the game clock does not advance, so any change in alpha below must come from real
    // time.
    Time::SetTimeScale(0);
    GameObject& pop = *UIManager::Instance().LoadPop("LosePop");
    auto& group = *pop.GetComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha, 0) << "not shown before it starts opening";
    Frames(3);
    EXPECT_GT(group.alpha, 0);
    EXPECT_LT(pop.transform().localScale().x, 1.05f);
    Seconds(PopMotion::kOpenSeconds + 0.1f);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1);

    auto& motion = *pop.GetComponent<PopMotion>();
    // The result tells whether this call began the closing, so a caller can act on the first one
    // alone.
    EXPECT_TRUE(motion.Close());
    EXPECT_FALSE(motion.Close()) << "closing twice is one close";
    EXPECT_FALSE(group.interactable) << "nothing on a closing pop reacts";
    // The Ref turns false once the object is destroyed. The plain references to the pop and its
    // components must not be used after the wait.
    Ref<GameObject> closing = &pop;
    Seconds(PopMotion::kCloseSeconds + 0.1f);
    EXPECT_FALSE(closing) << "gone once faded out";
}

TEST_F(ScreenKitTest, ADoubleTapOnRestartRestartsOnce) {
    FieldManager::Instance().LoadLevel(std::make_shared<FieldModel>(2, 1));
    // Read after the level is loaded, so the difference below counts nothing but restarts.
    int stamina = GameBaseModel::Instance()->Strength();
    GameObject& pop = *UIManager::Instance().LoadPop("LosePop");
    Seconds(0.5f);
    std::string restart = pop.Path() + "/Restart";
    Vec2 at = CentreOf(restart);
    Press(at);
    Release(at);
    Press(at);
    Release(at);
    Seconds(0.5f);
    EXPECT_EQ(GameBaseModel::Instance()->Strength(), stamina - 1) << "one restart spends one stamina point";
}

using LevelRewardTest = GameSceneTest;

// Coins are base * (1 + talent value) with the fraction dropped: 7 * 1.15 = 8.05 gives 8. With
// level 2 learned the row is 402, and 40 * 1.25 = 50. Without a row the base is paid unchanged.
TEST_F(LevelRewardTest, TheCoinTalentScalesTheBaseTruncated) {
    struct Case {
        int base;
        std::optional<double> talentValue;  // row 400 + learned level, absent: no row
        int learned;
        int coins;
    };
    const Case cases[] = {
        {100, 0.5, 0, 150},      {7, 0.15, 0, 8},    // 8.05
        {7, std::nullopt, 0, 7}, {40, 0.25, 2, 50},  // the row of the learned level
        {0, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // The whole table is replaced, leaving 101 as its sole level; the lookup of 999 after the
        // loop relies on that.
        LvDifDataManager::Instance().dataDic = {{"101", LvDifData{}}};
        LvDifDataManager::Instance().dataDic["101"].goldReward = c.base;
        SkillDataManager::Instance().dataDic.clear();
        if (c.talentValue) {
            SkillData row;
            row.value = *c.talentValue;
            SkillDataManager::Instance().dataDic[std::to_string(400 + c.learned)] = row;
        }
        SkillDataSaves saves;
        // Level 0 is left out of the saves, so those cases also check that a talent with no save
        // entry reads row 400.
        if (c.learned) saves["400"].Lv = c.learned;
        SkillDataContainer::Instance().SetDataSavesDic(saves);
        EXPECT_EQ(LevelReward::Coins(101), c.coins);
    }
    EXPECT_EQ(LevelReward::Coins(999), 0) << "no row for the level: nothing";
}

}  // namespace
}  // namespace bw::test
