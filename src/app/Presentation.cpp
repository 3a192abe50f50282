#include "app/Presentation.h"

#include <utility>

#include "app/Extensions.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Screen.h"
#include "platform/store/PrefsStore.h"

namespace bw {

namespace {
int OutputWidth(const AppOptions& o) { return o.windowWidth > 0 ? o.windowWidth : Screen::kReferenceWidth; }
int OutputHeight(const AppOptions& o) {
    return o.windowHeight > 0 ? o.windowHeight : Screen::kReferenceHeight;
}
}  // namespace

Presentation::Presentation(App& app)
    : _engine(app.engine()),
      _headless(OutputWidth(app.options()), OutputHeight(app.options())),
      _input(app.engine()),
      _renderer(app.engine(), &_headless) {
    Screen::SetSize(OutputWidth(app.options()), OutputHeight(app.options()));
    FontLibrary::Locate(_fontError);
}

Presentation::~Presentation() = default;

void Presentation::OnBackground(Engine& engine, Presentation* p, bool background) {
    if (p) p->PauseAudio(background);
    if (background)
        if (PrefsStore* prefs = engine.prefs()) prefs->Flush();
}

void Presentation::PauseAudio(bool paused) {
    // The flag is stored even while there is no device, so that SetAudio can pause one that
    // arrives later.
    std::lock_guard lock(_audioMutex);
    _paused = paused;
    if (_audio) _audio->SetPaused(paused);
}

void Presentation::SetAudio(std::unique_ptr<AudioDevice> audio) {
    std::lock_guard lock(_audioMutex);
    // The old device lives in this local until the function returns, because the sources below
    // still have to move off it. It is destroyed while the mutex is still held.
    std::unique_ptr<AudioDevice> previous = std::exchange(_audio, std::move(audio));
    if (!_audio) return;
    if (_paused) _audio->SetPaused(true);
    if (previous)
        for (AudioSource* source : _engine.world().FindObjectsOfType<AudioSource>(true))
            source->MoveFrom(*previous);
}

void InstallPresentation(App& app) {
    Presentation& p = app.Emplace<Presentation>(app);
    // A window or a screenshot ends with this error when it is asked to draw (printed once
    // there); a headless run draws nothing and goes on.
    bool draws = !app.options().headless || !app.options().screenshot.empty();
    if (!p.fontError().empty() && !draws)
        Debug::LogWarning(p.fontError() + " (headless runs draw nothing, so this one goes on)");
    // Headless runs record what would have played; the window opens the real device.
    p.SetAudio(std::make_unique<RecordingAudioDevice>());
}

}  // namespace bw
