/*
 * Plays the part of a platform account service on this computer. Login parks the caller's callback
 * in _pendingLogin and either opens the sheet or answers at once, as _next says; AnswerSheet turns
 * the outcome into a result, and Answer closes the sheet and moves callback and result to _due.
 * Tick runs what is in _due, so a callback does not run inside the call that asked for it.
 * _current is the account logged in and _known the ones remembered; Save writes both.
 */
#include "platform/sdk/LocalAccountSdk.h"

#include <cstdio>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/sdk/SdkFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace bw {

namespace {

constexpr int kSheetOrder = 880;  // above the game, below a video
constexpr Color kPanel{0.97f, 0.97f, 1, 1};
constexpr Color kInk{0.15f, 0.17f, 0.25f, 1};
constexpr size_t kMaxName = 48;  // bytes of a name given by the driver
// A UTF-8 character takes at most 4 bytes, so 12 of them fit in the 48 of kMaxName.
constexpr int kMaxNameCharacters = 12;

const std::map<std::string, LocalAccountSdk::Next> kNextNames = {{"sheet", LocalAccountSdk::Next::Sheet},
                                                                 {"login", LocalAccountSdk::Next::Login},
                                                                 {"cancel", LocalAccountSdk::Next::Cancel},
                                                                 {"fail", LocalAccountSdk::Next::Fail}};

nlohmann::json ToJson(const LocalAccountSdk::LocalPlayer& p) {
    return {{"objectId", p.player.objectId}, {"name", p.player.name}, {"minor", p.minor}};
}

// Gives nullopt unless objectId and name are strings and minor, if present, is a boolean. A
// missing minor reads as false.
std::optional<LocalAccountSdk::LocalPlayer> PlayerFrom(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("objectId") || !j["objectId"].is_string() || !j.contains("name") ||
        !j["name"].is_string() || (j.contains("minor") && !j["minor"].is_boolean()))
        return std::nullopt;
    LocalAccountSdk::LocalPlayer p;
    p.player = {j["objectId"].get<std::string>(), j["name"].get<std::string>()};
    p.minor = j.value("minor", false);
    return p;
}

// Through the sheet's own world, which is safe while that world shuts down too.
void RemoveSheet(GameObject& sheet) { sheet.world().Destroy(sheet); }

// Keeps the subscriptions on the sheet's root object, so they belong to the sheet they listen to.
class SheetBindings : public Component {
public:
    std::vector<Subscription> subscriptions;
};

}  // namespace

LocalAccountSdk::LocalAccountSdk(World& world, Files* files) : _world(world), _files(files) { Load(); }

// The sheet's callbacks capture this object, so the sheet must not outlive it.
LocalAccountSdk::~LocalAccountSdk() { CloseSheet(); }

// Takes over the well-formed entries and skips the others, so one bad entry does not cost the
// rest. If anything was skipped, KeepAside is called before a later Save can overwrite the file
// with only the entries understood.
void LocalAccountSdk::Load() {
    if (!_files) return;
    std::optional<nlohmann::json> j = SdkFile::Read(*_files, kFile, "local account file");
    if (!j) return;
    bool sound = true;
    if (j->contains("known")) {
        const nlohmann::json& known = (*j)["known"];
        sound = known.is_array();
        for (const auto& entry : sound ? known : nlohmann::json::array()) {
            if (auto p = PlayerFrom(entry))
                _known.push_back(*p);
            else
                sound = false;
        }
    }
    if (j->contains("current") && !(*j)["current"].is_null()) {
        _current = PlayerFrom((*j)["current"]);
        sound = sound && _current.has_value();
    }
    if (!sound) SdkFile::KeepAside(*_files, kFile, "local account file", "holds fields of the wrong type");
}

void LocalAccountSdk::Save() {
    if (!_files) return;
    nlohmann::json j;
    j["current"] = _current ? ToJson(*_current) : nlohmann::json(nullptr);
    j["known"] = nlohmann::json::array();
    for (const auto& p : _known) j["known"].push_back(ToJson(p));
    _files->WriteTextAtomic(kFile, j.dump(2));
}

// One nickname is one account: logging in again under it keeps its id, so its
// play time today keeps counting.
std::string LocalAccountSdk::ObjectIdFor(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same id on every computer and build
    // The bytes are taken as unsigned so that a Chinese name hashes the same whether or not plain
    // char is signed. The product wraps modulo 2^64, as this hash expects.
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    char id[32];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("local") + id;
}

