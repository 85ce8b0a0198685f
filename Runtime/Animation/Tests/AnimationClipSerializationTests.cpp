// Runtime/Animation/Tests/AnimationClipSerializationTests.cpp
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/ClipMuscleConstant.h"

#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/Animation/Tests/StoredClips.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Offsets in the stored form of a clip named "c" without curves.
constexpr size_t kRotationCountAt = 16;
// An empty rotation list takes only its 4-byte count, so the packed list's count follows at 16 + 4
// = 20. With a stored rotation curve this offset no longer holds.
constexpr size_t kCompressedCountAt = 20;
constexpr size_t kMuscleClipAt = 76;
constexpr size_t kIndexArrayAt = 1208;
// The offsets and this size depend on the one-letter name and the empty lists; a change to the
// stored layout of a clip has to be followed here.
constexpr size_t kDefaultClipSize = 1776;

int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    // Copying instead of casting the pointer avoids alignment and aliasing trouble. The offset is
    // not checked against the size, so callers must stay within the buffer.
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// Two keys one second apart, from identity to a 90 degree turn about Y (0.7071068 is the sine and
// cosine of 45 degrees). A negative startTime yields the negative key times that the logging test
// needs.
QuaternionCurve RotationCurve(const char* path, float startTime) {
    QuaternionCurve curve;
    curve.path = path;
    curve.curve.AddKey(AnimationCurveQuaternion::Keyframe(startTime, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f)));
    curve.curve.AddKey(AnimationCurveQuaternion::Keyframe(startTime + 1.0f, Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f)));
    return curve;
}

// Each test gets a fresh clip, and Write and Read call its transfer methods directly on a byte
// buffer, so the tests can look at exact offsets and compare whole streams.
class ClipSerialization : public testing::Test {
protected:
    void SetUp() override {
        // Comes before NewClip, which creates the object by class ID and so needs the class to be
        // registered.
        EnsureAnimationTestClasses();
        m_Clip = NewClip();
    }
    static ObjectHandle NewClip() {
        ObjectHandle clip = NewObject(AnimationClip::kClassID);
        // The name is part of the stored bytes and of the logged text, so the offsets above and
        // the expected message rely on it.
        clip->SetName("c");
        return clip;
    }
    AnimationClip& TheClip() { return static_cast<AnimationClip&>(*m_Clip); }
    static std::vector<uint8_t> Write(AnimationClip& clip) {
        return WriteWith([&](BinaryTransferWriter& writer) { clip.TransferWrite(writer); });
    }
    static bool Read(AnimationClip& clip, const std::vector<uint8_t>& bytes) {
        return ReadWith(bytes, [&](BinaryTransferReader& reader) { clip.TransferRead(reader); });
    }

    ObjectHandle m_Clip;
};

TEST_F(ClipSerialization, ACompressedClipStoresOnlyPackedRotationsAndReadsThemBackDecompressed) {
    for (const char* path : {"a", "a/b", "c"})
        TheClip().m_RotationCurves.push_back(RotationCurve(path, 0.0f));
    // The flag decides at write time which of the two lists receives the curves; the clip in
    // memory keeps m_RotationCurves either way.
    TheClip().m_Compressed = true;
    const std::vector<uint8_t> bytes = Write(TheClip());
    EXPECT_EQ(Int32At(bytes, kRotationCountAt), 0);
    EXPECT_EQ(Int32At(bytes, kCompressedCountAt), 3);

    ObjectHandle back = NewClip();
    AnimationClip& clip = static_cast<AnimationClip&>(*back);
    ASSERT_TRUE(Read(clip, bytes));
    EXPECT_TRUE(clip.m_Compressed);
    ASSERT_EQ(clip.m_RotationCurves.size(), 3u);
    EXPECT_EQ(clip.m_RotationCurves[1].path, "a/b");
    ASSERT_EQ(clip.m_RotationCurves[2].curve.GetKeyCount(), 2);
    // Packing loses precision, hence the tolerance on the value, while the key time of 1 is
    // expected to come back exactly.
    EXPECT_NEAR(clip.m_RotationCurves[2].curve.GetKey(1).value.y, 0.7071068f, 0.001f);
    EXPECT_EQ(clip.m_RotationCurves[2].curve.GetKey(1).time, 1.0f);
}

