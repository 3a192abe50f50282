#include "services/Ads.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "screens/ToastManager.h"

namespace bw {

Ads* Ads::Instance() { return _instance; }

const BuildConfig::Ads& Ads::Ids() { return BuildConfig::Active().ads; }

void Ads::Awake() {
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
}

void Ads::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void Ads::InitializeAds() { Debug::Log("广告初始化"); }

bool Ads::IsReady() const { return false; }

void Ads::PlayAd(std::function<void()> success, const std::string& scenarioId) {
    (void)success;
    (void)scenarioId;
    double elapsed = Time::realtimeSinceStartup() - _rewardTime;
    if (_rewardTime > 0 && elapsed < kCoolDownSeconds) {
        int left = static_cast<int>(kCoolDownSeconds - std::floor(elapsed));
        Debug::LogError("cd中，请" + std::to_string(left) + "秒后再试");
        ToastManager::Instance().Show("广告冷却中，请" + std::to_string(left) + "秒后再试");
        return;
    }
    if (!_instance || !_instance->IsReady()) {
        Debug::LogError("广告加载中, 请稍后再试");
        return;
    }
}

}  // namespace bw
