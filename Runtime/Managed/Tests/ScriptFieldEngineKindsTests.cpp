// Runtime/Managed/Tests/ScriptFieldEngineKindsTests.cpp
// AnimationCurve, Gradient, RectOffset and GUIStyle fields of a script in every pass. The wrapper
// constructors of the test image make their native values here, owned by the fixture.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Managed/ScriptFieldEngineKinds.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The native values the wrapper constructors made, freed when the test ends.
struct NativeValues {
    // Each element is a separate heap allocation, so when the vector grows only the owning
    // pointers move and the address a wrapper keeps in m_Ptr stays valid for the whole test.
    std::vector<std::unique_ptr<AnimationCurve>> curves;
    std::vector<std::unique_ptr<GradientNEW>> gradients;
    std::vector<std::unique_ptr<RectOffset>> offsets;
    std::vector<std::unique_ptr<GUIStyle>> styles;
    // Keyed by wrapper address, with the number of after-deserialize calls as the value. A wrapper
    // without an entry had no call, so comparing or counting entries also shows calls that should
    // not have happened.
    std::map<FieldTestWrapper*, int> afterDeserializeCalls;
};
// The hooks capture nothing, so this pointer is how they reach the running fixture's m_Natives. It
// is set from SetUp to TearDown and null outside a test.
NativeValues* g_Natives = nullptr;

// Ownership stays with the vector and the wrapper gets only a plain pointer. Any wrapper made
// while the hooks are installed adds one element here, which lets a test detect new wrappers by
// comparing vector sizes.
template <class Native>
void Construct(std::vector<std::unique_ptr<Native>>& owner, FieldTestWrapper* wrapper) {
    owner.push_back(std::make_unique<Native>());
    wrapper->m_Ptr = owner.back().get();
}

// Entries are matched by position: the constructors for curve, gradient, offsets and style, then
// the after-deserialize step. The last one relies on the map creating a missing entry with 0, so
// the first call leaves 1. All five dereference g_Natives and may run only while a fixture is set
// up.
const EngineValueHooks kHooks = {
    [](FieldTestWrapper* wrapper) { Construct(g_Natives->curves, wrapper); },
    [](FieldTestWrapper* wrapper) { Construct(g_Natives->gradients, wrapper); },
    [](FieldTestWrapper* wrapper) { Construct(g_Natives->offsets, wrapper); },
    [](FieldTestWrapper* wrapper) { Construct(g_Natives->styles, wrapper); },
    [](FieldTestWrapper* wrapper) { ++g_Natives->afterDeserializeCalls[wrapper]; },
};

// Nothing checks the type: the caller must name the same Native that the wrapper's constructor
// made, and the wrapper must not be null. The result is a reference into the value owned by
// m_Natives, so assigning through it changes what the next pass sees.
template <class Native>
Native& NativeOf(ManagedObject* wrapper) {
    return *static_cast<Native*>(static_cast<FieldTestWrapper*>(wrapper)->m_Ptr);
}

// Reads the reference held in the array slot itself. The result is null for a missing element, so
// tests compare it with null before they go on to NativeOf where that is in question.
FieldTestWrapper* WrapperElementOf(ManagedArray* array, size_t index) {
    return *static_cast<FieldTestWrapper**>(
        ScriptingArrayWordAddress(reinterpret_cast<ScriptingArray*>(array), index));
}

int32_t LengthOf(ManagedArray* array) {
    return ScriptingArrayGetLength(reinterpret_cast<ScriptingArray*>(array));
}

// Owns everything a test needs: the manager fixture, the native values and the hooks that tie
// wrappers to them. Tests build an instance, run one pass through Transfer, Write or Read, and
// then inspect both the managed fields and the native values behind them.
class EngineKindFieldsTest : public testing::Test {
protected:
    // The pointer is set before the hooks are installed, so no hook can run while g_Natives is
    // still null.
    void SetUp() override {
        g_Natives = &m_Natives;
        SetEngineValueHooks(kHooks);
    }
    // Undone in the opposite order: the hooks go first, then the pointer they dereference. Both
    // happen before the members are destroyed, so m_Natives is freed when no installed hook refers
    // to it.
    void TearDown() override {
        SetEngineValueHooks(EngineValueHooks{});
        g_Natives = nullptr;
    }

