/*
 * Runs the start-up steps in order and turns a failed one into an error the player can see. A step
 * either returns or throws; StepFailure carries the name of the part at fault, and Start hands it
 * to Fail, which records, logs and shows it. The order matters, since DataInit takes its layer
 * count from a table that Inti has loaded. Inspect reports the outcome and the table sizes, also
 * after a start-up that stopped half-way.
 */
#include "app/GameStart.h"

#include <exception>

#include "data/BricksDataManager.h"
#include "data/DataError.h"
#include "data/GameBaseModel.h"
#include "data/LvDifDataManager.h"
#include "data/MonsterDataManager.h"
#include "data/SkillDataManager.h"
#include "data/SkillDataSaveManager.h"
#include "data/TalentPurchase.h"
#include "data/Texts.h"
#include "data/TimeManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/store/PrefsStore.h"
#include "screens/BackKey.h"
#include "screens/StartupErrorScreen.h"
#include "screens/ToastManager.h"
#include "screens/UIManager.h"
#include "services/Ads.h"

namespace bw {

namespace {

constexpr const char* kTalentFile = "JsonData/SkillData.json";

// Says which table or file a failed step was working on.
class StepFailure : public std::runtime_error {
public:
    StepFailure(std::string part, const std::string& detail)
        : std::runtime_error(detail), part(std::move(part)) {}
    std::string part;
};

// Wraps whatever LoadJson throws in a StepFailure with the table's resource path, because the
// plain exception would not tell Start which table it came from.
template <class Manager>
void LoadTable() {
    try {
        Manager::Instance().LoadJson();
    } catch (const std::exception& e) {
        throw StepFailure(Manager::kResourcePath, e.what());
    }
}

template <class Manager>
int TableSize() {
    // Exists is asked first, so a table whose manager is not there counts as 0 and Instance is not
    // called for it.
    return Manager::Exists() ? static_cast<int>(Manager::Instance().dataDic.size()) : 0;
}

}  // namespace

void GameStart::Install(World& world) {
    GameObject* host = world.Find("DontDestroy");
    if (!host) host = &world.Create("DontDestroy");
    // The model and the timer go on the same object as GameStart, whose Start looks both up and
    // fails if one is missing.
    host->AddComponent<GameBaseModel>();
    host->AddComponent<TimeManager>();
    host->AddComponent<GameStart>();
    host->AddComponent<BackKey>();
}

void GameStart::Start() {
    try {
        Inti();
        DataInit();
        DataCache();
        UIManager::Instance().Init();
        StartAds();
        // Reached when no step has thrown; after a failure it stays false.
        _started = true;
    } catch (const StepFailure& failure) {
        Fail(failure.part, failure.what());
    } catch (const std::exception& e) {
        // StepFailure is itself a std::exception, so its handler has to stand above this one or
        // the part's name would be lost. What arrives here has no part, and Fail shows "?" for it.
        Fail("", e.what());
    }
}

void GameStart::Inti() {
    LoadTable<BricksDataManager>();
    LoadTable<LvDifDataManager>();
    LoadTable<MonsterDataManager>();
    LoadTable<SkillDataManager>();
    TimeManager* timer = Engine::Current().world().FindObjectOfType<TimeManager>();
    if (!timer) throw StepFailure("TimeManager", "the start-up scene has no TimeManager");
    timer->Init();
}

void GameStart::DataInit() {
    GameBaseModel* model = GameBaseModel::Instance().Get();
    if (!model) throw StepFailure("GameBaseModel", "the start-up scene has no GameBaseModel");
    using Keys = GameBaseModel;
    // A highest layer of 0 marks a profile that has not been set up. The block makes it 1, so a
    // later start with the stored value leaves layer and stamina alone.
    if (Prefs::GetInt(Keys::kCurrentMaxLayerKey) == 0) {
        Prefs::SetInt(Keys::kCurrentLayerKey, 1);
        Prefs::SetInt(Keys::kCurrentMaxLayerKey, 1);
        Debug::Log("初始化体力");
        model->SetStrength(5);
    }
    // The balance stays 0; what the write adds is the key itself in the store.
    if (Prefs::GetInt(Keys::kCoinKey) == 0) {
        Prefs::SetInt(Keys::kCoinKey, 0);
        Prefs::Flush();
    }
    // The count is taken from the loaded table at this point of the start-up, so a table with more
    // or fewer layers reaches the profile.
    model->SetMaxLayerNum(SetMaxLayer());
    // Without a stored day, today is recorded and the flag set to 1. A stored day is left as it
    // is, and so is the flag.
    if (Prefs::GetString(Keys::kRestartTimeKey).empty()) {
        std::string today = GameBaseModel::FormatRestartTime(WallClock::LocalNow());
        Prefs::SetString(Keys::kRestartTimeKey, today);
        Debug::Log(today);
        Prefs::SetInt(Keys::kIsRestartTimeKey, 1);
        Prefs::Flush();
    }
}

void GameStart::DataCache() {
    try {
        SkillDataSaveManager::Instance().ReadDataJson();
        // Runs after the talent file has been read; an error in either call is reported under the
        // talent file's name.
        TalentPurchase::FinishInterrupted();
    } catch (const std::exception& e) {
        throw StepFailure(kTalentFile, e.what());
    }
    // The log says which file came back; the player is told that the progress is safe.
    PrefsStore* prefs = Engine::Current().prefs();
    // One toast is shown even if both stores came back from a backup.
    if ((prefs && prefs->RestoredFromBackup()) || SkillDataSaveManager::Instance().RestoredFromBackup())
        ToastManager::Instance().Show(Texts::Get(TextId::SaveRestored));
}

// A scene without the ad service still plays; only the videos are missing.
void GameStart::StartAds() {
    GameObject* host = Engine::Current().world().Find("DontDestroy/Ads");
    Ads* ads = host ? host->GetComponent<Ads>() : nullptr;
    if (!ads) {
        Debug::LogError("the start-up found no ad service on \"DontDestroy/Ads\"");
        // Returns instead of throwing, so Start still goes on to mark the game as started.
        return;
    }
    ads->InitializeAds();
}

int GameStart::SetMaxLayer() { return LvDifDataManager::Instance().LayerCount(); }

void GameStart::Fail(const std::string& part, const std::string& detail) {
    _failedPart = part.empty() ? "?" : part;
    // With the part "TimeManager" the line begins: the start-up stopped at "TimeManager". Without
    // a part the "at" is left out.
    Debug::LogError("the start-up stopped" + (part.empty() ? std::string() : " at \"" + part + "\"") + ": " +
                    detail);
    StartupErrorScreen::Show(_failedPart);
}

void GameStart::Inspect(FieldList& out) const {
    out.Field("started", _started);
    out.Field("failedPart", _failedPart);
    nlohmann::ordered_json tables;
    tables["Jsons/Bricks"] = TableSize<BricksDataManager>();
    tables["Jsons/LvDif"] = TableSize<LvDifDataManager>();
    tables["Jsons/Monster"] = TableSize<MonsterDataManager>();
    tables["Jsons/Skill"] = TableSize<SkillDataManager>();
    out.Field("tables", std::move(tables));
    out.Field("layers", LvDifDataManager::Exists() ? LvDifDataManager::Instance().LayerCount() : 0);
}

}  // namespace bw