TEST_F(ClipSerialization, AnUncompressedClipStoresItsRotationsAndAnEmptyPackedList) {
    TheClip().m_RotationCurves.push_back(RotationCurve("a", 0.0f));
    const std::vector<uint8_t> bytes = Write(TheClip());
    EXPECT_EQ(Int32At(bytes, kRotationCountAt), 1);

    ObjectHandle back = NewClip();
    AnimationClip& clip = static_cast<AnimationClip&>(*back);
    ASSERT_TRUE(Read(clip, bytes));
    ASSERT_EQ(clip.m_RotationCurves.size(), 1u);
    // Without packing the floats are stored as they are, so exact equality holds here, unlike in
    // the compressed test.
    EXPECT_EQ(clip.m_RotationCurves[0].curve.GetKey(1).value.y, 0.7071068f);
    // The packed list follows the one curve of 2 keys: its count is 0.
    ASSERT_EQ(Write(clip), bytes);
}

// Covers three cases: two curves starting at -0.5 give one message for the whole write, not one
// per curve; a start of -0.00001 is close enough to zero to stay silent; and an uncompressed write
// does not report negative times.
TEST_F(ClipSerialization, APackedWriteLogsNegativeKeyTimesOncePerCall) {
    const std::string text = "Animation Clip c contains negative time keys.";
    struct Case {
        std::vector<float> starts;
        bool compressed;
        size_t messages;
    };
    for (const Case& c : {Case{{-0.5f, -0.5f}, true, 1}, Case{{-0.00001f}, true, 0}, Case{{-0.5f}, false, 0}}) {
        TheClip().m_RotationCurves.clear();
        for (float start : c.starts)
            TheClip().m_RotationCurves.push_back(RotationCurve("a", start));
        TheClip().m_Compressed = c.compressed;
        // A new capture for each case keeps messages of an earlier write out of the count.
        ConsoleCapture console;
        Write(TheClip());
        const std::string printed = console.GetText();
        size_t count = 0;
        // Counts the occurrences by searching again from one character past the last hit.
        for (size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1))
            ++count;
        EXPECT_EQ(count, c.messages) << printed;
    }
}

// A clip with no muscle data still writes a complete default record, so the stream keeps the same
// shape with or without one.
TEST_F(ClipSerialization, AClipWithoutMuscleClipIsWrittenWithADefaultOne) {
    const std::vector<uint8_t> bytes = Write(TheClip());
    ASSERT_EQ(bytes.size(), kDefaultClipSize);
    EXPECT_EQ(FloatAt(bytes, kMuscleClipAt + 816 + 28), 1.0f) << "the start transform's rotation is identity";
    EXPECT_EQ(FloatAt(bytes, kIndexArrayAt - 20), 1.0f) << "the stop time";
    EXPECT_EQ(Int32At(bytes, kIndexArrayAt), 134);
    // An index of -1 means that no value is bound, so the default record must not leave zeros
    // here, which would name value 0.
    for (size_t i = 0; i < 134; ++i)
        ASSERT_EQ(Int32At(bytes, kIndexArrayAt + 4 + 4 * i), -1) << i;
    // Skips the index count, the 134 indices and 4 more bytes: 1208 + 4 + 536 + 4 = 1752. The
    // one-byte flags are then addressed from there.
    const size_t bools = kIndexArrayAt + 4 + 4 * 134 + 4;
    EXPECT_EQ(bytes[bools + 7], 1) << "m_KeepOriginalPositionY";
    // The bytes are unsigned, so a sum of 0 proves that each of the three flags is 0.
    EXPECT_EQ(bytes[bools + 6] + bytes[bools + 8] + bytes[bools + 9], 0);
}

TEST_F(ClipSerialization, BindingsTakeTwentyBytesAndMappedObjectsEight) {
    GenericBinding binding;
    binding.path = 0x01020304;
    binding.attribute = 7;
    binding.classID = 23;
    binding.customType = 5;
    binding.isPPtrCurve = 1;
    TheClip().m_ClipBindingConstant.genericBindings.push_back(binding);
    // A default binding next to a filled one shows that the stored size does not depend on the
    // content.
    TheClip().m_ClipBindingConstant.genericBindings.push_back(GenericBinding());
    TheClip().m_ClipBindingConstant.pptrCurveMapping.push_back(PPtr<Object>());
    const std::vector<uint8_t> bytes = Write(TheClip());
    // Two bindings and one mapped object add 2 * 20 + 8 = 48 bytes, giving 1824; the list counts
    // are already part of the default size.
    ASSERT_EQ(bytes.size(), kDefaultClipSize + 2 * 20 + 8);

    ObjectHandle back = NewClip();
    AnimationClip& clip = static_cast<AnimationClip&>(*back);
    ASSERT_TRUE(Read(clip, bytes));
    ASSERT_EQ(clip.m_ClipBindingConstant.genericBindings.size(), 2u);
    const GenericBinding& read = clip.m_ClipBindingConstant.genericBindings[0];
    EXPECT_EQ(read.path, 0x01020304u);
    EXPECT_EQ(read.classID, 23);
    EXPECT_EQ(read.customType, 5);
    EXPECT_EQ(read.isPPtrCurve, 1);
    EXPECT_EQ(clip.m_ClipBindingConstant.pptrCurveMapping.size(), 1u);
}

