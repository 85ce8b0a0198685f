// Runtime/Animation/Tests/PoseRecordTests.cpp
#include "Runtime/Animation/PoseRecords.h"

#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Animation/Tests/RecordPasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

namespace Orvex {
namespace {

// Writes pose records to bytes and reads them back, checking sizes, stored counts below and above
// an array's capacity, and the type tree that describes them. IdentityRecord appends an identity
// transform of twelve floats: four zeros of position, a rotation with w 1 and four ones of scale.
// It returns the buffer so that a caller can append what follows.
StoredRecordBytes& IdentityRecord(StoredRecordBytes& bytes) {
    return bytes.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(1).Float(1).Float(1).Float(1).Float(1);
}

TEST(PoseRecords, StoreEveryStaticVectorAtFullCapacity) {
    HumanPose pose;
    HandPose hand;
    const std::vector<uint8_t> bytes = WriteRecord(pose);
    EXPECT_EQ(bytes.size(), 816u);
    EXPECT_EQ(WriteRecord(hand).size(), 148u);
    StoredRecordBytes identity;
    IdentityRecord(identity);
    // The size is checked first, so that memcmp does not read past the written bytes.
    ASSERT_GE(bytes.size(), identity.Get().size());
    EXPECT_EQ(std::memcmp(bytes.data(), identity.Get().data(), identity.Get().size()), 0);

    pose.m_DoFArray[51] = 0.5f;
    pose.m_RightHandPose.m_Grab = 0.25f;
    pose.m_GoalArray[3].m_WeightR = 1.0f;
    HumanPose back;
    ASSERT_TRUE(ReadRecord(back, WriteRecord(pose)));
    EXPECT_EQ(back.m_DoFArray[51], 0.5f);
    EXPECT_EQ(back.m_RightHandPose.m_Grab, 0.25f);
    EXPECT_EQ(back.m_GoalArray[3].m_WeightR, 1.0f);
    EXPECT_EQ(back.m_GoalArray[0].m_X.q.w, 1.0f);
}

TEST(PoseRecords, AShorterStoredCountKeepsTheElementsPastIt) {
    StoredRecordBytes bytes;
    bytes.Int32(2);
    // Each stored goal is the transform followed by its T and R weights, fourteen floats.
    for (int goal = 0; goal < 2; ++goal)
        IdentityRecord(bytes).Float(0.5f).Float(0.75f);
    StaticVector<HumanGoal, 4> goals;
    for (size_t i = 0; i < 4; ++i)
        goals[i].m_WeightT = 9.0f;
    ASSERT_TRUE(ReadRecord(goals, AsVector(bytes.Get())));
    EXPECT_EQ(goals[1].m_WeightT, 0.5f);
    // Elements 2 and 3 are not in the stored data, so the reader must leave them as they were, not
    // reset them.
    EXPECT_EQ(goals[2].m_WeightT, 9.0f);
}

// A staticvector followed by a word: whether the reader stays in step past a surplus count.
struct DoFsThenMarker {
    StaticVector<float, 20> dofs;
    int32_t marker = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(dofs, "dofs");
        transfer.Transfer(marker, "marker");
    }
};

TEST(PoseRecords, ACountAboveTheCapacityFillsItAndSkipsTheRest) {
    StoredRecordBytes bytes;
    // Two more than the array holds. Floats 20 and 21 must still be read past, or the marker would
    // be taken from float 20.
    bytes.Int32(22);
    for (int i = 0; i < 22; ++i)
        bytes.Float(float(i));
    bytes.Int32(0x5EED);
    DoFsThenMarker record;
    ASSERT_TRUE(ReadRecord(record, AsVector(bytes.Get())));
    EXPECT_EQ(record.dofs[19], 19.0f);
    EXPECT_EQ(record.marker, 0x5EED);

    // A count the bytes left cannot hold reads nothing.
    StoredRecordBytes huge;
    // The count claims 2^28 floats, a gigabyte, while four bytes follow. The read fails as a
    // whole, so even the 7 that is there is not stored.
    huge.Int32(1 << 28).Float(7.0f);
    DoFsThenMarker refused;
    EXPECT_FALSE(ReadRecord(refused, AsVector(huge.Get())));
    EXPECT_EQ(refused.dofs[0], 0.0f);
}

TEST(PoseRecords, DescribeStaticVectorsAsArraysOfTheirElement) {
    HandPose hand;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.Transfer(hand, "m_LeftHandPose");
    EXPECT_EQ(tree.m_Type, "HandPose");
    ASSERT_EQ(tree.m_Children.size(), 6u);
    const TypeTree& dofs = *std::next(tree.m_Children.begin());
    EXPECT_EQ(dofs.m_Name, "m_DoFArray");
    EXPECT_EQ(dofs.m_Type, "staticvector");
    ASSERT_EQ(dofs.m_Children.size(), 1u);
    const TypeTree& array = dofs.m_Children.front();
    EXPECT_EQ(array.m_Type, "Array");
    // An array node describes its size first and its element last, which is why the element type
    // is read from the back.
    ASSERT_EQ(array.m_Children.size(), 2u);
    EXPECT_EQ(array.m_Children.back().m_Type, "float");
}

} // namespace
} // namespace Orvex
