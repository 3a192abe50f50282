/*
 * Creates screens by name from registered templates and places them on one of three canvas layers.
 * Init has to run first: it finds the layers and stores, for each screen, the template path if the
 * registry has it. A load call then looks its name up among the members of its own kind and hands
 * layer and path to CreateOn, which logs and returns null when a piece is missing. Init also
 * applies the text scale to the root canvases and subscribes to settings changes to keep it
 * current.
 */
#include "screens/UIManager.h"

#include <array>
#include <utility>

#include "data/GameSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/ui/Canvas.h"
#include "screens/PopMotion.h"
#include "screens/ToastManager.h"

namespace bw {

namespace {

struct ScreenRow {
    const char* name;
    const char* path;
};

// Row order matters in these tables: Init picks rows by index, so a new row goes at the end, or
// the indices there have to change with it.
constexpr std::array<ScreenRow, 2> kHuds{{
    {"Hud", "Prefabs/UI/Hud/Hud"},
    {"HudPanel", "Prefabs/UI/Hud/HudPanel"},
}};
constexpr std::array<ScreenRow, 3> kDlgs{{
    {"LvSelectDlg", "Prefabs/UI/Dlg/LvSelectDlg"},
    {"FirstLvSelectDlg", "Prefabs/UI/Dlg/FirstLvSelectDlg"},
    {"OpenDlg", "Prefabs/UI/Dlg/OpenDlg"},
}};
constexpr std::array<ScreenRow, 12> kPops{{
    {"WinPop", "Prefabs/UI/Pop/WinPop"},
    {"LosePop", "Prefabs/UI/Pop/LosePop"},
    {"LoseAdsPop", "Prefabs/UI/Pop/LoseAdsPop"},
    {"AddStrPop", "Prefabs/UI/Pop/AddStrPop"},
    {"SetPop", "Prefabs/UI/Pop/SetPop"},
    {"GuidePop", "Prefabs/UI/Pop/GuidePop"},
    {"DrawGuidePop", "Prefabs/UI/Pop/DrawGuidePop"},
    {"SkillPop", "Prefabs/UI/Pop/SkillPop"},
    {"EvaluatePop", "Prefabs/UI/Pop/EvaluatePop"},
    {"GameProgressPop", "Prefabs/UI/Pop/GameProgressPop"},
    {"DailyRewardPop", "Prefabs/UI/Pop/DailyRewardPop"},
    {"ConversionCodePop", "Prefabs/UI/Pop/ConversionCodePop"},
}};

// Compares whole strings, so "winpop" does not find "WinPop". Null means the name is not in this
// table.
template <size_t N>
const char* PathIn(const std::array<ScreenRow, N>& rows, std::string_view name) {
    for (const ScreenRow& row : rows)
        if (name == row.name) return row.path;
    return nullptr;
}

}  // namespace

// Works from the tables alone, so it answers before Init and also for a screen whose template is
// not registered. The item pop is in no table and gives nullopt.
std::optional<std::string> UIManager::TemplatePathOf(std::string_view name) {
    for (const char* path : {PathIn(kHuds, name), PathIn(kDlgs, name), PathIn(kPops, name)})
        if (path) return path;
    return std::nullopt;
}

// Keeps the path, not the template itself; CreateOn instantiates from it later. Init is the only
// caller, so a template registered after Init stays absent here.
std::optional<std::string> UIManager::LoadTemplate(const char* path) {
    if (Engine::Current().templates().Has(path)) return std::string(path);
    return std::nullopt;
}

void UIManager::Awake() { Register(*this, *this); }

void UIManager::ShowToast(std::string_view text) { ToastManager::Instance().Show(text); }

bool UIManager::CloseScreen(Component& screen) { return PopMotion::CloseScreen(screen); }

void UIManager::Init() {
    World& world = Engine::Current().world();
    _canvasDlg = world.Find("Canvas/Dlg");
    _canvasPop = world.Find("Canvas/Pop");
    _canvasHud = world.Find("Canvas/Hud");
    // The pairs hold pointers to the members, so the test sees what Find just stored. A missing
    // layer is only logged and Init goes on; screens for the other layers still open, and CreateOn
    // refuses those for this one.
    for (auto [layer, path] : {std::pair{&_canvasDlg, "Canvas/Dlg"}, std::pair{&_canvasPop, "Canvas/Pop"},
                               std::pair{&_canvasHud, "Canvas/Hud"}})
        if (!*layer) Debug::LogError(std::string("UI layer \"") + path + "\" is missing from the scene");

    // Each index must match its table row: kPops[2] is "LoseAdsPop", so it belongs in _loseAdsPop.
    // A mismatch would compile and open the wrong screen.
    _hud = LoadTemplate(kHuds[0].path);
    _hudPanel = LoadTemplate(kHuds[1].path);
    _lvSelectDlg = LoadTemplate(kDlgs[0].path);
    _firstLvSelectDlg = LoadTemplate(kDlgs[1].path);
    _openDlg = LoadTemplate(kDlgs[2].path);
    _winPop = LoadTemplate(kPops[0].path);
    _losePop = LoadTemplate(kPops[1].path);
    _loseAdsPop = LoadTemplate(kPops[2].path);
    _addStrPop = LoadTemplate(kPops[3].path);
    _setPop = LoadTemplate(kPops[4].path);
    _guidePop = LoadTemplate(kPops[5].path);
    _drawGuidePop = LoadTemplate(kPops[6].path);
    _skillPop = LoadTemplate(kPops[7].path);
    _evaluatePop = LoadTemplate(kPops[8].path);
    _gameProgressPop = LoadTemplate(kPops[9].path);
    _dailyRewardPop = LoadTemplate(kPops[10].path);
    _conversionCodePop = LoadTemplate(kPops[11].path);
    _itemPanel = LoadTemplate(kItemPopPath);
    _initialised = true;
    // The subscription covers later changes, and the direct call after it applies the value that
    // is already set.
    _settingsSub = GameSettings::Instance().changed.Subscribe([this] { ApplyTextScale(); });
    ApplyTextScale();
    LogMissingTemplates();
    Debug::Log("UI初始化了");
}

// Reaches the root canvases that exist at the moment of the call. A root canvas added afterwards
// gets the scale at the next settings change.
void UIManager::ApplyTextScale() const {
    const float scale = GameSettings::Instance().textScale();
    for (Canvas* canvas : Canvas::RootCanvases(gameObject().world())) canvas->textScale = scale;
}

// Asks the registry again instead of reading the optional members, so the list follows the tables
// and a new row is reported without a change here. All missing paths go into one log line, and
// nothing is logged when none is missing.
void UIManager::LogMissingTemplates() const {
    std::string missing;
    auto note = [&](const char* path) {
        if (Engine::Current().templates().Has(path)) return;
        missing += missing.empty() ? "" : ", ";
        missing += path;
    };
    for (const auto& row : kHuds) note(row.path);
    for (const auto& row : kDlgs) note(row.path);
    for (const auto& row : kPops) note(row.path);
    note(kItemPopPath);
    if (!missing.empty()) Debug::Log("这些界面还没有模板: " + missing);
}

// Two kinds of absence are kept apart: a null pointer means the name is unknown, while a pointer
// to an empty optional means the screen is known but has no template. The callers log the first,
// CreateOn the second.
const std::optional<std::string>* UIManager::HudTemplate(std::string_view name) const {
    if (name == "Hud") return &_hud;
    if (name == "HudPanel") return &_hudPanel;
    return nullptr;
}

const std::optional<std::string>* UIManager::DlgTemplate(std::string_view name) const {
    if (name == "LvSelectDlg") return &_lvSelectDlg;
    if (name == "FirstLvSelectDlg") return &_firstLvSelectDlg;
    if (name == "OpenDlg") return &_openDlg;
    return nullptr;
}

const std::optional<std::string>* UIManager::PopTemplate(std::string_view name) const {
    // Holds addresses of members, so the returned pointer is valid as long as this manager is. A
    // new pop needs an entry here as well as in kPops and Init.
    const std::pair<const char*, const std::optional<std::string>*> pops[] = {
        {"WinPop", &_winPop},
        {"LosePop", &_losePop},
        {"LoseAdsPop", &_loseAdsPop},
        {"AddStrPop", &_addStrPop},
        {"SetPop", &_setPop},
        {"GuidePop", &_guidePop},
        {"DrawGuidePop", &_drawGuidePop},
        {"SkillPop", &_skillPop},
        {"EvaluatePop", &_evaluatePop},
        {"GameProgressPop", &_gameProgressPop},
        {"DailyRewardPop", &_dailyRewardPop},
        {"ConversionCodePop", &_conversionCodePop},
    };
    for (auto [popName, templ] : pops)
        if (name == popName) return templ;
    return nullptr;
}

GameObject* UIManager::CreateOn(const Ref<GameObject>& layer, const std::optional<std::string>& templ,
                                std::string_view name) {
    // Tested first because before Init the layers and paths are empty too, and the later checks
    // would blame a missing layer instead of the early call.
    if (!_initialised) {
        Debug::LogError("screen \"" + std::string(name) + "\" was asked for before the UI was initialised");
        return nullptr;
    }
    if (!layer) {
        Debug::LogError("screen \"" + std::string(name) + "\" has no canvas layer to go on");
        return nullptr;
    }
    if (!templ) {
        Debug::LogError("screen \"" + std::string(name) + "\" has no template yet");
        return nullptr;
    }
    GameObject* screen =
        Engine::Current().templates().Instantiate(Engine::Current().world(), *templ, layer.Get());
    // Sibling order decides drawing order, so the last child is drawn over the screens already on
    // the layer.
    if (screen) screen->transform().SetAsLastSibling();
    return screen;
}

GameObject* UIManager::LoadHud(std::string_view hud) {
    const auto* templ = HudTemplate(hud);
    if (!templ) {
        Debug::LogError("LoadHud: \"" + std::string(hud) + "\" is not a HUD name");
        return nullptr;
    }
    return CreateOn(_canvasHud, *templ, hud);
}

GameObject* UIManager::LoadDlg(std::string_view dlg) {
    const auto* templ = DlgTemplate(dlg);
    if (!templ) {
        Debug::LogError("LoadDlg: \"" + std::string(dlg) + "\" is not a dialog name");
        return nullptr;
    }
    return CreateOn(_canvasDlg, *templ, dlg);
}

GameObject* UIManager::LoadPop(std::string_view pop) {
    const auto* templ = PopTemplate(pop);
    if (!templ) {
        Debug::LogError("LoadPop: \"" + std::string(pop) + "\" is not a pop name");
        return nullptr;
    }
    return CreateOn(_canvasPop, *templ, pop);
}

void UIManager::Inspect(FieldList& out) const {
    out.Field("initialised", _initialised);
    out.Field("canvasDlg", _canvasDlg);
    out.Field("canvasPop", _canvasPop);
    out.Field("canvasHud", _canvasHud);
    nlohmann::ordered_json loaded = nlohmann::ordered_json::array();
    auto add = [&](const std::optional<std::string>& templ) {
        if (templ) loaded.push_back(*templ);
    };
    // Lists the stored paths only, so a screen absent from the output had no template when Init
    // ran.
    for (const auto* templ :
         {&_hud, &_hudPanel, &_lvSelectDlg, &_firstLvSelectDlg, &_openDlg, &_winPop, &_losePop, &_loseAdsPop,
          &_addStrPop, &_setPop, &_guidePop, &_drawGuidePop, &_skillPop, &_evaluatePop, &_gameProgressPop,
          &_dailyRewardPop, &_conversionCodePop, &_itemPanel})
        add(*templ);
    out.Field("templates", std::move(loaded));
}

}  // namespace bw
