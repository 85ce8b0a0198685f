/*
 * Checks when a behaviour enters and leaves its manager, and how its enabled flag is stored and
 * described. The fixture makes one game object and one unattached behaviour; a test attaches them,
 * changes the enabled or active state and compares the shared log with the add and remove entries
 * it expects. The log outlives a single test, so SetUp empties it, and some tests empty it again
 * to look at one step alone.
 */
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/BehaviourTestClasses.h"
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

using Log = std::vector<std::string>;

class Behaviours : public testing::Test {
protected:
    void SetUp() override {
        // A failed assertion leaves SetUp at once with m_GameObject still null, which is how
        // TearDown knows that there is nothing to destroy.
        ASSERT_TRUE(EnsureBehaviourTestClasses());
        CreateBehaviourManagers();
        BehaviourLog().clear();
        m_GameObject = NewGameObject("Object");
        m_Behaviour = NewTestBehaviour("b", GetBehaviourManager());
    }
    void TearDown() override {
        if (m_GameObject == nullptr)
            return;
        // A behaviour that was never attached is not among the game object's components, so it has
        // to be destroyed by itself. An attached one goes with the object, and destroying it here
        // as well would free it twice.
        if (m_Behaviour->GetGameObject() == nullptr)
            DestroySingleObject(m_Behaviour);
        DestroyGameObjectAndComponents(m_GameObject);
        DestroyBehaviourManagers();
    }

    // Attached to the game object, which is then made active or not.
    void Attach(bool active) {
        m_GameObject->AttachComponent(*m_Behaviour);
        m_GameObject->SetActive(active);
    }

    GameObject* m_GameObject = nullptr;
    TestBehaviour* m_Behaviour = nullptr;
};

TEST_F(Behaviours, IsAnAbstractComponentClassCreatedEnabledAndOutsideItsManager) {
    const Object::RTTI* rtti = Object::ClassIDToRTTI(Behaviour::kClassID);
    ASSERT_NE(rtti, nullptr);
    EXPECT_STREQ(rtti->className.c_str(), "Behaviour");
    EXPECT_TRUE(rtti->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(Behaviour::kClassID), Component::kClassID);
    EXPECT_TRUE(Object::IsDerivedFrom(TestBehaviour::kClassID, Behaviour::kClassID));
    EXPECT_TRUE(m_Behaviour->GetEnabled());
    // Enabled alone is not enough: without a game object the behaviour is not active, so it has
    // not joined and the log is empty.
    EXPECT_FALSE(m_Behaviour->IsActiveAndEnabled());
    EXPECT_TRUE(BehaviourLog().empty());
}

TEST_F(Behaviours, JoinsAndLeavesOnlyWhenEnabledAndActiveChanges) {
    Attach(true);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add"}));
    EXPECT_TRUE(m_Behaviour->IsActiveAndEnabled());
    m_Behaviour->SetEnabled(true);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add"})) << "enabling an enabled behaviour";
    m_Behaviour->SetEnabled(false);
    m_Behaviour->SetEnabled(false);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add", "b:remove"})) << "disabling a disabled behaviour";
    EXPECT_FALSE(m_Behaviour->IsActiveAndEnabled());
    m_Behaviour->SetEnabled(true);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add", "b:remove", "b:add"}));
}

TEST_F(Behaviours, HooksSeeTheNewFlagAndNestedStateUpdatesDoNothing) {
    Attach(true);
    m_Behaviour->SetEnabled(false);
    // Each hook also calls UpdateManagerState with the state it was called for.
    EXPECT_EQ(BehaviourLog(), (Log{"b:add", "b:remove"}));
    // One entry per hook call: true on joining, false on leaving. The flag changes before the hook
    // runs, so the hook's own UpdateManagerState call asks for a state already reached and does
    // not start the hook again.
    EXPECT_EQ(m_Behaviour->m_FlagSeenByHooks, (std::vector<bool>{true, false}));
}

