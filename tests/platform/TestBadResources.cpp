// Missing or broken art, sound and animators: each is reported once, draws or
// plays nothing in its place, and the game goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TempDir.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// An engine over a small assets folder of our own.
class BadResourcesTest : public ::testing::Test {
protected:
    BadResourcesTest() {
        Write("Art/Good.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80">)"
              R"(<rect width="120" height="80" fill="#f00"/></svg>)");
        // The root has no width or height, only a viewBox, and its stroke-width must not be taken
        // for a width: the size expected is 64 by 32, not 9.
        Write("Art/BoxOnly.svg",
              R"(<svg stroke-width="9" viewBox="0 0 64 32"><rect width="64" height="32"/></svg>)");
        Write("Art/Garbage.svg", "this is not a picture");
        // Proper markup, but with neither a size nor a viewBox to take one from.
        Write("Art/NoSize.svg", "<svg><rect/></svg>");
        // Breaks off after six bytes of the eight-byte PNG signature.
        Write("Art/Truncated.png", "\x89PNG\r\n");
        // What a picture is for a moment while a tool writes it anew.
        Write("Art/EmptyVector.svg", "");
        Write("Art/EmptyPicture.png", "");
        // The JSON ends where a value should follow, so it cannot be parsed.
        Write("Anim/Broken.json", "{ \"states\": ");
        Engine::Options options;
        options.assets = assets.path();
        engine = std::make_unique<Engine>(options);
        GameObject& cam = engine->world().Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 5;
    }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((assets.path() / path).parent_path());
        // Binary mode keeps the bytes as given; text mode would change the line ending in the PNG
        // signature on some platforms.
        std::ofstream(assets.path() / path, std::ios::binary) << text;
    }

    // Builds the draw list without showing anything and counts just the sprite commands, since the
    // list can hold other kinds; each match adds 1.
    size_t SpritesDrawn() {
        DrawList list;
        SceneRenderer::BuildDrawList(engine->world(), 1080, 1920, list);
        size_t n = 0;
        for (auto& c : list.commands) n += c.kind == DrawCommand::Kind::Sprite;
        return n;
    }

    // Members are destroyed in reverse order, so the folder declared first outlives the engine
    // that reads from it.
    TempDir assets;
    std::unique_ptr<Engine> engine;
};

TEST_F(BadResourcesTest, SpritesTakeTheirSizeFromTheFileHeader) {
    struct Case {
        const char* path;
        Vec2 size;
    } cases[] = {{"Art/Good", {120, 80}}, {"Art/BoxOnly", {64, 32}}};
    for (auto& c : cases) {
        // Paths are given without an extension, so the loader has to find the .svg itself.
        SpritePtr s = Sprite::Load(c.path);
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->pixelSize(), c.size) << c.path;
    }
}

TEST_F(BadResourcesTest, AMissingOrBrokenSpriteIsReportedOnceAndDrawsNothing) {
    LogCapture log;
    for (const char* path :
         {"Art/Missing", "Art/Garbage", "Art/NoSize", "Art/Truncated", "Art/EmptyVector", "Art/EmptyPicture"}) {
        // The second copy asks for the same path again, which is what shows that a repeated
        // failure adds no second report.
        for (int copy = 0; copy < 2; ++copy) {
            GameObject& o = engine->world().Create(std::string(path) + std::to_string(copy));
            auto& r = o.AddComponent<SpriteRenderer>();
            r.SetSprite(path);
            EXPECT_FALSE(r.sprite) << path;
        }
        EXPECT_EQ(log.Count(fs::path(path).filename().string()), 1) << path;
    }
    // A control: twelve objects with failed sprites stand beside this one, so a count of 1 shows
    // both that drawing works and that the others add nothing.
    engine->world().Create("Fine").AddComponent<SpriteRenderer>().SetSprite("Art/Good");
    engine->Frame(1.0f / 60);
    EXPECT_EQ(SpritesDrawn(), 1u) << "only the good sprite is drawn; the broken ones leave no box";
}

TEST_F(BadResourcesTest, AMissingOrBrokenAnimatorIsReportedOnceAndLeavesTheObjectStill) {
    LogCapture log;
    for (const char* path : {"Anim/Missing", "Anim/Broken"}) {
        for (int copy = 0; copy < 2; ++copy) {
            GameObject& o = engine->world().Create("Animated");
            o.transform().SetLocalPosition({1, 2, 0});
            auto& a = o.AddComponent<Animator>();
            a.SetController(path);
            // Setting a trigger must be harmless even though no usable controller was loaded.
            a.SetTrigger("burst");
            // Half a second passes with the failed animator in the world, and those of earlier
            // rounds are still there too. A report made on every frame would push the count below
            // past 1.
            engine->Frame(0.5f);
            EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 0})) << path;
        }
        EXPECT_EQ(log.Count(fs::path(path).filename().string()), 1) << path;
    }
}

TEST_F(BadResourcesTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    RecordingAudioDevice device;
    LogCapture log;
    for (int copy = 0; copy < 2; ++copy) {
        auto& source = engine->world().Create("Speaker").AddComponent<AudioSource>();
        source.clip = AudioClip::Load("Music/Missing");
        source.Play();
        // Both ways of playing are tried with a clip that failed to load. Over two rounds that
        // makes four loads of one path, which still may leave only one line in the log.
        source.PlayOneShot(AudioClip::Load("Music/Missing"));
        EXPECT_FALSE(source.isPlaying());
    }
    // Checked on the device as well as on the source, so a sound that was requested without
    // marking the source as playing would still be noticed.
    EXPECT_TRUE(device.requests().empty());
    EXPECT_EQ(log.Count("Music/Missing"), 1);
}

}  // namespace
}  // namespace bw::test
