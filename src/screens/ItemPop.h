#pragma once

#include <memory>
#include <utility>

#include "data/Texts.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "screens/ItemModel.h"

namespace bw {

class Button;
class GameObject;
class Image;
class Text;

// The pop of one consumable item, opened by the battle HUD's item buttons:
// describes the item and offers to use one (the player owns some) or a
// rewarded video that grants one (the player owns none). Using it spends the
// item at once and puts the board into the item's one-shot mode.
class ItemPop : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Pop/ItemPop";
    static constexpr const char* kToastPath = "Prefabs/UI/Pop/ItemToast";
    static constexpr float kHintFadeSpeed = 5;  // the hint fades in over 0.2 s
    static void Build(GameObject& root);
    static void BuildToast(GameObject& root);
    // The name and the line of an item kind (ItemModel::kDestroy, kChange).
    static std::pair<TextId, TextId> TextsOf(int type);

    // Wired in the template.
    Ref<Text> title, des, count;
    Ref<GameObject> img;
    Ref<Button> rewardBtn, useBtn;
    int itemType = 0;

    void Init(const std::shared_ptr<ItemModel>& item);
    void Inspect(FieldList& out) const override;

    void ClosePop();
    void AdsReward(int type);
    // The rewarded video's success: one free item of `type`. Paid once, and
    // only while this pop is still open.
    void GetReward(int type);
    void Use(int type);
    void DestroyBrick();
    void ChangeHead();

private:
    void Arm(int type);
    void StartItemMode(TextId hint, bool destroy);

    std::shared_ptr<ItemModel> _model;
    Subscription _closeClick, _rewardClick, _useClick;
    bool _toastObj = false;
    bool _rewarded = false;
};

}  // namespace bw
