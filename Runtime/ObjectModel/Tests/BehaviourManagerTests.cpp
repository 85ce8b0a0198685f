#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/BehaviourTestClasses.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Log = std::vector<std::string>;

class BehaviourManagers : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureBehaviourTestClasses());
        CreateBehaviourManagers();
        // Each test starts with an empty log, since some read it directly without going through
        // Pass.
        BehaviourLog().clear();
        m_Manager = GetBehaviourManager();
    }
    void TearDown() override {
        // Behaviours go first, while their managers still exist. A test that destroys one itself
        // must call Forget beforehand, or it would be destroyed twice.
        for (TestBehaviour* behaviour : m_Behaviours)
            DestroySingleObject(behaviour);
        DestroyBehaviourManagers();
    }

    // Already in the Update manager's pending list.
    TestBehaviour* Add(const char* name, int32_t executionOrder = 0) {
        TestBehaviour* behaviour = NewTestBehaviour(name, m_Manager, executionOrder);
        m_Behaviours.push_back(behaviour);
        m_Manager->AddBehaviour(behaviour->m_Node, executionOrder);
        return behaviour;
    }
    Log Pass() {
        // Cleared first, so entries from set-up steps or earlier passes do not show up in the
        // result.
        BehaviourLog().clear();
        m_Manager->Update();
        return BehaviourLog();
    }
    void Forget(TestBehaviour* behaviour) { std::erase(m_Behaviours, behaviour); }

    BaseBehaviourManager* m_Manager = nullptr;
    std::vector<TestBehaviour*> m_Behaviours;
};

// The behaviours are added as 5, 0, -1, 0, so neither insertion order nor its reverse could give
// the expected log.
TEST_F(BehaviourManagers, RunsBucketsInAscendingOrderAndEntryOrderWithin) {
    Add("five", 5);
    Add("zeroA", 0);
    Add("minus", -1);
    Add("zeroB", 0);
    const Log expected = {"minus:Update", "zeroA:Update", "zeroB:Update", "five:Update"};
    EXPECT_EQ(Pass(), expected);
    EXPECT_EQ(Pass(), expected) << "the order holds from pass to pass";
}

// The behaviours of earlier cases stay listed with their own managers. The last case therefore
// also shows that GetUpdateManager is not the manager of the first case: a shared one would log
// b:Update twice.
TEST_F(BehaviourManagers, EachManagerCallsItsOwnOperation) {
    struct Case {
        BaseBehaviourManager* manager;
        const char* entry;
    };
    const Case cases[] = {
        {GetBehaviourManager(), "b:Update"},
        {GetFixedBehaviourManager(), "b:FixedUpdate"},
        {GetLateBehaviourManager(), "b:LateUpdate"},
        {GetUpdateManager(), "b:Update"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.manager, nullptr) << c.entry;
        m_Manager = c.manager;
        Add("b");
        EXPECT_EQ(Pass(), (Log{c.entry}));
    }
}

// The order value alone decides; the script is added first and still runs second.
TEST_F(BehaviourManagers, ConstantForceOrderRunsBeforeScriptsInTheFixedList) {
    m_Manager = GetFixedBehaviourManager();
    Add("script", 0);
    Add("constantForce", -1);
    EXPECT_EQ(Pass(), (Log{"constantForce:FixedUpdate", "script:FixedUpdate"}));
}

// One addition needs a new bucket and the other joins the bucket being run, and neither may be
// called before the following pass.
TEST_F(BehaviourManagers, BehavioursAddedDuringAPassWaitForTheNextPass) {
    TestBehaviour* first = Add("first", 0);
    Add("second", 0);
    TestBehaviour* later = NewTestBehaviour("later", m_Manager, 5);
    TestBehaviour* same = NewTestBehaviour("same", m_Manager, 0);
    m_Behaviours.push_back(later);
    m_Behaviours.push_back(same);
    first->m_OnPass = [&] {
        m_Manager->AddBehaviour(later->m_Node, 5);
        m_Manager->AddBehaviour(same->m_Node, 0);
        // Makes the hook run once, so the second pass does not add the same nodes again.
        first->m_OnPass = nullptr;
    };
    EXPECT_EQ(Pass(), (Log{"first:Update", "second:Update"})) << "a new bucket has nothing active yet";
    EXPECT_EQ(Pass(), (Log{"first:Update", "second:Update", "same:Update", "later:Update"}));
}

// The remover unlinks the next behaviour and then itself, so the pass must go on to "other"
// although both its current and its following node are gone.
TEST_F(BehaviourManagers, BehavioursRemovedDuringAPassAreNotCalledInIt) {
    TestBehaviour* remover = Add("remover");
    TestBehaviour* victim = Add("victim");
    Add("other");
    remover->m_OnPass = [&] {
        BaseBehaviourManager::RemoveBehaviour(victim->m_Node);
        BaseBehaviourManager::RemoveBehaviour(remover->m_Node);
    };
    EXPECT_EQ(Pass(), (Log{"remover:Update", "other:Update"}));
    EXPECT_EQ(Pass(), (Log{"other:Update"}));
    EXPECT_FALSE(victim->m_Node.IsLinked());
    BaseBehaviourManager::RemoveBehaviour(victim->m_Node);
    EXPECT_FALSE(victim->m_Node.IsLinked()) << "removing an unlisted node does nothing";
}