    const ScriptFieldTestClasses& Classes() const { return GetScriptFieldTestClasses(); }

    // The engine value fields of a new instance are null; tests that need a value assign one
    // first. Several tests depend on this to see which pass fills a missing field and which leaves
    // it alone.
    FieldTestEngineWrappers* NewWrappers() {
        return reinterpret_cast<FieldTestEngineWrappers*>(NewConstructedObject(Classes().engineWrappers));
    }
    // Constructing the wrapper runs the matching hook, so the native value exists on return and
    // NativeOf can be used at once.
    ManagedObject* NewValue(ScriptingClass* klass) {
        return reinterpret_cast<ManagedObject*>(NewConstructedObject(klass));
    }
    // With filled false the loop condition fails at the first check and every slot stays null,
    // which is how tests get missing elements. With filled true each slot gets its own wrapper and
    // native value.
    ManagedArray* NewArray(ScriptingClass* elementClass, int32_t length, bool filled) {
        ScriptingArray* array = ScriptingArrayNew(elementClass, length);
        for (int32_t i = 0; filled && i < length; ++i)
            ScriptingArraySetObject(array, static_cast<size_t>(i), NewConstructedObject(elementClass));
        return reinterpret_cast<ManagedArray*>(array);
    }

    // The one entry point for writing, reading, remapping and describing a whole instance, so that
    // the tests differ only in the transfer object they pass.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer, FieldTestEngineWrappers* instance) {
        TransferScriptFields(transfer, reinterpret_cast<ScriptingObject*>(instance), Classes().engineWrappers,
                             nullptr);
    }
    // End has to succeed before the bytes are inspected, since it completes the cached writer's
    // work on the sink. Being a void function it may use ASSERT_TRUE, which on failure leaves only
    // Write and not the calling test.
    void Write(FieldTestEngineWrappers* instance, DynamicArray<uint8_t>& bytes) {
        MemoryCacheWriter sink(bytes);
        BinaryTransferWriter writer;
        ASSERT_TRUE(writer.GetCachedWriter().Begin(sink));
        Transfer(writer, instance);
        ASSERT_TRUE(writer.GetCachedWriter().End());
    }
    // The number of bytes the read consumed.
    size_t Read(FieldTestEngineWrappers* instance, const DynamicArray<uint8_t>& bytes,
                bool expectFailure = false) {
        // The cached reader is given the exact size of the buffer, so a count or length larger
        // than what remains can be recognised as one that cannot fit.
        MemoryCacheReader source(bytes);
        BinaryTransferReader reader;
        reader.GetCachedReader().Begin(source, 0, bytes.size());
        Transfer(reader, instance);
        // The position is taken before End closes the cached reader. Callers compare it with the
        // size of the buffer to prove that the reader and the writer agree on the layout to the
        // last byte.
        const size_t consumed = reader.GetCachedReader().GetPosition();
        reader.GetCachedReader().End();
        // Checked in both directions: a good stream must not fail and a corrupted one must. EXPECT
        // is used because the function returns a value and ASSERT would not compile here.
        EXPECT_EQ(reader.HasFailed(), expectFailure);
        return consumed;
    }

    // Declared before m_Natives and therefore constructed before it and destroyed after it.
    ScriptFieldManagerFixture m_Manager;
    NativeValues m_Natives;
};

// Fields in stored order: curve 12 bytes, gradient 68, offsets 16, then the style.
constexpr size_t kCurveBytes = 12;
// Holds only while the instance's curve has no keys, because keys would lengthen the curve and
// move all that follows. Tests that patch bytes at these offsets therefore write a source whose
// m_Curve was left missing.
constexpr size_t kGradientStart = kCurveBytes;
// 12 + 68 + 16 = 96, the position of the style's name length.
constexpr size_t kStyleStart = kCurveBytes + 68 + 16;