// Checks the fields first and changes state only after the last check, so a refused call leaves
// everything as it was.
bool LocalAccountSdk::Configure(const nlohmann::json& s, std::string& error) {
    if (!s.is_object()) {
        error = "the account settings must be an object";
        return false;
    }
    std::optional<Next> next;
    if (s.contains("next")) {
        auto it = s["next"].is_string() ? kNextNames.find(s["next"].get<std::string>()) : kNextNames.end();
        if (it == kNextNames.end()) {
            error = "next must be \"sheet\", \"login\", \"cancel\" or \"fail\"";
            return false;
        }
        next = it->second;
    }
    if (s.contains("minor") && !s["minor"].is_boolean()) {
        error = "minor must be true or false";
        return false;
    }
    if (s.contains("answer") && !(s["answer"] == "login" || s["answer"] == "cancel")) {
        error = "answer must be \"login\" or \"cancel\"";
        return false;
    }
    if (s.contains("answer") && !_sheet) {
        error = "no account sheet is open";
        return false;
    }
    // The outer optional says whether player was given, the inner one whether it holds an account:
    // absent leaves _current alone, null clears it, and an object replaces it.
    std::optional<std::optional<LocalPlayer>> player;
    if (s.contains("player")) {
        const nlohmann::json& p = s["player"];
        if (p.is_null()) {
            player.emplace();
        } else if (p.is_object() && p.contains("name") && p["name"].is_string() &&
                   !p["name"].get<std::string>().empty() && p["name"].get<std::string>().size() <= kMaxName &&
                   (!p.contains("minor") || p["minor"].is_boolean())) {
            std::string name = p["name"].get<std::string>();
            player.emplace(LocalPlayer{{ObjectIdFor(name), name}, p.value("minor", false)});
        } else {
            error = "player must be null or {\"name\": 1 to 48 bytes, \"minor\": true|false}";
            return false;
        }
    }
    if (next) _next = *next;
    if (s.contains("minor")) _sheetMinor = s["minor"].get<bool>();
    if (player) {
        _current = *player;
        if (_current) Remember(*_current);
        Save();
    }
    // Comes last, so that {"minor": true, "answer": "login"} logs in with the new age answer.
    if (s.contains("answer")) AnswerSheet(s["answer"] == "login");
    return true;
}

nlohmann::ordered_json LocalAccountSdk::Describe() const {
    nlohmann::ordered_json out;
    out["initialized"] = _initialized;
    out["next"] = "sheet";
    for (const auto& [name, value] : kNextNames)
        if (value == _next) out["next"] = name;
    out["sheetOpen"] = sheetOpen();
    if (_current)
        out["player"] = {{"objectId", _current->player.objectId},
                         {"name", _current->player.name},
                         {"minor", _current->minor}};
    else
        out["player"] = nullptr;
    return out;
}

void LocalAccountSdk::Tick() {
    // The list is taken out first: an answer may call Login or CurrentPlayer, which append to
    // _due, and growing the vector being walked would break the loop. What is added this way runs
    // in the next Tick.
    for (auto& answer : std::exchange(_due, {})) answer();
}

std::optional<bool> LocalAccountSdk::IsMinor(const std::string& objectId) const {
    for (auto it = _known.rbegin(); it != _known.rend(); ++it)
        if (it->player.objectId == objectId) return it->minor;
    return std::nullopt;
}

void LocalAccountSdk::Init(const AccountConfig& config) {
    _initialized = !config.clientId.empty() && !config.clientToken.empty();
    if (!_initialized) Debug::LogError("the account SDK was started without its client credentials");
}

void LocalAccountSdk::CurrentPlayer(std::function<void(std::optional<AccountPlayer>)> answer) {
    std::optional<AccountPlayer> player;
    // Settled now, not in Tick, so a Logout between the two does not change the answer. Before a
    // successful Init the answer is nullopt even if the file held an account.
    if (_initialized && _current) player = _current->player;
    _due.push_back([answer = std::move(answer), player] {
        if (answer) answer(player);
    });
}

void LocalAccountSdk::Login(std::function<void(const LoginResult&)> answer) {
    if (!_initialized) {
        _due.push_back([answer = std::move(answer)] {
            answer({{}, AccountError{80001, "SDK未初始化"}, {}});
        });
        return;
    }
    if (_pendingLogin) {
        // One sheet at a time: the earlier request stays the one that answers.
        _due.push_back([answer = std::move(answer)] { answer({{}, AccountError{80003, "登录进行中"}, {}}); });
        return;
    }
    // Filled before the switch, because AnswerSheet does nothing without a waiting login.
    _pendingLogin = std::move(answer);
    // _next is not reset here, so the same choice applies to later logins until Configure changes
    // it.
    switch (_next) {
        case Next::Sheet:
            OpenSheet();
            break;
        case Next::Login:
            AnswerSheet(true);
            break;
        case Next::Cancel:
            AnswerSheet(false);
            break;
        case Next::Fail:
            Answer({{}, AccountError{80010, "网络连接失败"}, {}});
            break;
    }
}