TEST_F(BehaviourManagers, BehavioursDestroyedDuringAPassAreNotCalledInIt) {
    TestBehaviour* destroyer = Add("destroyer");
    TestBehaviour* victim = Add("victim");
    Add("other");
    destroyer->m_OnPass = [&] {
        // Taken off the fixture's list first, so that TearDown does not destroy it again.
        Forget(victim);
        DestroySingleObject(victim);
        // The victim is gone after the first pass, so the hook must not run in the second.
        destroyer->m_OnPass = nullptr;
    };
    EXPECT_EQ(Pass(), (Log{"destroyer:Update", "other:Update"}));
    EXPECT_EQ(Pass(), (Log{"destroyer:Update", "other:Update"}));
}

// Enabling again adds the behaviour anew, so it waits like a newcomer: it is not called twice in
// the pass and comes after c in the next one.
TEST_F(BehaviourManagers, ReenablingInItsOwnUpdateMovesABehaviourToTheEndOfItsBucket) {
    GameObject* gameObject = NewGameObject("Object");
    gameObject->SetActive(true);
    std::vector<TestBehaviour*> attached;
    for (const char* name : {"a", "b", "c"}) {
        attached.push_back(NewTestBehaviour(name, m_Manager));
        // Attaching to the active object lists the behaviour with its manager, so no AddBehaviour
        // call is needed.
        gameObject->AttachComponent(*attached.back());
    }
    TestBehaviour* b = attached[1];
    b->m_OnPass = [&] {
        b->SetEnabled(false);
        b->SetEnabled(true);
        b->m_OnPass = nullptr;
    };
    // The behaviour logs its update before its hook runs, which is why b:Update precedes b:remove
    // and b:add.
    EXPECT_EQ(Pass(), (Log{"a:Update", "b:Update", "b:remove", "b:add", "c:Update"}));
    EXPECT_EQ(Pass(), (Log{"a:Update", "c:Update", "b:Update"}));

    attached[0]->m_OnPass = [&] { b->SetEnabled(false); };
    EXPECT_EQ(Pass(), (Log{"a:Update", "b:remove", "c:Update"})) << "disabled by another, not called";
    // These behaviours are not on the fixture's list, so they are destroyed here along with their
    // object.
    DestroyGameObjectAndComponents(gameObject);
}

TEST_F(BehaviourManagers, ReaddingAListedBehaviourMakesItWaitForTheNextPass) {
    TestBehaviour* first = Add("first");
    Add("second");
    // Moves both behaviours out of the pending list, so the next call adds one that is already
    // active.
    Pass();
    m_Manager->AddBehaviour(first->m_Node, 0);
    m_Manager->IntegrateLists();
    // Adding it again gave up its old place, so first now comes behind second although both have
    // the same order.
    EXPECT_EQ(Pass(), (Log{"second:Update", "first:Update"}));
}

// Only behaviours already called survive an exception. The unreached one is missing from the next
// pass as well and would have to be added again.
TEST_F(BehaviourManagers, APassLeftEarlyUnlinksTheBehavioursItHadNotReached) {
    TestBehaviour* thrower = Add("thrower");
    TestBehaviour* unreached = Add("unreached");
    thrower->m_OnPass = [] { throw std::runtime_error("left"); };
    EXPECT_THROW(m_Manager->Update(), std::runtime_error);
    EXPECT_TRUE(thrower->m_Node.IsLinked()) << "back in the active list";
    EXPECT_FALSE(unreached->m_Node.IsLinked());
    thrower->m_OnPass = nullptr;
    EXPECT_EQ(Pass(), (Log{"thrower:Update"}));
}

TEST_F(BehaviourManagers, DestroyedManagersLeaveTheirBehavioursUnlinked) {
    TestBehaviour* active = Add("active");
    // Leaves one behaviour active while the next stays pending, so both kinds of list are
    // populated when the managers go.
    Pass();
    TestBehaviour* pending = Add("pending");
    DestroyBehaviourManagers();
    EXPECT_EQ(GetBehaviourManager(), nullptr);
    EXPECT_EQ(GetUpdateManager(), nullptr);
    EXPECT_FALSE(active->m_Node.IsLinked());
    EXPECT_FALSE(pending->m_Node.IsLinked());
    // Removal must still work without a manager, because behaviours can outlive them; TearDown
    // destroys these two afterwards.
    BaseBehaviourManager::RemoveBehaviour(active->m_Node);
}

TEST_F(BehaviourManagers, AnInstalledManagerStandsInUntilRemoved) {
    BaseBehaviourManager* created = GetLateBehaviourManager();
    TestBehaviour* behaviour = Add("b");
    SetBehaviourManager(kLateBehaviourManager, m_Manager);
    EXPECT_EQ(GetLateBehaviourManager(), m_Manager);
    // Logs b:Update and not b:LateUpdate: the installed manager runs its own operation, whichever
    // getter it is reached through.
    GetLateBehaviourManager()->Update();
    EXPECT_EQ(BehaviourLog(), (Log{"b:Update"}));
    SetBehaviourManager(kLateBehaviourManager, nullptr);
    EXPECT_EQ(GetLateBehaviourManager(), created);
    EXPECT_TRUE(behaviour->m_Node.IsLinked());
}

} // namespace
} // namespace Orvex
