#include <gtest/gtest.h>

#include <memory>

#include "app/App.h"
#include "app/Presentation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/os/Files.h"
#include "platform/store/PrefsStore.h"
#include "services/AudioManager.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace bw {
namespace {

AppOptions Options(const test::TempDir& dataDir) {
    AppOptions options;
    options.dataDir = dataDir.path();
    options.assets = BW_TEST_ASSETS;
    options.seed = 7;
    return options;
}

bool MusicPlaying() {
    AudioManager* audio = AudioManager::Instance();
    return audio && audio->audioBg && audio->audioBg->isPlaying();
}

// The sound card may answer after the first frames: the music they started goes on on
// it, and a game already in the background stays paused.
TEST(StartupDevicesTest, ALateAudioDeviceTakesOverTheMusicAndThePause) {
    test::TempDir dataDir;
    AppOptions options = Options(dataDir);
    options.headless = true;
    App app(options);
    ASSERT_EQ(app.Start(), 0);
    app.RunFrames(3);
    ASSERT_TRUE(MusicPlaying());
    Presentation& p = *Presentation::Of(app);
    Presentation::OnBackground(app.engine(), &p, true);

    auto late = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice& device = *late;
    p.SetAudio(std::move(late));
    ASSERT_EQ(device.requests().size(), 1u);
    EXPECT_EQ(device.requests()[0].clip, "Music/MenuBgm");
    EXPECT_TRUE(device.requests()[0].loop);
    EXPECT_TRUE(device.paused());
    EXPECT_TRUE(MusicPlaying());
}

// A window on SDL's dummy drivers, from a fresh profile: the store opens while the display
// connects, the sound card while the first frames draw, and the start-up's writes are
// synced once the first frame is shown.
TEST(StartupDevicesTest, AWindowedStartOpensEveryDeviceAndSyncsTheFreshProfile) {
    test::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    test::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    test::TempDir dataDir;
    AppOptions options = Options(dataDir);
    options.windowWidth = 270;
    options.windowHeight = 480;
    options.seconds = 1;
    App app(options);
    ASSERT_EQ(app.Start(), 0);
    ASSERT_EQ(app.Run(), 0);

    EXPECT_FALSE(app.engine().prefs()->syncDeferred());
    EXPECT_FALSE(app.engine().files()->syncDeferred());
    EXPECT_NE(dynamic_cast<MixerAudioDevice*>(Presentation::Of(app)->audio()), nullptr)
        << "the sound card was never taken";
    EXPECT_TRUE(MusicPlaying());
}

}  // namespace
}  // namespace bw