// Login also calls this without showing a sheet; the name and age then come from whatever
// _sheetName and _sheetMinor hold. With no login waiting it returns at once, so a second press has
// no effect.
void LocalAccountSdk::AnswerSheet(bool login) {
    if (!_pendingLogin) return;
    if (!login) {
        Answer({{}, AccountError{AccountError::kCancelled, "登录取消"}, {}});
        return;
    }
    std::string name = _sheetName.empty() ? "玩家" : _sheetName;
    LocalPlayer player{{ObjectIdFor(name), name}, _sheetMinor};
    _current = player;
    // Stored before the answer is queued, so IsMinor already knows the account when the caller
    // hears of it.
    Remember(player);
    Save();
    Answer({player.player, {}, {}});
}

// Empties _pendingLogin as it queues the result, so a new Login is accepted from here on, even
// before Tick has delivered this one.
void LocalAccountSdk::Answer(LoginResult result) {
    CloseSheet();
    auto answer = std::exchange(_pendingLogin, nullptr);
    _due.push_back([answer = std::move(answer), result = std::move(result)] {
        if (answer) answer(result);
    });
}

// Removing the old entry first keeps one per id and moves it to the end with the latest age
// answer: a nickname first given as adult and then as minor counts as minor.
void LocalAccountSdk::Remember(const LocalPlayer& player) {
    std::erase_if(_known, [&](const LocalPlayer& p) { return p.player.objectId == player.player.objectId; });
    _known.push_back(player);
}

// Only the current account goes; _known keeps its entry, so IsMinor still answers for it.
void LocalAccountSdk::Logout() {
    _current.reset();
    Save();
}

void LocalAccountSdk::OpenSheet() {
    CloseSheet();
    GameObject& root = _world.Create<RectTransform>("SdkAccountSheet");
    root.AddComponent<Canvas>().sortingOrder = kSheetOrder;
    UiFactory::Picture(root, "Shade", "", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, {0, 0, 0, 0.55f});
    GameObject& panel =
        UiFactory::Picture(root, "Panel", "", {0.5f, 0}, {0, 0}, {1080, 860}, kPanel).gameObject();
    UiFactory::Label(panel, "Title", "本机账号登录", 54, {0.5f, 1}, {0, -40}, {900, 90},
                     TextAnchor::MiddleCenter, kInk)
        .bold = true;
    UiFactory::Label(panel, "Hint", "昵称", 40, {0, 1}, {90, -190}, {200, 80}, TextAnchor::MiddleLeft, kInk);
    InputField& name = UiFactory::MakeInputField(panel, "Name", "输入昵称", {0, 1}, {260, -190}, {720, 90});
    name.characterLimit = kMaxNameCharacters;
    name.SetTextWithoutNotify(_sheetName);
    Toggle& minor =
        UiFactory::MakeToggle(panel, "Minor", "我未满18周岁", {0, 1}, {90, -330}, {800, 70}, _sheetMinor);
    Button& login = UiFactory::MakeButton(panel, "LoginBtn", "登录", "Art/UI/Common/Button", {0.5f, 0},
                                          {-220, 200}, {380, 130});
    Button& cancel = UiFactory::MakeButton(panel, "CancelBtn", "取消", "Art/UI/Common/Button", {0.5f, 0},
                                           {220, 200}, {380, 130});
    SheetBindings& bindings = root.AddComponent<SheetBindings>();
    // Changes to the text go straight to _sheetName, so a name typed before a cancel is there
    // again when the sheet reopens.
    bindings.subscriptions.push_back(
        name.onValueChanged.Subscribe([this](const std::string& text) { _sheetName = text; }));
    bindings.subscriptions.push_back(minor.onValueChanged.Subscribe([this](bool on) { _sheetMinor = on; }));
    bindings.subscriptions.push_back(login.onClick.Subscribe([this] { AnswerSheet(true); }));
    bindings.subscriptions.push_back(cancel.onClick.Subscribe([this] { AnswerSheet(false); }));
    _sheet = &root;
}

void LocalAccountSdk::CloseSheet() {
    if (GameObject* sheet = _sheet.Get()) RemoveSheet(*sheet);
    // Cleared even when the object is already gone, so sheetOpen() is false from here on.
    _sheet.Reset();
}

}  // namespace bw
