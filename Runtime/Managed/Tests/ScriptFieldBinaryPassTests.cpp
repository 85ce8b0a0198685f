// Runtime/Managed/Tests/ScriptFieldBinaryPassTests.cpp
// The binary write and read passes over script fields: stored bytes worked out by hand, round trips
// through the real cursors, and corrupt counts.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Managed/ScriptFieldElementReaders.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingArrayConversion.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/ResourceImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

using ByteVector = std::vector<uint8_t>;

// Little-endian stored bytes, built field by field.
class StoredBytes {
public:
    // Copies the value's own memory, so the byte order is the host's and matches the stored order
    // on a little-endian host. There Int(7) appends 07 00 00 00.
    StoredBytes& Int(int32_t value) { return Raw(&value, sizeof(value)); }
    StoredBytes& Float(float value) { return Raw(&value, sizeof(value)); }
    StoredBytes& Double(double value) { return Raw(&value, sizeof(value)); }
    // A 1-byte field, then its pad.
    StoredBytes& Byte(uint8_t value) { return Raw(&value, 1).Pad(); }
    // The count is the UTF-8 byte length, without pad or terminator. Text("ab") appends 02 00 00
    // 00 61 62 00 00, and Text("") appends just a zero count because Pad then has nothing to fill.
    StoredBytes& Text(const std::string& text) {
        Int(static_cast<int32_t>(text.size()));
        return Raw(text.data(), text.size()).Pad();
    }
    StoredBytes& Reference(int32_t first, int32_t second) { return Int(first).Int(second); }
    // Also stands in for runs of empty fields: an empty array, an empty list and an empty string
    // each take one zero count of 4 bytes.
    StoredBytes& Zeros(size_t count) {
        m_Bytes.insert(m_Bytes.end(), count, 0);
        return *this;
    }
    // Pads the whole buffer to a multiple of 4, not just the last item, so it is right only if the
    // buffer starts at a field boundary. With 6 bytes held it adds (4 - 2) % 4 = 2; with 8 held
    // the outer % 4 turns 4 into 0.
    StoredBytes& Pad() { return Zeros((4 - m_Bytes.size() % 4) % 4); }
    // Adds no pad, so a caller that appends an odd size has to follow it with Pad or Zeros.
    StoredBytes& Raw(const void* data, size_t size) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }
    const ByteVector& Get() const { return m_Bytes; }

private:
    ByteVector m_Bytes;
};

// Runs the real write pass into memory. The bytes are copied out only after End, once the cached
// writer is finished with the sink. The checks are EXPECT because ASSERT cannot be used in a
// function that returns a value; after a failure the caller still gets whatever was written.
ByteVector WriteFields(ScriptingObject* instance, ScriptingClass* klass, uint32_t flags = 0) {
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryTransferWriter writer(flags);
    EXPECT_TRUE(writer.GetCachedWriter().Begin(sink));
    TransferScriptFields(writer, instance, klass, nullptr);
    EXPECT_TRUE(writer.GetCachedWriter().End());
    return ByteVector(bytes.begin(), bytes.end());
}

// Both parts matter: a read may report no failure and still stop short of the data or run past it,
// which shows only when consumed is compared with the stored size.
struct ReadOutcome {
    bool failed;
    size_t consumed;
};

// Runs the real read pass over a private copy of data, writing into the given instance in place.
// Fields already set there act as the old values, which the tests on kept arrays, lists and
// strings depend on.
ReadOutcome ReadFields(const ByteVector& data, ScriptingObject* instance, ScriptingClass* klass,
                       uint32_t flags = 0) {
    DynamicArray<uint8_t> bytes;
    bytes.resize_uninitialized(data.size());
    // An empty vector may return a null pointer, and memcpy must not be given one even for zero
    // bytes.
    if (!data.empty())
        std::memcpy(bytes.data(), data.data(), data.size());
    MemoryCacheReader source(bytes);
    BinaryTransferReader reader(flags);
    reader.GetCachedReader().Begin(source, 0, data.size());
    TransferScriptFields(reader, instance, klass, nullptr);
    // Sampled while the read is still open, before End closes the cached reader and gives the
    // consumed count.
    const bool failed = reader.HasFailed();
    return ReadOutcome{failed, reader.GetCachedReader().End()};
}

template <class Layout>
Layout& As(ScriptingObject* object) {
    // An unchecked cast: Layout has to describe the instance's class from the first byte of the
    // object on, otherwise the fields land at wrong offsets. The reference aliases the object, so
    // assignments change it directly.
    return *reinterpret_cast<Layout*>(object);
}

ScriptingClass* Core(ManagedCoreClass which) {
    return reinterpret_cast<ScriptingClass*>(GetCoreClass(which));
}

ManagedArray* AsArray(ScriptingArray* array) {
    return reinterpret_cast<ManagedArray*>(array);
}

template <class T>
T& ElementAt(ManagedArray* array, size_t index) {
    // sizeof(T) is the stride, so T must have the exact element size. For arrays of classes T is a
    // pointer such as ScriptingObject*; for arrays of structs it is the struct itself, since those
    // elements lie inline.
    return *static_cast<T*>(
        ScriptingArrayElementAddress(reinterpret_cast<ScriptingArray*>(array), index, sizeof(T)));
}

