#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/os/LogCapture.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

using test::EngineTest;
using ::testing::ElementsAre;

struct Host : Component {
    std::vector<std::string> journal;
};

using SequenceTest = EngineTest;

Coroutine Steps(Host& h) {
    h.journal.push_back("begin");
    co_await Wait::Frame();
    h.journal.push_back("after frame");
    co_await Wait::Seconds(0.5f);
    h.journal.push_back("after 0.5s");
}

TEST_F(SequenceTest, TheFirstStepRunsInsideStartCoroutine) {
    Host& h = world().Create("H").AddComponent<Host>();
    CoroutineHandle handle = h.StartCoroutine(Steps(h), "steps");
    EXPECT_THAT(h.journal, ElementsAre("begin"));
    Frames(1);
    EXPECT_THAT(h.journal, ElementsAre("begin", "after frame"));
    Seconds(0.45f);
    EXPECT_EQ(h.journal.size(), 2u);
    Seconds(0.1f);
    EXPECT_THAT(h.journal, ElementsAre("begin", "after frame", "after 0.5s"));
    EXPECT_FALSE(engine().scheduler().IsRunning(handle));
}

Coroutine WaitGame(Host& h, float s) {
    co_await Wait::Seconds(s);
    h.journal.push_back("game");
}
Coroutine WaitReal(Host& h, float s) {
    co_await Wait::RealSeconds(s);
    h.journal.push_back("real");
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits) {
    Host& h = world().Create("H").AddComponent<Host>();
    Time::SetTimeScale(0);
    h.StartCoroutine(WaitGame(h, 0.2f));
    h.StartCoroutine(WaitReal(h, 0.2f));
    Seconds(1);
    EXPECT_THAT(h.journal, ElementsAre("real"));
    Time::SetTimeScale(1);
    Seconds(0.25f);
    EXPECT_THAT(h.journal, ElementsAre("real", "game"));
}

Coroutine Inner(Host& h) {
    h.journal.push_back("inner begin");
    co_await Wait::Frame();
    h.journal.push_back("inner end");
}
Coroutine Outer(Host& h) {
    co_await Wait::Frame();
    h.journal.push_back("outer starts another");
    h.StartCoroutine(Inner(h));
    h.journal.push_back("outer goes on");
    co_await Inner(h);  // nested: waits until it ends
    h.journal.push_back("outer end");
}

TEST_F(SequenceTest, ASequenceStartedFromInsideAnotherRunsItsFirstStepAtOnce) {
    Host& h = world().Create("H").AddComponent<Host>();
    h.StartCoroutine(Outer(h));
    Frames(1);
    EXPECT_THAT(h.journal,
                ElementsAre("outer starts another", "inner begin", "outer goes on", "inner begin"));
    Frames(1);
    EXPECT_THAT(h.journal, ElementsAre("outer starts another", "inner begin", "outer goes on", "inner begin",
                                       "inner end", "inner end", "outer end"));
}

Coroutine Forever(Host& h, std::string tag) {
    for (;;) {
        h.journal.push_back(tag);
        co_await Wait::Frame();
    }
}

TEST_F(SequenceTest, SequencesStopByHandleByNameAndWithTheirObject) {
    Host& h = world().Create("H").AddComponent<Host>();
    CoroutineHandle a = h.StartCoroutine(Forever(h, "a"), "a");
    h.StartCoroutine(Forever(h, "b"), "b");
    h.StopCoroutine(a);
    h.StopCoroutine("b");
    h.journal.clear();
    Frames(2);
    EXPECT_TRUE(h.journal.empty());

    h.StartCoroutine(Forever(h, "c"));
    h.gameObject().SetActive(false);
    h.gameObject().SetActive(true);
    h.journal.clear();
    Frames(2);
    EXPECT_TRUE(h.journal.empty()) << "deactivation stops a sequence for good";

    int ticks = 0;
    auto counter = [](int& ticks) -> Coroutine {
        for (;;) {
            ++ticks;
            co_await Wait::Frame();
        }
    };
    Host& other = world().Create("O").AddComponent<Host>();
    other.StartCoroutine(counter(ticks));
    Destroy(other.gameObject());
    Frames(3);  // would touch freed memory if the sequence outlived its component
    EXPECT_EQ(ticks, 2) << "it still ran in the frame of the Destroy call";
}

Coroutine DestroysItsOwnObject(Host& h, bool& reachedEnd) {
    co_await Wait::Frame();
    DestroyImmediate(h.gameObject());
    reachedEnd = true;  // the body goes on to its next wait, like a callback would
    co_await Wait::Frame();
    ADD_FAILURE() << "a sequence must not resume after its component is gone";
}

TEST_F(SequenceTest, ASequenceThatDestroysItsOwnObjectEndsAtItsNextWait) {
    Host& h = world().Create("H").AddComponent<Host>();
    bool reachedEnd = false;
    h.StartCoroutine(DestroysItsOwnObject(h, reachedEnd));
    Frames(3);
    EXPECT_TRUE(reachedEnd);
}

TEST_F(SequenceTest, EndOfFrameWaitsResumeAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        std::vector<std::string> journal;
        void LateUpdate() override { journal.push_back("late"); }
    };
    Late& l = world().Create("L").AddComponent<Late>();
    auto seq = [](Late& l) -> Coroutine {
        co_await Wait::EndOfFrame();
        l.journal.push_back("end of frame");
    };
    l.StartCoroutine(seq(l));
    Frames(1);
    EXPECT_THAT(l.journal, ElementsAre("late", "end of frame"));
}

TEST_F(SequenceTest, DelayedCallsByNameRunInGameTimeAndCanBeCancelled) {
    Host& h = world().Create("H").AddComponent<Host>();
    h.Invoke("hide", 0.3f, [&] { h.journal.push_back("hide"); });
    h.Invoke("other", 0.3f, [&] { h.journal.push_back("other"); });
    EXPECT_TRUE(h.IsInvoking("hide"));
    h.CancelInvoke("other");
    Seconds(0.25f);
    EXPECT_TRUE(h.journal.empty());
    Seconds(0.1f);
    EXPECT_THAT(h.journal, ElementsAre("hide"));
    EXPECT_FALSE(h.IsInvoking("hide"));
}

Coroutine Throws(Host&) {
    co_await Wait::Frame();
    throw std::runtime_error("boom");
}

TEST_F(SequenceTest, AFaultInsideASequenceEndsItWithALogLine) {
    LogCapture log;
    Host& h = world().Create("H").AddComponent<Host>();
    CoroutineHandle handle = h.StartCoroutine(Throws(h), "risky");
    Frames(2);
    EXPECT_FALSE(engine().scheduler().IsRunning(handle));
    EXPECT_TRUE(log.Contains("sequence risky of Host on H ended by an error: boom"));
}

}  // namespace
}  // namespace bw