TEST_F(ClipSerialization, AStoredMuscleClipReadsIntoTheClipsAllocatorAndWritesBackTheSame) {
    const std::vector<uint8_t> bytes = StoredMuscleClip(1900, 6, 0);
    ASSERT_TRUE(Read(TheClip(), bytes));
    const ClipMuscleConstant* muscle = TheClip().GetRuntimeClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_StopTime, 2.0f);
    EXPECT_TRUE(muscle->m_LoopTime);
    const Orvex::Clip& clip = *muscle->m_Clip;
    // An empty stored array must leave a null pointer together with size 0.
    EXPECT_TRUE(clip.m_StreamedClip.data.data.IsNull());
    EXPECT_EQ(clip.m_StreamedClip.data.size, 0u);
    ASSERT_EQ(clip.m_DenseClip.m_SampleArray.size, 6u);
    EXPECT_EQ(clip.m_DenseClip.m_SampleArray[1], 1.0f) << "frame 0's second value";
    EXPECT_EQ(clip.m_DenseClip.m_BeginTime, 0.5f);
    ASSERT_EQ(clip.m_Binding->m_ValueArray.size, 2u);
    EXPECT_EQ(clip.m_Binding->m_ValueArray[1].m_Type, 6u);
    EXPECT_EQ(muscle->m_IndexArray[0], 1);
    // Byte equality covers the whole record, so a field read but not written back, or changed on
    // the way, fails here.
    EXPECT_EQ(Write(TheClip()), bytes);

    // Read again over the same muscle clip.
    ASSERT_TRUE(Read(TheClip(), bytes));
    // The second read has to reuse the muscle clip object. The earlier pointer therefore stays
    // valid, and the next check reads the refilled samples through it.
    EXPECT_EQ(TheClip().GetRuntimeClip(), muscle);
    EXPECT_EQ(muscle->m_Clip->m_DenseClip.m_SampleArray[5], 5.0f);
}

// An index that points past the bound values would later read outside the value array, so loading
// resets it to -1 and logs it, while the valid index 1 beside it is kept. The read as a whole
// still succeeds.
TEST_F(ClipSerialization, MuscleClipIndicesNamingNoBindingAreCleared) {
    ConsoleCapture console;
    ASSERT_TRUE(Read(TheClip(), StoredMuscleClip(16, 6, 2)));
    ASSERT_NE(TheClip().GetRuntimeClip(), nullptr);
    EXPECT_EQ(TheClip().GetRuntimeClip()->m_IndexArray[0], 1);
    EXPECT_EQ(TheClip().GetRuntimeClip()->m_IndexArray[1], -1);
    EXPECT_NE(console.GetText().find("index names no value"), std::string::npos);
}

TEST_F(ClipSerialization, StoredSizesAndCountsBeyondTheBytesLeftAreRefused) {
    // A muscle clip size of 4 GiB reserves nothing; the clip still reads.
    ASSERT_TRUE(Read(TheClip(), StoredMuscleClip(0xFFFFFFFFu, 6, 0)));
    ASSERT_NE(TheClip().GetRuntimeClip(), nullptr);
    // The real array is read normally, which shows that the stored size is not needed to find the
    // data.
    EXPECT_EQ(TheClip().GetRuntimeClip()->m_Clip->m_DenseClip.m_SampleArray.size, 6u);

    ObjectHandle other = NewClip();
    AnimationClip& clip = static_cast<AnimationClip&>(*other);
    // A count of 100000 samples cannot fit in the bytes left, so the read fails as a whole.
    EXPECT_FALSE(Read(clip, StoredMuscleClip(16, 100000, 0)));
    // After a refused read the muscle clip exists but its sample array is still null, so code that
    // handles a failed load must not expect samples.
    ASSERT_NE(clip.GetRuntimeClip(), nullptr);
    EXPECT_TRUE(clip.GetRuntimeClip()->m_Clip->m_DenseClip.m_SampleArray.data.IsNull());
}

// Looks up class, old field name and current field name. Renaming either member again means
// updating its registration and this test together.
TEST_F(ClipSerialization, OldDataNamesAreRegisteredForTheClip) {
    EXPECT_TRUE(IsRenamedField("AnimationClip", "m_UseCompression", "m_Compressed"));
    EXPECT_TRUE(IsRenamedField("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"));
}

} // namespace
} // namespace Orvex
