// Runtime/Animation/Tests/AvatarTests.cpp
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AvatarConstant.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/HumanBodyNames.h"
#include "Runtime/Animation/Runtime/BuiltinCurveNames.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orvex {
namespace {

// What a stored avatar holds, as far as these tests vary it.
struct StoredAvatarContent {
    // The size is stored as given and is not worked out from the rest of the content, so a test
    // can set it to a size that does not fit.
    uint32_t avatarSize = 0;
    std::vector<uint32_t> avatarIDs;
    // Nodes beyond the end of this list get the node before them as parent, so an empty list makes
    // a chain.
    std::vector<int32_t> avatarParents;
    std::vector<uint32_t> humanIDs;
    std::vector<int32_t> humanIndices;
    // The usual 15 entries fill a hand. Only the first of the two stored hands uses this count.
    int32_t handCount = 15;
    // A negative count stands for the real number of human identifiers. Other values are stored as
    // they are, even where they do not fit the data.
    int32_t humanNodeCount = -1;
    int32_t rootMotionBoneIndex = -1;
    // A list of pairs, unlike a map, can hold an identifier twice and in unsorted order, which the
    // tests need.
    std::vector<std::pair<uint32_t, std::string>> tos;
};

void Identity(StoredRecordBytes& bytes) {
    // The twelve floats are a zero translation, the rotation (0, 0, 0, 1) and a scale of ones,
    // with four lanes each.
    for (float value : {0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f})
        bytes.Float(value);
}

void StoredSkeleton(StoredRecordBytes& bytes, const std::vector<uint32_t>& ids, const std::vector<int32_t>& parents,
                    int32_t storedCount = -1) {
    // Only this first count can be overridden. The count of identifiers further down is always the
    // true one.
    bytes.Int32(storedCount >= 0 ? storedCount : static_cast<int32_t>(ids.size()));
    // With no parents given, node 0 gets -1 and node 3 gets 2.
    for (size_t i = 0; i < ids.size(); ++i)
        bytes.Int32(i < parents.size() ? parents[i] : static_cast<int32_t>(i) - 1).Int32(-1);
    bytes.Int32(static_cast<int32_t>(ids.size()));
    for (uint32_t id : ids)
        bytes.UInt32(id);
    bytes.Int32(0);
}

void Fixed(StoredRecordBytes& bytes, int32_t count, float value, bool asFloat) {
    bytes.Int32(count);
    for (int32_t i = 0; i < count; ++i)
        asFloat ? bytes.Float(value) : bytes.Int32(static_cast<int32_t>(value));
}

// The stored record, in a holder of its own: records are not copied.
struct StoredAvatar {
    explicit StoredAvatar(const StoredAvatarContent& content);
    const DynamicArray<uint8_t>& Get() const { return bytes.Get(); }
    StoredRecordBytes bytes;
};

StoredAvatar::StoredAvatar(const StoredAvatarContent& content) {
    // The raw masses add up to 82.5 and are stored as shares of that sum, so the first becomes 12
    // / 82.5.
    static const float kMasses[24] = {12, 10, 10, 4, 4, 0.8f, 0.8f, 2.5f, 24, 1, 4, 0.5f,
                                      0.5f, 2, 2, 1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};
    float sum = 0.0f;
    // The shares are worked out in float, because the result is compared byte for byte with what
    // the avatar writes.
    for (float mass : kMasses)
        sum += mass;
    // From here on the calls follow the stream order of the avatar's fields. A field added to the
    // constant needs its bytes at the same place here.
    bytes.String("").UInt32(content.avatarSize);
    StoredSkeleton(bytes, content.avatarIDs, content.avatarParents);
    bytes.Int32(0).Int32(0).Int32(0);
    Identity(bytes);
    StoredSkeleton(bytes, content.humanIDs, {}, content.humanNodeCount);
    bytes.Int32(0);
    // The first hand's count can vary while the second keeps 15, so a reader that loses its place
    // in the first hand also gets the later fields wrong.
    Fixed(bytes, content.handCount, -1, false);
    Fixed(bytes, 15, -1, false);
    bytes.Int32(0).Int32(0);
    Fixed(bytes, 24, -1, false);
    bytes.Int32(24);
    for (float mass : kMasses)
        bytes.Float(mass / sum);
    Fixed(bytes, 24, -1, false);
    // The first of these floats is the human's scale. It lies behind the hands, so the tests read
    // it to see whether the reader is still in step.
    for (float value : {1.f, 0.5f, 0.5f, 0.5f, 0.5f, 0.05f, 0.05f, 0.f})
        bytes.Float(value);
    // The two flag bytes are padded to a multiple of four before the next count.
    bytes.Byte(0).Byte(0).Align();
    bytes.Int32(static_cast<int32_t>(content.humanIndices.size()));
    for (int32_t index : content.humanIndices)
        bytes.Int32(index);
    bytes.Int32(0).Int32(content.rootMotionBoneIndex);
    // This transform belongs to the root motion bone. Its rotation's w of 1 is another check that
    // the reader is in step.
    Identity(bytes);
    bytes.Int32(0).Int32(0).Int32(0).Int32(0).Int32(0);
    bytes.Int32(static_cast<int32_t>(content.tos.size()));
    for (const auto& [id, text] : content.tos)
        bytes.UInt32(id).String(text);
}

template <class T>
T* Produce() {
    // The classes must be registered before an object can be produced. The raw pointer returned
    // has no owner yet, so callers put it into an ObjectHandle at once.
    EnsureAnimationTestClasses();
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

TEST(HumanBodyModel, NamesBonesAndMusclesOfBodyAndHandsInModelOrder) {
    EnsureAnimationTestClasses();
    const auto& bones = GetHumanBoneNames();
    const auto& muscles = GetHumanMuscleNames();
    ASSERT_EQ(bones.size(), 54u);
    ASSERT_EQ(muscles.size(), 92u);
    // The cases sit at the edges of the groups. Bones are 24 of the body, then 15 for each hand,
    // so the left starts at 24 and the right at 39, for 54 in all. Muscles are 52 of the body and
    // 20 for each hand, starting at 52 and 72, for 92 in all.
    const struct {
        const std::vector<std::string>& names;
        size_t index;
        const char* name;
    } cases[] = {
        {bones, 0, "Hips"}, {bones, 23, "Jaw"}, {bones, 24, "Left Thumb Proximal"},
        {bones, 28, "Left Index Intermediate"}, {bones, 39, "Right Thumb Proximal"}, {bones, 53, "Right Little Distal"},
        {muscles, 16, "Jaw Close"}, {muscles, 51, "Right Hand In-Out"}, {muscles, 52, "Left Thumb 1 Stretched"},
        {muscles, 57, "Left Index Spread"}, {muscles, 72, "Right Thumb 1 Stretched"},
        {muscles, 91, "Right Little 3 Stretched"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.names[c.index], c.name) << c.index;
    // Old data names the avatar skeleton and its pose as the human's are named.
    EXPECT_TRUE(IsRenamedField("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"));
    EXPECT_TRUE(IsRenamedField("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"));
    EXPECT_TRUE(IsRenamedField("StateConstant", "m_ID", "m_PathID"));
}

TEST(HumanBodyModel, ClassStartUpNamesTheHumanoidClipCurvesWithDistinctSortedHashes) {
    EnsureAnimationTestClasses();
    // The muscle curves start at 42, so muscle 51 "Right Hand In-Out" is curve 93 and muscle 52 is
    // curve 94. Finger curves are spelled with dots, as in "LeftHand.Thumb.1 Stretched", unlike
    // the muscle names.
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {
        {0, "MotionT.x"}, {13, "RootQ.w"}, {14, "LeftFootT.x"}, {21, "RightFootT.x"}, {41, "RightHandQ.w"},
        {42, "Spine Front-Back"}, {93, "Right Hand In-Out"}, {94, "LeftHand.Thumb.1 Stretched"},
        {99, "LeftHand.Index.Spread"}, {114, "RightHand.Thumb.1 Stretched"}, {133, "RightHand.Little.3 Stretched"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(BuiltinCurveName(c.index), c.name) << c.index;

    const BuiltinCurveNameHash* hashes = BuiltinCurveNameHashes();
    // With as many entries as curves, every index in range and none seen twice, the sorted table
    // must hold each curve exactly once.
    std::vector<bool> seen(kBuiltinCurveCount, false);
    for (int32_t i = 0; i < kBuiltinCurveCount; ++i) {
        if (i > 0) {
            // Strictly rising hashes also rule out two names sharing one, so a binary search can
            // give only one answer.
            EXPECT_LT(hashes[i - 1].hash, hashes[i].hash) << i;
        }
        ASSERT_TRUE(hashes[i].index >= 0 && hashes[i].index < kBuiltinCurveCount);
        EXPECT_FALSE(seen[size_t(hashes[i].index)]) << hashes[i].index;
        seen[size_t(hashes[i].index)] = true;
        EXPECT_EQ(hashes[i].hash, ComputeAnimationCRC32(BuiltinCurveName(hashes[i].index))) << i;
    }
    const auto found = std::lower_bound(hashes, hashes + kBuiltinCurveCount, 0x87A3E40Cu,
                                        [](const BuiltinCurveNameHash& pair, uint32_t hash) { return pair.hash < hash; });
    // The search returns the first hash that is not smaller, so a missing hash would still give an
    // entry. The equality check below is what proves the match.
    ASSERT_NE(found, hashes + kBuiltinCurveCount);
    EXPECT_EQ(found->hash, 0x87A3E40Cu);
    EXPECT_EQ(found->index, 13);
}

// Covers the values a Human has before anything is read into it, which are also what a new avatar
// writes.
TEST(HumanBodyModel, DefaultHumanMapsNoBoneAndNormalisesTheMasses) {
    const Human human;
    float sum = 0.0f;
    for (size_t i = 0; i < Human::kBoneCount; ++i) {
        EXPECT_EQ(human.m_HumanBoneIndex[i], -1);
        EXPECT_EQ(human.m_ColliderIndex[i], -1);
        sum += human.m_HumanBoneMass[i];
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[0], 12.0f / 82.5f);
    // The last three bones carry no mass, so the shares of the other 21 make up the whole sum.
    EXPECT_EQ(human.m_HumanBoneMass[21] + human.m_HumanBoneMass[22] + human.m_HumanBoneMass[23], 0.0f);
    EXPECT_EQ(human.m_ArmStretch, 0.05f);
    EXPECT_EQ(Hand().m_HandBoneIndex[14], -1);
}

TEST(Avatar, FreshAvatarWritesAFullDefaultConstantAndKeepsIt) {
    ObjectHandle handle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*handle);
    // A new avatar has no constant. Writing it makes one, so saving changes what GetAsset returns.
    EXPECT_EQ(avatar.GetAsset(), nullptr);
    EXPECT_FALSE(avatar.IsHuman());
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(avatar, written));
    const StoredAvatar expected({});
    // The name, the size and the empty skeletons, poses and tables are 4-byte values or counts.
    // The two hands add 64 bytes each, the three 24-entry arrays 100 each and the two transforms
    // 48 each. With the eight floats and the padded flags the sum is 652.
    EXPECT_EQ(written.size(), 652u);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
    ASSERT_NE(avatar.GetAsset(), nullptr);
    ASSERT_FALSE(avatar.GetAsset()->m_Human.IsNull());
    EXPECT_EQ(avatar.GetAsset()->m_Human->m_Scale, 1.0f);
    // The human part exists now, but its skeleton has no nodes, and that alone does not make the
    // avatar human.
    EXPECT_FALSE(avatar.IsHuman());
}

TEST(Avatar, ReadsTheRigAndRebuildsAStaleHumanIndex) {
    StoredAvatarContent content;
    // Identifier 20 is node 1 of the avatar and 40 is node 3, while the human's 99 is not in the
    // avatar at all. The stored index has two entries for three human nodes, which makes it stale.
    content.avatarIDs = {10, 20, 30, 40};
    content.humanIDs = {20, 99, 40};
    content.humanIndices = {1, 3};
    content.tos = {{20, "Hips"}, {20, "Other"}, {10, "Root"}};
    ObjectHandle handle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*handle);
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(content).Get()));
    ASSERT_TRUE(avatar.IsHuman());
    const AvatarConstant& constant = *avatar.GetAsset();
    EXPECT_EQ(constant.m_AvatarSkeleton->m_NodeCount, 4u);
    EXPECT_EQ(constant.m_AvatarSkeleton->m_Node.Get()[3].m_ParentId, 2);
    // Identifier 20 is stored twice. The table keeps the first text, "Hips", and drops the later
    // one.
    EXPECT_EQ(avatar.GetTOS().size(), 2u);
    EXPECT_EQ(avatar.GetTOS().at(20), "Hips");

