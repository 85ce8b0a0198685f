// Runtime/Animation/Tests/AvatarRootSearchTests.cpp
#include "Runtime/Animation/AvatarRootSearch.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/Skeleton.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

// Checks the search for the transform that a skeleton's root node stands for, below an animator.
// Paths are hashed name by name from kEmptyPathState, and this helper makes the expected values by
// the same steps. The fixture pairs real game objects with a skeleton whose identifiers are such
// path hashes, and the search scores transforms by how well their children match it. MakeSkeleton
// refills one shared skeleton and one list of name hashes, so each call replaces the skeleton made
// before it.
uint32_t PathHash(const std::vector<const char*>& names) {
    uint32_t state = kEmptyPathState;
    for (const char* name : names)
        state = AppendPathHash(state, name);
    // The running state is kept uninverted so that more names can be added to it. Only the
    // finished hash is inverted.
    return ~state;
}

// A character "Char" whose rig starts below its "Armature": Armature/Hips/Spine/Chest, with a
// "Mesh" beside the armature.
class AvatarRootSearch : public testing::Test {
protected:
    void SetUp() override {
        EnsureAnimationTestClasses();
        m_Char = NewActiveGameObject("Char");
        m_Armature = Child(*m_Char, "Armature");
        m_Hips = Child(*m_Armature, "Hips");
        m_Spine = Child(*m_Hips, "Spine");
        m_Chest = Child(*m_Spine, "Chest");
        Child(*m_Char, "Mesh");
    }
    void TearDown() override {
        DestroyGameObject(m_Char);
        m_Arena.ReleaseAll();
    }

    GameObject* Child(GameObject& parent, const char* name) {
        GameObject* child = NewActiveGameObject(name);
        // Siblings stand in the order in which they are made. The tests of ties and of the wrapped
        // search rely on that.
        child->GetTransformComponent()->SetParent(parent.GetTransformComponent());
        return child;
    }
    static Transform& T(GameObject* gameObject) { return *gameObject->GetTransformComponent(); }

    // A skeleton of the given node paths, node 0 the root; each node's parent is given.
    Skeleton& MakeSkeleton(const std::vector<std::vector<const char*>>& paths, const std::vector<int32_t>& parents) {
        const size_t count = paths.size();
        // The nodes and identifiers live in the arena until TearDown, so a skeleton stays readable
        // for the whole test.
        Node* nodes = ArenaNew<Node>(m_Arena, count);
        uint32_t* ids = ArenaNew<uint32_t>(m_Arena, count);
        m_NameIDs.clear();
        for (size_t i = 0; i < count; ++i) {
            // The parents list must be as long as the paths list, since it is read at every index.
            nodes[i] = {parents[i], -1};
            // The identifier hashes the whole path and the name hash only its last part. For
            // {"Hips", "Spine"} these are "Hips/Spine" and "Spine", and for the root both are 0.
            ids[i] = PathHash(paths[i]);
            m_NameIDs.push_back(paths[i].empty() ? 0 : ComputeAnimationCRC32(paths[i].back()));
        }
        m_Skeleton.m_NodeCount = static_cast<uint32_t>(count);
        m_Skeleton.m_Node.Set(nodes);
        m_Skeleton.m_ID.Set(ids);
        return m_Skeleton;
    }
    Skeleton& Rig() {
        // Node 0 stands for the armature, yet its name is in none of the paths. The search has to
        // find it by what lies below it.
        return MakeSkeleton({{}, {"Hips"}, {"Hips", "Spine"}, {"Hips", "Spine", "Chest"}}, {-1, 0, 1, 2});
    }

    // The arena is declared before the skeleton because the skeleton's initializer allocates from
    // it.
    kinvar::memory::ChainedAllocator m_Arena{4096};
    Skeleton& m_Skeleton = *ArenaNew<Skeleton>(m_Arena);
    std::vector<uint32_t> m_NameIDs;
    GameObject* m_Char = nullptr;
    GameObject* m_Armature = nullptr;
    GameObject* m_Hips = nullptr;
    GameObject* m_Spine = nullptr;
    GameObject* m_Chest = nullptr;
};

TEST(AvatarPathHash, JoinsNamesWithSlashesAndHashesThemWithCRC32) {
    // The fixed number pins the hash itself. The next line alone would still pass if both ways of
    // hashing changed together.
    EXPECT_EQ(PathHash({"Hips", "Spine", "Chest"}), 0xF309932Eu);
    EXPECT_EQ(PathHash({"Hips", "Spine", "Chest"}), ComputeAnimationCRC32("Hips/Spine/Chest"));
    EXPECT_EQ(PathHash({"A", "", "B"}), 0xBB33F948u) << "an empty name adds only its separator";
    EXPECT_EQ(~kEmptyPathState, 0u) << "the root's own path is empty";
}

