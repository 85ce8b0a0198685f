#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/OptimizedGradient.h"
#include "Runtime/ObjectModel/Serialize/Tests/SerializeTestRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

DynamicArray<uint8_t>& SetBytes(DynamicArray<uint8_t>& bytes, const uint8_t* data, size_t size) {
    bytes.resize_uninitialized(size);
    std::memcpy(bytes.data(), data, size);
    return bytes;
}

void ExpectBytes(const DynamicArray<uint8_t>& bytes, const uint8_t* expected, size_t size) {
    DynamicArray<uint8_t> wanted;
    EXPECT_EQ(HexOf(bytes), HexOf(SetBytes(wanted, expected, size)));
}

// One node as (depth, field name, type name, byte size, meta flags, version), in tree order.
struct VersionedNodeLine {
    int depth;
    std::string name;
    std::string type;
    int32_t byteSize;
    uint32_t metaFlags;
    int32_t version;
    bool operator==(const VersionedNodeLine&) const = default;
};

void Flatten(const TypeTree& node, int depth, std::vector<VersionedNodeLine>& out) {
    out.push_back({depth, std::string(node.m_Name.c_str()), std::string(node.m_Type.c_str()), node.m_ByteSize,
                   node.m_MetaFlag, node.m_Version});
    for (const TypeTree& child : node.m_Children)
        Flatten(child, depth + 1, out);
}

template <class T>
std::vector<VersionedNodeLine> DescribeTypeTree(T& value) {
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &value, sizeof(value));
    transfer.Transfer(value, "Base");
    std::vector<VersionedNodeLine> lines;
    Flatten(tree, 0, lines);
    return lines;
}

// --- Gradient ----------------------------------------------------------------------------------

// The default gradient: keys 0 and 1 opaque white, times 0 and 65535, two keys of each kind.
const uint8_t kDefaultGradient[68] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, // key0 .. key3
    0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, // key4 .. key7
    0,    0,    0xFF, 0xFF, 0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, // ctime0 .. ctime7
    0,    0,    0xFF, 0xFF, 0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, // atime0 .. atime7
    2,    2,    0,    0,                                                    // counts, aligned
};

struct StoredGradient {
    uint32_t keys[8];
    uint16_t colorTimes[8];
    uint16_t alphaTimes[8];
    uint8_t numColorKeys, numAlphaKeys;
};

const DynamicArray<uint8_t>& GradientBytes(const StoredGradient& g, StoredRecordBytes& bytes) {
    for (const uint32_t key : g.keys)
        bytes.UInt32(key);
    for (const uint16_t time : g.colorTimes)
        bytes.Byte(static_cast<uint8_t>(time)).Byte(static_cast<uint8_t>(time >> 8));
    for (const uint16_t time : g.alphaTimes)
        bytes.Byte(static_cast<uint8_t>(time)).Byte(static_cast<uint8_t>(time >> 8));
    return bytes.Byte(g.numColorKeys).Byte(g.numAlphaKeys).Align().Get();
}

TEST(GradientRecord, DefaultIsSixtyEightBytes) {
    GradientNEW gradient;
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(gradient, bytes));
    ASSERT_EQ(bytes.size(), 68u);
    ExpectBytes(bytes, kDefaultGradient, sizeof(kDefaultGradient));
}