    // Reading leaves the stale index as it was stored. Rebuilding it takes this separate call.
    avatar.CheckConsistency();
    ASSERT_EQ(constant.m_HumanSkeletonIndexArray.size, 3u);
    const int32_t* rebuilt = constant.m_HumanSkeletonIndexArray.data.Get();
    // Each entry gives the avatar node with the same identifier: 20 is at 1, 99 has none and gets
    // -1, and 40 is at 3.
    EXPECT_EQ(std::vector<int32_t>(rebuilt, rebuilt + 3), (std::vector<int32_t>{1, -1, 3}));
    // A fresh index is left as it is.
    avatar.CheckConsistency();
    // The same address shows that the second call built nothing new.
    EXPECT_EQ(constant.m_HumanSkeletonIndexArray.data.Get(), rebuilt);
}

TEST(Avatar, TheStringTableIsWrittenInIdentifierOrderAndDescribedAsAMap) {
    StoredAvatarContent content;
    // The pairs are stored with 20 before 10, so the sorted order expected below cannot come from
    // keeping the stored order.
    content.tos = {{20, "b"}, {10, "a"}};
    ObjectHandle handle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*handle);
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(content).Get()));
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(avatar, written));
    content.tos = {{10, "a"}, {20, "b"}};
    // Only the order of the pairs may differ from what was read. The rest of the record must come
    // back byte for byte.
    EXPECT_EQ(HexOf(written), HexOf(StoredAvatar(content).Get()));

    TypeTree tree;
    GenerateTypeTree(avatar, tree, 0);
    const TypeTree* tos = FindTypeTreeChildByPath(tree, "m_TOS");
    ASSERT_NE(tos, nullptr);
    EXPECT_EQ(tos->m_Type, "map");
    const TypeTree* constant = FindTypeTreeChildByPath(tree, "m_Avatar");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_Type, "AvatarConstant");
    EXPECT_EQ(constant->m_Version, 3);
    // The path goes through "data" because the human is held by a pointer, which has a level of
    // its own in the type tree.
    const TypeTree* human = FindTypeTreeChildByPath(tree, "m_Avatar.m_Human.data.m_HumanBoneIndex");
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->m_Type, "staticvector");
}