template <class T>
ManagedArray* NewArray(ManagedCoreClass elementClass, const std::vector<T>& values) {
    // Nothing ties T to elementClass, so the caller must pair them by size: uint8_t for
    // kCoreBoolean, uint16_t for kCoreChar.
    ManagedArray* array = AsArray(ScriptingArrayNew(Core(elementClass), static_cast<int32_t>(values.size())));
    for (size_t i = 0; i < values.size(); ++i)
        ElementAt<T>(array, i) = values[i];
    return array;
}

// A List of the field's type with the given item array and size.
ManagedList* NewList(ScriptingClass* holder, const char* fieldName, ManagedArray* items, int32_t size) {
    // The class is taken from the field's declared type, so the list is the very List
    // instantiation that the field expects, without the test having to name it.
    ScriptingField* field = ScriptingClassGetField(holder, fieldName);
    auto* list = reinterpret_cast<ManagedList*>(
        ScriptingObjectNew(ScriptingClassFromType(ScriptingFieldGetType(field))));
    // Set directly rather than by adding items, so size may be smaller than the length of the
    // array. Tests use that to leave spare capacity behind the last live element.
    list->m_Items = items;
    list->m_Size = size;
    return list;
}

ManagedString* NewString(const char* text) {
    return reinterpret_cast<ManagedString*>(ScriptingStringNew(text));
}

// Gives UTF-8, so results compare with byte literals: an accented e is the two bytes C3 A9.
std::string TextOf(ManagedString* string) {
    std::string text;
    ScriptingStringToUTF8(text, reinterpret_cast<ScriptingString*>(string));
    return text;
}

class ScriptFieldBinaryPassTest : public testing::Test {
protected:
    ScriptingObject* New(ScriptingClass* klass) { return NewConstructedObject(klass); }
    // mode is a set of flags, so the error bit is tested with a mask; a message that carries other
    // bits as well still counts.
    bool HasError() const {
        for (const CapturedFieldLogMessage& message : m_Fixture.GetMessages()) {
            if ((message.mode & kLogError) != 0)
                return true;
        }
        return false;
    }

    // Members are initialized in declaration order, so the fixture is set up before the test
    // classes are fetched. Keep m_Fixture first.
    ScriptFieldManagerFixture m_Fixture;
    const ScriptFieldTestClasses& m_Classes = GetScriptFieldTestClasses();
};

// --- Write ---------------------------------------------------------------------------------------