TEST(GradientRecord, FieldsTravelInTableOrder) {
    const StoredGradient stored = {{0x11223344u, 0xFF000080u, 0x7F7F7F7Fu, 0, 0, 0, 0, 0x01020304u},
                                   {0, 1000, 65535, 0, 0, 0, 0, 0},
                                   {0, 30000, 0, 0, 0, 0, 0, 0x0102},
                                   3,
                                   2};
    StoredRecordBytes record;
    const DynamicArray<uint8_t>& bytes = GradientBytes(stored, record);
    ASSERT_EQ(bytes.size(), 68u);
    GradientNEW gradient;
    ASSERT_TRUE(ReadRecord(gradient, bytes));
    EXPECT_EQ(gradient.GetKey(0).r, 0x44);
    EXPECT_EQ(gradient.GetKey(0).a, 0x11);
    EXPECT_EQ(gradient.GetKey(7).GetUInt32(), 0x01020304u);
    EXPECT_EQ(gradient.GetColorTime(1), 1000);
    EXPECT_EQ(gradient.GetAlphaTime(7), 0x0102);
    EXPECT_EQ(gradient.GetNumColorKeys(), 3);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);

    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteRecord(gradient, written));
    EXPECT_EQ(HexOf(written), HexOf(bytes));
}

TEST(GradientRecord, ShortCountsAreRepairedIndependently) {
    struct Case {
        uint8_t colorCount, alphaCount;
        uint32_t key1;
        uint16_t colorTime0, colorTime1, alphaTime0, alphaTime1;
    };
    // Key 0 is 0x80AABBCC, key 1 0x11223344; stored times 100 and 200 for both kinds.
    const Case cases[] = {
        {1, 3, 0x11AABBCCu, 0, 65535, 100, 200},
        {0, 1, 0x80AABBCCu, 0, 65535, 0, 65535},
        {4, 0, 0x80223344u, 100, 200, 0, 65535},
    };
    for (const Case& c : cases) {
        const StoredGradient stored = {
            {0x80AABBCCu, 0x11223344u}, {100, 200}, {100, 200}, c.colorCount, c.alphaCount};
        GradientNEW gradient;
        StoredRecordBytes record;
        ASSERT_TRUE(ReadRecord(gradient, GradientBytes(stored, record)));
        const int colorCount = c.colorCount < 2 ? 2 : c.colorCount;
        const int alphaCount = c.alphaCount < 2 ? 2 : c.alphaCount;
        EXPECT_EQ(gradient.GetNumColorKeys(), colorCount);
        EXPECT_EQ(gradient.GetNumAlphaKeys(), alphaCount);
        EXPECT_EQ(gradient.GetKey(0).GetUInt32(), 0x80AABBCCu);
        EXPECT_EQ(gradient.GetKey(1).GetUInt32(), c.key1) << int(c.colorCount) << " " << int(c.alphaCount);
        EXPECT_EQ(gradient.GetColorTime(0), c.colorTime0);
        EXPECT_EQ(gradient.GetColorTime(1), c.colorTime1);
        EXPECT_EQ(gradient.GetAlphaTime(0), c.alphaTime0);
        EXPECT_EQ(gradient.GetAlphaTime(1), c.alphaTime1);
    }
}

TEST(GradientRecord, StoredCountsAboveEightAreClampedSoTheTableCannotOverflow) {
    StoredGradient stored = {{}, {}, {}, 255, 9};
    for (int i = 0; i < 8; ++i) {
        stored.keys[i] = 0xFFFFFFFFu;
        stored.colorTimes[i] = static_cast<uint16_t>(1000 * i);
        stored.alphaTimes[i] = static_cast<uint16_t>(1000 * i + 500);
    }
    GradientNEW gradient;
    StoredRecordBytes record;
    ASSERT_TRUE(ReadRecord(gradient, GradientBytes(stored, record)));
    EXPECT_EQ(gradient.GetNumColorKeys(), 8);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 8);
    OptimizedGradient table;
    gradient.InitializeOptimized(table);
    ASSERT_EQ(table.count, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(table.times[i], static_cast<uint32_t>(500 * i)) << i;
        EXPECT_EQ(table.colors[i], 0xFFFFFFFFu) << i;
    }
    // 16777216 / 500 + 1.
    EXPECT_EQ(table.reciprocals[15], 33555u);
}