TEST(Avatar, ReadingAgainFillsTheSameConstantFromNewStorage) {
    StoredAvatarContent content;
    content.avatarIDs = {10, 20};
    ObjectHandle handle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*handle);
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(content).Get()));
    const AvatarConstant* constant = avatar.GetAsset();
    // The old array's address is kept to compare the storage before and after the second read.
    const uint32_t* firstIDs = constant->m_AvatarSkeleton->m_ID.Get();
    content.avatarIDs = {7};
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(content).Get()));
    // The constant keeps its address over a second read, so a pointer to it stays good while the
    // arrays inside it are replaced.
    EXPECT_EQ(avatar.GetAsset(), constant);
    EXPECT_NE(constant->m_AvatarSkeleton->m_ID.Get(), firstIDs);
    EXPECT_EQ(constant->m_AvatarSkeleton->m_NodeCount, 1u);
    // The old identifiers can still be read after the second read, so the earlier storage was
    // neither freed nor written over.
    EXPECT_EQ(firstIDs[1], 20u);
}

TEST(Avatar, StoredSizesCountsAndIndicesAreCheckedBeforeUse) {
    // A wrong size or index can be repaired, so the record stays readable. A count that the stream
    // cannot hold makes the read fail.
    struct Case {
        const char* what;
        StoredAvatarContent content;
        bool readable;
    };
    Case cases[] = {
        {"a reserve of nearly 4 GiB", {}, true},
        {"a node count no stream can hold", {}, false},
        {"indices outside their arrays", {}, true},
        {"a hand count above its capacity", {}, true},
    };
    cases[0].content.avatarSize = 0xFFFFFFF0u;
    cases[1].content.humanIDs = {1, 2};
    // At eight bytes a node this count would need 8 GiB, and only two nodes follow in the stream.
    cases[1].content.humanNodeCount = 0x40000000;
    cases[2].content.avatarIDs = {10, 20};
    // With two nodes the valid indices are 0 and 1. The parent 5, the human index 7 and the root
    // motion bone 2 all lie outside, the last by just one.
    cases[2].content.avatarParents = {-1, 5};
    cases[2].content.humanIDs = {10};
    cases[2].content.humanIndices = {7};
    cases[2].content.rootMotionBoneIndex = 2;
    cases[3].content.handCount = 20;
    for (Case& c : cases) {
        const StoredAvatar stored(c.content);
        if (c.content.handCount > 15) {
            // The surplus entries follow the first 15 in the stream.
            StoredAvatarContent plain = c.content;
            plain.handCount = 15;
            // Five entries more than 15, at four bytes each, make the 20 extra bytes. It is chance
            // that the hand count is 20 too.
            EXPECT_EQ(stored.Get().size(), StoredAvatar(plain).Get().size() + 20) << c.what;
        }
        ObjectHandle handle(Produce<Avatar>());
        auto& avatar = static_cast<Avatar&>(*handle);
        EXPECT_EQ(ReadObjectRecord(avatar, stored.Get()), c.readable) << c.what;
        // A refused record promises nothing about the avatar's content, so the checks below are
        // for readable cases only.
        if (!c.readable)
            continue;
        const AvatarConstant& constant = *avatar.GetAsset();
        // What follows the checked field is still read in step.
        EXPECT_EQ(constant.m_Human->m_Scale, 1.0f) << c.what;
        EXPECT_EQ(constant.m_RootMotionBoneX.q.w, 1.0f) << c.what;
        // This holds for all readable cases: two store -1, and the stored 2 of the index case is
        // turned into -1 on reading.
        EXPECT_EQ(constant.m_RootMotionBoneIndex, -1) << c.what;
    }
    ObjectHandle handle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*handle);
    // The index case is read again to look at its arrays, which the other cases leave empty.
    // Parent 5 and human index 7 both become -1, meaning none.
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(cases[2].content).Get()));
    EXPECT_EQ(avatar.GetAsset()->m_AvatarSkeleton->m_Node.Get()[1].m_ParentId, -1);
    EXPECT_EQ(avatar.GetAsset()->m_HumanSkeletonIndexArray.data.Get()[0], -1);
}