TEST_F(AvatarRootSearch, TheRigsRootIsFoundBelowTheAnimatorInEitherMode) {
    Skeleton& rig = Rig();
    // Hips, Spine and Chest make 3, as the starting transform is not counted. From "Char" the
    // count is 0, because its children "Armature" and "Mesh" are not "Hips".
    EXPECT_EQ(CountHierarchyMatches(T(m_Armature), rig, 0, kEmptyPathState), 3);
    EXPECT_EQ(CountHierarchyMatches(T(m_Char), rig, 0, kEmptyPathState), 0);
    // The last argument picks the mode: true scores by path hashes down the hierarchy, false by
    // the names of children.
    EXPECT_EQ(FindAvatarRoot(rig, m_NameIDs.data(), T(m_Char), true), &T(m_Armature));
    // Without a stored hierarchy the children's names count: "Hips" below the armature.
    EXPECT_EQ(CountNameMatches(T(m_Armature), rig, m_NameIDs.data()), 1);
    EXPECT_EQ(FindAvatarRoot(rig, m_NameIDs.data(), T(m_Char), false), &T(m_Armature));
}

TEST_F(AvatarRootSearch, ChildrenOutOfTheSkeletonsOrderAreFoundAndMissingNodesSkipTheirSubtree) {
    // Spine's children: Chest, then a second chain "Neck/Head" stored in the other order.
    GameObject* head = Child(*m_Spine, "Head");
    Child(*head, "Jaw");
    // The skeleton lists Spine's children as Head, Tail and Chest, while the scene has Chest and
    // then Head. In the parents list, 2 is Spine for nodes 3, 5 and 7, and Tip (node 6) hangs on
    // Tail (node 5).
    Skeleton& rig = MakeSkeleton({{},
                                  {"Hips"},
                                  {"Hips", "Spine"},
                                  {"Hips", "Spine", "Head"},
                                  {"Hips", "Spine", "Head", "Jaw"},
                                  {"Hips", "Spine", "Tail"},
                                  {"Hips", "Spine", "Tail", "Tip"},
                                  {"Hips", "Spine", "Chest"}},
                                 {-1, 0, 1, 2, 3, 2, 5, 2});
    // Hips, Spine, Head, Jaw and Chest give 5. Tail has no transform, so Tip below it is not
    // counted either.
    EXPECT_EQ(CountHierarchyMatches(T(m_Armature), rig, 0, kEmptyPathState), 5) << "all but Tail and its Tip";
    uint32_t state = 0;
    // Child 1 of Spine is "Head", which does not match, so the search goes on to child 0, "Chest".
    EXPECT_EQ(FindChildByPathHash(T(m_Spine), AppendPathHash(AppendPathHash(kEmptyPathState, "Hips"), "Spine"),
                                  PathHash({"Hips", "Spine", "Chest"}), state, 1),
              &T(m_Chest))
        << "the search wraps round from its start";
    // The state handed back is that of the found child, still uninverted, so a caller can carry on
    // below it without hashing the path again.
    EXPECT_EQ(~state, PathHash({"Hips", "Spine", "Chest"}));
}

TEST_F(AvatarRootSearch, NothingScoresWithoutChildrenAndTiesKeepTheEarlierCandidate) {
    Skeleton& single = MakeSkeleton({{}}, {-1});
    // A skeleton of only a root has no child node to match, so no transform scores and the result
    // is null, not the starting transform.
    EXPECT_EQ(FindAvatarRoot(single, m_NameIDs.data(), T(m_Char), true), nullptr);
    EXPECT_EQ(FindAvatarRoot(single, m_NameIDs.data(), T(m_Chest), false), nullptr);
    // A second "Hips" chain under the mesh scores the same as the armature's, later in pre-order.
    GameObject* copy = Child(*Child(*m_Char, "Copy"), "Hips");
    Child(*Child(*copy, "Spine"), "Chest");
    // Both the armature and "Copy" score 3. "Copy" was added to "Char" last, and an equal score
    // does not replace the earlier find.
    EXPECT_EQ(FindAvatarRoot(Rig(), m_NameIDs.data(), T(m_Char), true), &T(m_Armature));
}

// Without an avatar the animator's bindings sit on its own transform.
TEST_F(AvatarRootSearch, AnAnimatorWithoutAnAvatarIsItsOwnRoot) {
    std::string error;
    auto* animator = static_cast<Animator*>(m_Char->ProduceAndAttachComponent(Animator::kClassID, error));
    ASSERT_NE(animator, nullptr) << error;
    EXPECT_EQ(animator->GetAvatarRoot(), &T(m_Char));
}

} // namespace
} // namespace Orvex