TEST_F(ScriptFieldBinaryPassTest, WritesBooleansPaddedAndStringsAsCountBytesAndPad) {
    struct Case {
        int32_t a;
        uint8_t b;
        const char* s;
        ByteVector expected;
    };
    // Each row is a, then b with three pad bytes, then the string. For {7, 0, "hello"} that is 4 +
    // 4 + 4 + 5 bytes and 3 of pad, 20 in all. A null string and "" store the same zero count, so
    // the difference between them is lost on disk.
    const Case cases[] = {
        {0, 1, nullptr, {0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0}},
        {7, 0, "hello", {7, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0x68, 0x65, 0x6C, 0x6C, 0x6F, 0, 0, 0}},
        {0, 0, "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // UTF-8 byte length, not characters.
        {0, 0, "\xC3\xA9", {0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0xC3, 0xA9, 0, 0}},
    };
    for (const Case& c : cases) {
        ScriptingObject* instance = New(m_Classes.simple);
        As<FieldTestSimple>(instance).a = c.a;
        As<FieldTestSimple>(instance).b = c.b;
        As<FieldTestSimple>(instance).s = c.s != nullptr ? NewString(c.s) : nullptr;
        EXPECT_EQ(WriteFields(instance, m_Classes.simple), c.expected) << c.a;
    }
}

TEST_F(ScriptFieldBinaryPassTest, WritesNullArraysAsZeroCountsAndLeavesThemNull) {
    ScriptingObject* instance = New(m_Classes.collections);
    FieldTestCollections& fields = As<FieldTestCollections>(instance);
    // Four items but a size of 3: the 99 is spare capacity and must not appear in the output. The
    // count comes from m_Size, not from the array's length.
    fields.m_UShorts =
        NewList(m_Classes.collections, "m_UShorts", NewArray<uint16_t>(kCoreUInt16, {1, 0x203, 4, 99}), 3);
    // Twenty fields, each an empty count but m_UShorts: its count, six bytes and two zeros.
    StoredBytes expected;
    // m_UShorts is the tenth field: 9 empty counts before it and 10 after. 0x203 is stored as 03
    // 02, and the 6 element bytes are padded once at the end, not per element.
    expected.Zeros(9 * 4).Int(3).Raw("\x01\x00\x03\x02\x04\x00", 6).Zeros(2).Zeros(10 * 4);
    EXPECT_EQ(WriteFields(instance, m_Classes.collections), expected.Get());
    // Writing treats null as empty without assigning anything to the field. Reading differs: there
    // a null array is given an empty one.
    EXPECT_EQ(fields.m_Ints, nullptr);
    EXPECT_EQ(fields.m_Strings, nullptr);
    EXPECT_EQ(fields.m_IntList, nullptr);
    EXPECT_EQ(fields.m_Items, nullptr);
}

TEST_F(ScriptFieldBinaryPassTest, WritesMatricesRowByRowAndColor32AsItsBytes) {
    ScriptingObject* instance = New(m_Classes.engineValues);
    FieldTestEngineValues& fields = As<FieldTestEngineValues>(instance);
    // The initializer follows memory order, which is column by column, so the fifth value, 5, is
    // m01. In the stored form rows come first and the same value moves to second place.
    fields.m_Matrix = FieldTestMatrix4x4{1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    fields.m_Color32 = FieldTestColor32{1, 2, 3, 4};
    fields.m_LayerMask.m_Mask = 0x0100;
    const ByteVector bytes = WriteFields(instance, m_Classes.engineValues);
    // Vector2, Vector3, Vector4, Rect, Quaternion, Matrix4x4, Bounds, Color, Color32, LayerMask.
    ASSERT_EQ(bytes.size(), 8u + 12 + 16 + 16 + 16 + 64 + 24 + 16 + 4 + 4);
    // Offset of the matrix, 68: the sizes of the five fields stored before it. The ASSERT on the
    // total of 180 bytes keeps the copies below inside the buffer.
    constexpr size_t kMatrix = 8 + 12 + 16 + 16 + 16;
    float rowZero[4];
    std::memcpy(rowZero, bytes.data() + kMatrix, sizeof(rowZero));
    EXPECT_EQ(rowZero[0], 1.0f);
    EXPECT_EQ(rowZero[1], 5.0f) << "e01 is the second float";
    EXPECT_EQ(rowZero[2], 0.0f);
    constexpr size_t kColor32 = kMatrix + 64 + 24 + 16;
    // Compares the last 8 bytes, from offset 172: the four colour bytes in order, then the mask
    // 0x0100 as the int 00 01 00 00.
    EXPECT_EQ(ByteVector(bytes.begin() + kColor32, bytes.begin() + kColor32 + 8),
              (ByteVector{1, 2, 3, 4, 0x00, 0x01, 0, 0}));
}

TEST_F(ScriptFieldBinaryPassTest, WritesReferencesAsInstanceIDThenZero) {
    Object* native = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ScriptingObject* texture = BindScriptingObject(ScriptingObjectNew(m_Classes.texture2D), native);
    ScriptingObject* instance = New(m_Classes.references);
    FieldTestReferences& fields = As<FieldTestReferences>(instance);
    fields.m_Texture = reinterpret_cast<FieldTestEngineObject*>(texture);
    ScriptingArray* textures = ScriptingArrayNew(m_Classes.texture2D, 2);
    // Slot 1 stays null on purpose, to show that a null element still takes its 8 bytes in the
    // array.
    ScriptingArraySetObject(textures, 0, texture);
    fields.m_Textures = AsArray(textures);
    fields.m_Count = 9;
    const int32_t id = native->GetInstanceID();
    StoredBytes expected;
    // In order: m_Texture, the null m_Enemy as two zeros, then m_Textures with its count of 2, one
    // live and one null reference, then an empty count.
    expected.Reference(id, 0).Reference(0, 0).Int(2).Reference(id, 0).Reference(0, 0).Int(0);
    // The Item field was null: it receives a new instance, written as its fields.
    expected.Int(0).Text("").Reference(0, 0).Int(9);
    EXPECT_EQ(WriteFields(instance, m_Classes.references), expected.Get());
    EXPECT_NE(fields.m_Item, nullptr);
    // The test produced the native object itself and so destroys it, after the last use of its ID
    // and wrapper.
    DestroySingleObject(native);
}

TEST_F(ScriptFieldBinaryPassTest, WritesNestedClassElementsInlineAndConstructsANullOne) {
    ScriptingObject* instance = New(m_Classes.collections);
    ScriptingArray* items = ScriptingArrayNew(m_Classes.item, 2);
    ScriptingObject* second = New(m_Classes.item);
    As<FieldTestItem>(second).m_Count = 3;
    As<FieldTestItem>(second).m_Name = NewString("ab");
    ScriptingArraySetObject(items, 1, second);
    As<FieldTestCollections>(instance).m_Items = AsArray(items);
    StoredBytes expected;
    // m_Items follows 17 empty counts and is followed by two more. The null element 0 takes the
    // same 16 bytes as a default Item: count 0, an empty string and a null reference.
    expected.Zeros(17 * 4).Int(2).Int(0).Text("").Reference(0, 0).Int(3).Text("ab").Reference(0, 0).Zeros(2 *
                                                                                                          4);
    EXPECT_EQ(WriteFields(instance, m_Classes.collections), expected.Get());
    EXPECT_NE(ElementAt<ScriptingObject*>(AsArray(items), 0), nullptr) << "the new element is stored";
}

TEST_F(ScriptFieldBinaryPassTest, WriteCallsOnBeforeSerializeOnlyAndReadOnAfterDeserializeOnly) {
    ScriptingObject* instance = New(m_Classes.receiver);
    As<FieldTestReceiver>(instance).m_Value = 3;
    // Dropped here and again before the read, so that each comparison below sees the events of one
    // pass alone.
    ClearCallbackEvents();
    const ByteVector bytes = WriteFields(instance, m_Classes.receiver);
    // Writing calls the outer object first, so it can prepare its fields before the nested one is
    // visited.
    EXPECT_EQ(GetCallbackEvents(), (std::vector<std::string>{"Receiver.OnBeforeSerialize:3",
                                                             "NestedReceiver.OnBeforeSerialize:0"}));
    ClearCallbackEvents();
    ScriptingObject* copy = New(m_Classes.receiver);
    EXPECT_FALSE(ReadFields(bytes, copy, m_Classes.receiver).failed);
    // Reading reverses the order: the nested object is complete before the outer callback runs.
    // The 3 shows that the outer object's own m_Value has been read by then too.
    EXPECT_EQ(GetCallbackEvents(), (std::vector<std::string>{"NestedReceiver.OnAfterDeserialize:0",
                                                             "Receiver.OnAfterDeserialize:3"}));
}

// --- Read ----------------------------------------------------------------------------------------

TEST_F(ScriptFieldBinaryPassTest, ReadsPaddedSmallValuesAndKeepsTheStoredBooleanByte) {
    StoredBytes data;
    // Each 1-byte value takes 4 bytes with its pad. The double then starts at offset 20, since
    // fields are aligned to 4 and never to 8. The total is 44 bytes.
    data.Byte(2).Byte(7).Byte(0xFE).Int(42).Float(1.5f).Double(-0.25).Text("ok").Int(3).Byte(9);
    ScriptingObject* instance = New(m_Classes.primitives);
    const ReadOutcome outcome = ReadFields(data.Get(), instance, m_Classes.primitives);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.consumed, data.Get().size());
    const FieldTestPrimitives& fields = As<FieldTestPrimitives>(instance);
    // Any nonzero byte would pass as true, but the stored 2 must survive as 2 and not be
    // normalized to 1.
    EXPECT_EQ(fields.m_Bool, 2);
    EXPECT_EQ(fields.m_Byte, 7);
    EXPECT_EQ(fields.m_SByte, -2);
    EXPECT_EQ(fields.m_Int, 42);
    EXPECT_EQ(fields.m_Float, 1.5f);
    EXPECT_EQ(fields.m_Double, -0.25);
    EXPECT_EQ(TextOf(fields.m_String), "ok");
    EXPECT_EQ(fields.m_IntMode, 3);
    EXPECT_EQ(fields.m_ByteMode, 9);
}

TEST_F(ScriptFieldBinaryPassTest, ReadsTextUpToItsFirstZeroByte) {
    StoredBytes data;
    // The length argument keeps the embedded zero, so the stored count is 5 and all five bytes are
    // present. A plain literal would end at "ab" and prove nothing.
    data.Int(1).Byte(0).Text(std::string("ab\0cd", 5));
    ScriptingObject* instance = New(m_Classes.simple);
    EXPECT_FALSE(ReadFields(data.Get(), instance, m_Classes.simple).failed);
    EXPECT_EQ(TextOf(As<FieldTestSimple>(instance).s), "ab");
}

TEST_F(ScriptFieldBinaryPassTest, ReadsMatrixRowsIntoColumnMajorMemory) {
    StoredBytes data;
    // Skips the 68 bytes of the five fields before the matrix. The floats that follow equal their
    // stored position, so the element at row r and column c must read as 4 * r + c; m32 is 4 * 3 +
    // 2 = 14.
    data.Zeros(8 + 12 + 16 + 16 + 16);
    for (int i = 0; i < 16; ++i)
        data.Float(static_cast<float>(i));
    data.Zeros(24 + 16 + 4 + 4);
    ScriptingObject* instance = New(m_Classes.engineValues);
    EXPECT_FALSE(ReadFields(data.Get(), instance, m_Classes.engineValues).failed);
    const FieldTestMatrix4x4& matrix = As<FieldTestEngineValues>(instance).m_Matrix;
    EXPECT_EQ(matrix.m00, 0.0f);
    EXPECT_EQ(matrix.m01, 1.0f);
    EXPECT_EQ(matrix.m03, 3.0f);
    EXPECT_EQ(matrix.m10, 4.0f);
    EXPECT_EQ(matrix.m32, 14.0f);
}

// Collections' twenty fields, each an empty count except those given.
ByteVector CollectionsData(size_t field, const StoredBytes& stored) {
    StoredBytes data;
    // Field 3 gives 12 zero bytes, the stored bytes, then 16 empty counts. field must be at most
    // 19, because 19 - field is unsigned and would wrap. stored should be a multiple of 4 bytes
    // long to keep the later counts aligned.
    data.Zeros(field * 4).Raw(stored.Get().data(), stored.Get().size()).Zeros((19 - field) * 4);
    return data.Get();
}

// Zero-based positions in the stored order of the collections class. Adding or moving a field
// there shifts these, as well as the zero runs written out in the write tests.
constexpr size_t kIntsField = 3;
constexpr size_t kIntListField = 15;
constexpr size_t kItemsField = 17;

TEST_F(ScriptFieldBinaryPassTest, ArrayOfEqualLengthIsKeptAndOtherLengthsReplaced) {
    ScriptingObject* instance = New(m_Classes.collections);
    FieldTestCollections& fields = As<FieldTestCollections>(instance);
    ManagedArray* original = NewArray<int32_t>(kCoreInt32, {1, 2, 3});
    fields.m_Ints = original;
    StoredBytes three;
    three.Int(3).Int(10).Int(20).Int(30);
    EXPECT_FALSE(ReadFields(CollectionsData(kIntsField, three), instance, m_Classes.collections).failed);
    // Pointer equality: with a matching length the elements are overwritten in place, so other
    // holders of the array see the new values.
    EXPECT_EQ(fields.m_Ints, original);
    EXPECT_EQ(ElementAt<int32_t>(original, 2), 30);
    EXPECT_NE(fields.m_Bytes, nullptr) << "a null array receives an empty one";
    EXPECT_EQ(ManagedArrayGetLength(fields.m_Bytes), 0);

    // The second read goes into the same instance, whose array now has 3 elements, so a stored
    // count of 5 forces a new array.
    StoredBytes five;
    five.Int(5).Int(1).Int(2).Int(3).Int(4).Int(5);
    EXPECT_FALSE(ReadFields(CollectionsData(kIntsField, five), instance, m_Classes.collections).failed);
    ASSERT_NE(fields.m_Ints, original);
    EXPECT_EQ(ManagedArrayGetLength(fields.m_Ints), 5);
    EXPECT_EQ(ElementAt<int32_t>(fields.m_Ints, 4), 5);
}

TEST_F(ScriptFieldBinaryPassTest, NullListReceivesAListOfTheStoredCount) {
    ScriptingObject* instance = New(m_Classes.collections);
    StoredBytes stored;
    stored.Int(2).Int(-4).Int(8);
    EXPECT_FALSE(ReadFields(CollectionsData(kIntListField, stored), instance, m_Classes.collections).failed);
    ManagedList* list = As<FieldTestCollections>(instance).m_IntList;
    // ASSERT, because the lines below dereference the list; the size is asserted as well before
    // its elements are touched.
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_Size, 2);
    EXPECT_EQ(ElementAt<int32_t>(list->m_Items, 0), -4);
    EXPECT_EQ(ElementAt<int32_t>(list->m_Items, 1), 8);
}

