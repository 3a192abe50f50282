/*
 * Pins down the order of component callbacks within a frame and the moments at which objects
 * appear, fall silent and vanish. Several tests attach recorders that write to one journal, then
 * compare it whole with the expected sequence, clearing it between steps so that each check covers
 * one step only. Creating, activating and immediate destruction write to the journal at once,
 * while Start, the updates and queued destruction need a frame to run. Other tests cover
 * templates, weak references, faults in callbacks and world positions.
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
using ::testing::ElementsAre;

// Writes every callback it gets into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The tag tells components apart in the shared journal: tag "a" and callback Start give
    // "a.Start".
    void Note(const char* what) { _journal.push_back(_tag + "." + what); }
    std::vector<std::string>& _journal;
    std::string _tag;
};

class LifecycleTest : public EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, OneFrameRunsFixedThenStartUpdateLateInOrderAndStartWaitsForTheNextFrame) {
    GameObject& o = world().Create("A");
    o.AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    journal.clear();

    Frames(1, Time::kFixedDeltaTime);  // exactly one fixed step is due
    // The fixed step of this frame comes before Start, and a component that has not started gets
    // no FixedUpdate. The second frame shows it, ahead of Update.
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();
    Frames(1, Time::kFixedDeltaTime);
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsOnTheFollowingFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without the flag each frame would add another child and its entries to the journal.
            if (done) return;
            done = true;
            gameObject().world().Create("Child").AddComponent<Recorder>(*journal, "child");
        }
    };
    world().Create("S").AddComponent<Spawner>().journal = &journal;
    Frames(1);
    // Awake and OnEnable ran inside AddComponent, in the middle of the update pass. The child
    // joins neither the rest of that pass nor this frame's LateUpdate.
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    journal.clear();
    Frames(1);
    // Only the first entry is checked, as the same frame goes on to write the child's update
    // entries.
    EXPECT_EQ(journal.front(), "child.Start");
}

TEST_F(LifecycleTest, InactiveObjectsWaitWithAwakeAndDeactivationDisablesTheSubtree) {
    GameObject& parent = world().Create("P");
    parent.SetActive(false);
    GameObject& child = world().Create("C", &parent);
    child.AddComponent<Recorder>(journal, "c");
    // Not even Awake runs under an inactive parent; it is put off until the object first becomes
    // active in the hierarchy.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
    journal.clear();
    parent.SetActive(false);
    // No Start was recorded, since no frame ran between activation and deactivation.
    EXPECT_THAT(journal, ElementsAre("c.OnDisable"));
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty()) << "an inactive object runs nothing";
}

TEST_F(LifecycleTest, TemplatesAwakeOnlyAfterTheBuilderHasSetTheirFields) {
    struct Configured : Component {
        int value = 0;
        // The starting values tell the failures apart: -1 means that Awake never ran, 0 that it
        // ran before the builder set the field, and 42 that it ran afterwards.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    engine().templates().Register("Prefabs/Test/Thing",
                                  [](GameObject& root) { root.AddComponent<Configured>().value = 42; });
    // No object has that name, so Find gives null, and Spawn must still return a copy.
    GameObject* copy = Templates::Spawn("Prefabs/Test/Thing", world().Find("Nowhere"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_EQ(copy->GetComponent<Configured>()->seenInAwake, 42);

    struct WideTransform : Transform {};
    // The optional third argument makes the root's transform, which lets a template use its own
    // subclass of Transform.
    engine().templates().Register(
        "Prefabs/Test/Wide", [](GameObject&) {}, [] { return std::make_unique<WideTransform>(); });
    GameObject* wide = Templates::Spawn("Prefabs/Test/Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_NE(wide->transformAs<WideTransform>(), nullptr) << "the template chose its root's transform";

    LogCapture log;
    // An unknown path gives null and a log line naming the path, not an exception, so callers have
    // to check the result.
    EXPECT_EQ(Templates::Spawn("Prefabs/Test/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Test/Missing"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsThenReadNull) {
    GameObject& parent = world().Create("P");
    GameObject& child = world().Create("C", &parent);
    Recorder& recorder = child.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> recorderRef(&recorder);

    // Destroy only queues the object. Until the frame ends it can be found by path and its
    // references still hold.
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_NE(world().Find("P/C"), nullptr);
    journal.clear();
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recorderRef) << "children go with their parent";
    EXPECT_EQ(world().Find("P"), nullptr);
    // The doomed child still lives through the whole frame, its first Start included; OnDisable
    // and OnDestroy follow after LateUpdate.
    EXPECT_THAT(journal, ElementsAre("c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"));
    // Using a reference to a destroyed object throws instead of touching freed memory.
    EXPECT_THROW(recorderRef->enabled(), NullReference);
}

TEST_F(LifecycleTest, DestroyingManySiblingsInOneFrameKeepsTheRestInOrder) {
    GameObject& parent = world().Create("P");
    std::vector<GameObject*> children;
    for (int i = 0; i < 12; ++i) children.push_back(&world().Create("C" + std::to_string(i), &parent));
    GameObject& grandchild = world().Create("G", children[4]);
    Ref<GameObject> grandchildRef(&grandchild);
    // Every third child, a grandchild queued before its own parent, and the
    // first child twice.
    Destroy(grandchild);
    for (int i = 0; i < 12; i += 3) Destroy(*children[static_cast<size_t>(i)]);
    Destroy(*children[4]);
    Destroy(*children[0]);
    Frames(1);
    // Queued were G, C0, C3, C6, C9, C4 and C0 again. The repeat must count once, so five of the
    // twelve children go and seven stay in their old order.
    std::vector<std::string> left;
    for (auto& child : parent.children()) left.push_back(child->name());
    EXPECT_THAT(left, ElementsAre("C1", "C2", "C5", "C7", "C8", "C10", "C11"));
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(world().Find("P/C4"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithADelayCountsGameTime) {
    GameObject& o = world().Create("Later");
    Ref<GameObject> ref(&o);
    Destroy(o, 0.5f);
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(ref) << "game time stood still";
    Time::SetTimeScale(1);
    // Only scaled time counts toward the 0.5 second delay: the second at scale 0 adds nothing,
    // 0.45 is still short of it, and 0.55 is past it.
    Seconds(0.45f);
    EXPECT_TRUE(ref);
    Seconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateOfTheObjectRunningTheCurrentCallbackIsSafe) {
    struct SelfDestroyer : Component {
        bool afterwards = false;
        void Update() override {
            DestroyImmediate(gameObject());
            // The memory is held until the end of the frame, so this is still safe.
            afterwards = !IsAlive() && gameObject().name() == "Doomed";
        }
    };
    GameObject& doomed = world().Create("Doomed");
    auto& destroyer = doomed.AddComponent<SelfDestroyer>();
    // Added after the destroyer, so its turn in the update pass comes when the object is already
    // destroyed.
    doomed.AddComponent<Recorder>(journal, "sibling");
    Ref<SelfDestroyer> ref(&destroyer);
    bool* afterwards = &destroyer.afterwards;

    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world().Find("Doomed"), nullptr);
    EXPECT_THAT(journal, ::testing::Contains("sibling.OnDestroy"));
    EXPECT_THAT(journal, ::testing::Not(::testing::Contains("sibling.Update")))
        << "a component destroyed earlier in the frame gets no further Update";
    (void)afterwards;  // freed with the object at the end of the frame
    Frames(1);
}

TEST_F(LifecycleTest, DeactivationSkipsWhatItsOwnCallbacksDestroyOrMoveAway) {
    // The first callback of the walk destroys a later sibling component and a
    // child, moves another child away and deactivates a large unrelated tree in
    // between; the walk must visit only what is still there and still its own.
    struct Meddler : Component {
        // All five pointers must be set before top is deactivated, since OnDisable uses them
        // without a check.
        Component* sibling = nullptr;
        GameObject* doomedChild = nullptr;
        GameObject* movedChild = nullptr;
        GameObject* elsewhere = nullptr;
        GameObject* other = nullptr;
        void OnDisable() override {
            DestroyImmediate(*sibling);
            DestroyImmediate(*doomedChild);
            // False keeps the local position instead of the world position. Elsewhere is active,
            // so the moved child never becomes inactive and its recorder must stay silent.
            movedChild->transform().SetParent(&elsewhere->transform(), false);
            other->SetActive(false);
        }
    };
    GameObject& top = world().Create("Top");
    GameObject& elsewhere = world().Create("Elsewhere");
    GameObject& other = world().Create("Other");
    constexpr int kOthers = 40;  // enough to grow any buffer the walk shares
    for (int i = 0; i < kOthers; ++i) other.AddComponent<Recorder>(journal, "other");
    auto& meddler = top.AddComponent<Meddler>();
    // Comes after the meddler on the same object, so it is still waiting its turn when the
    // meddler's callback destroys it.
    meddler.sibling = &top.AddComponent<Recorder>(journal, "sibling");
    meddler.doomedChild = &world().Create("Doomed", &top);
    meddler.doomedChild->AddComponent<Recorder>(journal, "doomed");
    meddler.movedChild = &world().Create("Moved", &top);
    meddler.movedChild->AddComponent<Recorder>(journal, "moved");
    GameObject& kept = world().Create("Kept", &top);
    kept.AddComponent<Recorder>(journal, "kept");
    meddler.elsewhere = &elsewhere;
    meddler.other = &other;
    journal.clear();

    // Runs the meddler's OnDisable in the middle of the walk over top's components and children.
    top.SetActive(false);

    // Destroying a live component disables it first, hence the two pairs. The sibling and the
    // doomed child appear once each, as the walk must not disable them again; then come the 40
    // entries of the other tree, and the walk ends with the kept child.
    std::vector<std::string> expected{"sibling.OnDisable", "sibling.OnDestroy", "doomed.OnDisable",
                                      "doomed.OnDestroy"};
    expected.insert(expected.end(), kOthers, "other.OnDisable");
    expected.push_back("kept.OnDisable");
    EXPECT_THAT(journal, ::testing::ElementsAreArray(expected));
    EXPECT_TRUE(meddler.movedChild->activeInHierarchy()) << "it lives under an active parent now";
    EXPECT_FALSE(kept.activeInHierarchy());
    Frames(1);
}

TEST_F(LifecycleTest, AFaultInACallbackEndsOnlyThatCallback) {
    struct Faulty : Component {
        Ref<GameObject> target;
        int updates = 0;
        void Update() override {
            // Counted before the failing line, so the total shows that Update was entered in each
            // frame.
            ++updates;
            target->SetActive(false);  // target was never set
        }
    };
    LogCapture log;
    auto& faulty = world().Create("F").AddComponent<Faulty>();
    Frames(3);
    // The empty reference throws, and the engine catches that around the single callback and logs
    // it. The component is neither disabled nor removed, so three frames give three calls and
    // three log lines.
    EXPECT_EQ(faulty.updates, 3);
    EXPECT_EQ(log.Count("Update of Faulty on F failed"), 3);
}

TEST_F(LifecycleTest, HierarchyPathsFindAndWorldPositions) {
    GameObject& canvas = world().Create("Canvas");
    GameObject& hud = world().Create("Hud", &canvas);
    GameObject& panel = world().Create("HudPanel(Clone)", &hud);
    EXPECT_EQ(world().Find("Canvas/Hud/HudPanel(Clone)"), &panel);
    EXPECT_EQ(canvas.Find("Hud/HudPanel(Clone)"), &panel);
    EXPECT_EQ(panel.Path(), "Canvas/Hud/HudPanel(Clone)");

    canvas.transform().SetLocalPosition({1, 2});
    canvas.transform().SetLocalScale({2, 2, 1});
    panel.transform().SetLocalPosition({1, 1});
    // The canvas scale applies to the local position before its offset is added: 1 + 2 * 1 = 3 and
    // 2 + 2 * 1 = 4. Hud keeps its default transform and changes nothing.
    EXPECT_EQ(panel.transform().position(), Vec3(3, 4, 0));
    // Without a second argument SetParent keeps the world position, so the local one has to
    // change. The panel also becomes a root, found by its bare name.
    panel.transform().SetParent(nullptr);
    EXPECT_EQ(panel.transform().position(), Vec3(3, 4, 0)) << "world position stays";
    EXPECT_EQ(panel.parent(), nullptr);
    EXPECT_EQ(world().Find("HudPanel(Clone)"), &panel);
}

// A world value read before a change above it must not be the one read after:
// each change is made on a hierarchy whose values were read, and on a fresh
// twin never read before; both must give the same bits.
TEST_F(LifecycleTest, WorldValuesFollowEveryChangeAboveThem) {
    struct Chain {
        GameObject *top, *middle, *leaf, *elsewhere;
    };
    struct Case {
        const char* change;
        void (*apply)(Chain&);
        // False where the change is meant to leave the leaf in place; then only the comparison
        // with the twin applies.
        bool leafMoves = true;
    };
    const Case cases[] = {
        {"the top moves",
         [](Chain& c) {
             c.top->transform().SetLocalPosition({4, -2, 0});
         }},
        {"the middle grows",
         [](Chain& c) {
             c.middle->transform().SetLocalScale({3, 0.5f, 1});
         }},
        {"the top turns", [](Chain& c) { c.top->transform().SetLocalRotation(30); }},
        {"the middle is placed in the world",
         [](Chain& c) {
             c.middle->transform().SetPosition({-7, 1, 0});
         }},
        {"the leaf moves under another parent",
         [](Chain& c) { c.leaf->transform().SetParent(&c.elsewhere->transform(), false); }},
        {"the middle moves under another parent keeping its place",
         [](Chain& c) { c.middle->transform().SetParent(&c.elsewhere->transform(), true); }, false},
    };
    int made = 0;
    auto build = [&] {
        // Numbers the two roots, so chains left over from earlier cases do not share root names.
        std::string n = std::to_string(made++);
        Chain c{&world().Create("Top" + n), nullptr, nullptr, &world().Create("Elsewhere" + n)};
        c.middle = &world().Create("Middle", c.top);
        c.leaf = &world().Create("Leaf", c.middle);
        c.top->transform().SetLocalPosition({1, 2, 0});
        c.middle->transform().SetLocalPosition({0.5f, -1, 0});
        c.middle->transform().SetLocalRotation(15);
        c.leaf->transform().SetLocalPosition({2, 3, 1});
        c.leaf->transform().SetLocalScale({2, 2, 1});
        c.elsewhere->transform().SetLocalPosition({-3, 5, 0});
        c.elsewhere->transform().SetLocalScale({1.5f, 1.5f, 1});
        return c;
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.change);
        Chain read = build();
        Transform& leaf = read.leaf->transform();
        // The reads are the point of this chain: they give the transform a chance to remember its
        // values before the change. All three are read, as each is compared later.
        const Vec3 before = leaf.position();
        (void)leaf.rotation();
        (void)leaf.lossyScale();
        test.apply(read);
        // Built and changed by the same calls in the same order, so the results can be compared
        // exactly, with no tolerance.
        Chain fresh = build();
        test.apply(fresh);
        const Transform& twin = fresh.leaf->transform();
        EXPECT_EQ(twin.position(), leaf.position());
        EXPECT_EQ(twin.rotation(), leaf.rotation());
        EXPECT_EQ(twin.lossyScale(), leaf.lossyScale());
        if (test.leafMoves) {
            // Guards against a change that does nothing: an outdated value would then equal the
            // twin's and the case would prove nothing.
            EXPECT_NE(leaf.position(), before);
        }
    }
}

}  // namespace
}  // namespace bw
