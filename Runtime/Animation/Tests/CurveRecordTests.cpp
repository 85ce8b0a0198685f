// Runtime/Animation/Tests/CurveRecordTests.cpp
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/PathCurve.h"
#include "Runtime/Animation/PropertyCurve.h"
#include "Runtime/Animation/Tests/RecordPasses.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Pins the stored byte layout of curve and animation event records. The layout tests fill records,
// spell out the expected bytes with StoredRecordBytes and compare them with what WriteRecord
// gives; apart from the Vector3 one, they also read the bytes back through ReadRecord. Another
// test feeds hand-built bytes whose counts are too large. Key gives a keyframe opposite in and out
// slopes, so that storing the two in the wrong order changes the bytes.
AnimationCurve::Keyframe Key(float time, float value, float slope) {
    AnimationCurve::Keyframe key(time, value);
    key.inSlope = slope;
    key.outSlope = -slope;
    return key;
}

TEST(CurveRecords, FloatCurveListIsStoredFieldByFieldAndReadsBackWithFreshCaches) {
    std::vector<FloatCurve> curves(2);
    for (float t : {0.0f, 0.5f, 1.0f})
        curves[0].curve.AddKey(Key(t, 2.0f * t, 1.0f));
    // Each curve changes one infinity mode and leaves the other at its default, which shows that
    // the two are stored separately and in which order.
    curves[0].curve.SetPreInfinity(AnimationCurve::kPingPong);
    curves[0].attribute = "alpha";
    curves[0].path = "Body/Door";
    curves[0].classID = 23;
    curves[1].attribute = "m_Distance";
    curves[1].curve.SetPostInfinity(AnimationCurve::kRepeat);

    StoredRecordBytes expected;
    // The number of curves comes first, then the first curve's number of keys.
    expected.Int32(2).Int32(3);
    for (float t : {0.0f, 0.5f, 1.0f})
        expected.Float(t).Float(2.0f * t).Float(1.0f).Float(-1.0f);
    // Ping-pong is stored as 0 and the untouched mode as 2. The two closing zeros belong to each
    // record and are written even when nothing was set.
    expected.Int32(0).Int32(2).String("alpha").String("Body/Door").Int32(23).Int32(0).Int32(0);
    expected.Int32(0).Int32(2).Int32(1).String("m_Distance").String("").Int32(0).Int32(0).Int32(0);
    const std::vector<uint8_t> bytes = WriteRecord(curves);
    ASSERT_EQ(bytes, AsVector(expected.Get()));

    // The reader's curve was evaluated on other keys first: its cached segment must not survive.
    std::vector<FloatCurve> back(1);
    back[0].curve.AddKey(Key(0.0f, 10.0f, 0.0f));
    back[0].curve.AddKey(Key(2.0f, 30.0f, 0.0f));
    // Evaluating at 0.75 fills the cache at the very time asked again after reading. The new keys
    // around 0.75 have values 1 and 2, so a segment kept from the old values 10 and 30 would miss
    // widely.
    back[0].curve.Evaluate(0.75f);
    ASSERT_TRUE(ReadRecord(back, bytes));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].curve.GetKeyCount(), 3);
    EXPECT_EQ(back[0].curve.GetPreInfinity(), AnimationCurve::kPingPong);
    EXPECT_FLOAT_EQ(back[0].curve.Evaluate(0.75f), curves[0].curve.Evaluate(0.75f));
    EXPECT_EQ(back[0].attribute, "alpha");
    EXPECT_EQ(back[0].path, "Body/Door");
    EXPECT_EQ(back[0].classID, 23);
    EXPECT_EQ(back[1].curve.GetKeyCount(), 0);
    EXPECT_EQ(back[1].curve.GetPostInfinity(), AnimationCurve::kRepeat);
    EXPECT_EQ(back[1].attribute, "m_Distance");
}

