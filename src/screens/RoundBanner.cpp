/*
 * Watches the round once per frame and turns two changes in it, a battle starting and the level
 * rising by one, into a banner. Update first lets Watch compare the round with the state
 * remembered from the last frame, then ages, fades or removes the banner on screen. Watch reaches
 * Show through ShowWave or ShowCleared, and Show replaces the old panel, so one banner exists at a
 * time. The panel is a copy of the template Build describes, and the child names used in Build and
 * Show must match.
 */
#include "screens/RoundBanner.h"

#include <algorithm>

#include "data/MonsterDataManager.h"
#include "data/Texts.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kPanel{900, 240};
constexpr Vec2 kPanelPosition{0, 330};  // over the upper rows of the board, clear of the HUD
constexpr float kFadeSeconds = 0.2f;
constexpr Color kGold{1, 0.86f, 0.35f, 1};

// True only in the frame a press begins, so a finger already resting on the screen doesn't dismiss
// a new banner. It polls the input directly, which still works with the panel's raycasts switched
// off.
bool Tapped() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

// The wave's monster as the table names it: its picture follows the template's name.
std::string MonsterPicture(const std::string& monsterId) {
    // Without the table, the row or its prefab name the result is empty, and Show then hides the
    // icon.
    const MonsterData* row = MonsterDataManager::Exists() ? MonsterDataManager::Instance().Find(monsterId) : nullptr;
    return row && row->prefab ? "Art/Monster/" + *row->prefab : std::string();
}

}  // namespace

void RoundBanner::Build(GameObject& root) {
    // Centred 330 units above the middle and 240 high, the panel covers 210 to 450 units above it.
    UiFactory::Rect(root).Place(kMiddle, kMiddle, kPanelPosition, kPanel);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;  // a swipe on the board under it still reaches the board
    group.interactable = false;
    UiFactory::Picture(root, "Bg", "Art/UI/Run/Banner", kMiddle, {0, 0}, kPanel).raycastTarget = false;
    ScreenKit::ShadowedLabel(root, "Title", "", 58, kMiddle, {0, 50}, {760, 80}, kGold);
    UiFactory::Picture(root, "Icon", "", kMiddle, {-90, -40}, {100, 100}).raycastTarget = false;
    ScreenKit::ShadowedLabel(root, "Detail", "", 52, kMiddle, {70, -40}, {180, 80}, Color::White(),
                             TextAnchor::MiddleLeft);
}

void RoundBanner::Update() {
    // With no field or no round nothing new is announced, but a banner already up still goes
    // through the code below and is removed.
    if (FieldManager* field = FieldManager::Existing())
        if (GameManager* round = field->roundController()) Watch(*round);
    if (_showing == Kind::None) return;
    _shown += Time::unscaledDeltaTime();
    GameManager* round = _round.Get();
    bool over = !round || round->IsGameOver();
    if (_shown >= kShowSeconds || over || Tapped()) {
        Hide();
        return;
    }
    if (GameObject* panel = _panel.Get()) {
        // The smallest of three values gives the fade in, the full hold and the fade out. At 0.1 s
        // the second is 0.5, from 0.2 s to 1.4 s the cap of 1 wins, and at 1.5 s the third is 0.5.
        // It can't go negative, because the check above hides the banner at 1.6 s.
        float fade = std::min({1.0f, _shown / kFadeSeconds, (kShowSeconds - _shown) / kFadeSeconds});
        panel->GetComponent<CanvasGroup>()->alpha = fade;
    }
}

void RoundBanner::Watch(GameManager& round) {
    if (_round.Get() != &round) {
        // A new run (or a restart): nothing of the last one is announced.
        _round = &round;
        // Taking over the current state as the baseline keeps a round that is already in battle
        // when first seen from counting as a battle just started.
        _inBattle = round.State() == GameState::GameRoundBattle;
        _level = round.fieldModel ? round.fieldModel->Level() : 0;
        Hide();
    }
    bool inBattle = round.State() == GameState::GameRoundBattle;
    // Compares with the last frame's flag, so a wave is announced on entering battle and not again
    // while it lasts. The flag must be updated after this test.
    if (inBattle && !_inBattle) ShowWave(round);
    _inBattle = inBattle;
    int level = round.fieldModel ? round.fieldModel->Level() : 0;
    // One level up with the home standing: the wave before it was survived.
    if (level == _level + 1 && !round.IsGameOver() && round.fieldModel->Hp() > 0)
        ShowCleared(_level, round.fieldModel->Hp());
    _level = level;
}

void RoundBanner::ShowWave(const GameManager& round) {
    // A boss is announced by name as it enters (BossBanner); this one is for the ordinary waves.
    if (!round.difData || !round.difData->monsterId || round.difData->type == 2) return;
    Show(Kind::Wave, Texts::Get(TextId::WaveComing), MonsterPicture(*round.difData->monsterId),
         "× " + std::to_string(round.difData->num));
}

void RoundBanner::ShowCleared(int level, int hearts) {
    // The level is the one before the rise: going from 3 to 4 announces 3.
    Show(Kind::Cleared, Texts::Format(TextId::LevelHeld, {std::to_string(level)}),
         ScreenKit::IconSprite(KitIcon::Heart), "× " + std::to_string(hearts));
}

void RoundBanner::Show(Kind kind, const std::string& title, const std::string& picture, const std::string& detail) {
    // Must come first, as Hide resets the kind that the next line sets.
    Hide();
    _showing = kind;
    _title = title;
    _detail = detail;
    _shown = 0;
    GameObject* panel =
        Engine::Current().templates().Instantiate(Engine::Current().world(), kTemplatePath, &gameObject());
    // Without a panel the kind and texts stay set and the timer still runs out in Update.
    if (!panel) return;
    // Starts transparent so the panel doesn't appear at full strength before Update sets the first
    // fade value.
    panel->GetComponent<CanvasGroup>()->alpha = 0;
    // Only the labels are written; each one's LabelShadow copies the text to its shadow.
    panel->FindChild("Title")->GetComponent<Text>()->text = title;
    panel->FindChild("Detail")->GetComponent<Text>()->text = detail;
    GameObject* icon = panel->FindChild("Icon");
    icon->SetActive(!picture.empty());
    if (!picture.empty()) icon->GetComponent<Image>()->sprite = Sprite::Load(picture);
    _panel = panel;
}

// Harmless when nothing is shown. The texts are kept, so Inspect can report "none" together with
// the last title and detail.
void RoundBanner::Hide() {
    _showing = Kind::None;
    if (GameObject* panel = _panel.Get()) Destroy(*panel);
    _panel = nullptr;
}

void RoundBanner::Inspect(FieldList& out) const {
    out.Field("showing", _showing == Kind::Wave ? "wave" : _showing == Kind::Cleared ? "cleared" : "none");
    out.Field("title", _title);
    out.Field("detail", _detail);
}

}  // namespace bw
