#include "services/AudioManager.h"

#include "data/GameBaseModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace bw {

AudioManager* AudioManager::Instance() { return _instance; }

void AudioManager::Awake() {
    if (_instance && _instance != this) {
        Destroy(gameObject());
        return;
    }
    _instance = this;
}

void AudioManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AudioManager::Play() {
    if (audioBg) audioBg->Play();
    if (GameBaseModel* model = GameBaseModel::Instance().Get()) model->voice = true;
}

void AudioManager::Stop() {
    if (audioBg) audioBg->Stop();
    if (GameBaseModel* model = GameBaseModel::Instance().Get()) model->voice = false;
}

void AudioManager::PlayClip() {
    if (audioClip) audioClip->SetVolume(1);
    if (GameBaseModel* model = GameBaseModel::Instance().Get()) model->sound = true;
}

void AudioManager::StopClip() {
    if (audioClip) audioClip->SetVolume(0);
    if (GameBaseModel* model = GameBaseModel::Instance().Get()) model->sound = false;
}

void AudioManager::AudioClipPlay(const AudioClipPtr& clip) {
    if (audioClip && clip) audioClip->PlayOneShot(clip);
}

void AudioManager::AudioBgmPlay(const AudioClipPtr& clip) {
    if (!audioBg || !clip || audioBg->clip == clip) return;
    audioBg->clip = clip;
    audioBg->SetVolume(1);
    GameBaseModel* model = GameBaseModel::Instance().Get();
    if (!model || model->voice) audioBg->Play();
}

}  // namespace bw