TEST(GradientRecord, TypeTreeListsEveryFieldAndAlignsTheEnd) {
    GradientNEW gradient;
    std::vector<VersionedNodeLine> expected = {{0, "Base", "GradientNEW", 66, 0x8000, 1}};
    for (int i = 0; i < 8; ++i) {
        expected.push_back({1, "key" + std::to_string(i), "ColorRGBA", 4, 0, 2});
        expected.push_back({2, "rgba", "unsigned int", 4, 1, 1});
    }
    for (const char* prefix : {"ctime", "atime"}) {
        for (int i = 0; i < 8; ++i)
            expected.push_back({1, prefix + std::to_string(i), "UInt16", 2, 0, 1});
    }
    expected.push_back({1, "m_NumColorKeys", "UInt8", 1, 0, 1});
    expected.push_back({1, "m_NumAlphaKeys", "UInt8", 1, 0x4000, 1});
    EXPECT_EQ(DescribeTypeTree(gradient), expected);
}

// --- Curves ------------------------------------------------------------------------------------

// Keys (0, 1, in 0, out 0.5) and (2, 3, in -1, out 0), pre-infinity 1, post-infinity 0.
const uint8_t kTwoKeyCurve[44] = {
    0x02, 0x00, 0x00, 0x00, // key count
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F, // key 0
    0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x00, // key 1
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                                                 // modes
};

TEST(AnimationCurveRecord, KeysThenModesAsLittleEndianWords) {
    AnimationCurve curve;
    Keyframe first(0.0f, 1.0f);
    first.outSlope = 0.5f;
    Keyframe second(2.0f, 3.0f);
    second.inSlope = -1.0f;
    ASSERT_EQ(curve.AddKey(first), 0);
    ASSERT_EQ(curve.AddKey(second), 1);
    curve.SetPreInfinity(AnimationCurve::kRepeat);
    curve.SetPostInfinity(AnimationCurve::kPingPong);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(curve, bytes));
    ExpectBytes(bytes, kTwoKeyCurve, sizeof(kTwoKeyCurve));
}

TEST(AnimationCurveRecord, ReadingReplacesTheKeysAndInvalidatesTheCaches) {
    AnimationCurve curve;
    ASSERT_EQ(curve.AddKey(Keyframe(0.0f, 7.0f)), 0);
    ASSERT_EQ(curve.AddKey(Keyframe(4.0f, 7.0f)), 1);
    EXPECT_EQ(curve.Evaluate(1.0f), 7.0f);
    EXPECT_EQ(curve.EvaluateClamp(1.0f), 7.0f);

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(ReadRecord(curve, SetBytes(bytes, kTwoKeyCurve, sizeof(kTwoKeyCurve))));
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(1).inSlope, -1.0f);
    EXPECT_EQ(curve.GetPreInfinity(), AnimationCurve::kRepeat);
    EXPECT_EQ(curve.GetPostInfinity(), AnimationCurve::kPingPong);
    // s = 0.5: 3 * 0.5 + (-2 * -0.125 + (1 * 0.125 + 1 * 0.5)).
    EXPECT_NEAR(curve.Evaluate(1.0f), 2.375f, 1e-6f);
    EXPECT_NEAR(curve.EvaluateClamp(1.0f), 2.375f, 1e-6f);
}

TEST(AnimationCurveRecord, KeyCountBeyondTheBytesLeftFailsAndLeavesNoKey) {
    uint8_t truncated[sizeof(kTwoKeyCurve)];
    std::memcpy(truncated, kTwoKeyCurve, sizeof(truncated));
    truncated[0] = 0x40; // 64 keys claimed, 2 stored
    AnimationCurve curve;
    DynamicArray<uint8_t> bytes;
    ConsoleCapture console;
    EXPECT_FALSE(ReadRecord(curve, SetBytes(bytes, truncated, sizeof(truncated))));
    EXPECT_NE(console.GetText().find("out of bounds"), std::string::npos) << console.GetText();
    EXPECT_EQ(curve.GetKeyCount(), 0);
    EXPECT_EQ(curve.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(1.0f), 0.0f);
}