// The write pass has to handle null fields without leaving a gap in the stream. It makes a wrapper
// with a default value, stores it in the field and writes that value, whereas for a missing array
// it writes only a count of 0.
TEST_F(EngineKindFieldsTest, WritingMissingValuesWritesDefaultsAndKeepsTheNewWrappers) {
    FieldTestEngineWrappers* instance = NewWrappers();
    DynamicArray<uint8_t> bytes;
    Write(instance, bytes);

    // Default curve: no key, both wrap modes clamp (2).
    const int32_t curve[3] = {0, 2, 2};
    // Stops the test before the curve and gradient comparisons if the stream is too short to hold
    // those bytes.
    ASSERT_GE(bytes.size(), kStyleStart);
    EXPECT_EQ(std::memcmp(bytes.data(), curve, sizeof(curve)), 0);
    // Default gradient: two white keys at 0 and 65535, two of each kind.
    EXPECT_EQ(bytes[kGradientStart + 34], 0xFF);
    // The two key counts are single bytes near the end of the 68-byte gradient block, colour first
    // and alpha second.
    EXPECT_EQ(bytes[kGradientStart + 64], 2);
    EXPECT_EQ(bytes[kGradientStart + 65], 2);
    // Default style: empty name, then the first state's background and opaque black text.
    const int32_t styleHead[3] = {0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + kStyleStart, styleHead, sizeof(styleHead)), 0);
    // The alpha lies 24 bytes into the style: 4 for the empty name's length, 8 for the background
    // reference and 12 for red, green and blue. It is copied out because the buffer is raw bytes
    // and not an array of floats.
    float alpha = 0.0f;
    std::memcpy(&alpha, bytes.data() + kStyleStart + 4 + 8 + 12, sizeof(alpha));
    EXPECT_EQ(alpha, 1.0f);
    // 316 bytes of a style with an empty name less the name's own 4, then five empty arrays.
    EXPECT_EQ(bytes.size(), kStyleStart + 312 + 5 * 4);

    // The fields themselves were filled by the write, so a pass that only reads values still
    // changes the instance it is given.
    ASSERT_NE(instance->m_Curve, nullptr);
    EXPECT_EQ(NativeOf<AnimationCurve>(instance->m_Curve).GetKeyCount(), 0);
    EXPECT_NE(instance->m_Gradient, nullptr);
    EXPECT_NE(instance->m_RectOffset, nullptr);
    EXPECT_NE(instance->m_Style, nullptr);
    // Missing arrays are written empty and stay missing.
    EXPECT_EQ(instance->m_Curves, nullptr);
    // The list field counts as an array here: it adds an empty count to the stream and gets no
    // list object.
    EXPECT_EQ(instance->m_StyleList, nullptr);
}

