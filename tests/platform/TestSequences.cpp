/*
 * Runs coroutines on components through an engine advanced step by step, and checks when each one
 * resumes and when it ends. The usual path is to create a Host, start coroutines that append to
 * its journal, advance with Frames or Seconds, and compare the journal. The first step runs inside
 * StartCoroutine, so entries exist before a frame has passed; tests about later frames clear the
 * journal first. The bodies hold plain references to their component, so they must not touch it
 * once it is destroyed, and several tests depend on that.
 */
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
using ::testing::Each;
using ::testing::ElementsAre;

struct Host : Component {
    std::vector<std::string> journal;
};

using SequenceTest = EngineTest;

// The coroutine keeps the reference, not a copy, so the host has to live until the last line that
// uses it.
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
    // Stops short of the half second; the next 0.1 takes the total to 0.55. Neither check depends
    // on the exact frame in which the wait ends.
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
    // A full second of real time passes while game time stands still. The game wait has used up
    // none of its 0.2 seconds and needs them all once the scale is 1 again.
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
    // The call returns only after the new sequence has reached its first wait, so "inner begin"
    // comes before "outer goes on".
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
    // Two "inner end" entries: one from the sequence started separately, one from the nested one.
    // The outer body goes on in the same frame in which the nested one ends.
    Frames(1);
    EXPECT_THAT(h.journal, ElementsAre("outer starts another", "inner begin", "outer goes on", "inner begin",
                                       "inner end", "inner end", "outer end"));
}

// The tag is taken by value because callers pass temporaries; a reference would dangle after the
// first wait.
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
    // Active again, the object could run its sequences, so the silence that follows shows that
    // they ended and were not just paused.
    h.gameObject().SetActive(true);
    h.journal.clear();
    Frames(2);
    EXPECT_TRUE(h.journal.empty()) << "deactivation stops a sequence for good";

    int ticks = 0;
    // The counter is a parameter and not a capture: a coroutine lambda reads its captures from the
    // closure object, which may be gone when it resumes, while ticks outlives the sequence.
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
    // One tick came from the start and one from the frame in which the deferred Destroy took
    // effect.
    EXPECT_EQ(ticks, 2) << "it still ran in the frame of the Destroy call";
}

