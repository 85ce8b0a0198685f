// Runtime/Animation/Tests/BlobWriterTests.cpp
#include "Runtime/Animation/BlobWriter.h"

#include "Runtime/Animation/OffsetPtr.h"
#include "Runtime/Animation/PoseRecords.h"
#include "Runtime/Animation/Tests/RecordPasses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// {uint32; OffsetPtr<float4>}, as a runtime constant would declare it.
struct PointerRoot {
    uint32_t a = 7;
    OffsetPtr<float4> p;

    static constexpr size_t kBlobAlignment = 16;
    // Rounds up to a multiple of 16: a 4-byte offset gives 8 and an 8-byte one 12, and both become
    // 16.
    static size_t BlobSize(const BlobWriter& writer) { return (4 + writer.GetOffsetPtrSize() + 15) & ~size_t{15}; }
    // The order of the transfers sets the blob's layout, so it has to follow the declaration order
    // for the blob to be readable in place.
    void TransferBlob(BlobWriter& writer) {
        writer.Transfer(a, "a");
        writer.Transfer(p, "p");
    }
};

struct TransformRoot {
    uint32_t a = 3;
    xform x;

    static constexpr size_t kBlobAlignment = 16;
    // 4 bytes for a, padded to 16, then 48 bytes for the transform's three groups of four floats.
    static size_t BlobSize(const BlobWriter&) { return 64; }
    void TransferBlob(BlobWriter& writer) {
        writer.Transfer(a, "a");
        writer.Transfer(x, "x");
    }
};

template <class Root>
std::vector<uint8_t> CopyToBlob(Root& root, int32_t targetCode) {
    DynamicArray<uint8_t> buffer(kMemDynamicArray);
    BlobWriter writer(buffer, 0, targetCode);
    writer.Transfer(root, "Base");
    return AsVector(buffer);
}

// With the cache slot, and with 8-byte offsets, the pointer takes 8 bytes and its second word is 0.
TEST(BlobWriter, PlacesAPointeeInARegionAfterItsRoot) {
    for (int32_t targetCode : {BlobWriter::kTargetWithCacheSlot, 19}) {
        float4 target{1.0f, 2.0f, 3.0f, 4.0f};
        PointerRoot root;
        root.p.Set(&target);
        StoredRecordBytes expected;
        // The offset counts from the pointer field itself: the field is at byte 4 and the float4
        // at byte 16, so 16 - 4 = 12.
        expected.Int32(7).Int32(12).Int32(0).Int32(0).Float(1).Float(2).Float(3).Float(4);
        const std::vector<uint8_t> blob = CopyToBlob(root, targetCode);
        ASSERT_EQ(blob, AsVector(expected.Get())) << targetCode;

        // Used in place: the copied pointer reaches the copied float4.
        alignas(16) uint8_t placed[32];
        // The ASSERT above has already shown the blob to be 32 bytes long, so it fits the array.
        std::memcpy(placed, blob.data(), blob.size());
        const auto* copied = reinterpret_cast<const PointerRoot*>(placed);
        EXPECT_EQ(copied->p->z, 3.0f);
    }
}

TEST(BlobWriter, ANullPointerOpensNoRegion) {
    PointerRoot root;
    StoredRecordBytes expected;
    // Null is stored as offset 0, and the blob ends with the 16-byte root.
    expected.Int32(7).Int32(0).Int32(0).Int32(0);
    EXPECT_EQ(CopyToBlob(root, BlobWriter::kTargetWithCacheSlot), AsVector(expected.Get()));
}

TEST(BlobWriter, AlignsATransformFieldToSixteenBytes) {
    TransformRoot root;
    root.x.t.x = 9.0f;
    StoredRecordBytes expected;
    expected.Int32(3).Int32(0).Int32(0).Int32(0);
    // Only t.x was set; the rest are the transform's defaults, a rotation of (0, 0, 0, 1) and a
    // scale of 1.
    expected.Float(9).Float(0).Float(0).Float(0).Float(0).Float(0).Float(0).Float(1);
    expected.Float(1).Float(1).Float(1).Float(1);
    EXPECT_EQ(CopyToBlob(root, BlobWriter::kTargetWithCacheSlot), AsVector(expected.Get()));
}

TEST(BlobWriter, WritesAnIntegerRunAsARegionOfItsOwn) {
    DynamicArray<uint8_t> buffer(kMemDynamicArray);
    BlobWriter writer(buffer, 0, BlobWriter::kTargetWithCacheSlot);
    const uint32_t values[3] = {1, 2, 3};
    // Two bytes at alignment 1 leave the buffer's end off a 4-byte boundary, so the run below has
    // to pad before its first integer.
    ASSERT_TRUE(writer.Push(2, nullptr, 1));
    writer.Pop();
    writer.TransferUInt32ArrayData(values, 3);
    // A count of 0 adds neither bytes nor padding.
    writer.TransferUInt32ArrayData(values, 0);
    StoredRecordBytes expected;
    expected.Byte(0).Byte(0).Align().Int32(1).Int32(2).Int32(3);
    EXPECT_EQ(AsVector(buffer), AsVector(expected.Get()));
}

} // namespace
} // namespace Orvex
