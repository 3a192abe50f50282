/*
 * Keeps the background music in step with the game and carries out the sound settings. Update runs
 * FollowTheGame, which now and then picks a clip by whether a GameManager exists and hands it to
 * AudioBgmPlay; that starts ChangeMusic, a coroutine that fades the old clip out before swapping.
 * The profile's voice flag decides whether music sounds, and a missing profile counts as on.
 */
#include "services/AudioManager.h"

#include "data/GameBaseModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/FieldList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "round/GameManager.h"

namespace bw {

namespace {
// Taken off the volume once per frame: from 1 to just under kFadeFloor takes about 90 frames, so
// the fade's length in seconds depends on the frame rate.
constexpr float kFadeStep = 0.01f;
constexpr float kFadeFloor = 0.1f;
constexpr int kFramesBetweenLooks = 15;  // how often the music checks whether a level is loaded

GameBaseModel* Profile() { return GameBaseModel::Instance().Get(); }
}  // namespace

AudioManager* AudioManager::Instance() { return _instance; }

void AudioManager::Awake() {
    if (_instance && _instance != this) {
        Debug::LogWarning("a second AudioManager on \"" + gameObject().Path() + "\" removes itself");
        Destroy(gameObject());
        return;
    }
    _instance = this;
    Register(this);
}

void AudioManager::OnDestroy() {
    // A duplicate rejected by Awake also ends here, and must not clear the pointer to the one in
    // use.
    if (_instance == this) _instance = nullptr;
}

void AudioManager::Start() {
    if (!audioBg) return;
    if (!audioBg->clip) audioBg->clip = menuMusic;
    _wanted = audioBg->clip;
    GameBaseModel* model = Profile();
    if ((!model || model->voice) && !audioBg->isPlaying()) audioBg->Play();
}

void AudioManager::Play() {
    if (audioBg) audioBg->Play();
    if (GameBaseModel* model = Profile()) model->voice = true;
}

void AudioManager::Stop() {
    if (audioBg) audioBg->Stop();
    if (GameBaseModel* model = Profile()) model->voice = false;
}

void AudioManager::PlayClip() {
    if (audioClip) audioClip->SetVolume(1);
    if (GameBaseModel* model = Profile()) model->sound = true;
}

void AudioManager::StopClip() {
    if (audioClip) audioClip->SetVolume(0);
    if (GameBaseModel* model = Profile()) model->sound = false;
}

void AudioManager::AudioClipPlay(const AudioClipPtr& clip) {
    if (audioClip && clip) audioClip->PlayOneShot(clip);
}

void AudioManager::AudioBgmPlay(const AudioClipPtr& clip) {
    // During a fade audioBg still holds the old clip, so _wanted is what stops the repeated looks
    // from restarting ChangeMusic for the same target.
    if (!audioBg || !clip || audioBg->clip == clip || _wanted == clip) return;
    _wanted = clip;
    StopCoroutine("ChangeMusic");
    StartCoroutine(ChangeMusic(clip), "ChangeMusic");
}

Coroutine AudioManager::ChangeMusic(AudioClipPtr clip) {
    while (audioBg && audioBg->volume() >= kFadeFloor) {
        audioBg->SetVolume(audioBg->volume() - kFadeStep);
        co_await Wait::Frame();
    }
    if (!audioBg) co_return;
    audioBg->Stop();
    audioBg->clip = clip;
    audioBg->SetVolume(1);
    GameBaseModel* model = Profile();
    // With music switched off the clip is still swapped, so a later Play starts the right tune.
    if (!model || model->voice) audioBg->Play();
}

void AudioManager::Update() { FollowTheGame(); }

void AudioManager::FollowTheGame() {
    // The counter starts at 0, so the first Update looks at once and after that every 15th does.
    if (!menuMusic || !battleMusic || --_framesToNextLook > 0) return;
    _framesToNextLook = kFramesBetweenLooks;
    bool inLevel = gameObject().world().FindObjectOfType<GameManager>() != nullptr;
    AudioBgmPlay(inLevel ? battleMusic : menuMusic);
}

void AudioManager::Inspect(FieldList& out) const {
    out.Field("music", audioBg && audioBg->clip ? audioBg->clip->path() : std::string());
    out.Field("musicPlaying", audioBg && audioBg->isPlaying());
    out.Field("musicVolume", audioBg ? audioBg->volume() : 0.0f);
    out.Field("effectsVolume", audioClip ? audioClip->volume() : 0.0f);
}

}  // namespace bw