TEST_F(ScriptFieldBinaryPassTest, NullElementOfNestedClassArrayIsConstructedBeforeItsFieldsAreRead) {
    ScriptingObject* instance = New(m_Classes.collections);
    ScriptingArray* items = ScriptingArrayNew(m_Classes.item, 2);
    ScriptingObject* second = New(m_Classes.item);
    // Slot 0 stays null and slot 1 holds an object. The stored count equals the array's length, so
    // the array itself is kept and both cases are met in one read.
    ScriptingArraySetObject(items, 1, second);
    As<FieldTestCollections>(instance).m_Items = AsArray(items);
    StoredBytes stored;
    stored.Int(2).Int(5).Text("x").Reference(0, 0).Int(6).Text("yz").Reference(0, 0);
    EXPECT_FALSE(ReadFields(CollectionsData(kItemsField, stored), instance, m_Classes.collections).failed);
    ManagedArray* array = As<FieldTestCollections>(instance).m_Items;
    ASSERT_EQ(array, AsArray(items));
    FieldTestItem* first = ElementAt<FieldTestItem*>(array, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Count, 5);
    EXPECT_EQ(TextOf(first->m_Name), "x");
    // An existing element is filled in place and keeps its identity; only the null slot receives a
    // new object.
    EXPECT_EQ(ElementAt<ScriptingObject*>(array, 1), second);
    EXPECT_EQ(As<FieldTestItem>(second).m_Count, 6);
}