TEST(AnimationCurveRecord, VectorAndQuaternionKeysAreFortyAndFiftyTwoBytes) {
    AnimationCurveVector3 positions;
    KeyframeTpl<Vector3f> position(0.5f, Vector3f(1.0f, 2.0f, 3.0f));
    position.outSlope.z = -1.0f;
    ASSERT_EQ(positions.AddKey(position), 0);
    StoredRecordBytes vectorBytes;
    vectorBytes.Int32(1).Float(0.5f).Float(1.0f).Float(2.0f).Float(3.0f);
    vectorBytes.Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(-1.0f).Int32(2).Int32(2);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteRecord(positions, bytes));
    ASSERT_EQ(bytes.size(), 4u + 40u + 8u);
    EXPECT_EQ(HexOf(bytes), HexOf(vectorBytes.Get()));

    AnimationCurveQuaternion rotations;
    KeyframeTpl<Quaternionf> rotation(1.0f, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    rotation.inSlope.x = 0.25f;
    ASSERT_EQ(rotations.AddKey(rotation), 0);
    StoredRecordBytes quaternionBytes;
    quaternionBytes.Int32(1).Float(1.0f).Float(0.0f).Float(0.0f).Float(0.0f).Float(1.0f).Float(0.25f);
    for (int i = 0; i < 7; ++i)
        quaternionBytes.Float(0.0f);
    quaternionBytes.Int32(2).Int32(2);
    ASSERT_TRUE(WriteRecord(rotations, bytes));
    ASSERT_EQ(bytes.size(), 4u + 52u + 8u);
    EXPECT_EQ(HexOf(bytes), HexOf(quaternionBytes.Get()));

    AnimationCurveQuaternion back;
    ASSERT_TRUE(ReadRecord(back, quaternionBytes.Get()));
    ASSERT_EQ(back.GetKeyCount(), 1);
    EXPECT_EQ(back.GetKey(0).inSlope.x, 0.25f);
    EXPECT_EQ(back.EvaluateClamp(3.0f).w, 1.0f);
}

std::vector<VersionedNodeLine> CurveTypeTree(const char* valueType, int32_t keySize) {
    const int32_t valueSize = (keySize - 4) / 3;
    const uint32_t valueFlags = valueSize == 4 ? 0 : 0x200000;
    std::vector<VersionedNodeLine> lines = {
        {0, "Base", "AnimationCurve", -1, 0, 2}, {1, "m_Curve", "vector", -1, 0, 1},
        {2, "Array", "Array", -1, 0, 1},         {3, "size", "int", 4, 0, 1},
        {3, "data", "Keyframe", keySize, 0, 1},  {4, "time", "float", 4, 0, 1},
    };
    const char* components[] = {"x", "y", "z", "w"};
    for (const char* field : {"value", "inSlope", "outSlope"}) {
        lines.push_back({4, field, valueType, valueSize, valueFlags, 1});
        for (int i = 0; valueSize > 4 && i < valueSize / 4; ++i)
            lines.push_back({5, components[i], "float", 4, 0, 1});
    }
    lines.push_back({1, "m_PreInfinity", "int", 4, 0, 1});
    lines.push_back({1, "m_PostInfinity", "int", 4, 0, 1});
    return lines;
}

TEST(AnimationCurveRecord, TypeTreeNamesTheKeyValueTypes) {
    AnimationCurve floats;
    EXPECT_EQ(DescribeTypeTree(floats), CurveTypeTree("float", 16));
    AnimationCurveVector3 positions;
    EXPECT_EQ(DescribeTypeTree(positions), CurveTypeTree("Vector3f", 40));
    AnimationCurveQuaternion rotations;
    EXPECT_EQ(DescribeTypeTree(rotations), CurveTypeTree("Quaternionf", 52));
}

} // namespace
} // namespace Orvex
