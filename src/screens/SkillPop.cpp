/*
 * Fills the talent list and keeps the coin count current. Start binds the controls, follows the
 * profile's coin event and spawns a SkillSlot per talent, each of which then runs itself from its
 * own Init.
 */
#include "screens/SkillPop.h"

#include <string>

#include "data/GameBaseModel.h"
#include "data/SkillDataManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/SkillSlot.h"

namespace bw {

void SkillPop::Start() {
    GameObject& root = gameObject();
    _closeSub = ScreenControls::OnClick(root, "Close", [this] { Close(); });
    _coinText = ScreenControls::Find<Text>(root, "CoinGroup/Text");
    _content = ScreenControls::Object(root, "Scroll View/Viewport/Content");
    if (GameBaseModel* profile = GameBaseModel::Instance().Get())
        _coinSub = profile->CoinEvent.Subscribe([this] { CoinShow(); });
    // The table has a row for every level of a talent. Taking just the rows with lv 0 gives one
    // slot per talent, and Init moves on from that base row to the learned level.
    if (_content)
        for (const auto& [key, row] : SkillDataManager::Instance().dataDic)
            if (row.lv == 0)
                if (GameObject* slot = Templates::Spawn(kSlotPath, _content.Get()))
                    if (auto* talent = slot->GetComponent<SkillSlot>()) talent->Init(row);
    // Shows the present count at once instead of waiting for the next coin event.
    CoinShow();
}

void SkillPop::Close() { PopMotion::CloseScreen(*this); }

void SkillPop::CoinShow() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (_coinText && profile) _coinText->text = std::to_string(profile->Cion());
}

}  // namespace bw
