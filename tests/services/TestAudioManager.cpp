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
        SingletonRegistry::ResetAll();
        BuildStartupScene(world());
        GameObject& host = world().Create("Audio");
        model = &host.AddComponent<GameBaseModel>();
        audio = &host.AddComponent<AudioManager>();
        audio->audioBg = &world().Create("Bg", &host).AddComponent<AudioSource>();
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

}  // namespace
}  // namespace bw
