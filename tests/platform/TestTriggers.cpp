/*
 * Checks when overlapping box colliders report trigger enter and exit, to whom and in which order.
 * Box places an object whose listener writes lines such as "Tower enter Monster" into one journal
 * shared by the test; a test then moves, disables, retags or destroys objects, calls Step and
 * compares the journal. Contacts made by the setup land there too, so most tests clear it before
 * the change they examine. ContactCount shows how many pairs the physics holds, which the journal
 * alone cannot tell.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace bw {
namespace {

using test::EngineTest;
using ::testing::ElementsAre;

// Writes one line per callback, the listener's name first, so the journal keeps both direction and
// order. The pointer has to be set before the first contact, since the callbacks use it as it is.
struct Contacts : Component {
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter2D(BoxCollider2D& other) override {
        journal->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit2D(BoxCollider2D& other) override {
        journal->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

class TriggerTest : public EngineTest {
protected:
    GameObject& Box(const std::string& name, Vec2 at, const std::string& tag = "Untagged") {
        GameObject& o = world().Create(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider2D>();
        o.AddComponent<Contacts>().journal = &journal;
        return o;
    }
    // One frame as long as the fixed time step, so a change made before the call has been seen by
    // the physics when it returns.
    void Step() { Frames(1, Time::kFixedDeltaTime); }
    std::vector<std::string> journal;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesWhenBoxesMoveInAndOut) {
    GameObject& tower = Box("Tower", {0, 0});
    GameObject& monster = Box("Monster", {3, 0}, "Monster");
    Step();
    EXPECT_TRUE(journal.empty());

    monster.transform().SetPosition({0.5f, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower enter Monster", "Monster enter Tower"));
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty()) << "a lasting overlap is reported once";

    monster.transform().SetPosition({2, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower exit Monster", "Monster exit Tower"));
    (void)tower;
}

TEST_F(TriggerTest, DisablingAColliderReportsExitToBothSidesAtOnce) {
    Box("Tower", {0, 0});
    GameObject& monster = Box("Monster", {0.2f, 0});
    Step();
    journal.clear();
    // The exit comes from within SetEnabled, with no step in between, and the step after it must
    // not report it again. Enabling is different: the enter waits for the next step.
    monster.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("Tower exit Monster", "Monster exit Tower"));
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());
    monster.GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower enter Monster", "Monster enter Tower"));
}

TEST_F(TriggerTest, DestroyingAnObjectReportsExitToTheOtherSideOnly) {
    Box("Tower", {0, 0});
    GameObject& monster = Box("Monster", {0.2f, 0});
    Step();
    journal.clear();
    // Monster has a listener too, yet writes nothing about its own end.
    Destroy(monster);
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower exit Monster"));
}

TEST_F(TriggerTest, InOneStepAContactGoesOnWhileAnotherEndsAndAThirdBegins) {
    Box("Tower", {0, 0});
    Box("Stays", {0, 0.8f});
    GameObject& leaves = Box("Leaves", {0, -0.8f});
    GameObject& comes = Box("Comes", {5, 0});
    Step();
    journal.clear();
    // One contact ends and another begins before the same step. The exit lines come before the
    // enter lines, and Stays writes nothing because its contact lasts.
    leaves.transform().SetPosition({5, 5});
    comes.transform().SetPosition({0.8f, -0.3f});
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower exit Leaves", "Leaves exit Tower", "Tower enter Comes",
                                     "Comes enter Tower"));
    // Tower with Stays and Tower with Comes. Comes at y -0.3 is 1.1 away from Stays at 0.8, too
    // far to touch.
    EXPECT_EQ(engine().physics().ContactCount(), 2u);
    journal.clear();
    Step();
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, AnObjectWithoutListenersIsHeardByOneWithThem) {
    Box("Tower", {0, 0});
    GameObject& quiet = world().Create("Quiet");
    quiet.transform().SetPosition({3, 0});
    quiet.AddComponent<BoxCollider2D>();
    GameObject& alsoQuiet = world().Create("AlsoQuiet");
    alsoQuiet.transform().SetPosition({0.3f, 0});
    alsoQuiet.AddComponent<BoxCollider2D>();
    Step();
    journal.clear();
    quiet.transform().SetPosition({0.2f, 0});
    Step();
    EXPECT_THAT(journal, ElementsAre("Tower enter Quiet"));
    EXPECT_EQ(engine().physics().ContactCount(), 2u) << "the two quiet boxes overlap unheard";
}

TEST_F(TriggerTest, AListenerNamingTagsHearsOnlyThoseAndOthersStillHearIt) {
    GameObject& range = Box("Range", {0, 0});
    range.GetComponent<BoxCollider2D>()->heardTags = {"Monster", "Limit"};
    GameObject& monster = world().Create("Monster");
    monster.SetTag("Monster");
    monster.AddComponent<BoxCollider2D>();
    GameObject& brick = world().Create("Brick");
    brick.SetTag("Brick");
    brick.AddComponent<BoxCollider2D>();
    Box("Listener", {0, 0.5f}, "Brick");  // hears everything, the range among it
    Step();
    // A pair is kept when at least one side wants the other, and then both listeners are told.
    // Listener names no tags, so Range gets its enter although "Brick" is not among its heardTags.
    EXPECT_THAT(journal, ElementsAre("Range enter Monster", "Range enter Listener", "Listener enter Range",
                                     "Listener enter Monster", "Listener enter Brick"));
    // Four boxes in one place make six pairs; Range with Brick and Monster with Brick are left
    // out, which gives 4.
    EXPECT_EQ(engine().physics().ContactCount(), 4u) << "range and brick: nobody cares";

    journal.clear();
    // Nothing moves here: dropping the tag alone ends the contact. Range with Listener goes on,
    // because Listener still wants it.
    range.GetComponent<BoxCollider2D>()->heardTags = {"Limit"};
    Step();
    EXPECT_THAT(journal, ElementsAre("Range exit Monster"));
}

TEST_F(TriggerTest, ARetaggedObjectIsHeardOrDroppedAtTheNextStep) {
    GameObject& range = Box("Range", {0, 0});
    range.GetComponent<BoxCollider2D>()->heardTags = {"Monster"};
    GameObject& quiet = world().Create("Quiet");
    quiet.AddComponent<BoxCollider2D>();
    Step();
    EXPECT_TRUE(journal.empty());

    quiet.SetTag("Monster");
    Step();
    EXPECT_THAT(journal, ElementsAre("Range enter Quiet"));

    journal.clear();
    quiet.SetTag("Brick");
    Step();
    EXPECT_THAT(journal, ElementsAre("Range exit Quiet"));
}

TEST_F(TriggerTest, NoContactsWhileTimeStandsStill) {
    Box("Tower", {0, 0});
    Box("Monster", {0.2f, 0});
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_TRUE(journal.empty());
    // The scale is static state and has to go back to 1. The overlap that waited is then reported,
    // one line per side.
    Time::SetTimeScale(1);
    Step();
    EXPECT_EQ(journal.size(), 2u);
}

}  // namespace
}  // namespace bw
