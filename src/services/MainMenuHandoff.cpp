#include "services/MainMenuHandoff.h"

#include "data/GameBaseModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"
#include "services/Ads.h"

namespace bw {

namespace {

// Until the menu exists, the one way to a video from here: the stamina reward.
class PlaceholderVideoButton : public Component {
public:
    Ref<Button> button;
    void Start() override {
        if (button)
            _click = button->onClick.Subscribe([] { Ads::PlayAd(Reward, Ads::Ids().staminaScenarioId); });
    }

private:
    static void Reward() {
        if (GameBaseModel* model = GameBaseModel::Instance().Get()) model->SetStrength(model->Strength() + 5);
        ToastManager::Instance().Show("领取成功！体力+5！");
    }
    Subscription _click;
};

bool MenuIsOpen(const GameObject& dlg) {
    for (const auto& child : dlg.children())
        if (!child->dying() &&
            (child->name().starts_with("OpenDlg") || child->name() == MainMenuHandoff::kPlaceholderName))
            return true;
    return false;
}

void ShowPlaceholder(GameObject& dlg) {
    GameObject& root = UiFactory::Stretched(dlg, MainMenuHandoff::kPlaceholderName);
    root.AddComponent<Image>().color = {0.16f, 0.20f, 0.34f, 1};
    UiFactory::Label(root, "Title", "主菜单", 96, {0.5f, 0.5f}, {0, 160}, {900, 160},
                     TextAnchor::MiddleCenter, {1, 0.85f, 0.4f, 1})
        .bold = true;
    UiFactory::Label(root, "Text", "主菜单还在制作中，登录已完成。", 48, {0.5f, 0.5f}, {0, -20}, {960, 120},
                     TextAnchor::MiddleCenter, {0.92f, 0.93f, 1, 1});
    Button& video = UiFactory::MakeButton(root, "VideoBtn", "看视频 体力+5", "Art/UI/Common/Button",
                                          {0.5f, 0.5f}, {0, -260}, {560, 150});
    root.AddComponent<PlaceholderVideoButton>().button = &video;
}

}  // namespace

void MainMenuHandoff::GoOn(World& world) {
    GameObject* dlg = world.Find("Canvas/Dlg");
    if (!dlg || MenuIsOpen(*dlg)) return;
    if (Engine::Current().templates().Has(kMenuTemplate) && UIManager::Instance().LoadDlg("OpenDlg")) return;
    ShowPlaceholder(*dlg);
}

}  // namespace bw
