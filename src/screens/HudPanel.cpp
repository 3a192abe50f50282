/*
 * Builds the battle HUD's object tree in code and then drives the live copy of it. Build and its
 * helpers name the children, and Start finds them again by those same names, so a name changed in
 * one place must change in the other. Start then subscribes to the run's and the round's events,
 * draws the starting state from the run record, and from there on the events move the step number,
 * hearts, level strip and boss bar. The item buttons open a pop that shares an ItemModel with the
 * HUD, and the pop calls back here once stock changes or an item is armed.
 */
#include "screens/HudPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameBaseModel.h"
#include "data/LvDifDataManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "round/FieldManager.h"
#include "round/GameManager.h"
#include "battle/MonsterBoss.h"
#include "screens/BossBanner.h"
#include "screens/HeartBreak.h"
#include "screens/HudBoardLayout.h"
#include "screens/ItemPop.h"
#include "screens/LocalText.h"
#include "screens/RunPopParts.h"
#include "screens/ScreenKit.h"
#include "screens/SetPop.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"

namespace bw {

namespace {

// Anchors run from 0 at the left or bottom to 1 at the right or top, so offsets from a top anchor
// are negative in y and offsets from a right anchor are negative in x.
constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr float kSmallButton = 116;
constexpr float kItemButton = 170;
constexpr Vec2 kHpIcon{64, 60};
constexpr Vec2 kLevelSlot{80, 80};

std::string RunArt(const char* name) { return std::string("Art/UI/Run/") + name; }

// A scroll view without a background of its own, on a translucent strip.
ScrollRect& StripView(GameObject& group, const char* stripArt, Vec2 size, float spacing) {
    UiFactory::Picture(group, "Strip", RunArt(stripArt), kMiddle, {0, 0}, size).raycastTarget = false;
    // The scroll area is smaller than the strip by 40 by 12 units: a strip of 500 by 110 holds a
    // view of 460 by 98.
    ScrollRect& view =
        UiFactory::MakeScrollView(group, "Scroll View", kMiddle, {0, 0}, size - Vec2{40, 12}, true, spacing);
    // The view's own image is made clear so that the strip picture shows through.
    view.GetComponent<Image>()->color = Color::Clear();
    return view;
}

void BuildTopButtons(GameObject& root) {
    ScreenKit::MakeRoundButton(root, "PauseBtn", RunArt("Pause"), ButtonColour::Yellow, kTopLeft, {24, -30},
                               kSmallButton);
    // The two buttons of a corner stand 126 units apart, the button's 116 plus a gap of 10; a
    // change to kSmallButton needs these offsets changed as well.
    ScreenKit::MakeRoundButton(root, "ReturnBtn", RunArt("Flag"), ButtonColour::Red, kTopLeft, {150, -30},
                               kSmallButton);
    ScreenKit::MakeRoundButton(root, "Restart", RunArt("Restart"), ButtonColour::Blue, kTopRight, {-24, -30},
                               kSmallButton);
    ScreenKit::MakeRoundButton(root, "DrawGuideBtn", RunArt("Guide"), ButtonColour::Green, kTopRight,
                               {-150, -30}, kSmallButton);
}

void BuildProgressGroup(GameObject& root) {
    GameObject& group = UiFactory::Element(root, "ProgressGroup", kTop, {0, -30}, {500, 110});
    ScrollRect& view = StripView(group, "Strip", {500, 110}, 14);
    // The strip follows the level; the player does not drag it.
    view.horizontal = false;
    // It sits on the scroll view's own object because ProgressMove asks the ScrollRect for it, and
    // because its Awake searches for the viewport from there.
    view.gameObject().AddComponent<ScrollViewNevigation>();
    Image& point = UiFactory::Picture(group, "Point", RunArt("Pointer"), kMiddle, {0, -70}, {46, 40});
    point.raycastTarget = false;
    // The "1" only fills the template; ProgressMove binds the caption to the real level.
    ScreenKit::ShadowedLabel(group, "Text", Texts::Format(TextId::HudLevel, {"1"}), 46, kMiddle, {0, -126}, {300, 64}).bold = true;
}

void BuildHpGroup(GameObject& root) {
    // Beside the step badge, which keeps the top-left corner.
    GameObject& group = UiFactory::Element(root, "HpGroup", kTopLeft, {230, -252}, {540, 96});
    // Icons are 64 wide and 6 apart, so seven take 7 * 64 + 6 * 6 = 484 of the 500 units inside
    // the strip, and an eighth goes past its edge.
    StripView(group, "HpStrip", {540, 96}, 6).vertical = false;
}

// Top left, where the "+N" labels of extra steps glide to.
void BuildStepGroup(GameObject& root) {
    Image& badge =
        UiFactory::Picture(root, "StepGroup", RunArt("StepBadge"), kTopLeft, {24, -176}, {190, 190});
    badge.raycastTarget = false;
    GameObject& g = badge.gameObject();
    ScreenKit::ShadowedLabel(g, "Title", TextId::HudSteps, 34, kMiddle, {0, 46}, {160, 44});
    // A filler figure, which Start replaces with GameManager::kStepsPerRound.
    Text& number = ScreenKit::ShadowedLabel(g, "StepNum", "5", 84, kMiddle, {0, -14}, {170, 100});
    number.bold = true;
}

void BuildBossBar(GameObject& root) {
    GameObject& group = UiFactory::Element(root, "BossBloodGroup", kTop, {0, -300}, {700, 110});
    Slider& slider = UiFactory::MakeSlider(group, "Slider", kMiddle, {40, 0}, {560, 56});
    // The slider is used as a gauge only. Being not interactable it takes the disabled colour,
    // which is set to white so that the bar art keeps its own colours.
    slider.interactable = false;
    slider.disabledColor = Color::White();
    Image& back = *slider.GetComponent<Image>();
    back.SetSprite("Art/UI/Common/BarBack");
    back.color = Color::White();
    Image& fill = *slider.fillRect->GetComponent<Image>();
    fill.SetSprite("Art/UI/Common/BarFillRed");
    fill.color = Color::White();
    // The negative size delta keeps the fill 16 units smaller each way, so the back art stays
    // visible as a rim.
    slider.fillRect->SetSizeDelta({-16, -16});
    slider.handleRect->gameObject().SetActive(false);
    Image& icon = UiFactory::Picture(group, "Icon", RunArt("BossIcon"), {0, 0.5f}, {0, 0}, {110, 110});
    icon.raycastTarget = false;
    // Hidden until BossHpShow switches it on for a boss battle.
    group.SetActive(false);
}

// Both badges sit on the same corner, and ItemBtnState shows one of them at a time. It finds them
// by the names "Ads", "Have" and "Text" given here.
void BuildItemButton(GameObject& root, const char* name, const char* itemArt, Vec2 anchor, Vec2 position) {
    Button& button =
        ScreenKit::MakeRoundButton(root, name, itemArt, ButtonColour::Yellow, anchor, position, kItemButton);
    GameObject& b = button.gameObject();
    // Relies on MakeRoundButton having made a child called "Icon", as the result is used without a
    // test.
    UiFactory::Rect(*b.FindChild("Icon")).SetSizeDelta({120, 120});
    Image& ads = UiFactory::Picture(b, "Ads", RunArt("VideoBadge"), kTopRight, {10, 6}, {68, 68});
    ads.raycastTarget = false;
    Image& have = UiFactory::Picture(b, "Have", RunArt("HaveBadge"), kTopRight, {10, 6}, {64, 64});
    have.raycastTarget = false;
    ScreenKit::ShadowedLabel(have.gameObject(), "Text", "0", 36, kMiddle, {0, 2}, {64, 60}).bold = true;
}

}  // namespace

// ---------------------------------------------------------------- templates

void HudPanel::Build(GameObject& root) {
    UiFactory::Rect(root).Stretch();
    HudPanel& hud = root.AddComponent<HudPanel>();
    root.AddComponent<HudBoardLayout>();
    BuildTopButtons(root);
    BuildProgressGroup(root);
    BuildHpGroup(root);
    BuildStepGroup(root);
    BuildBossBar(root);
    BuildItemButton(root, "DestroyBtn", "Item/itemDestroy", kBottomLeft, {36, 40});
    BuildItemButton(root, "ChangeBtn", "Item/itemChange", kBottomRight, {-36, 40});
    // This reference is wired while the template is built; the other references are looked up by
    // FindChildren when the HUD starts.
    hud.stepNum = root.Find("StepGroup/StepNum")->GetComponent<Text>();
}

void HudPanel::BuildHpSlot(GameObject& root) {
    auto& rect = UiFactory::Rect(root);
    rect.SetSizeDelta(kHpIcon);
    Image& heart = root.AddComponent<Image>();
    heart.SetSprite(ScreenKit::IconSprite(KitIcon::Heart));
    heart.preserveAspect = true;
    heart.raycastTarget = false;
    root.AddComponent<HeartBreak>();
}

void ProgressSlot::Build(GameObject& root) {
    UiFactory::Rect(root).SetSizeDelta(kLevelSlot);
    ProgressSlot& slot = root.AddComponent<ProgressSlot>();
    slot.sp1 = Sprite::Load(RunArt("LevelDot"));
    slot.sp2 = Sprite::Load(RunArt("LevelBoss"));
    // The dot is the starting picture, so it is what remains when Init gets a type it has no
    // sprite for.
    Image& bg = UiFactory::Picture(root, "Bg", RunArt("LevelDot"), kMiddle, {0, 0}, kLevelSlot);
    bg.raycastTarget = false;
}

// Takes the level row's type: 1 gives sp1, 2 gives sp2, and another number such as 3 leaves the
// picture as Build set it.
void ProgressSlot::Init(int num) {
    GameObject* bg = gameObject().FindChild("Bg");
    Image* image = bg ? bg->GetComponent<Image>() : nullptr;
    if (!image) return;
    if (num == 2) image->sprite = sp2;
    if (num == 1) image->sprite = sp1;
}

// ---------------------------------------------------------------- the HUD

void HudPanel::FindChildren() {
    // A child that is not found leaves its reference empty, and the methods that use these
    // references test them first, so that part of the HUD just stays still.
    GameObject& root = gameObject();
    _hpContent = root.Find("HpGroup/Scroll View/Viewport/Content");
    if (GameObject* view = root.Find("ProgressGroup/Scroll View"))
        _scrollRect = view->GetComponent<ScrollRect>();
    _progressContent = root.Find("ProgressGroup/Scroll View/Viewport/Content");
    _printObj = root.Find("ProgressGroup/Point");
    if (GameObject* caption = root.Find("ProgressGroup/Text")) _levelCaption = caption->GetComponent<Text>();
    bossHp = root.Find("BossBloodGroup");
    if (GameObject* slider = root.Find("BossBloodGroup/Slider")) _bossSlider = slider->GetComponent<Slider>();
}

Button* HudPanel::ButtonAt(const char* path) const {
    GameObject* child = gameObject().Find(path);
    return child ? child->GetComponent<Button>() : nullptr;
}

// The handlers capture this, so Start keeps each returned Subscription in _buttonSubs, tied to the
// panel's own lifetime.
Subscription HudPanel::BindButton(const char* path, std::function<void()> onClick) {
    return RunPopParts::Bind(gameObject(), path, std::move(onClick));
}

void HudPanel::Start() {
    // Must come first: the hearts, the strip and the caption filled further down are reached
    // through the references set here.
    FindChildren();
    _buttonSubs.push_back(BindButton("PauseBtn", [this] { PauseGame(); }));
    _buttonSubs.push_back(BindButton("ReturnBtn", [this] { ReturnGame(); }));
    _buttonSubs.push_back(BindButton("DrawGuideBtn", [this] { DrawGuidePopShow(); }));

    std::shared_ptr<FieldModel> run = FieldManager::Instance().model;
    // The strip's slots follow the order of this list, and ProgressMove takes slot num - 1 for
    // level num, so dataDic has to yield a layer's rows in level order.
    if (run)
        for (const auto& [key, row] : LvDifDataManager::Instance().dataDic)
            if (row.layer == run->Layer()) _currentLvDifData.push_back(row);

    if (GameManager* round = FieldManager::Instance().roundController())
        _stepSub = round->stepAction.Subscribe([this](int num) { StepNumShow(num); });
    if (run) {
        _hpSub = run->hpChangeAction.Subscribe([this](int num) { HpChange(num); });
        _levelSub = run->levelChangeAction.Subscribe([this](int num) { ProgressMove(num); });
        // The hit-point event reports changes only, so the starting total is read from the run
        // once, here.
        AddHpIcons(run->Hp());
    }
    ProgressShow();
    // Needs the slots that ProgressShow has just made; before that call the range check in
    // ProgressMove would turn the level away.
    if (run) ProgressMove(run->Level());

    // The handlers read item1 and item2 when pressed, not now, so binding them before the items
    // exist is fine.
    _buttonSubs.push_back(BindButton("DestroyBtn", [this] { ShowItemPop(item1); }));
    _buttonSubs.push_back(BindButton("ChangeBtn", [this] { ShowItemPop(item2); }));
    _buttonSubs.push_back(BindButton("Restart", [this] { Restart(); }));

    auto makeItem = [](const char* sprite, int type) {
        auto [name, line] = ItemPop::TextsOf(type);
        return std::make_shared<ItemModel>(
            ItemModel{Texts::Get(name), Texts::Get(line), Sprite::Load(sprite), type, 0});
    };
    item1 = makeItem("Item/itemDestroy", ItemModel::kDestroy);
    item2 = makeItem("Item/itemChange", ItemModel::kChange);
    ItemBtnState();
    // Shows a full round's steps until the first step event brings the real number.
    StepNumShow(GameManager::kStepsPerRound);
}

void HudPanel::StepNumShow(int num) {
    if (Text* label = stepNum.Get()) label->text = std::to_string(num);
}

void HudPanel::AddHpIcons(int count) {
    GameObject* content = _hpContent.Get();
    if (!content) return;
    // Never more icons than a run can have hit points, whatever number arrives.
    count = std::min(count, FieldManager::MostHp() - static_cast<int>(_hpList.size()));
    // The room left may be zero or less, and then the loop does not run. If MostHp() were 10 with
    // 8 icons shown, a gain of 5 would add 2. An icon that fails to spawn is not listed, so
    // _hpList counts real icons.
    for (int i = 0; i < count; ++i)
        if (GameObject* icon = Templates::Spawn(kHpSlotPath, content)) _hpList.emplace_back(icon);
}

void HudPanel::HpChange(int num) {
    if (num > 0) {
        AddHpIcons(num);
        return;
    }
    // A loss of 2 arrives as -2 and takes the last two icons; the loop stops early once the list
    // is empty, and a change of 0 does nothing. The entry is dropped even if its icon is already
    // gone, so the count stays right.
    for (int i = 0; i < -num && !_hpList.empty(); ++i) {
        if (GameObject* icon = _hpList.back().Get()) Destroy(*icon);
        _hpList.pop_back();
    }
}

// Adds slots without clearing old ones, so it must run once per panel; a second call would double
// the strip and break the match between level and slot.
void HudPanel::ProgressShow() {
    GameObject* content = _progressContent.Get();
    if (!content) return;
    for (const LvDifData& row : _currentLvDifData)
        if (GameObject* slot = Templates::Spawn(kProgressSlotPath, content))
            if (auto* progress = slot->GetComponent<ProgressSlot>()) progress->Init(row.type);
    // Rests the strip at its far end; with a run present, Start scrolls it to the current level
    // straight after.
    if (ScrollRect* view = _scrollRect.Get()) view->SetNormalizedPosition({1, 1});
}

// Levels count from 1 and slots from 0. The caption is set before the range check, so it follows
// even a level that has no slot, while the strip and the pointer stay where they were.
void HudPanel::ProgressMove(int num) {
    if (_levelCaption) LocalText::Bind(*_levelCaption, TextId::HudLevel, {std::to_string(num)});
    GameObject* content = _progressContent.Get();
    if (!content || num < 1 || num > static_cast<int>(content->children().size())) return;
    // Slots made this frame have not been laid out yet.
    Canvas::ForceUpdateCanvases();
    if (ScrollRect* view = _scrollRect.Get())
        if (auto* navigation = view->GetComponent<ScrollViewNevigation>()) navigation->Nevigate(num - 1);
    // The scroll has just moved the content, so the slot's position is brought up to date before
    // the pointer reads it.
    Canvas::ForceUpdateCanvases();
    if (GameObject* point = _printObj.Get()) {
        Transform& slot = content->children()[static_cast<size_t>(num - 1)]->transform();
        // Positions here are in world space, so the distance in canvas units is scaled first: at a
        // scale of 0.5, the 70 units become 35.
        float below = kPointerBelow * std::fabs(slot.lossyScale().y);
        // The pointer belongs to the group and not to the scrolled content, so it does not travel
        // with the slot and is placed anew on each move.
        point->transform().SetPosition(slot.position() + Vec3{0, -below, 0});
    }
}

// Has to be called after each change of the stock; ItemPop does so when it grants or spends an
// item. With none owned, or without a profile, the video badge shows, otherwise the badge with the
// count.
void HudPanel::ItemBtnState() {
    GameBaseModel* profile = GameBaseModel::Instance().Get();
    auto show = [&](const char* button, int owned) {
        GameObject* b = gameObject().Find(button);
        if (!b) return;
        if (GameObject* ads = b->FindChild("Ads")) ads->SetActive(owned == 0);
        if (GameObject* have = b->FindChild("Have")) {
            have->SetActive(owned != 0);
            if (GameObject* count = have->FindChild("Text"))
                if (auto* text = count->GetComponent<Text>()) text->text = std::to_string(owned);
        }
    };
    show("DestroyBtn", profile ? profile->ItemDestroyNum() : 0);
    show("ChangeBtn", profile ? profile->ItemChangeNum() : 0);
}

void HudPanel::ShowItemPop(const std::shared_ptr<ItemModel>& item) {
    if (!item) return;
    // UseTime rises when the pop arms the item, not when the pop opens, so looking and closing
    // costs nothing. With kUsesPerRun at 3, the counts 0, 1 and 2 open the pop and 3 brings the
    // toast.
    if (item->UseTime < kUsesPerRun)
        UIManager::Instance().InsItemPop<ItemPop>(item);
    else
        ToastManager::Instance().Show(Texts::Get(TextId::ItemUsesPerRun));
}

void HudPanel::BattleCloseBtn() { ChangeBtnState(false); }
void HudPanel::BattleEndOpenBtn() { ChangeBtnState(true); }

// The other end of ItemPop::StartItemMode, which left its hint in ToastManager and locked the item
// buttons.
void HudPanel::ItemUseFinished() {
    if (GameObject* hint = ToastManager::Instance().itemUseToast.Get()) Destroy(*hint);
    ChangeBtnState(true);
}

// Touches the two item buttons only; pause, give-up, restart and guide keep their state.
void HudPanel::ChangeBtnState(bool isOpen) {
    for (const char* path : {"DestroyBtn", "ChangeBtn"})
        if (Button* button = ButtonAt(path)) button->interactable = isOpen;
}

void HudPanel::BossHpShow(float maxHealth, EventFloat& bossHpEvent) {
    if (GameObject* bar = bossHp.Get()) bar->SetActive(true);
    // The banner needs the boss to be in the world already; without one the bar still shows, but
    // no banner.
    if (auto* boss = gameObject().world().FindObjectOfType<MonsterBoss>()) BossBanner::Show(boss->Kind());
    _bossMaxHp = maxHealth;
    if (Slider* slider = _bossSlider.Get()) {
        // The maximum goes first, so that the value is set against the new range and not an
        // earlier boss's.
        slider->SetMaxValue(_bossMaxHp);
        slider->SetValue(_bossMaxHp);
    }
    _bossCurrentHp = _bossMaxHp;
    // The event carries damage and not the health left, so the running total is kept here.
    // Assigning _bossSub also replaces the subscription to an earlier boss.
    _bossSub = bossHpEvent.Subscribe([this](float damage) { BossHpChange(damage); });
}

void HudPanel::BossHpChange(float damage) {
    _bossCurrentHp -= damage;
    if (Slider* slider = _bossSlider.Get()) slider->SetValue(_bossCurrentHp);
    // With a maximum of 100, hits of 30 and 70 leave 70 and then 0, which hides the bar. The limit
    // lies above zero so that a tiny remainder from float subtraction also counts as gone.
    if (_bossCurrentHp < kBossGoneBelow) {
        // Reached from inside the event's own call, so the event must allow a subscription to end
        // while it is being raised.
        _bossSub.Reset();
        if (GameObject* bar = bossHp.Get()) bar->SetActive(false);
    }
}

// ---------------------------------------------------------------- buttons

void HudPanel::PauseGame() {
    GameObject* pop = UIManager::Instance().LoadPop("SetPop");
    if (!pop) return;
    if (auto* settings = pop->GetComponent<SetPop>()) settings->SetReturnBtn();
}

void HudPanel::ReturnGame() {
    // Giving up ends the run: the battle behind the lose pop stands still, so
    // no monster can reach the base and open a revive offer over it.
    GameManager* round = FieldManager::Instance().roundController();
    // A refusal from GiveUp leaves time running and opens no pop; with no round at all the lose
    // pop still opens.
    if (round && !round->GiveUp()) return;
    Time::SetTimeScale(0);
    UIManager::Instance().LoadPop("LosePop");
}

void HudPanel::Restart() { FieldManager::Instance().Restart(); }

void HudPanel::DrawGuidePopShow() { UIManager::Instance().LoadPop("DrawGuidePop"); }

void HudPanel::Inspect(FieldList& out) const {
    out.Field("stepNum", stepNum ? stepNum->text : std::string());
    out.Field("hpIcons", hpIconCount());
    out.Field("levelCaption", _levelCaption ? _levelCaption->text : std::string());
    out.Field("levels", static_cast<int>(_currentLvDifData.size()));
    out.Field("bossShown", bossHp && bossHp->activeSelf());
    out.Field("bossCurrentHp", _bossCurrentHp);
    out.Field("bossMaxHp", _bossMaxHp);
    out.Field("item1UseTime", item1 ? item1->UseTime : 0);
    out.Field("item2UseTime", item2 ? item2->UseTime : 0);
}

// ---------------------------------------------------------------- strip navigation

void ScrollViewNevigation::Awake() {
    // Fills only what is not set yet, so references assigned beforehand are kept.
    if (!scrollRect) scrollRect = GetComponent<ScrollRect>();
    if (!viewport)
        if (GameObject* v = gameObject().FindChild("Viewport")) viewport = v->transformAs<RectTransform>();
    if (!content)
        if (GameObject* c = gameObject().Find("Viewport/Content")) content = c->transformAs<RectTransform>();
}

namespace {

// The middle of a rectangle in world space, whatever its pivot.
Vec3 CentreOf(const RectTransform& rect) {
    Vec2 size = rect.size();
    // The local position is that of the pivot. With pivot x 0, width 80 and position 100, the
    // middle is 100 + 0.5 * 80 = 140; the parent then turns it into world space.
    Vec3 local =
        rect.localPosition() + Vec3{(0.5f - rect.pivot().x) * size.x, (0.5f - rect.pivot().y) * size.y, 0};
    const Transform* parent = rect.parent();
    return parent ? parent->TransformPoint(local) : local;
}

}  // namespace

// Takes an index from 0 and does nothing when it is out of range or a reference is missing. It
// measures from the current scroll position, so the layout must be up to date before the call.
void ScrollViewNevigation::Nevigate(int num) {
    ScrollRect* view = scrollRect.Get();
    RectTransform* contentRect = content.Get();
    RectTransform* viewportRect = viewport.Get();
    if (!view || !contentRect || !viewportRect) return;
    const auto& children = contentRect->gameObject().children();
    if (num < 0 || num >= static_cast<int>(children.size())) return;
    auto* child = children[static_cast<size_t>(num)]->transformAs<RectTransform>();
    if (!child) return;

    const Transform& space = view->gameObject().transform();
    // Both middles are brought into the view's space, so the distance is in the same units as the
    // sizes below, whatever the canvas scale.
    Vec3 a = space.InverseTransformPoint(CentreOf(*child));
    Vec3 b = space.InverseTransformPoint(CentreOf(*viewportRect));
    Vec2 d{b.x - a.x, b.y - a.y};
    Vec2 room = contentRect->size() - viewportRect->size();
    Vec2 position = view->normalizedPosition();
    // room is how far the content reaches past the viewport; at zero or less there is nothing to
    // scroll, and the test also avoids dividing by zero. With content 1000 and viewport 460 wide,
    // room is 540; a child 108 right of the middle gives d.x = -108, so 0.5 becomes 0.7. The clamp
    // leaves the end slots off centre.
    if (room.x > 0) position.x = std::clamp(position.x - d.x / room.x, 0.0f, 1.0f);
    if (room.y > 0) position.y = std::clamp(position.y - d.y / room.y, 0.0f, 1.0f);
    view->SetNormalizedPosition(position);
}

}  // namespace bw
