/*
 * Covers three kinds of singleton. Scene singletons are created on first use and share one host
 * object, scene-placed ones exist only while their own object does, and plain ones live outside
 * the scene. Instances outlast a test unless the registry is reset, so the fixture does that in
 * its destructor and the plain tests do it in their last line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/SceneSingleton.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/SingletonRegistry.h"
#include "platform/engine/World.h"
#include "platform/os/LogCapture.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

class ManagerA : public SceneSingleton<ManagerA> {};
class ManagerB : public SceneSingleton<ManagerB> {};
// Registers itself from its creation step, as scene-placed managers do.
class SelfRegistering : public ScenePlaced<SelfRegistering> {
public:
    static constexpr const char* kManagerName = "SelfRegistering";
    void Awake() override { SetInstance(this); }
};

class SingletonTest : public test::EngineTest {
protected:
    // A derived destructor runs before its base's, so the singletons are dropped while the engine
    // is still there.
    ~SingletonTest() override { SingletonRegistry::ResetAll(); }
};

TEST_F(SingletonTest, SceneSingletonsShareOneHost) {
    ASSERT_EQ(world().Find("SingletonHost"), nullptr);
    ManagerA& a = ManagerA::Instance();
    ManagerB& b = ManagerB::Instance();
    EXPECT_EQ(&a.gameObject(), &b.gameObject());
    EXPECT_EQ(a.gameObject().name(), "SingletonHost");
    EXPECT_EQ(&ManagerA::Instance(), &a) << "a second read creates nothing";
    EXPECT_EQ(a.gameObject().components().size(), 3u) << "transform, A and B";
}

TEST_F(SingletonTest, AnExistingHostIsUsed) {
    GameObject& host = world().Create("SingletonHost");
    EXPECT_EQ(&ManagerA::Instance().gameObject(), &host);
}

// A manager that comes with its scene is never conjured: once it is gone a
// read says so and finds nothing, rather than a manager of nothing.
TEST_F(SingletonTest, ASceneComponentIsReturnedUntilItIsDestroyedThenNothing) {
    GameObject& level = world().Create("Level");
    SelfRegistering& placed = level.AddComponent<SelfRegistering>();
    EXPECT_EQ(SelfRegistering::Instance(), &placed);
    EXPECT_EQ(world().Find("SingletonHost"), nullptr);

    // The Ref turns empty once the component is destroyed, which the frame after Destroy brings
    // about; a raw pointer could not show that.
    Ref<SelfRegistering> placedRef = &placed;
    Destroy(level);
    Frames(1);
    ASSERT_FALSE(placedRef);
    LogCapture log;
    EXPECT_EQ(SelfRegistering::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("no SelfRegistering in the scene"));
    EXPECT_EQ(world().Find("SingletonHost"), nullptr);
}

// A base class that counts constructions. The counter is atomic because a faulty singleton could
// construct on several threads at once.
struct Counted {
    Counted() { ++constructed; }
    static inline std::atomic<int> constructed{0};
};
struct CountedSingleton : Counted, Singleton<CountedSingleton> {};

struct FailsOnce : Singleton<FailsOnce> {
    FailsOnce() {
        // The counter is static and so survives the failed object: the first attempt sees 0 and
        // throws, the second sees 1 and succeeds.
        if (attempts++ == 0) throw std::runtime_error("first construction fails");
    }
    static inline int attempts = 0;
};

TEST(PlainSingleton, CreatedOnceEvenFromManyThreads) {
    Counted::constructed = 0;
    std::vector<std::thread> threads;
    std::vector<CountedSingleton*> seen(8);
    // Each thread writes only its own slot of a vector sized beforehand, so the writes need no
    // lock. The index is captured by value because the loop goes on changing it.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &CountedSingleton::Instance(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Counted::constructed, 1);
    for (auto* s : seen) EXPECT_EQ(s, seen[0]);
    SingletonRegistry::ResetAll();
}

TEST(PlainSingleton, AFailedConstructionLeavesItAbsent) {
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    EXPECT_FALSE(FailsOnce::Exists());
    // The failure must not be remembered: the next call constructs again.
    EXPECT_NO_THROW(FailsOnce::Instance());
    EXPECT_TRUE(FailsOnce::Exists());
    SingletonRegistry::ResetAll();
}

}  // namespace
}  // namespace bw
