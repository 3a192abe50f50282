#include "screens/MenuServices.h"

#include "platform/os/Debug.h"

namespace bw {

void MenuServices::PlayEffect(const AudioClipPtr& clip) { (void)clip; }
void MenuServices::SetMusic(bool on) { (void)on; }
void MenuServices::SetEffects(bool on) { (void)on; }
void MenuServices::StartAds() {}
void MenuServices::PlayAd(std::function<void()> success, const std::string& scenarioId) {
    (void)success;
    (void)scenarioId;
}
std::string MenuServices::StaminaScenarioId() { return {}; }
bool MenuServices::OpenLink(const std::string& url) {
    (void)url;
    return false;
}
void MenuServices::OpenStoreReview(const std::string& appId, std::function<void(bool)> opened) {
    (void)appId;
    if (opened) opened(false);
}

}  // namespace bw