// Uses values that differ from the defaults in each checked field, so a value that was skipped
// cannot pass by accident. The negative offsets also show that the sign survives.
TEST_F(EngineKindFieldsTest, ValuesTravelThroughWriteAndRead) {
    FieldTestEngineWrappers* source = NewWrappers();
    source->m_Curve = static_cast<FieldTestWrapper*>(NewValue(Classes().animationCurve));
    AnimationCurve& curve = NativeOf<AnimationCurve>(source->m_Curve);
    curve.AddKey(Keyframe(0.0f, 1.0f));
    curve.AddKey(Keyframe(2.0f, 3.0f));
    // Only the mode after the last key is changed, so it cannot be confused with the default
    // clamp.
    curve.SetPostInfinity(AnimationCurve::kRepeat);
    source->m_RectOffset = static_cast<FieldTestWrapper*>(NewValue(Classes().rectOffset));
    NativeOf<RectOffset>(source->m_RectOffset) = RectOffset{1, -2, 3, -4};
    source->m_Style = static_cast<FieldTestWrapper*>(NewValue(Classes().guiStyle));
    NativeOf<GUIStyle>(source->m_Style).m_Name = "Button";
    NativeOf<GUIStyle>(source->m_Style).m_Font = 77;
    // A missing curve element is written as a curve without keys and comes back as a new wrapper.
    source->m_Curves = NewArray(Classes().animationCurve, 2, false);
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);

    FieldTestEngineWrappers* target = NewWrappers();
    // Equality with the full size means that no byte was skipped or left over, even though the
    // target started with all fields missing.
    EXPECT_EQ(Read(target, bytes), bytes.size());
    ASSERT_NE(target->m_Curve, nullptr);
    const AnimationCurve& read = NativeOf<AnimationCurve>(target->m_Curve);
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKey(1).time, 2.0f);
    EXPECT_EQ(read.GetKey(1).value, 3.0f);
    EXPECT_EQ(read.GetPostInfinity(), AnimationCurve::kRepeat);
    EXPECT_EQ(NativeOf<RectOffset>(target->m_RectOffset), (RectOffset{1, -2, 3, -4}));
    EXPECT_EQ(NativeOf<GUIStyle>(target->m_Style).m_Name, "Button");
    EXPECT_EQ(NativeOf<GUIStyle>(target->m_Style).m_Font, 77);
    ASSERT_NE(target->m_Curves, nullptr);
    ASSERT_EQ(LengthOf(target->m_Curves), 2);
    // Element 0 was null in the source. The stream has no mark for a missing element, so the
    // reader cannot tell it from an empty curve and makes a wrapper for it.
    ASSERT_NE(WrapperElementOf(target->m_Curves, 0), nullptr);
    EXPECT_EQ(NativeOf<AnimationCurve>(WrapperElementOf(target->m_Curves, 1)).GetKeyCount(), 0);
    // The written source array keeps its missing elements.
    EXPECT_EQ(WrapperElementOf(source->m_Curves, 0), nullptr);
}

// The native gradient is brought to at least two keys of each kind after reading. The single key
// is repeated at the far end, so the gradient has one constant colour between time 0 and time
// 65535.
TEST_F(EngineKindFieldsTest, GradientStoredWithFewerThanTwoKeysReadsAsTwo) {
    FieldTestEngineWrappers* source = NewWrappers();
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);
    // Key 0 becomes 0x11223344 (r 0x44, g 0x33, b 0x22, a 0x11); one colour and one alpha key.
    const uint8_t key0[4] = {0x44, 0x33, 0x22, 0x11};
    // The bytes are in memory order, red first. Key 1 stays white in the stream, so the later
    // checks on key 1 tell a copied key 0 from a key that was merely left as stored.
    std::memcpy(bytes.data() + kGradientStart, key0, sizeof(key0));
    // Colour has one key and alpha has none, which covers both counts below two; each must come
    // back as 2.
    bytes[kGradientStart + 64] = 1;
    bytes[kGradientStart + 65] = 0;

    FieldTestEngineWrappers* target = NewWrappers();
    Read(target, bytes);
    const GradientNEW& gradient = NativeOf<GradientNEW>(target->m_Gradient);
    EXPECT_EQ(gradient.GetNumColorKeys(), 2);
    EXPECT_EQ(gradient.GetNumAlphaKeys(), 2);
    // Red, green and blue were completed from a count of 1 and alpha from a count of 0, yet all
    // four come from key 0.
    EXPECT_EQ(gradient.GetKey(1).r, 0x44);
    EXPECT_EQ(gradient.GetKey(1).g, 0x33);
    EXPECT_EQ(gradient.GetKey(1).b, 0x22);
    EXPECT_EQ(gradient.GetKey(1).a, 0x11);
    EXPECT_EQ(gradient.GetColorTime(0), 0);
    EXPECT_EQ(gradient.GetColorTime(1), 65535);
    EXPECT_EQ(gradient.GetAlphaTime(1), 65535);
}