// Knows one file-local pair and nothing else.
class OneReferenceManager : public PathNamePersistentManager {
public:
    int32_t ActiveLocalReferenceToInstanceID(const LocalFileReference& reference) override {
        // Every other pair gives 0, the ID under which null references are written. That covers
        // the (0, 0) stored for the Item's own reference.
        return reference.fileID == 2 && reference.pathID == 5 ? m_InstanceID : 0;
    }
    int32_t m_InstanceID = 0;
};

TEST_F(ScriptFieldBinaryPassTest, FileLocalReferenceBecomesTheObjectOfItsInstanceID) {
    OneReferenceManager manager;
    PersistentManager* previous = GetPersistentManagerPtr();
    // The manager is global state that points at a local, so the old one must be put back before
    // this function returns. The checks below are EXPECT, which do not return early and so cannot
    // skip that.
    SetPersistentManager(&manager);
    Object* native = Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    // The ID exists only once the native object has been produced, so the manager is told
    // afterwards and before the read asks for it.
    manager.m_InstanceID = native->GetInstanceID();
    ScriptingObject* texture = BindScriptingObject(ScriptingObjectNew(m_Classes.texture2D), native);
    StoredBytes data;
    // m_Texture, then m_Enemy naming the same object, which is no Enemy.
    data.Reference(2, 5).Reference(2, 5).Int(0).Int(0).Int(0).Text("").Reference(0, 0).Int(0);
    ScriptingObject* instance = New(m_Classes.references);
    // With kTransferFileReferences each pair is a file ID and a path ID and is looked up through
    // the manager, whereas the flagless write stores an instance ID and a zero.
    EXPECT_FALSE(ReadFields(data.Get(), instance, m_Classes.references, kTransferFileReferences).failed);
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(As<FieldTestReferences>(instance).m_Texture), texture);
    // The lookup succeeds here as well, but the object found does not fit the field's type, so the
    // field ends up null and the read still succeeds.
    EXPECT_EQ(As<FieldTestReferences>(instance).m_Enemy, nullptr);
    DestroySingleObject(native);
    SetPersistentManager(previous);
}