TEST(Avatar, DestructionTellsItsAnimatorsWhileTheConstantStillLives) {
    StoredAvatarContent content;
    content.avatarIDs = {10};
    ObjectHandle avatarHandle(Produce<Avatar>());
    auto& avatar = static_cast<Avatar&>(*avatarHandle);
    ASSERT_TRUE(ReadObjectRecord(avatar, StoredAvatar(content).Get()));
    // The animators have handles of their own, so they outlive the avatar when it is destroyed
    // below.
    ObjectHandle first(Produce<Animator>());
    ObjectHandle second(Produce<Animator>());
    ASSERT_TRUE(avatar.GetUsers().Attach(static_cast<Animator&>(*first).GetAvatarNode()));
    ASSERT_TRUE(avatar.GetUsers().Attach(static_cast<Animator&>(*second).GetAvatarNode()));

    std::vector<uint32_t> seenIDs;
    // The hook reads through the constant on every notice, including those sent while the avatar
    // is being destroyed. It holds references to locals of this test, so it has to be taken out
    // before they go.
    SetAvatarChangeHook([&](Object*) { seenIDs.push_back(avatar.GetAsset()->m_AvatarSkeleton->m_ID.Get()[0]); });
    AvatarChangeLog().clear();
    avatar.OnLoaded(0);
    // The animator attached last is told first.
    EXPECT_EQ(AvatarChangeLog(), (std::vector<Object*>{second.get(), first.get()}));
    AvatarChangeLog().clear();
    // Destroying the avatar sends the same notices as loading it, so the animators can let go of
    // the constant before it is freed.
    avatarHandle.reset();
    SetAvatarChangeHook(nullptr);
    EXPECT_EQ(AvatarChangeLog(), (std::vector<Object*>{second.get(), first.get()}));
    // Two animators, told once on loading and once on destruction, make four entries, and each of
    // them still read identifier 10.
    EXPECT_EQ(seenIDs, (std::vector<uint32_t>{10, 10, 10, 10}));
    // The avatar's end also unlinks the animator's node, so the animator keeps no link into a list
    // that is gone.
    EXPECT_FALSE(static_cast<Animator&>(*first).GetAvatarNode().IsRegistered());
}

TEST(Animator, IsMadeWithItsDefaults) {
    ObjectHandle handle(Produce<Animator>());
    const auto& animator = static_cast<const Animator&>(*handle);
    EXPECT_TRUE(animator.GetEnabled());
    EXPECT_TRUE(animator.GetApplyRootMotion());
    EXPECT_TRUE(animator.GetHasTransformHierarchy());
    EXPECT_TRUE(animator.GetAllowConstantClipSamplingOptimization());
    EXPECT_EQ(animator.GetCullingMode(), 0);
    EXPECT_EQ(animator.GetUpdateMode(), 0);
    // A new animator is in neither update list and not visible. Both change only when it is loaded
    // on an active game object.
    EXPECT_EQ(animator.GetUpdateListIndex(), -1);
    EXPECT_EQ(animator.GetFixedUpdateListIndex(), -1);
    EXPECT_FALSE(animator.IsVisible());
    // The block size 0x40000 is 256 KiB.
    EXPECT_EQ(static_cast<Animator&>(*handle).GetBlockAllocator().GetBlockSize(), 0x40000u);
}

} // namespace
} // namespace Orvex
