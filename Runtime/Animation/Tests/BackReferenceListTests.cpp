// Runtime/Animation/Tests/BackReferenceListTests.cpp
#include "Runtime/Animation/BackReferenceList.h"

#include "Runtime/Animation/BackReferenceNode.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Checks that a list of back references and the nodes attached to it stay in step: a node knows
// its list and its index, and both must still hold after removals, moves between lists and links
// between two lists. The fixture gives a test three owner objects with a node apiece, and an empty
// list. Messages sent through a list are observed by way of a global log and hook, which setup
// resets so that one test does not see another's receivers.
ObjectHandle NewUser() {
    return NewObject(Transform::kClassID);
}

class BackReferences : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        MotionChangeLog().clear();
        SetMotionChangeHook(nullptr);
        for (int i = 0; i < 3; ++i) {
            m_Owners.push_back(NewUser());
            // List entries hold a node's address, so the nodes sit behind unique_ptr: growing this
            // vector leaves them where they are.
            m_Nodes.push_back(std::make_unique<BackReferenceNode>(m_Owners.back().get()));
        }
    }
    // The hooks set by the tests capture the fixture, so one left in place would outlive what it
    // points to.
    void TearDown() override { SetMotionChangeHook(nullptr); }

    void ExpectEntriesMatchTheirNodes(const BackReferenceList& list) const {
        for (size_t i = 0; i < list.size(); ++i) {
            // The cast holds for lists filled by Attach alone; after LinkMutually a target can be
            // another list.
            const auto* node = static_cast<const BackReferenceNode*>(list[i].target);
            EXPECT_EQ(node->GetList(), &list);
            EXPECT_EQ(node->GetIndex(), static_cast<int32_t>(i));
        }
    }

    // Members are destroyed in reverse order: the list first, then the nodes, then the owners
    // whose raw pointers the nodes were built with.
    std::vector<ObjectHandle> m_Owners;
    std::vector<std::unique_ptr<BackReferenceNode>> m_Nodes;
    BackReferenceList m_List{nullptr, kMemAnimation};
};

TEST_F(BackReferences, RemovingTheMiddleNodeMovesTheLastIntoItsPlace) {
    for (auto& node : m_Nodes)
        ASSERT_TRUE(m_List.Attach(*node));
    m_Nodes[1]->Clear();
    ASSERT_EQ(m_List.size(), 2u);
    EXPECT_EQ(m_List[1].target, m_Nodes[2].get());
    EXPECT_EQ(m_Nodes[1]->GetList(), nullptr);
    EXPECT_EQ(m_Nodes[1]->GetIndex(), -1);
    ExpectEntriesMatchTheirNodes(m_List);
    // Clearing it again changes nothing.
    m_Nodes[1]->Clear();
    EXPECT_EQ(m_List.size(), 2u);
}

TEST_F(BackReferences, AttachingANodeOfAnotherListMovesItOver) {
    BackReferenceList other(nullptr, kMemAnimation);
    other.Attach(*m_Nodes[0]);
    other.Attach(*m_Nodes[1]);
    m_List.Attach(*m_Nodes[0]);
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(m_List.size(), 1u);
    ExpectEntriesMatchTheirNodes(other);
    ExpectEntriesMatchTheirNodes(m_List);
}

TEST_F(BackReferences, MutualLinksFollowMovesAndUnlinkOnClear) {
    BackReferenceList motion(m_Owners[0].get(), kMemAnimation);
    BackReferenceList first(m_Owners[1].get(), kMemAnimation);
    BackReferenceList second(m_Owners[2].get(), kMemAnimation);
    motion.Attach(*m_Nodes[0]);
    ASSERT_TRUE(BackReferenceList::LinkMutually(motion, first));
    ASSERT_TRUE(BackReferenceList::LinkMutually(motion, second));
    // The node leaves: the last peer entry moves to index 0 and its peer learns the new index.
    m_Nodes[0]->Clear();
    // The entries were node, first, second; they are now second, first.
    ASSERT_EQ(motion.size(), 2u);
    EXPECT_EQ(motion[0].target, &second);
    EXPECT_EQ(second[0].peerIndex, 0);
    EXPECT_EQ(first[0].peerIndex, 1);

    // first sits at index 1, the last entry, so its removal leaves second at index 0.
    first.Clear();
    ASSERT_EQ(motion.size(), 1u);
    EXPECT_EQ(motion[0].target, &second);
    motion.Clear();
    EXPECT_EQ(second.size(), 0u);
}

TEST_F(BackReferences, SendsToEveryUserLastFirstWhileReceiversLeave) {
    for (auto& node : m_Nodes)
        m_List.Attach(*node);
    // The last user leaves as it hears the message; nobody is skipped or told twice.
    SetMotionChangeHook([&](Object* receiver) {
        if (receiver == m_Owners[2].get())
            m_Nodes[2]->Clear();
    });
    m_List.SendMessageToAll(kOnDidModifyMotion);
    EXPECT_EQ(MotionChangeLog(), (std::vector<Object*>{m_Owners[2].get(), m_Owners[1].get(), m_Owners[0].get()}));

    // A receiver that empties the whole list ends the walk.
    m_List.Attach(*m_Nodes[2]);
    // The walk above logged three receivers; without this reset the count below would be 4.
    MotionChangeLog().clear();
    SetMotionChangeHook([&](Object*) { m_List.Clear(); });
    m_List.SendMessageToAll(kOnDidModifyMotion);
    EXPECT_EQ(MotionChangeLog().size(), 1u);
    EXPECT_EQ(m_List.size(), 0u);
}

} // namespace
} // namespace Orvex