Coroutine DestroysItsOwnObject(Host& h, bool& reachedEnd) {
    co_await Wait::Frame();
    DestroyImmediate(h.gameObject());
    // From here on h dangles, so the body writes only to a flag that belongs to the test.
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

// Starts a sequence of its host when the body holding it is destroyed.
struct StartsOneOnTheWayOut {
    Host* host;
    // Runs while the coroutine's frame is being destroyed, so StartCoroutine is called in the
    // middle of stopping another sequence.
    ~StartsOneOnTheWayOut() { host->StartCoroutine(Forever(*host, "started on the way out")); }
};

Coroutine HoldsAnExitAction(Host& h) {
    StartsOneOnTheWayOut exit{&h};
    // The loop has no end, so exit is destroyed only when the suspended body is thrown away.
    for (;;) co_await Wait::Frame();
}

Coroutine StartsMany(Host& h, int count) {
    for (int i = 0; i < count; ++i) h.StartCoroutine(Forever(h, "child " + std::to_string(i)));
    h.journal.push_back("parent goes on");
    co_await Wait::Frame();
    h.journal.push_back("parent");
}

TEST_F(SequenceTest, SequencesResumeInTheOrderTheyWereStartedWhileOthersComeAndGo) {
    Host& h = world().Create("H").AddComponent<Host>();
    std::vector<CoroutineHandle> handles;
    for (const char* tag : {"a", "b", "c", "d", "e"}) handles.push_back(h.StartCoroutine(Forever(h, tag)));
    h.StopCoroutine(handles[1]);
    h.StopCoroutine(handles[3]);
    Frames(1);  // the stopped ones are cleared away
    h.StartCoroutine(Forever(h, "f"));
    h.journal.clear();
    Frames(1);
    // Stopping "b" and "d" must neither reorder the rest nor let "f" take a freed place ahead of
    // "e".
    EXPECT_THAT(h.journal, ElementsAre("a", "c", "e", "f"));
    EXPECT_TRUE(engine().scheduler().IsRunning(handles[4]));
    EXPECT_FALSE(engine().scheduler().IsRunning(handles[3]));
    EXPECT_EQ(engine().scheduler().RunningCount(h), 4u);
}

TEST_F(SequenceTest, ABodyMayStartSequencesWhileItRunsOrWhileItsLocalsAreDestroyed) {
    Host& h = world().Create("H").AddComponent<Host>();
    constexpr int kChildren = 300;  // enough to move the scheduler's storage
    h.StartCoroutine(StartsMany(h, kChildren));
    EXPECT_EQ(h.journal.size(), kChildren + 1u);
    EXPECT_EQ(h.journal.back(), "parent goes on");
    h.journal.clear();
    Frames(1);
    ASSERT_EQ(h.journal.size(), kChildren + 1u);
    // The parent was started before its children and therefore resumes first, even though their
    // first entries came before its own.
    EXPECT_EQ(h.journal.front(), "parent");
    EXPECT_EQ(h.journal[1], "child 0");
    EXPECT_EQ(h.journal.back(), "child " + std::to_string(kChildren - 1));

    Host& other = world().Create("O").AddComponent<Host>();
    CoroutineHandle holder = other.StartCoroutine(HoldsAnExitAction(other));
    // Stopping destroys the held local, which starts the new sequence at once; its first entry is
    // there when the call returns.
    other.StopCoroutine(holder);
    EXPECT_THAT(other.journal, ElementsAre("started on the way out"));
    other.journal.clear();
    Frames(1);
    EXPECT_THAT(other.journal, ElementsAre("started on the way out"));
}
TEST_F(SequenceTest, WhatARenewedObjectOrADestroyedTransformScheduledEndsWithIt) {
    Host& h = world().Create("Pooled").AddComponent<Host>();
    h.StartCoroutine(Forever(h, "old"));
    h.Invoke("old call", 0.1f, [&] { h.journal.push_back("old call"); });
    // Ends both the sequence and the delayed call, but the component itself stays usable and can
    // start new ones.
    world().RenewIdentity(h.gameObject());
    EXPECT_EQ(engine().scheduler().RunningCount(h), 0u);
    EXPECT_FALSE(h.IsInvoking("old call"));
    h.StartCoroutine(Forever(h, "new"));
    h.journal.clear();
    // Long enough for the old call, due after 0.1 seconds, to have shown up.
    Seconds(0.2f);
    EXPECT_THAT(h.journal, Each(std::string("new")));
    // Needed because Each also holds for an empty journal.
    EXPECT_FALSE(h.journal.empty());

    int ticks = 0;
    auto counter = [](int& ticks) -> Coroutine {
        for (;;) {
            ++ticks;
            co_await Wait::Frame();
        }
    };
    GameObject& plain = world().Create("Plain");
    plain.transform().StartCoroutine(counter(ticks));
    Destroy(plain);
    Frames(3);  // would touch freed memory if the sequence outlived its transform
    EXPECT_EQ(ticks, 2);
}

TEST_F(SequenceTest, DelayedCallsByNameRunInGameTimeAndCanBeCancelled) {
    Host& h = world().Create("H").AddComponent<Host>();
    h.Invoke("hide", 0.3f, [&] { h.journal.push_back("hide"); });
    h.Invoke("other", 0.3f, [&] { h.journal.push_back("other"); });
    EXPECT_TRUE(h.IsInvoking("hide"));
    h.CancelInvoke("other");
    Seconds(0.25f);
    EXPECT_TRUE(h.journal.empty());
    // Brings the total to 0.35 seconds, past the 0.3 at which both calls were due, so the missing
    // "other" was cancelled and is not merely late.
    Seconds(0.1f);
    EXPECT_THAT(h.journal, ElementsAre("hide"));
    EXPECT_FALSE(h.IsInvoking("hide"));
}

Coroutine Throws(Host&) {
    co_await Wait::Frame();
    throw std::runtime_error("boom");
}

TEST_F(SequenceTest, AFaultInsideASequenceEndsItWithALogLine) {
    // Created before the sequence runs, so that the line written when it fails is captured.
    LogCapture log;
    Host& h = world().Create("H").AddComponent<Host>();
    CoroutineHandle handle = h.StartCoroutine(Throws(h), "risky");
    Frames(2);
    EXPECT_FALSE(engine().scheduler().IsRunning(handle));
    // The line gives the sequence name, the component type, the object name and the text of the
    // exception. The exception does not leave Frames, or the test would not get here.
    EXPECT_TRUE(log.Contains("sequence risky of Host on H ended by an error: boom"));
}

}  // namespace
}  // namespace bw