// --- Round trips ---------------------------------------------------------------------------------

// Every field set, written, read into a fresh instance and written again: both writes agree, and
// the values checked by hand came back.
TEST_F(ScriptFieldBinaryPassTest, EveryKindRoundTripsThroughTheCursors) {
    ScriptingObject* primitives = New(m_Classes.primitives);
    {
        FieldTestPrimitives& p = As<FieldTestPrimitives>(primitives);
        p.m_Bool = 1;
        p.m_Byte = 200;
        p.m_SByte = -100;
        p.m_Int = -7;
        p.m_Float = 2.5f;
        p.m_Double = 1e300;
        p.m_String = NewString("h\xC3\xA9llo");
        p.m_IntMode = 4;
        p.m_ByteMode = 250;
    }
    // Every float of the engine value fields, from m_Vector2 to m_Color.
    constexpr size_t kEngineFloats = (8 + 12 + 16 + 16 + 16 + 64 + 24 + 16) / sizeof(float);
    ScriptingObject* values = New(m_Classes.engineValues);
    {
        FieldTestEngineValues& v = As<FieldTestEngineValues>(values);
        float floats[kEngineFloats];
        // The values run from -3 to 18 in steps of 0.5. All differ and are exact in binary, so any
        // swapped or shifted component shows up in the comparison.
        for (size_t i = 0; i < kEngineFloats; ++i)
            floats[i] = static_cast<float>(i) * 0.5f - 3.0f;
        // Fills eight fields with one copy, which relies on them lying back to back from m_Vector2
        // to m_Color without gaps.
        std::memcpy(&v.m_Vector2, floats, sizeof(floats));
        v.m_Color32 = FieldTestColor32{9, 8, 7, 6};
        v.m_LayerMask.m_Mask = -1;
    }
    ScriptingObject* collections = New(m_Classes.collections);
    {
        FieldTestCollections& c = As<FieldTestCollections>(collections);
        c.m_Bytes = NewArray<uint8_t>(kCoreByte, {1, 2, 3});
        c.m_Bools = NewArray<uint8_t>(kCoreBoolean, {1, 0});
        c.m_SBytes = NewArray<int8_t>(kCoreSByte, {-1});
        c.m_Ints = NewArray<int32_t>(kCoreInt32, {7, -7});
        c.m_Floats = NewArray<float>(kCoreSingle, {0.5f});
        c.m_Doubles = NewArray<double>(kCoreDouble, {2.0, 3.0});
        ScriptingArray* strings = ScriptingArrayNew(Core(kCoreString), 3);
        // Slot 1 is left null. It is written as a zero count and comes back as an empty string, so
        // the copy differs from the original while its bytes do not.
        ScriptingArraySetString(strings, 0, ScriptingStringNew("a"));
        ScriptingArraySetString(strings, 2, ScriptingStringNew("four"));
        c.m_Strings = AsArray(strings);
        c.m_Shorts = NewList(m_Classes.collections, "m_Shorts", NewArray<int16_t>(kCoreInt16, {-3, 3}), 2);
        c.m_Longs = NewList(m_Classes.collections, "m_Longs", NewArray<int64_t>(kCoreInt64, {INT64_MIN}), 1);
        c.m_Chars = NewList(m_Classes.collections, "m_Chars", NewArray<uint16_t>(kCoreChar, {'q', 0}), 1);
        // Odd counts of 2-byte elements, then values that misplaced pads would shift.
        c.m_UShorts =
            NewList(m_Classes.collections, "m_UShorts", NewArray<uint16_t>(kCoreUInt16, {1, 2, 3}), 3);
        c.m_IntList = NewList(m_Classes.collections, "m_IntList", NewArray<int32_t>(kCoreInt32, {5, 6}), 2);
        ScriptingArray* points = ScriptingArrayNew(m_Classes.point, 2);
        // Points are structs stored inline, so the slot is assigned directly, without creating an
        // object.
        ElementAt<FieldTestPoint>(AsArray(points), 1) = FieldTestPoint{11, 12};
        c.m_Points = AsArray(points);
    }
    ScriptingObject* nesting = New(m_Classes.nesting);
    As<FieldTestNesting>(nesting).m_Point = FieldTestPoint{-1, 1};
    As<FieldTestNesting>(nesting).m_After = 77;

    for (ScriptingObject* original : {primitives, values, collections, nesting}) {
        ScriptingClass* klass = ScriptingObjectGetClass(original);
        const ByteVector written = WriteFields(original, klass);
        ScriptingObject* copy = New(klass);
        const ReadOutcome outcome = ReadFields(written, copy, klass);
        EXPECT_FALSE(outcome.failed) << ScriptingClassGetName(klass);
        EXPECT_EQ(outcome.consumed, written.size()) << ScriptingClassGetName(klass);
        // Compares every field at once by its stored form. Arrays left null in the original are
        // empty in the copy, yet both store a zero count, so the bytes still agree.
        EXPECT_EQ(WriteFields(copy, klass), written) << ScriptingClassGetName(klass);
        if (original == primitives) {
            EXPECT_EQ(TextOf(As<FieldTestPrimitives>(copy).m_String), "h\xC3\xA9llo");
            EXPECT_EQ(As<FieldTestPrimitives>(copy).m_Double, 1e300);
        }
        if (original == values) {
            const FieldTestEngineValues& a = As<FieldTestEngineValues>(copy);
            const FieldTestEngineValues& b = As<FieldTestEngineValues>(values);
            // Compares raw memory, so the matrix must also have returned from stored rows to its
            // column order.
            EXPECT_EQ(std::memcmp(&a.m_Vector2, &b.m_Vector2, kEngineFloats * sizeof(float)), 0);
            EXPECT_EQ(a.m_Color32.g, 8);
            EXPECT_EQ(a.m_LayerMask.m_Mask, -1);
        }
        if (original == collections) {
            const FieldTestCollections& c = As<FieldTestCollections>(copy);
            EXPECT_EQ(TextOf(ElementAt<ManagedString*>(c.m_Strings, 1)), "")
                << "a null string reads back empty";
            EXPECT_EQ(c.m_Longs->m_Size, 1);
            EXPECT_EQ(ElementAt<int64_t>(c.m_Longs->m_Items, 0), INT64_MIN);
            EXPECT_EQ(ElementAt<FieldTestPoint>(c.m_Points, 1).y, 12);
        }
        if (original == nesting) {
            EXPECT_EQ(As<FieldTestNesting>(copy).m_Point.x, -1);
            EXPECT_EQ(As<FieldTestNesting>(copy).m_After, 77);
        }
    }
}