// A managed array cannot change its length, so a stored count that differs from the current length
// needs a new array. Here 5 slots are replaced by 3, and the old array must not remain in the
// field.
TEST_F(EngineKindFieldsTest, ReadingThreeOffsetsIntoAnArrayOfFiveReplacesTheArray) {
    FieldTestEngineWrappers* source = NewWrappers();
    source->m_RectOffsets = NewArray(Classes().rectOffset, 3, true);
    // Gives each element four distinct numbers, for instance {1, 11, 21, 31} for element 1, so
    // swapped elements and swapped sides both show.
    for (int32_t i = 0; i < 3; ++i)
        NativeOf<RectOffset>(WrapperElementOf(source->m_RectOffsets, static_cast<size_t>(i))) = {
            i, 10 + i, 20 + i, 30 + i};
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);

    FieldTestEngineWrappers* target = NewWrappers();
    ManagedArray* five = NewArray(Classes().rectOffset, 5, true);
    target->m_RectOffsets = five;
    Read(target, bytes);
    // Compared by address before the length, as this proves a replacement and not an edit of the
    // old array.
    ASSERT_NE(target->m_RectOffsets, five);
    ASSERT_EQ(LengthOf(target->m_RectOffsets), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(NativeOf<RectOffset>(WrapperElementOf(target->m_RectOffsets, static_cast<size_t>(i))),
                  (RectOffset{i, 10 + i, 20 + i, 30 + i}));
    }
}

// A count is checked against the bytes that remain before anything is allocated. On failure the
// field must still refer to its previous array, with no wrappers made for the elements.
TEST_F(EngineKindFieldsTest, CountThatCannotFitKeepsTheFieldsArray) {
    FieldTestEngineWrappers* source = NewWrappers();
    source->m_RectOffsets = NewArray(Classes().rectOffset, 1, true);
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);
    // After the style come the counts of the curve and gradient arrays, then the offsets' count.
    const size_t countAt = kStyleStart + 312 + 8;
    const int32_t stored = 1;
    // Confirms that the offset really is the count of one element before it is overwritten;
    // otherwise the test would corrupt some other field.
    ASSERT_EQ(std::memcmp(bytes.data() + countAt, &stored, sizeof(stored)), 0);
    // 1 << 24 is 16777216 elements, far more than the remaining bytes can supply.
    const int32_t corrupt = 1 << 24;
    std::memcpy(bytes.data() + countAt, &corrupt, sizeof(corrupt));

    FieldTestEngineWrappers* target = NewWrappers();
    ManagedArray* two = NewArray(Classes().rectOffset, 2, true);
    target->m_RectOffsets = two;
    // The single field is filled beforehand so that reading it creates no wrapper. Otherwise it
    // would add one entry to m_Natives.offsets and blur the check that the array read created
    // none.
    target->m_RectOffset = static_cast<FieldTestWrapper*>(NewValue(Classes().rectOffset));
    const size_t offsetsBefore = m_Natives.offsets.size();
    Read(target, bytes, true);
    EXPECT_EQ(target->m_RectOffsets, two);
    EXPECT_EQ(LengthOf(two), 2);
    // An unchanged number of native offsets shows that the count was rejected before the first
    // element was constructed.
    EXPECT_EQ(m_Natives.offsets.size(), offsetsBefore);
}

// The same rule for a length inside a value: when the name cannot be read, the style in the field
// keeps all it had and gets no after-deserialize step.
TEST_F(EngineKindFieldsTest, StyleNameThatCannotFitKeepsTheFieldsStyle) {
    FieldTestEngineWrappers* source = NewWrappers();
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);
    const int32_t corrupt = 1 << 24;
    // Overwrites the name's length, the first four bytes of the style, so the failure comes before
    // any other style member is read.
    std::memcpy(bytes.data() + kStyleStart, &corrupt, sizeof(corrupt));

    FieldTestEngineWrappers* target = NewWrappers();
    target->m_Style = static_cast<FieldTestWrapper*>(NewValue(Classes().guiStyle));
    NativeOf<GUIStyle>(target->m_Style).m_Name = "kept";
    // A second member besides the name shows that the whole style is kept and not just the part
    // that failed.
    NativeOf<GUIStyle>(target->m_Style).m_FontSize = 9;
    // Drops calls recorded while the source and target were prepared, so what is found later comes
    // from the read.
    m_Natives.afterDeserializeCalls.clear();
    Read(target, bytes, true);
    EXPECT_EQ(NativeOf<GUIStyle>(target->m_Style).m_Name, "kept");
    EXPECT_EQ(NativeOf<GUIStyle>(target->m_Style).m_FontSize, 9);
    // Empty means that no style at all was finished, including those in the array fields after the
    // failure.
    EXPECT_TRUE(m_Natives.afterDeserializeCalls.empty());
}

