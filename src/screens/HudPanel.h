#pragma once

#include <memory>
#include <vector>

#include "board/BattleHud.h"
#include "data/LvDifData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "screens/ItemModel.h"

namespace bw {

class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class ScrollViewNevigation;
class Slider;
class Text;

// The battle HUD over the board while a layer is played: steps left, one heart
// per hit point, the strip of the layer's levels with a pointer under the
// current one, the boss bar in boss battles, the two item buttons, and the
// pause, give-up, restart and guide buttons. Created by the level load under
// "Canvas/Hud"; it follows the run through the round's step event and the run
// record's hit-point and level events.
class HudPanel : public Component, public BattleHud {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Hud/HudPanel";
    static constexpr const char* kHpSlotPath = "Prefabs/UI/Slot/HpSlot";
    static constexpr const char* kProgressSlotPath = "Prefabs/UI/Slot/progressSlot";
    static constexpr int kUsesPerRun = 3;
    static constexpr float kPointerBelow = 70;  // canvas units under the level's slot
    static constexpr float kBossGoneBelow = 0.1f;

    static void Build(GameObject& root);
    static void BuildHpSlot(GameObject& root);

    Ref<Text> stepNum;  // set in the template
    Ref<GameObject> bossHp;
    std::shared_ptr<ItemModel> item1, item2;

    void Start() override;
    void Inspect(FieldList& out) const override;

    void StepNumShow(int num);
    // Adds or removes icons for the change, not the value: below zero no icon
    // is left, and a later gain adds icons for the gain alone.
    void HpChange(int num);
    void ProgressMove(int num);
    void ItemBtnState();
    void ShowItemPop(const std::shared_ptr<ItemModel>& item);
    void BossHpChange(float damage);

    void BattleCloseBtn() override;
    void BattleEndOpenBtn() override;
    void ItemUseFinished() override;
    void ChangeBtnState(bool isOpen) override;
    void BossHpShow(float maxHealth, EventFloat& bossHpEvent) override;

    int hpIconCount() const { return static_cast<int>(_hpList.size()); }
    float bossCurrentHp() const { return _bossCurrentHp; }

private:
    void FindChildren();
    void ProgressShow();
    void PauseGame();
    void ReturnGame();
    void Restart();
    void DrawGuidePopShow();
    void AddHpIcons(int count);
    Button* ButtonAt(const char* path) const;
    Subscription BindButton(const char* path, std::function<void()> onClick);

    Ref<GameObject> _hpContent, _progressContent, _printObj;
    Ref<Text> _levelCaption;
    Ref<ScrollRect> _scrollRect;
    Ref<Slider> _bossSlider;
    std::vector<Ref<GameObject>> _hpList;
    std::vector<LvDifData> _currentLvDifData;
    float _bossMaxHp = 0, _bossCurrentHp = 0;
    Subscription _stepSub, _hpSub, _levelSub, _bossSub;
    std::vector<Subscription> _buttonSubs;
};

// The slot of one level in the HUD's level strip: the picture of its child
// "Bg" is sp1 for an ordinary level and sp2 for a boss level.
class ProgressSlot : public Component {
public:
    static void Build(GameObject& root);

    SpritePtr sp1, sp2;

    void Init(int num);
};

// Scrolls a scroll view so that a chosen child of its content sits in the
// middle of the viewport (as far as the content reaches).
class ScrollViewNevigation : public Component {
public:
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> viewport, content;

    void Awake() override;
    void Nevigate(int num);
};

}  // namespace bw