TEST_F(ScriptFieldBinaryPassTest, ReadRunsOnASecondThreadAttachedToTheRuntime) {
    StoredBytes data;
    data.Int(-9).Byte(1).Text("thread");
    ScriptingObject* instance = New(m_Classes.simple);
    // Starts out as failed, so the test cannot pass unless the thread really assigns a result.
    ReadOutcome outcome{true, 0};
    std::thread reader([&] {
        // The thread attaches before it touches any managed object and detaches itself when done,
        // both on the thread concerned.
        ScriptingThread* thread = ScriptingThreadAttach();
        outcome = ReadFields(data.Get(), instance, m_Classes.simple, kTransferThreadedLoad);
        ScriptingThreadDetach(thread);
    });
    // The lambda captures locals by reference, so they must outlive the thread. The join also
    // orders its writes before the checks below.
    reader.join();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(As<FieldTestSimple>(instance).a, -9);
    EXPECT_EQ(TextOf(As<FieldTestSimple>(instance).s), "thread");
}

// --- Corrupt counts ------------------------------------------------------------------------------

// Later fields read the zeros past the failure; the failing field itself is left alone.
TEST_F(ScriptFieldBinaryPassTest, CorruptCountFailsTheReadAndTheFieldKeepsItsValue) {
    struct Case {
        const char* what;
        size_t field;
        int32_t count;
    };
    // After the count of field 3 there are 16 * 4 = 64 bytes left, room for 16 ints, so 17 is the
    // first count that does not fit. The large counts also overflow a 32-bit byte size: 0x20000000
    // * 4 is 2^31, and 0x40000000 * 4 wraps to 0.
    const Case cases[] = {
        {"negative int[] count", kIntsField, -1},
        {"int[] larger than the data", kIntsField, 0x7FFFFFFF},
        {"int[] one element past the data", kIntsField, 17},
        {"negative List<int> count", kIntListField, INT32_MIN},
        {"List<int> larger than the data", kIntListField, 0x20000000},
        {"Item[] larger than the data", kItemsField, 0x40000000},
        {"negative Item[] count", kItemsField, -2},
    };
    for (const Case& c : cases) {
        // Without this an error logged by an earlier case would satisfy HasError for the current
        // one.
        m_Fixture.ClearMessages();
        ScriptingObject* instance = New(m_Classes.collections);
        FieldTestCollections& fields = As<FieldTestCollections>(instance);
        ManagedArray* ints = NewArray<int32_t>(kCoreInt32, {4, 5});
        ManagedList* list =
            NewList(m_Classes.collections, "m_IntList", NewArray<int32_t>(kCoreInt32, {6, 7, 0}), 2);
        ManagedArray* items = AsArray(ScriptingArrayNew(m_Classes.item, 1));
        fields.m_Ints = ints;
        fields.m_IntList = list;
        fields.m_Items = items;
        StoredBytes stored;
        stored.Int(c.count);
        EXPECT_TRUE(ReadFields(CollectionsData(c.field, stored), instance, m_Classes.collections).failed)
            << c.what;
        EXPECT_TRUE(HasError()) << c.what;
        if (c.field == kIntsField) {
            // The same array with its old elements: a bad count has to be rejected before the
            // field is replaced or any element is overwritten.
            EXPECT_EQ(fields.m_Ints, ints) << c.what;
            EXPECT_EQ(ElementAt<int32_t>(ints, 1), 5) << c.what;
        } else if (c.field == kIntListField) {
            EXPECT_EQ(fields.m_IntList, list) << c.what;
            EXPECT_EQ(list->m_Size, 2) << c.what;
            EXPECT_EQ(ElementAt<int32_t>(list->m_Items, 1), 7) << c.what;
        } else {
            EXPECT_EQ(fields.m_Items, items) << c.what;
            // The null slot is still null, so no element was constructed for the rejected count.
            EXPECT_EQ(ElementAt<ScriptingObject*>(items, 0), nullptr) << c.what;
        }
    }
}

