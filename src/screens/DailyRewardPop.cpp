/*
 * Runs the daily box game: three rewards are shown, hidden in their boxes and shuffled, and the
 * player picks one. Start gathers the objects and launches Shuffle; Pick and AdsReward only note
 * the choice in _selectNum, where 0 is none, 1 to 3 a box and 4 all of them. The payment comes
 * last, when the pop is destroyed and OnDestroy calls Grant. The stored flag "IsRestartTime" says
 * whether a reward is still due, and Grant clears it.
 */
#include "screens/DailyRewardPop.h"

#include <string>

#include "data/GameBaseModel.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Text.h"
#include "screens/LocalText.h"
#include "screens/RewardFlight.h"
#include "screens/ScreenControls.h"
#include "screens/ScreenKit.h"
#include "screens/ToastManager.h"

namespace bw {

namespace {
// Does not clamp t, so a t above 1 goes past b.
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

// This mapping must agree with the one in Grant, or the label would promise something other than
// what is paid.
std::optional<TextId> DailyRewardPop::RewardText(int box) {
    switch (box) {
        case 1:
            return TextId::DailyDestroy;
        case 2:
            return TextId::DailyChange;
        case 3:
            return TextId::DailyCoins;
        default:
            return std::nullopt;
    }
}

void DailyRewardPop::Start() {
    GameObject& root = gameObject();
    _ads = ScreenControls::Object(root, "Ads");
    _close = ScreenControls::Object(root, "Close");
    _clicks[0] = ScreenControls::OnClick(root, "Ads", [this] { AdsReward(); });
    _clicks[1] = ScreenControls::OnClick(root, "Close", [this] { Close(); });
    _text = ScreenControls::Object(root, "Text");
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Box" + std::to_string(i + 1);
        boxes[i] = ScreenControls::Object(root, name);
        // Boxes are numbered from 1 for Pick and from 0 in the arrays. Click slots 0 and 1 belong
        // to the two buttons, so the boxes use 2 to 4.
        _clicks[2 + i] = ScreenControls::OnClick(root, name, [this, i] { Pick(i + 1); });
    }
    _swapCount = kSwaps;
    for (int i = 0; i < 3; ++i) {
        // Searched below its own box, because all three items have the same name.
        items[i] = boxes[i] ? ScreenControls::Object(*boxes[i], "Item") : nullptr;
        // Remembered before Shuffle moves the item, which later returns here.
        if (items[i]) _itemHome[i] = items[i]->transform().localPosition();
    }
    // Started last, since the coroutine uses the boxes, items and home positions gathered above.
    StartCoroutine(Shuffle(), "Shuffle");
}

Coroutine DailyRewardPop::Shuffle() {
    _shuffling = true;
    float elapsed = 0;
    // The body comes before the test, so the items rise for at least one frame even if that frame
    // takes longer than the whole rise.
    do {
        elapsed += Time::deltaTime();
        for (auto& item : items)
            if (item)
                item->transform().SetLocalPosition(item->transform().localPosition() +
                                                   Vec3{0, kRisePerFrame, 0});
        co_await Wait::Frame();
    } while (elapsed < kRiseSeconds);
    // Hidden back inside their boxes, so a pick reveals the reward on its box.
    for (int i = 0; i < 3; ++i)
        if (items[i]) {
            items[i]->SetActive(false);
            // Undoes the rise, so that a later pick shows the item at its place in the box.
            items[i]->transform().SetLocalPosition(_itemHome[i]);
        }

    for (int swap = 0; swap < _swapCount; ++swap) {
        const int a = Random::Range(0, 3);
        // Drawn again until it differs from a, because swapping a box with itself would look like
        // a pause.
        int b = Random::Range(0, 3);
        while (b == a) b = Random::Range(0, 3);
        // A missing box ends the swapping but not the coroutine, so the text still appears and
        // _shuffling is still cleared.
        if (!boxes[a] || !boxes[b]) break;
        // Only the positions on screen change places, not the array entries, so a box keeps its
        // number and its reward wherever it ends up.
        const Vec3 pa = boxes[a]->transform().localPosition();
        const Vec3 pb = boxes[b]->transform().localPosition();
        float t = kSwapStep;
        while (true) {
            boxes[a]->transform().SetLocalPosition(Lerp(pa, pb, t));
            boxes[b]->transform().SetLocalPosition(Lerp(pb, pa, t));
            co_await Wait::Frame();
            // Tested after the wait, so the step that reaches 1 is still shown for a frame. With a
            // step of 0.25, for example, that gives four frames.
            if (t >= 1) break;
            t += kSwapStep;
        }
        // Sets the exact end positions, because t grows in steps and its last value may lie
        // slightly past 1.
        boxes[a]->transform().SetLocalPosition(pb);
        boxes[b]->transform().SetLocalPosition(pa);
    }
    if (_text) _text->SetActive(true);
    _shuffling = false;
}

void DailyRewardPop::Pick(int box) {
    // Once closing has begun the choice is fixed, so that Grant pays what Close has already shown.
    if (_closing) return;
    if (GameObject* item = items[box - 1].Get()) item->SetActive(true);
    // A later pick replaces an earlier one; nothing is paid until the pop is destroyed.
    _selectNum = box;
    if (_ads) _ads->SetActive(true);
    if (_close) _close->SetActive(true);
    if (Text* label = _text ? _text->GetComponent<Text>() : nullptr) {
        if (std::optional<TextId> reward = RewardText(box))
            LocalText::Bind(*label, *reward);
        else
            label->text.clear();
    }
}

void DailyRewardPop::AdsReward() {
    if (_closing) return;
    // Grant reads 4 as all three rewards. It must be set before Close, which uses it to decide
    // whether coins fly.
    _selectNum = 4;
    ToastManager::Instance().Show(Texts::Get(TextId::DailyAllClaimed));
    Close();
}

void DailyRewardPop::Close() {
    // The coins are paid as the pop goes (Grant); they fly from their box meanwhile.
    const bool paysCoins = (_selectNum == 3 || _selectNum == 4) && Prefs::GetInt("IsRestartTime") == 1;
    // Tested before _closing is set below, so a second Close does not send the coins again.
    if (!_closing && paysCoins)
        RewardFlights::Fly(RewardFlights::Counter::Coins, RewardFlights::From(gameObject().Path() + "/Box3"),
                           kCoinReward, false);
    _closing = true;
    PopMotion::CloseScreen(*this);
}

// Paying here ties the reward to the end of the pop, so it does not depend on which button closed
// it.
void DailyRewardPop::OnDestroy() { Grant(); }

void DailyRewardPop::Grant() {
    // The flag is the day's one reward: whoever clears it pays, nobody pays twice.
    const bool due = Prefs::GetInt("IsRestartTime") == 1;
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    if (!due || !profile) {
        // The warning is kept for an actual choice; with _selectNum at 0 the player had asked for
        // nothing.
        if (_selectNum != 0) Debug::LogWarning("今天的奖励已经领过了");
        Prefs::SetInt("IsRestartTime", 0);
        Prefs::Flush();
        return;
    }
    const bool all = _selectNum == 4;
    // The cleared flag and the reward reach the store in one commit.
    Prefs::Together([&] {
        Prefs::SetInt("IsRestartTime", 0);
        // A choice of 2 adds one change item only, while 4 passes all three tests and adds one of
        // each item plus the coins.
        if (all || _selectNum == 1) profile->SetItemDestroyNum(profile->ItemDestroyNum() + 1);
        if (all || _selectNum == 2) profile->SetItemChangeNum(profile->ItemChangeNum() + 1);
        if (all || _selectNum == 3) profile->SetCion(profile->Cion() + kCoinReward);
    });
    Prefs::Flush();
}

void DailyRewardPop::Inspect(FieldList& out) const {
    out.Field("selectNum", _selectNum);
    out.Field("shuffling", _shuffling);
    nlohmann::ordered_json order = nlohmann::ordered_json::array();
    // Listed by box number, not from left to right, so the values show where each box stands after
    // the shuffle. A missing box reads as 0.
    for (const auto& box : boxes) order.push_back(box ? box->transform().localPosition().x : 0.0f);
    out.Field("boxX", std::move(order));
}

}  // namespace bw