TEST_F(Behaviours, EnablingWithoutAnActiveGameObjectOnlyStoresTheFlag) {
    m_Behaviour->SetEnabled(false);
    m_Behaviour->SetEnabled(true);
    EXPECT_TRUE(BehaviourLog().empty()) << "no game object";
    EXPECT_TRUE(m_Behaviour->GetEnabled());

    Attach(false);
    m_Behaviour->SetEnabled(false);
    m_Behaviour->SetEnabled(true);
    EXPECT_TRUE(BehaviourLog().empty()) << "inactive game object";
    m_GameObject->SetActive(true);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add"})) << "joins when its game object becomes active";
}

TEST_F(Behaviours, DeactivationLeavesTheManagerOnlyWhenInIt) {
    Attach(true);
    m_GameObject->SetActive(false);
    EXPECT_EQ(BehaviourLog(), (Log{"b:add", "b:remove"}));
    EXPECT_TRUE(m_Behaviour->GetEnabled()) << "the enabled flag is kept";

    m_GameObject->SetActive(true);
    m_Behaviour->SetEnabled(false);
    // Drops the entries made so far, including the remove from SetEnabled(false), so that an entry
    // found below could only come from the deactivation, whether through SetActive or the direct
    // call.
    BehaviourLog().clear();
    m_GameObject->SetActive(false);
    m_Behaviour->Deactivate(0);
    EXPECT_TRUE(BehaviourLog().empty()) << "a disabled behaviour is not in its manager";
}

TEST_F(Behaviours, LoadingAppliesTheStoredFlag) {
    struct Case {
        uint8_t stored;
        bool enabled;
        Log log;
    };
    // The stored 2 shows that a byte other than 1 also loads as enabled, and that joining then
    // works as usual.
    const Case cases[] = {
        {0, false, {}},
        {1, true, {"b:add"}},
        {2, true, {"b:add"}},
    };
    Attach(false);
    for (const Case& c : cases) {
        // The reference takes two four-byte words, the instance ID and a 0. The flag byte and
        // three bytes of padding follow, which makes 12 bytes.
        std::vector<uint8_t> bytes = StoredWords({m_GameObject->GetInstanceID(), 0});
        bytes.insert(bytes.end(), {c.stored, 0, 0, 0});
        ASSERT_TRUE(ReadRecord(*m_Behaviour, bytes, 0)) << int(c.stored);
        EXPECT_EQ(m_Behaviour->GetEnabled(), c.enabled) << int(c.stored);
        BehaviourLog().clear();
        m_GameObject->SetActive(true);
        EXPECT_EQ(BehaviourLog(), c.log) << int(c.stored);
        // Takes the behaviour out of its manager again, so that the next case also loads its
        // record while inactive.
        m_GameObject->SetActive(false);
    }
}

TEST_F(Behaviours, StoresTheFlagAsOneByteAlignedToFour) {
    Attach(true);
    std::vector<uint8_t> expected = StoredWords({m_GameObject->GetInstanceID(), 0});
    expected.insert(expected.end(), {1, 0, 0, 0});
    EXPECT_EQ(WriteRecord(*m_Behaviour, 0), expected);
    m_Behaviour->SetEnabled(false);
    // Bytes 0 to 7 hold the reference, so index 8 is the flag. The rest of the record must not
    // change.
    expected[8] = 0;
    EXPECT_EQ(WriteRecord(*m_Behaviour, 0), expected);
}

TEST_F(Behaviours, TypeTreeWrapsTheComponentReferenceAndTheFlagInBase) {
    TypeTree tree;
    GenerateTypeTree(*m_Behaviour, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "Behaviour");
    ASSERT_EQ(tree.m_Children.size(), 2u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_GameObject");
    EXPECT_EQ(tree.m_Children.front().m_Type, "PPtr<GameObject>");
    const TypeTree& enabled = tree.m_Children.back();
    EXPECT_EQ(enabled.m_Name, "m_Enabled");
    EXPECT_EQ(enabled.m_Type, "UInt8");
    EXPECT_EQ(enabled.m_ByteSize, 1);
    // The flag's own size stays 1; the padding that follows it in the record shows up here only as
    // kMetaAlignAfter.
    EXPECT_EQ(enabled.m_MetaFlag, 0x101u | kMetaAlignAfter);
}

} // namespace
} // namespace Orvex
