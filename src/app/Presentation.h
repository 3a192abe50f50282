#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/App.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"

namespace bw {

class AudioDevice;

// The devices of one run: input (fed by the window or the driver), the scene
// renderer (headless until a window or a screenshot gives it a backend) and
// the audio device. Kept by the app; its members unregister from the engine
// only while that engine still runs.
class Presentation : public AppPart {
public:
    explicit Presentation(App& app);
    ~Presentation() override;

    static Presentation* Of(App& app) { return app.Find<Presentation>(); }

    InputSystem& input() { return _input; }
    SceneRenderer& renderer() { return _renderer; }
    // Empty when the font is missing (a window or a screenshot cannot start).
    const std::string& fontError() const { return _fontError; }
    // Replaces the audio device: what the scene's sources still play on the old one goes
    // on on the new one, and a game in the background stays paused.
    void SetAudio(std::unique_ptr<AudioDevice> audio);
    AudioDevice* audio() const { return _audio.get(); }
    // The app lost or regained the focus (minimised, another app in front): audio
    // pauses and the pending preferences are committed, as a phone may end the app
    // there. Safe on the system's thread: the flush is the store's own commit, and the
    // pause waits while SetAudio replaces the device.
    static void OnBackground(Engine& engine, Presentation* p, bool background);

private:
    void PauseAudio(bool paused);

    Engine& _engine;
    NullRenderBackend _headless;
    InputSystem _input;
    SceneRenderer _renderer;
    std::mutex _audioMutex;  // the device and the pause, against the system's thread
    std::unique_ptr<AudioDevice> _audio;
    bool _paused = false;
    std::string _fontError;
};

}  // namespace bw
