// A window draws only when the picture changes: things moved by code at the
// full frame rate, idle animations at the animation rate, frame-by-frame
// animations at their own rate, and nothing at all while nothing moves.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace bw::test {
namespace {

struct CountingBackend final : RenderBackend {
    int draws = 0;
    void OutputSize(int& w, int& h) const override {
        w = 540;
        h = 960;
    }
    void Draw(const DrawList&) override { ++draws; }
};

struct Slide : Component {
    void Update() override { transform().SetLocalPosition(transform().localPosition() + Vec3{0.002f, 0, 0}); }
};

constexpr const char* kBreathing =
    R"({"defaultState": "idle", "states": {"idle": {"length": 1.6, "loop": true,
    "tracks": {"scale": [[0, 1, 1], [0.8, 1.06, 1.06], [1.6, 1, 1]]}}}})";
constexpr const char* kFlipBook = R"({"defaultState": "idle", "states": {"idle": {"length": 1, "loop": true,
    "frames": ["Art/Gallery/StarA", "Art/Gallery/StarB", "Art/Gallery/StarA", "Art/Gallery/StarB"]}}})";
constexpr const char* kOneShot = R"({"defaultState": "pop", "states": {"pop": {"length": 0.25, "loop": false,
    "tracks": {"scale": [[0, 1, 1], [0.25, 1.2, 1.2]]}}}})";

class FramePacingTest : public EngineTest {
protected:
    FramePacingTest() {
        Screen::SetSize(540, 960);  // the backend's size; restored for the tests after this one
        GameObject& cam = world().Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 9.6f;
    }

    GameObject& Brick(const char* controller) {
        GameObject& o = world().Create("Brick");
        o.AddComponent<SpriteRenderer>().SetSprite("Art/Gallery/Brick");
        if (controller) {
            std::string error;
            auto parsed = AnimatorController::Parse(controller, "test", error);
            EXPECT_TRUE(parsed) << error;
            o.AddComponent<Animator>().SetController(parsed);
        }
        return o;
    }

    // Draws over one second of frames at 60 a second; the first frame is the
    // picture appearing and is not counted.
    int DrawsInOneSecond() {
        Frames(1);
        int before = backend.draws;
        Frames(60);
        return backend.draws - before;
    }

    ~FramePacingTest() override { Screen::SetSize(_screenWidth, _screenHeight); }

    CountingBackend backend;
    SceneRenderer renderer{engine(), &backend};

private:
    int _screenWidth = Screen::width(), _screenHeight = Screen::height();
};

TEST_F(FramePacingTest, DrawsFollowWhatChanges) {
    struct Case {
        const char* name;
        const char* controller;
        bool slides;
        int fewest, most;
    } cases[] = {
        {"nothing moves", nullptr, false, 0, 0},
        {"moved by code", nullptr, true, 60, 60},
        {"an idle animation", kBreathing, false, 29, 31},
        {"a four-frame flip book", kFlipBook, false, 4, 5},
        {"moved by code and breathing", kBreathing, true, 60, 60},
        {"a one-shot that ends", kOneShot, false, 7, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& brick = Brick(c.controller);
        if (c.slides) brick.AddComponent<Slide>();
        int draws = DrawsInOneSecond();
        EXPECT_GE(draws, c.fewest);
        EXPECT_LE(draws, c.most);
        DestroyImmediate(brick);
        Frames(1);
    }
}

TEST_F(FramePacingTest, TheWindowWaitsUntilTheNextChange) {
    constexpr int kIdle = 1000;
    EXPECT_EQ(renderer.NextFrameWaitMs(kIdle), 0) << "the first picture is due at once";
    Brick(nullptr);
    Frames(2);
    EXPECT_EQ(renderer.NextFrameWaitMs(kIdle), kIdle) << "a still picture waits for input";

    GameObject& flipBook = Brick(kFlipBook);
    Frames(2);
    int wait = renderer.NextFrameWaitMs(kIdle);
    // The second of four frames a second is due a quarter second less two frames on.
    EXPECT_GE(wait, 200);
    EXPECT_LE(wait, 220);
    DestroyImmediate(flipBook);

    Brick(kBreathing);
    Frames(3);
    EXPECT_LE(renderer.NextFrameWaitMs(kIdle), static_cast<int>(1000 / SceneRenderer::kAnimationRate) + 1);

    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(renderer.NextFrameWaitMs(kIdle), kIdle) << "frozen time animates nothing";
}

// A start-up whose screen builds its parts over a few frames opens on the
// finished screen; one that never stops making objects is shown all the same.
TEST_F(FramePacingTest, TheOpeningFramesWaitForTheSceneToBeBuilt) {
    // Each level of the tree makes the next in its Start, as a screen makes its rows.
    struct Builder : Component {
        int levelsLeft = 0;
        void Start() override {
            if (levelsLeft > 0)
                gameObject().world().Create("Part").AddComponent<Builder>().levelsLeft = levelsLeft - 1;
        }
    };
    struct Case {
        const char* name;
        int levels;  // -1: a new object every frame
        int held;
    } cases[] = {
        {"built in the first frame", 0, 0}, {"built over three frames", 3, 3}, {"never finished", -1, 5}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingBackend fresh;
        SceneRenderer opening{engine(), &fresh};
        opening.HoldOpeningFrames(5);
        struct Spawner : Component {
            void Update() override { gameObject().world().Create("Spark").AddComponent<Slide>(); }
        };
        GameObject& root = world().Create("Screen");
        if (c.levels >= 0)
            root.AddComponent<Builder>().levelsLeft = c.levels;
        else
            root.AddComponent<Spawner>();
        int frames = 0;
        while (fresh.draws == 0 && frames < 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames - 1, c.held);
        DestroyImmediate(root);
        for (GameObject* o : world().Roots())
            if (o->name() == "Part" || o->name() == "Spark") DestroyImmediate(*o);
        Frames(1);
    }
}

}  // namespace
}  // namespace bw::test