TEST(CurveRecords, Vector3CurveKeysTakeFortyBytesEach) {
    std::vector<Vector3Curve> curves(1);
    AnimationCurveVector3::Keyframe key(0.0f, Vector3f(1, 2, 3));
    curves[0].curve.AddKey(key);
    // The same key object is added again: it keeps its value and its zero out slope, and only time
    // and in slope differ.
    key.time = 1.0f;
    key.inSlope = Vector3f(4, 5, 6);
    curves[0].curve.AddKey(key);
    curves[0].path = "A";

    StoredRecordBytes expected;
    expected.Int32(1).Int32(2);
    for (float t : {0.0f, 1.0f}) {
        expected.Float(t).Float(1).Float(2).Float(3);
        expected.Float(t == 0.0f ? 0.0f : 4).Float(t == 0.0f ? 0.0f : 5).Float(t == 0.0f ? 0.0f : 6);
        expected.Float(0).Float(0).Float(0);
    }
    expected.Int32(2).Int32(2).String("A");
    // List count, key count, two keys of ten floats, two infinity modes, and "A" with its length
    // and padding.
    EXPECT_EQ(WriteRecord(curves).size(), 4u + 4 + 80 + 8 + 8);
    EXPECT_EQ(WriteRecord(curves), AsVector(expected.Get()));
}

TEST(CurveRecords, PPtrCurveKeysAreTimeAndReference) {
    std::vector<PPtrCurve> curves(1);
    curves[0].curve.push_back(PPtrKeyframe{0.25f, PPtr<Object>(42)});
    curves[0].attribute = "m_Sprite";
    curves[0].classID = 212;
    StoredRecordBytes expected;
    // Unlike the float curves there are no infinity modes: the attribute follows directly after
    // the keys. A reference takes two words, here 42 and 0.
    expected.Int32(1).Int32(1).Float(0.25f).Int32(42).Int32(0).String("m_Sprite").String("").Int32(212);
    expected.Int32(0).Int32(0);
    const std::vector<uint8_t> bytes = WriteRecord(curves);
    ASSERT_EQ(bytes, AsVector(expected.Get()));
    std::vector<PPtrCurve> back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].curve.size(), 1u);
    EXPECT_EQ(back[0].curve[0].value.GetInstanceID(), 42);
}

TEST(CurveRecords, CountsThatTheBytesLeftCannotHoldGrowNothing) {
    // Each count fits the bytes left at one byte per element, but not at the element's own size.
    StoredRecordBytes keys;
    // Three keys are claimed but one is present. After that count 44 bytes are left, taking four
    // for each empty string: enough for 3 at one byte each, too few for 3 keys of 16 bytes, which
    // need 48.
    keys.Int32(1).Int32(3).Float(0).Float(1).Float(0).Float(0).Int32(2).Int32(2).String("").String("");
    keys.Int32(0).Int32(0).Int32(0);
    StoredRecordBytes records;
    // Four curves are claimed, and the 32 zero bytes that follow would make just one empty curve.
    // Even that one must not appear in the result.
    records.Int32(4);
    for (int i = 0; i < 8; ++i)
        records.Int32(0);
    std::vector<FloatCurve> fromKeys;
    EXPECT_FALSE(ReadRecord(fromKeys, AsVector(keys.Get())));
    // The outer count of 1 is valid, so the record itself may remain, but without keys.
    ASSERT_LE(fromKeys.size(), 1u);
    if (!fromKeys.empty()) {
        EXPECT_EQ(fromKeys[0].curve.GetKeyCount(), 0);
    }
    std::vector<FloatCurve> fromRecords;
    EXPECT_FALSE(ReadRecord(fromRecords, AsVector(records.Get())));
    EXPECT_TRUE(fromRecords.empty());
}

TEST(CurveRecords, AnimationEventIsStoredInFieldOrderWithoutItsSender) {
    std::vector<AnimationEvent> events(1);
    events[0].time = 0.5f;
    events[0].functionName = "OnStep";
    events[0].data = "left";
    events[0].objectReferenceParameter = PPtr<Object>(7);
    events[0].floatParameter = 1.5f;
    events[0].intParameter = -2;
    events[0].messageOptions = 1;
    StoredRecordBytes expected;
    // The float parameter comes before the integer one, and the message options end the record.
    expected.Int32(1).Float(0.5f).String("OnStep").String("left").Int32(7).Int32(0).Float(1.5f).Int32(-2).Int32(1);
    const std::vector<uint8_t> bytes = WriteRecord(events);
    ASSERT_EQ(bytes, AsVector(expected.Get()));
    std::vector<AnimationEvent> back;
    ASSERT_TRUE(ReadRecord(back, bytes));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].functionName, "OnStep");
    EXPECT_EQ(back[0].objectReferenceParameter.GetInstanceID(), 7);
    EXPECT_EQ(back[0].intParameter, -2);
}

} // namespace
} // namespace Orvex
