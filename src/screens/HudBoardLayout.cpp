#include "screens/HudBoardLayout.h"

#include <algorithm>

#include "board/EliminateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screens/ScreenKit.h"

namespace bw {

namespace {

constexpr Vec2 kBarSize{700, 110};
constexpr float kFitsWhole = 0.8f;  // of the bar's height
constexpr float kSmallest = 0.5f;
constexpr float kStripHalfWidth = 250;
constexpr float kCaptionWidth = 300;
constexpr float kCaptionUnder = -126;  // the caption's place under the strip, in the strip's units
// Room the round buttons of the top corners take beside the strip.
constexpr float kCornerButtons = 290;

// A graphic's rectangle in canvas units from the screen's middle.
std::optional<Rect> OnCanvas(const GameObject* object, float scale) {
    Graphic* g = object ? object->GetComponent<Graphic>() : nullptr;
    if (!g || !object->activeInHierarchy()) return std::nullopt;
    return ScreenKit::ToCanvas(g->ScreenRect(), scale);
}

}  // namespace

std::optional<Rect> HudBoardLayout::BoardOnCanvas(float scale) {
    auto* board = Engine::Current().world().FindObjectOfType<EliminateManager>();
    if (!board) return std::nullopt;
    return BoardOnCanvas(*board, scale);
}

std::optional<Rect> HudBoardLayout::BoardOnCanvas(const EliminateManager& board, float scale) {
    Camera* camera = Camera::main();
    if (!camera || scale <= 0) return std::nullopt;
    // One world unit per cell; cell (0, 0) is the top left.
    Vec3 topLeft = board.CorrectPositon(0, 0) + Vec3{-0.5f, 0.5f, 0};
    Vec3 bottomRight = board.CorrectPositon(board.xColumn - 1, board.yRow - 1) + Vec3{0.5f, -0.5f, 0};
    Vec3 a = camera->WorldToScreenPoint(topLeft), b = camera->WorldToScreenPoint(bottomRight);
    return ScreenKit::ToCanvas(Rect{a.x, b.y, b.x - a.x, a.y - b.y}, scale);
}

void HudBoardLayout::LateUpdate() {
    if (!_board) _board = gameObject().world().FindObjectOfType<EliminateManager>();
    EliminateManager* played = _board.Get();
    float scale = ScreenKit::CanvasScale();
    std::optional<Rect> board = played ? BoardOnCanvas(*played, scale) : std::nullopt;
    if (!board) return;
    PlaceCaption(static_cast<float>(Screen::width()) / 2 / scale);
    PlaceBossBar(*board, scale, static_cast<float>(Screen::height()) / 2 / scale);
}

void HudBoardLayout::PlaceCaption(float halfWidth) {
    GameObject* label = gameObject().Find("ProgressGroup/Text");
    GameObject* shadow = gameObject().Find("ProgressGroup/TextShadow");
    auto* text = label ? label->transformAs<RectTransform>() : nullptr;
    if (!text) return;
    const bool besideStrip = halfWidth - kStripHalfWidth - kCornerButtons >= kCaptionWidth;
    const Vec2 at = besideStrip ? Vec2{-kStripHalfWidth - kCaptionWidth / 2, 0} : Vec2{0, kCaptionUnder};
    // The shadow keeps its offset from the label.
    if (auto* back = shadow ? shadow->transformAs<RectTransform>() : nullptr)
        back->SetAnchoredPosition(at + back->anchoredPosition() - text->anchoredPosition());
    text->SetAnchoredPosition(at);
}

void HudBoardLayout::PlaceBossBar(const Rect& board, float scale, float halfHeight) {
    GameObject* bar = gameObject().FindChild("BossBloodGroup");
    auto* rect = bar ? bar->transformAs<RectTransform>() : nullptr;
    if (!rect) return;
    const float centre = board.x + board.width / 2;
    const float left = centre - kBarSize.x / 2, right = centre + kBarSize.x / 2;
    const float boardTop = board.y + board.height, boardBottom = board.y;
    // The free bands over and under the board: up to the nearest thing the HUD
    // shows there, within the bar's width.
    float ceiling = halfHeight, floor = -halfHeight;
    for (const char* part : {"ProgressGroup/Strip", "ProgressGroup/Text", "HpGroup/Strip", "StepGroup", "PauseBtn",
                             "ReturnBtn", "Restart", "DrawGuideBtn", "DestroyBtn", "ChangeBtn"}) {
        std::optional<Rect> r = OnCanvas(gameObject().Find(part), scale);
        if (!r || r->x > right || r->x + r->width < left) continue;
        if (r->y >= boardTop) ceiling = std::min(ceiling, r->y);
        if (r->y + r->height <= boardBottom) floor = std::max(floor, r->y + r->height);
    }
    const float over = ceiling - boardTop - 2 * kGap, under = boardBottom - floor - 2 * kGap;
    // Over the board where it fits nearly whole, else under it, where the wave comes from.
    const bool above = over >= kBarSize.y * kFitsWhole || over >= under;
    const float size = std::clamp((above ? over : under) / kBarSize.y, kSmallest, 1.0f);
    rect->SetLocalScale({size, size, 1});
    const float half = kBarSize.y * size / 2;
    const float middle = above ? boardTop + kGap + half : boardBottom - kGap - half;
    // The bar hangs from its top edge.
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({centre, middle + half - halfHeight});
}

}  // namespace bw