// The step belongs to each wrapper that receives a style, whether it sits in a field or in an
// array, and must run neither twice nor for the array as a whole.
TEST_F(EngineKindFieldsTest, EveryStyleReadRunsItsAfterDeserializeOnce) {
    FieldTestEngineWrappers* source = NewWrappers();
    source->m_Styles = NewArray(Classes().guiStyle, 4, true);
    DynamicArray<uint8_t> bytes;
    Write(source, bytes);
    m_Natives.afterDeserializeCalls.clear();

    FieldTestEngineWrappers* target = NewWrappers();
    Read(target, bytes);
    ASSERT_NE(target->m_Style, nullptr);
    ASSERT_NE(target->m_Styles, nullptr);
    ASSERT_EQ(LengthOf(target->m_Styles), 4);
    // The wrappers are distinct, so the finished map has five entries of 1: the single field and
    // four elements. Comparing whole maps finds a missing call, a repeated call and a call on an
    // unexpected wrapper.
    std::map<FieldTestWrapper*, int> expected = {{target->m_Style, 1}};
    for (size_t i = 0; i < 4; ++i)
        expected[WrapperElementOf(target->m_Styles, i)] = 1;
    EXPECT_EQ(m_Natives.afterDeserializeCalls, expected);
}

// Adds 1000 to every reference but the null one.
class OffsetFunctor : public GenerateIDFunctor {
public:
    // The incoming ID is recorded before it is changed, and nulls are recorded too, so the size of
    // m_Seen is the number of references visited. For example 10 is recorded as 10 and answered
    // with 1010, while 0 stays 0.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        m_Seen.push_back(instanceID);
        return instanceID != 0 ? instanceID + 1000 : 0;
    }
    std::vector<int32_t> m_Seen;
};

// Sets three of the nine references a style holds: two state backgrounds and the font. With base
// 10 they become 10, 11 and 12; the others stay 0 and must remain so after a remap.
void SetStyleReferences(GUIStyle& style, int32_t base) {
    style.m_Normal.m_Background = base;
    style.m_OnFocused.m_Background = base + 1;
    style.m_Font = base + 2;
}

