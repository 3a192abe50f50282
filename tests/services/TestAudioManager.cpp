/*
 * Checks how the audio service follows its two switches, one for effects and one for music, and
 * how it changes the background music. The tests call the service, then read the flags in the
 * model, the state of the music source and what the recording device has logged. A music change
 * goes through a fade, so frames must run before its result can be read.
 */
#include <gtest/gtest.h>

#include "app/StartupScene.h"
#include "data/GameBaseModel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

class AudioManagerTest : public test::EngineTest {
protected:
    AudioManagerTest() {
        // Singletons are cleared before this test builds its own and again in the destructor, by
        // which time TearDown has shut the engine down.
        SingletonRegistry::ResetAll();
        BuildStartupScene(world());
        GameObject& host = world().Create("Audio");
        model = &host.AddComponent<GameBaseModel>();
        audio = &host.AddComponent<AudioManager>();
        audio->audioBg = &world().Create("Bg", &host).AddComponent<AudioSource>();
        audio->audioBg->loop = true;
        audio->audioClip = &world().Create("Clip", &host).AddComponent<AudioSource>();
    }
    ~AudioManagerTest() override { SingletonRegistry::ResetAll(); }

    RecordingAudioDevice device;
    GameBaseModel* model = nullptr;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EffectsSwitchedOffPlaySilentlyUntilSwitchedOnAgain) {
    AudioClipPtr shoot = AudioClip::Load("Music/Lop-1");
    ASSERT_TRUE(shoot);
    audio->StopClip();
    audio->AudioClipPlay(shoot);
    EXPECT_FALSE(model->sound);
    EXPECT_TRUE(device.Audible().empty());
    audio->PlayClip();
    audio->AudioClipPlay(shoot);
    EXPECT_TRUE(model->sound);
    EXPECT_EQ(device.Audible(), std::vector<std::string>{"Music/Lop-1"});
}

TEST_F(AudioManagerTest, AMusicChangeWithMusicOffSwapsTheClipButWaitsForTheSwitch) {
    AudioClipPtr menu = AudioClip::Load("Music/MenuBgm");
    AudioClipPtr battle = AudioClip::Load("Music/BattleBgm");
    ASSERT_TRUE(menu && battle);
    audio->audioBg->clip = menu;
    audio->Play();
    audio->Stop();
    EXPECT_FALSE(model->voice);
    audio->AudioBgmPlay(battle);
    Frames(100);  // the fade from full volume takes about 90 frames
    EXPECT_EQ(audio->audioBg->clip, battle);
    EXPECT_FALSE(audio->audioBg->isPlaying());
    // The clip was swapped while silent, so switching on requests the new one, at full volume
    // again after the fade.
    audio->Play();
    EXPECT_TRUE(audio->audioBg->isPlaying());
    EXPECT_EQ(device.requests().back().clip, "Music/BattleBgm");
    EXPECT_FLOAT_EQ(audio->audioBg->volume(), 1);
}

TEST_F(AudioManagerTest, TheClipAlreadyPlayingIsNotRestarted) {
    AudioClipPtr menu = AudioClip::Load("Music/MenuBgm");
    audio->audioBg->clip = menu;
    audio->Play();
    // Counted after Play, so that call's own request is left out; an unchanged count later shows
    // that AudioBgmPlay asked for no new start.
    size_t before = device.requests().size();
    audio->AudioBgmPlay(menu);
    Frames(100);
    EXPECT_EQ(device.requests().size(), before);
    EXPECT_FLOAT_EQ(audio->audioBg->volume(), 1);
}

TEST_F(AudioManagerTest, EveryEffectOfTheGameShips) {
    for (const char* clip :
         {"Music/GameWin", "Music/GameEnd", "Music/BtnClick", "Music/Shoot", "Music/TreasureOpen",
          "Music/SkillUp", "Music/CoinShort", "Music/MenuBgm", "Music/BattleBgm"})
        EXPECT_TRUE(AudioClip::Load(clip)) << clip;
}

}  // namespace
}  // namespace bw
