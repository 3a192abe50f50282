#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/ScreenPort.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneSingleton.h"
#include "platform/engine/Templates.h"

namespace bw {

// Answers "open screen X": creates screens by name as the last child of their
// canvas layer ("Canvas/Dlg", "Canvas/Pop", "Canvas/Hud"), so a new screen draws
// above its siblings. It keeps no record of open screens; each screen destroys
// itself when it closes.
//     UIManager::Instance().LoadPop("SetPop");
// Names (exact, case-sensitive):
//   LoadHud: "Hud", "HudPanel"
//   LoadDlg: "LvSelectDlg", "FirstLvSelectDlg", "OpenDlg"
//   LoadPop: "WinPop", "LosePop", "LoseAdsPop", "AddStrPop", "SetPop", "GuidePop",
//            "DrawGuidePop", "SkillPop", "EvaluatePop", "GameProgressPop",
//            "DailyRewardPop", "ConversionCodePop"
// A name outside its list, a screen whose template is not there, or a call
// before Init logs one line and creates nothing (the result is then null).
class UIManager : public SceneSingleton<UIManager>, public ScreenPort {
public:
    void Awake() override;
    // Called once by the start-up: finds the layers and loads every template.
    void Init();
    // True once Init ran: the screens of the start-up scene wait for it.
    bool Initialised() const { return _initialised; }

    // The new screen (awake, not yet started), or null. Look it up right away if
    // needed; never keep the pointer across frames (use Ref<GameObject>).
    GameObject* LoadHud(std::string_view hud) override;
    GameObject* LoadDlg(std::string_view dlg) override;
    GameObject* LoadPop(std::string_view pop) override;
    void ShowToast(std::string_view text) override;
    bool CloseScreen(Component& screen) override;

    // The item pop under "Canvas/Pop", then its Init(item) at once:
    //     UIManager::Instance().InsItemPop<ItemPop>(item);
    template <class TItemPop, class TItem>
    TItemPop* InsItemPop(const TItem& item) {
        GameObject* pop = CreateOn(_canvasPop, _itemPanel, "ItemPop");
        TItemPop* screen = pop ? pop->GetComponent<TItemPop>() : nullptr;
        if (screen) screen->Init(item);
        return screen;
    }

    void Inspect(FieldList& out) const override;

    // Template resource paths of the screens.
    static constexpr const char* kItemPopPath = "Prefabs/UI/Pop/ItemPop";
    static std::optional<std::string> TemplatePathOf(std::string_view name);

private:
    // Resolves a template path: loaded when the registry has it.
    static std::optional<std::string> LoadTemplate(const char* path);
    void LogMissingTemplates() const;
    // Larger text, on every canvas of the scene.
    void ApplyTextScale() const;
    GameObject* CreateOn(const Ref<GameObject>& layer, const std::optional<std::string>& templ,
                         std::string_view name);
    const std::optional<std::string>* HudTemplate(std::string_view name) const;
    const std::optional<std::string>* DlgTemplate(std::string_view name) const;
    const std::optional<std::string>* PopTemplate(std::string_view name) const;

    Ref<GameObject> _canvasDlg, _canvasPop, _canvasHud;
    // One per screen: the template path, absent until loaded.
    std::optional<std::string> _hud, _hudPanel, _lvSelectDlg, _losePop, _winPop, _itemPanel,
        _firstLvSelectDlg, _addStrPop, _setPop, _openDlg, _loseAdsPop, _guidePop, _skillPop, _drawGuidePop,
        _evaluatePop, _gameProgressPop, _dailyRewardPop, _conversionCodePop;
    bool _initialised = false;
    Subscription _settingsSub;
};

}  // namespace bw