// Of the four kinds only styles hold references. The test gives every kind a recognisable value,
// so an engine value that was rebuilt or altered by the pass would be noticed, and it uses bases
// 10, 20, 30 and 40 to tell the styles apart.
TEST_F(EngineKindFieldsTest, RemapChangesEveryStyleAndNoOtherEngineValue) {
    FieldTestEngineWrappers* instance = NewWrappers();
    instance->m_Style = static_cast<FieldTestWrapper*>(NewValue(Classes().guiStyle));
    SetStyleReferences(NativeOf<GUIStyle>(instance->m_Style), 10);
    instance->m_Styles = NewArray(Classes().guiStyle, 2, true);
    SetStyleReferences(NativeOf<GUIStyle>(WrapperElementOf(instance->m_Styles, 1)), 20);
    // A list of one style in an item array of two.
    ManagedClass* listClass =
        GetCoreClass(kCoreList)->MakeGenericInstance(reinterpret_cast<ManagedClass*>(Classes().guiStyle));
    instance->m_StyleList =
        reinterpret_cast<ManagedList*>(NewConstructedObject(reinterpret_cast<ScriptingClass*>(listClass)));
    instance->m_StyleList->m_Items = NewArray(Classes().guiStyle, 2, true);
    // The item array has two slots but the size is 1, so the second style is spare capacity. The
    // pass must go by the size and not by the length of the array.
    instance->m_StyleList->m_Size = 1;
    SetStyleReferences(NativeOf<GUIStyle>(WrapperElementOf(instance->m_StyleList->m_Items, 0)), 30);
    FieldTestWrapper* spare = WrapperElementOf(instance->m_StyleList->m_Items, 1);
    SetStyleReferences(NativeOf<GUIStyle>(spare), 40);
    instance->m_Curve = static_cast<FieldTestWrapper*>(NewValue(Classes().animationCurve));
    NativeOf<AnimationCurve>(instance->m_Curve).AddKey(Keyframe(1.0f, 5.0f));
    instance->m_RectOffset = static_cast<FieldTestWrapper*>(NewValue(Classes().rectOffset));
    NativeOf<RectOffset>(instance->m_RectOffset) = {4, 3, 2, 1};
    instance->m_Gradient = static_cast<FieldTestWrapper*>(NewValue(Classes().gradient));
    // The accessor returns a reference, so this sets the time directly. 40000 differs from the
    // default 65535 and would be lost if the gradient were made anew.
    NativeOf<GradientNEW>(instance->m_Gradient).GetColorTime(1) = 40000;
    m_Natives.afterDeserializeCalls.clear();

    OffsetFunctor functor;
    // The true argument turns on write-back; without it the functor's answers would not be stored
    // in the styles.
    RemapPPtrTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    Transfer(transfer, instance);

    // Nine references for each of the four styles in use; the list's spare item is not one.
    EXPECT_EQ(functor.m_Seen.size(), 36u);
    const GUIStyle& single = NativeOf<GUIStyle>(instance->m_Style);
    EXPECT_EQ(single.m_Normal.m_Background, 1010);
    EXPECT_EQ(single.m_OnFocused.m_Background, 1011);
    EXPECT_EQ(single.m_Font, 1012);
    EXPECT_EQ(single.m_Hover.m_Background, 0);
    const GUIStyle& element = NativeOf<GUIStyle>(WrapperElementOf(instance->m_Styles, 1));
    EXPECT_EQ(element.m_Normal.m_Background, 1020);
    EXPECT_EQ(element.m_Font, 1022);
    // Element 0 kept its null references: they were shown to the functor but answered with 0, so
    // no 1000 appears.
    EXPECT_EQ(NativeOf<GUIStyle>(WrapperElementOf(instance->m_Styles, 0)).m_Font, 0);
    EXPECT_EQ(NativeOf<GUIStyle>(WrapperElementOf(instance->m_StyleList->m_Items, 0)).m_Font, 1032);
    // 40 + 2 = 42, the value from before the pass, which proves that the spare item was not
    // remapped.
    EXPECT_EQ(NativeOf<GUIStyle>(spare).m_Font, 42);
    // The remapped styles had their after-deserialize step: the field, both elements, the list's one.
    EXPECT_EQ(m_Natives.afterDeserializeCalls.size(), 4u);

    const AnimationCurve& curve = NativeOf<AnimationCurve>(instance->m_Curve);
    ASSERT_EQ(curve.GetKeyCount(), 1);
    EXPECT_EQ(curve.GetKey(0).value, 5.0f);
    EXPECT_EQ(NativeOf<RectOffset>(instance->m_RectOffset), (RectOffset{4, 3, 2, 1}));
    EXPECT_EQ(NativeOf<GradientNEW>(instance->m_Gradient).GetColorTime(1), 40000);
}

