/*
 * Forwards menu requests to the audio, ad and link services. The audio setters, the effect player
 * and the ad start look up their service's instance on each call and cope with its absence, while
 * PlayAd, the scenario id and both link calls go straight to static functions of Ads and Links.
 * Nothing is kept here between calls.
 */
#include "screens/MenuServices.h"

#include "platform/os/Debug.h"
#include "platform/sdk/Links.h"
#include "services/Ads.h"
#include "services/AudioManager.h"

namespace bw {

void MenuServices::PlayEffect(const AudioClipPtr& clip) {
    // A null clip is dropped just like a missing audio service, so the caller has to check
    // neither.
    if (AudioManager* audio = AudioManager::Instance(); audio && clip) audio->AudioClipPlay(clip);
}

void MenuServices::SetMusic(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (on)
        audio->Play();
    else
        audio->Stop();
}

void MenuServices::SetEffects(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (on)
        audio->PlayClip();
    else
        audio->StopClip();
}

void MenuServices::StartAds() {
    if (Ads* ads = Ads::Instance())
        ads->InitializeAds();
    else
        Debug::Log("没有广告服务，广告不启动");
}

void MenuServices::PlayAd(std::function<void()> success, const std::string& scenarioId) {
    Ads::PlayAd(std::move(success), scenarioId);
}

std::string MenuServices::StaminaScenarioId() { return Ads::Ids().staminaScenarioId; }

bool MenuServices::OpenLink(const std::string& url) { return Links::Open(url); }

void MenuServices::OpenStoreReview(const std::string& appId, std::function<void(bool)> opened) {
    Links::OpenStoreReview(appId, [&opened](bool done) {
        if (opened) opened(done);
    });
}

}  // namespace bw