TEST_F(ScriptFieldBinaryPassTest, CorruptStringCountKeepsTheString) {
    // -5 is below zero, and 1000 is far more than the 4 bytes that follow the count.
    for (int32_t count : {-5, 1000}) {
        ScriptingObject* instance = New(m_Classes.simple);
        ManagedString* before = NewString("kept");
        As<FieldTestSimple>(instance).s = before;
        StoredBytes data;
        data.Int(1).Byte(0).Int(count).Raw("abcd", 4);
        EXPECT_TRUE(ReadFields(data.Get(), instance, m_Classes.simple).failed) << count;
        // Compares the pointer, so a new string with equal text would not pass.
        EXPECT_EQ(As<FieldTestSimple>(instance).s, before) << count;
    }
}

// --- Element vectors -----------------------------------------------------------------------------

struct ElementSource {
    // data must not be empty, since the copy has no guard for that. It may be a temporary, because
    // its bytes are copied before Begin opens the reader on them.
    explicit ElementSource(const ByteVector& data) {
        bytes.resize_uninitialized(data.size());
        std::memcpy(bytes.data(), data.data(), data.size());
        reader.GetCachedReader().Begin(source, 0, data.size());
    }
    // The destructor body runs before any member is destroyed, so the reader is closed while
    // source and bytes still exist.
    ~ElementSource() { reader.GetCachedReader().End(); }

    // Declaration order matters: source is built on bytes, so bytes must come first and is
    // destroyed last.
    DynamicArray<uint8_t> bytes;
    MemoryCacheReader source{bytes};
    BinaryTransferReader reader;
};

// An element that stores nothing, so the amount of data left says nothing about how many of them
// are plausible.
struct Empty {};

TEST(ScriptFieldElementReaders, ElementsWithoutBytesAreBoundedByAFixedLimit) {
    struct Case {
        int32_t count;
        bool accepted;
    };
    // Covers both sides of the limit: the limit itself is accepted and one more is rejected. No
    // case has any data after its count.
    const Case cases[] = {{0, true},
                          {5, true},
                          {kMaxElementsWithoutStoredBytes, true},
                          {kMaxElementsWithoutStoredBytes + 1, false},
                          {-1, false}};
    for (const Case& c : cases) {
        ElementSource source(StoredBytes().Int(c.count).Get());
        std::vector<Empty> vector;
        int32_t calls = 0;
        EXPECT_EQ(
            ReadElementVector(source.reader, vector, 0, [&calls](BinaryTransferReader&, Empty&) { ++calls; }),
            c.accepted)
            << c.count;
        // A rejected count must fail before the first element is read, which leaves the vector
        // empty.
        EXPECT_EQ(calls, c.accepted ? c.count : 0) << c.count;
        EXPECT_EQ(vector.size(), static_cast<size_t>(calls)) << c.count;
        EXPECT_EQ(vector.capacity(), vector.size()) << c.count;
    }
}

TEST(ScriptFieldElementReaders, ExactResizeOfAFilledVector) {
    ElementSource source(StoredBytes().Int(2).Int(8).Int(9).Get());
    // Starts with five elements, so the read has to shrink it. The capacity of 2 shows that the
    // storage is replaced too; a plain resize would keep room for 5.
    ScriptingTempVector<int32_t> vector(5, 1);
    EXPECT_TRUE(ReadRawElementVector(source.reader, vector));
    EXPECT_EQ(vector, (ScriptingTempVector<int32_t>{8, 9}));
    EXPECT_EQ(vector.capacity(), 2u);
}

TEST(ScriptFieldElementReaders, ResourceImageReferenceConsumesCountAndOffsetAndLeavesTheVector) {
    // Declared before source, so the image and the group outlive the reader that refers to them.
    ResourceImage image("/nonexistent/deferred.resource", true);
    ResourceImageGroup group;
    group.images[0] = &image;
    // A count, an offset and a 77 that must stay unread. A million ints could never fit in these
    // 12 bytes, so the usual check against the remaining data would reject the count.
    ElementSource source(StoredBytes().Int(1000000).Int(16).Int(77).Get());
    source.reader.GetCachedReader().SetResourceImages(group);
    source.reader.GetCachedReader().SetActiveResourceImage(0);
    ScriptingTempVector<int32_t> vector{3};
    EXPECT_TRUE(ReadRawElementVector(source.reader, vector)) << "the count is not the window's to check";
    // The old content stays, since the elements are not in this stream and nothing is loaded for
    // them here.
    EXPECT_EQ(vector, ScriptingTempVector<int32_t>{3});
    // The active image applies to one vector only; the read clears it, so a following vector is
    // read from the stream again.
    EXPECT_FALSE(source.reader.GetCachedReader().HasActiveResourceImage());
    EXPECT_EQ(source.reader.GetCachedReader().GetPosition(), 8u);
}

} // namespace
} // namespace Orvex