// Calls the two engine kind functions directly with hand-made arguments, without the walk over the
// script's fields. This separates what one field contributes to the tree from how the class is
// traversed.
TEST_F(EngineKindFieldsTest, StyleTypeTreeDescribesADefaultStyleUnderTheFieldsName) {
    FieldTestEngineWrappers* instance = NewWrappers();
    instance->m_Style = static_cast<FieldTestWrapper*>(NewValue(Classes().guiStyle));
    NativeOf<GUIStyle>(instance->m_Style).m_Name = "not described";
    SerializationCommandArgs args;
    args.fieldName = "m_Style";
    args.fieldClass = Classes().guiStyle;
    // The distance in bytes from the start of the instance to the field, which is how a command
    // finds its field in any instance of the class.
    args.offset =
        static_cast<int32_t>(reinterpret_cast<char*>(&instance->m_Style) - reinterpret_cast<char*>(instance));
    args.metaFlags = 0x800;
    args.elementClass = Classes().guiStyle;

    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    // Opens the root node. Fields transferred before the matching EndField become its children,
    // and tree is that root.
    transfer.BeginField("Base", "Script", nullptr, 0);
    CommandRunState state{ScriptDataTarget{1, instance, Classes().engineWrappers}, nullptr, &transfer,
                          nullptr};
    TransferEngineKindField<TypeTreeTransfer, ScriptFieldKind::GUIStyle>(args, state);
    // Reuses the arguments with only the name changed, so the offset is still that of m_Style.
    // This suffices because the tree describes the element type and not a stored value.
    args.fieldName = "m_Styles";
    TransferEngineKindArray<TypeTreeTransfer, ScriptFieldKind::GUIStyle>(args, state);
    transfer.EndField();

    ASSERT_EQ(tree.m_Children.size(), 2u);
    const TypeTree& style = tree.m_Children.front();
    EXPECT_EQ(style.m_Name, "m_Style");
    EXPECT_EQ(style.m_Type, "GUIStyle");
    // Masked because only this one flag, passed in through the arguments, is of interest here.
    EXPECT_EQ(style.m_MetaFlag & 0x800u, 0x800u);
    ASSERT_EQ(style.m_Children.size(), 26u);
    EXPECT_EQ(style.m_Children.front().m_Name, "m_Name");
    EXPECT_EQ(style.m_Children.back().m_Name, "m_StretchHeight");

    const TypeTree& styles = tree.m_Children.back();
    EXPECT_EQ(styles.m_Type, "vector");
    // The path is followed one child name at a time: the vector holds an Array node, which holds
    // the size and one data node that stands for every element.
    const TypeTree* data = FindTypeTreeChildByPath(styles, "Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_Type, "GUIStyle");
    EXPECT_EQ(data->m_Children.size(), 26u);
    EXPECT_EQ(FindTypeTreeChildByPath(styles, "Array.size")->m_Type, "int");
}

// The same description made through the complete field walk. The order of the children is the
// order in which the fields are stored, which the byte offsets used by other tests also depend on.
TEST_F(EngineKindFieldsTest, ScriptTypeTreeNamesTheFourKindsAndTheirArrays) {
    FieldTestEngineWrappers* instance = NewWrappers();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginField("Base", "Script", nullptr, 0);
    Transfer(transfer, instance);
    transfer.EndField();

    // Order matters in this comparison. The list field appears as a vector exactly like the
    // arrays, so a script may change one into the other without changing the node's type name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_Curve", "AnimationCurve"}, {"m_Gradient", "GradientNEW"}, {"m_RectOffset", "RectOffset"},
        {"m_Style", "GUIStyle"},       {"m_Curves", "vector"},        {"m_Gradients", "vector"},
        {"m_RectOffsets", "vector"},   {"m_Styles", "vector"},        {"m_StyleList", "vector"},
    };
    std::vector<std::pair<std::string, std::string>> listed;
    // Converts the engine's strings to standard ones so that the lists can be compared, and
    // printed on failure.
    for (const TypeTree& child : tree.m_Children)
        listed.emplace_back(child.m_Name.c_str(), child.m_Type.c_str());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Style")->m_Children.size(), 26u);
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_StyleList.Array.data")->m_Type, "GUIStyle");
    EXPECT_EQ(FindTypeTreeChildByPath(tree, "m_Curves.Array.data")->m_Type, "AnimationCurve");
    // These paths go below the type names, to show that the members of a gradient and of an
    // array's offsets are described as well.
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_Gradient.m_NumAlphaKeys"), nullptr);
    EXPECT_NE(FindTypeTreeChildByPath(tree, "m_RectOffsets.Array.data.m_Bottom"), nullptr);
    // Described from defaults: nothing was created in the script's fields.
    EXPECT_EQ(instance->m_Style, nullptr);
}

} // namespace
} // namespace Orvex
