/*
 * Runs one talent's slot from the purchase rules in TalentPurchase. Init keeps the talent's base
 * row, fills the labels from the row to be shown and listens for clicks and coin changes. Learn
 * hands that base row to TalentPurchase and, once a level is bought, reads the level back and
 * redraws everything that depends on it. Show sets cost, which the price label and the button's
 * colour both use, so it has to run before them.
 */
#include "screens/SkillSlot.h"

#include "data/GameBaseModel.h"
#include "data/SkillDataManager.h"
#include "data/TalentPurchase.h"
#include "data/TalentTexts.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LocalText.h"
#include "screens/MenuServices.h"
#include "screens/ScreenControls.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"

namespace bw {

void SkillSlot::Init(const SkillData& data) {
    GameObject& root = gameObject();
    _lvText = ScreenControls::Find<Text>(root, "Lv");
    _btn = ScreenControls::Find<Button>(root, "Learn");
    _maxText = ScreenControls::Find<Text>(root, "MaxLv");
    _baseRow = data;
    skillId = data.id;
    lv = TalentPurchase::LearnedLevel(skillId);
    Debug::Log(std::to_string(skillId) + std::to_string(lv));
    Show(TalentPurchase::ShownRow(_baseRow));
    ShowLevelAndPrice();
    _learnSub = ScreenControls::OnClick(_btn.Get(), [this] { Learn(); });
    if (GameBaseModel* profile = GameBaseModel::Instance().Get())
        _coinSub = profile->CoinEvent.Subscribe([this] { ShowAffordable(); });
    LevelCheck();
}

void SkillSlot::Show(const SkillData& row) {
    GameObject& root = gameObject();
    const Language language = GameSettings::Instance().language();
    if (auto* title = ScreenControls::Find<Text>(root, "Title")) title->text = TalentTexts::Name(row, language);
    // The description also gets the row with the next id: for row 101 the lookup key is "102".
    if (auto* des = ScreenControls::Find<Text>(root, "Des"))
        des->text = TalentTexts::Description(row, SkillDataManager::Instance().Find(std::to_string(row.id + 1)),
                                             language);
    if (auto* icon = ScreenControls::Find<Image>(root, "SkillIcon"))
        icon->SetSprite("Art/Skill/" + row.icon.value_or(""));
    cost = row.cost;
}

void SkillSlot::ShowLevelAndPrice() {
    if (_lvText) LocalText::Bind(*_lvText, TextId::TalentLevel, {std::to_string(lv)});
    if (GameObject* price = _btn ? _btn->gameObject().FindChild("Text") : nullptr)
        if (auto* label = price->GetComponent<Text>()) label->text = std::to_string(cost);
}

// Counted from the base row, which stays the same while the shown row changes with the level.
int SkillSlot::LevelCount() const { return TalentPurchase::LevelCount(_baseRow); }

void SkillSlot::LevelCheck() {
    const int count = LevelCount();
    Debug::Log(std::to_string(count));
    // With 5 levels, lv 4 still shows the button; lv 5 hides it and shows the maximum label
    // instead.
    const bool more = lv < count;
    if (_btn) _btn->gameObject().SetActive(more);
    if (_maxText) _maxText->gameObject().SetActive(!more);
    // The level and price may just have changed, so the colour is worked out again against the new
    // cost.
    ShowAffordable();
}

void SkillSlot::ShowAffordable() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    Graphic* face = _btn ? _btn->targetGraphic.Get() : nullptr;
    // Only the colour changes, so a click still reaches Learn, which tells the player that coins
    // are short. At a cost of 100, 100 coins give white and 99 give grey.
    if (face && profile) face->color = profile->Cion() >= cost ? Color::White() : kShortOfCoins;
}

void SkillSlot::Learn() {
    switch (TalentPurchase::Learn(_baseRow)) {
        case TalentPurchase::Outcome::AtLastLevel:
            return;  // the button hides at the last level; a click already on its way buys nothing more
        case TalentPurchase::Outcome::ShortOfCoins:
            ToastManager::Instance().Show(Texts::Get(TextId::NotEnoughCoins));
            MenuServices::PlayEffect(clip2);
            return;
        case TalentPurchase::Outcome::NotSaved:
            ToastManager::Instance().Show(Texts::Get(TextId::TalentNotSaved));
            return;
        case TalentPurchase::Outcome::Learned:
            break;
    }
    // Read back from TalentPurchase rather than counted up here, so the slot shows the level that
    // was recorded.
    lv = TalentPurchase::LearnedLevel(skillId);
    ToastManager::Instance().Show(Texts::Get(TextId::TalentUpgraded));
    Show(TalentPurchase::ShownRow(_baseRow));
    ShowLevelAndPrice();
    LevelCheck();
    MenuServices::PlayEffect(clip1);
    // IsInvoking keeps quick purchases in this slot from scheduling the prompt twice; the flag is
    // checked again when the delay ends.
    if (Prefs::GetInt("IsEvaluate") == 0 && !IsInvoking("OpenEvaluatePop"))
        Invoke("OpenEvaluatePop", kEvaluateDelay, [this] { OpenEvaluatePop(); });
}

void SkillSlot::OpenEvaluatePop() {
    // Two slots may each have scheduled the prompt; it opens once.
    if (Prefs::GetInt("IsEvaluate") != 0) return;
    UIManager::Instance().LoadPop("EvaluatePop");
    // Set once the prompt has been asked for, so a call pending in another slot returns early.
    Prefs::SetInt("IsEvaluate", 1);
    Prefs::Flush();
}

void SkillSlot::Inspect(FieldList& out) const {
    out.Field("skillId", skillId);
    out.Field("lv", lv);
    out.Field("cost", cost);
    out.Field("levels", LevelCount());
}

}  // namespace bw
