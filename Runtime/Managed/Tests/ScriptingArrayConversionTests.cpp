// Runtime/Managed/Tests/ScriptingArrayConversionTests.cpp
#include "Runtime/Managed/ScriptingArrayConversion.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptingInvocationTestImage.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Checks the copying between managed arrays and native vectors, and the lookup of managed wrappers
// by instance ID. The plain and string tests push values through a ManagedArrayView, which pairs
// an array with the count in use, and inspect the managed memory directly. The lookup tests
// install a persistent manager that serves one chosen object and counts the requests, so they can
// tell a map hit from a threaded or an immediate load. Wrappers are compared through their cached
// native pointer.
ScriptingClass* CoreClass(ManagedCoreClass which) {
    return ClassOf(GetCoreClass(which));
}

template <typename T>
ScriptingTempVector<T> VectorOf(std::initializer_list<T> values) {
    return ScriptingTempVector<T>(values.begin(), values.end());
}

// Reads the element straight from memory, so the check does not depend on the accessors of the
// conversion. Elements start 32 bytes into the array object: index 2 of an int32_t array lies at
// 32 + 2 * 4 = 40. There is no bounds or type check, so index and T must fit the array.
template <typename T>
T ManagedElement(ScriptingArray* array, size_t index) {
    T value;
    std::memcpy(&value, reinterpret_cast<char*>(array) + 32 + index * sizeof(T), sizeof(T));
    return value;
}

ScriptingObject* ReferenceAt(ScriptingArray* array, size_t index) {
    return ManagedElement<ScriptingObject*>(array, index);
}

// Takes the length from the string object and not from a terminator, so a zero inside the text
// would show up in the result. The object must not be null.
std::vector<uint16_t> UTF16Of(ScriptingObject* object) {
    auto* string = reinterpret_cast<ManagedString*>(object);
    const uint16_t* chars = ManagedStringGetChars(string);
    return std::vector<uint16_t>(chars, chars + string->m_Length);
}

// Into a fresh array and back; the managed elements must hold the values' own bytes.
template <typename T>
void ExpectPlainRoundTrip(ScriptingClass* elementClass, std::initializer_list<T> values, const char* what) {
    SCOPED_TRACE(what);
    const ScriptingTempVector<T> source = VectorOf(values);
    ManagedArrayView view;
    // The view starts without an array, so the conversion has to create one of the given element
    // class.
    CopyVectorToScriptArray(source, view, elementClass);
    ASSERT_NE(view.array, nullptr);
    ASSERT_EQ(view.count, static_cast<int32_t>(source.size()));
    EXPECT_EQ(ScriptingArrayGetLength(view.array), view.count);
    for (size_t i = 0; i < source.size(); ++i) {
        const T element = ManagedElement<T>(view.array, i);
        // Bytes are compared instead of values because == would accept 0.0f in place of -0.0f.
        EXPECT_EQ(std::memcmp(&element, &source[i], sizeof(T)), 0) << "element " << i;
    }
    ScriptingTempVector<T> back;
    // The vector starts empty, so its size after the copy comes from the view alone.
    CopyScriptArrayToVector(back, view);
    ASSERT_EQ(back.size(), source.size());
    EXPECT_EQ(std::memcmp(back.data(), source.data(), source.size() * sizeof(T)), 0);
}

TEST(ScriptingArrayConversion, PlainKindsRoundTripTheirBytes) {
    ExpectPlainRoundTrip<int8_t>(CoreClass(kCoreSByte), {-128, 0, 127}, "SInt8");
    // A managed boolean holding 2 is still just a byte here.
    ExpectPlainRoundTrip<uint8_t>(CoreClass(kCoreBoolean), {0, 1, 2}, "boolean");
    ExpectPlainRoundTrip<uint8_t>(CoreClass(kCoreByte), {0, 200, 255}, "UInt8");
    ExpectPlainRoundTrip<int16_t>(CoreClass(kCoreInt16), {-32768, 1, 32767}, "SInt16");
    ExpectPlainRoundTrip<uint16_t>(CoreClass(kCoreUInt16), {0, 65535}, "UInt16");
    ExpectPlainRoundTrip<int32_t>(CoreClass(kCoreInt32), {INT32_MIN, -1, 7, INT32_MAX}, "int");
    ExpectPlainRoundTrip<uint32_t>(CoreClass(kCoreUInt32), {0u, 0xDEADBEEFu}, "unsigned int");
    ExpectPlainRoundTrip<int64_t>(CoreClass(kCoreInt64), {INT64_MIN, 0x0102030405060708}, "SInt64");
    ExpectPlainRoundTrip<uint64_t>(CoreClass(kCoreUInt64), {~0ull, 1ull}, "UInt64");
    ExpectPlainRoundTrip<float>(CoreClass(kCoreSingle), {-0.0f, 1.5f, 3.0e38f}, "float");
    ExpectPlainRoundTrip<double>(CoreClass(kCoreDouble), {0.1, -2.5e300}, "double");
    ExpectPlainRoundTrip<ProbePointData>(ClassOf(GetInvocationTestClasses().point), {{1, -2}, {INT32_MAX, 0}},
                                         "value struct");
}

TEST(ScriptingArrayConversion, ListViewCopiesOnlyTheElementsInUse) {
    ScriptingArray* items = ScriptingArrayNew(CoreClass(kCoreInt32), 4);
    // Fills the slots with 1, 2, 3, 4, so that the two beyond the view's count can be recognised
    // later.
    for (int32_t i = 0; i < 4; ++i)
        *static_cast<int32_t*>(ScriptingArrayElementAddress(items, i, 4)) = i + 1;
    // Two elements in use out of four slots, the way a list keeps spare capacity.
    ManagedArrayView view{items, 2};
    // Starts longer than the source with other values: the result {1, 2} shows that the vector is
    // replaced and shrunk, not appended to.
    ScriptingTempVector<int32_t> vector = VectorOf<int32_t>({9, 9, 9, 9, 9});
    CopyScriptArrayToVector(vector, view);
    EXPECT_EQ(vector, VectorOf<int32_t>({1, 2}));

    // Same count: the item array stays and its spare slots are untouched.
    CopyVectorToScriptArray(VectorOf<int32_t>({7, 8}), view, CoreClass(kCoreInt32));
    EXPECT_EQ(view.array, items);
    EXPECT_EQ(view.count, 2);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ManagedElement<int32_t>(items, i), (std::vector<int32_t>{7, 8, 3, 4})[i]);

    // Another count: a new array of exactly that length; the old one is left as it was.
    CopyVectorToScriptArray(VectorOf<int32_t>({5, 6, 10}), view, CoreClass(kCoreInt32));
    // Three elements would fit into the four slots, yet a new array is made: the view's count
    // decides about reuse, not the array's length.
    ASSERT_NE(view.array, items);
    EXPECT_EQ(view.count, 3);
    EXPECT_EQ(ScriptingArrayGetLength(view.array), 3);
    EXPECT_EQ(ManagedElement<int32_t>(view.array, 2), 10);
    // Still the 7 from the previous copy, not the 5 that went into the new array.
    EXPECT_EQ(ManagedElement<int32_t>(items, 0), 7);
}

TEST(ScriptingArrayConversion, MissingArrayReadsEmptyAndComesBackAsNewArray) {
    const ManagedArrayView missing;
    // Holds an element beforehand, so that ending up empty proves the copy clears its target.
    ScriptingTempVector<float> floats = VectorOf<float>({1.0f});
    CopyScriptArrayToVector(floats, missing);
    EXPECT_TRUE(floats.empty());
    ScriptingTempVector<TempString> strings(2);
    CopyScriptArrayToVector(strings, missing);
    EXPECT_TRUE(strings.empty());

    ManagedArrayView view;
    CopyVectorToScriptArray(ScriptingTempVector<float>(), view, CoreClass(kCoreSingle));
    // An empty vector becomes an array of length zero and not a null reference.
    ASSERT_NE(view.array, nullptr);
    EXPECT_EQ(view.count, 0);
    EXPECT_EQ(ScriptingArrayGetLength(view.array), 0);
}

TEST(ScriptingArrayConversion, ViewCountPastTheArrayReadsOnlyItsLength) {
    ScriptingArray* array = ScriptingArrayNew(CoreClass(kCoreInt32), 2);
    ScriptingTempVector<int32_t> vector;
    // The count claims five elements but the array has two, so the smaller number wins. A new
    // array holds zeros, hence {0, 0}.
    CopyScriptArrayToVector(vector, ManagedArrayView{array, 5});
    EXPECT_EQ(vector, VectorOf<int32_t>({0, 0}));
}

TEST(ScriptingArrayConversion, ElementWidthMismatchCopiesNothing) {
    ScriptingArray* bytes = ScriptingArrayNew(CoreClass(kCoreByte), 2);
    // A nonzero pattern makes any byte that was copied by mistake visible in the integers.
    std::memset(ScriptingArrayElementAddress(bytes, 0, 1), 0x7F, 2);
    ScriptingTempVector<int32_t> vector;
    CopyScriptArrayToVector(vector, ManagedArrayView{bytes, 2});
    // The vector still takes the element count of the view, but its two integers stay zero.
    EXPECT_EQ(vector, VectorOf<int32_t>({0, 0}));
    ManagedArrayView view{bytes, 2};
    // The count matches, so the array is kept. Two four-byte values would need eight bytes where
    // the array holds two, so nothing may be written.
    CopyVectorToScriptArray(VectorOf<int32_t>({-1, -1}), view, CoreClass(kCoreByte));
    EXPECT_EQ(ManagedElement<uint8_t>(bytes, 0), 0x7F);
    EXPECT_EQ(ManagedElement<uint8_t>(bytes, 1), 0x7F);
}

TEST(ScriptingArrayConversion, StringsTravelAsUTF8AndNullBecomesEmpty) {
    ScriptingArray* array = ScriptingArrayNew(CoreClass(kCoreString), 4);
    // Slot 1 is skipped on purpose and stays a null reference.
    ScriptingArraySetString(array, 0, ScriptingStringNew("h\xC3\xA9llo"));
    ScriptingArraySetString(array, 2, ScriptingStringNew("\xF0\x9F\x98\x80"));
    // Five characters with a zero in the middle, which only the variant with an explicit length
    // can carry over.
    ScriptingArraySetString(array, 3, ScriptingStringNewLength("ab\0cd", 5));
    ScriptingTempVector<TempString> vector;
    CopyScriptArrayToVector(vector, ManagedArrayView{array, 4});
    ASSERT_EQ(vector.size(), 4u);
    EXPECT_EQ(vector[0], "h\xC3\xA9llo");
    EXPECT_EQ(vector[1], "");
    EXPECT_EQ(vector[2], "\xF0\x9F\x98\x80");
    // The text ends at its first zero.
    EXPECT_EQ(vector[3], "ab");

    ManagedArrayView view;
    CopyVectorToScriptArray(vector, view, CoreClass(kCoreString));
    ASSERT_EQ(view.count, 4);
    EXPECT_EQ(UTF16Of(ReferenceAt(view.array, 0)), (std::vector<uint16_t>{0x68, 0xE9, 0x6C, 0x6C, 0x6F}));
    // The null of slot 1 was read as empty text and returns as a real empty string, so a round
    // trip does not preserve the difference.
    ASSERT_NE(ReferenceAt(view.array, 1), nullptr);
    EXPECT_TRUE(UTF16Of(ReferenceAt(view.array, 1)).empty());
    // U+1F600 takes four bytes in UTF-8 and a surrogate pair in UTF-16: 0x1F600 - 0x10000 =
    // 0xF600, whose upper ten bits give 0xD83D and whose lower ten give 0xDE00.
    EXPECT_EQ(UTF16Of(ReferenceAt(view.array, 2)), (std::vector<uint16_t>{0xD83D, 0xDE00}));
    EXPECT_EQ(UTF16Of(ReferenceAt(view.array, 3)), (std::vector<uint16_t>{0x61, 0x62}));
}

// A manager that serves one object for one unloaded ID and records how it was asked.
class ServingPersistentManager : public PathNamePersistentManager {
public:
    // Counts the threaded request and tests the map lock while the caller is still waiting in this
    // call, the only moment at which a lock held across the load would show.
    Object* LoadObject(int32_t instanceID) override {
        ++m_ThreadedLoads;
        m_MapLockFreeDuringLoad = OtherThreadCanTakeMapLock();
        return instanceID == m_ServedID ? m_Served : nullptr;
    }
    // Only counts and serves. The lock is not tested here, so m_MapLockFreeDuringLoad says nothing
    // about this path.
    Object* LoadObjectImmediately(int32_t instanceID) override {
        ++m_ImmediateLoads;
        return instanceID == m_ServedID ? m_Served : nullptr;
    }

    int32_t m_ServedID = 0;
    Object* m_Served = nullptr;
    int32_t m_ThreadedLoads = 0;
    int32_t m_ImmediateLoads = 0;
    bool m_MapLockFreeDuringLoad = false;

private:
    // The map lock is recursive, so only another thread shows whether this one still holds it.
    static bool OtherThreadCanTakeMapLock() {
        // Shared ownership keeps the flag alive for a detached thread that sets it after this
        // function has returned.
        auto taken = std::make_shared<std::atomic<bool>>(false);
        std::thread other([taken] {
            LockObjectIDMapMutex();
            UnlockObjectIDMapMutex();
            *taken = true;
        });
        // The deadline turns a lock that is still held into a failed expectation instead of a test
        // that hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!*taken && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read once, so that the choice between join and detach and the returned answer agree even
        // if the flag changes in between.
        const bool result = *taken;
        // Still waiting fails the test; detached, it finishes once the lock is released.
        if (result)
            other.join();
        else
            other.detach();
        return result;
    }
};

class ScriptingObjectLookupTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestClassesRegistered();
        // Installed for each test, since m_Manager lives only as long as the fixture.
        SetPersistentManager(&m_Manager);
    }
    void TearDown() override {
        // Uninstalled before the objects are destroyed and before m_Manager itself goes away, so
        // no lookup can reach a dead manager.
        SetPersistentManager(nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    Object* Make() {
        // The fixture keeps the pointer and destroys the object in TearDown, so tests must not
        // destroy it themselves.
        m_Objects.push_back(Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        return m_Objects.back();
    }

    // An ID the map does not hold, served by the manager as the object.
    int32_t ServeUnloaded(Object* object) {
        // The object keeps its own instance ID in the map. Asking for this other number misses the
        // map and has to go through the manager.
        m_Manager.m_ServedID = 987654;
        m_Manager.m_Served = object;
        return m_Manager.m_ServedID;
    }

    ServingPersistentManager m_Manager;
    std::vector<Object*> m_Objects;
};

TEST_F(ScriptingObjectLookupTest, ZeroGivesNullWithoutAnyLookup) {
    EXPECT_EQ(ScriptingObjectForInstanceID(0, kTransferThreadedLoad), nullptr);
    EXPECT_EQ(ScriptingObjectForInstanceID(0, 0), nullptr);
    // The sum covers both load paths, so neither flag value may reach the manager for ID 0.
    EXPECT_EQ(m_Manager.m_ThreadedLoads + m_Manager.m_ImmediateLoads, 0);
}

TEST_F(ScriptingObjectLookupTest, LoadedObjectGivesItsWrapperWithoutLoading) {
    Object* object = Make();
    ScriptingObject* wrapper = ScriptingObjectForInstanceID(object->GetInstanceID(), kTransferThreadedLoad);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), object);
    // The flag matters only when something has to be loaded, so both calls give the identical
    // wrapper.
    EXPECT_EQ(ScriptingObjectForInstanceID(object->GetInstanceID(), 0), wrapper);
    EXPECT_EQ(m_Manager.m_ThreadedLoads + m_Manager.m_ImmediateLoads, 0);
}

TEST_F(ScriptingObjectLookupTest, LoadingThreadLoadsOutsideTheMapLock) {
    Object* object = Make();
    const int32_t unloadedID = ServeUnloaded(object);
    ScriptingObject* wrapper = ScriptingObjectForInstanceID(unloadedID, kTransferThreadedLoad);
    EXPECT_EQ(m_Manager.m_ThreadedLoads, 1);
    EXPECT_EQ(m_Manager.m_ImmediateLoads, 0);
    // Set only inside LoadObject, so it means something only because one threaded load was counted
    // above.
    EXPECT_TRUE(m_Manager.m_MapLockFreeDuringLoad);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), object);
}

TEST_F(ScriptingObjectLookupTest, WithoutThreadedLoadTheMainThreadLoadIsUsed) {
    Object* object = Make();
    const int32_t unloadedID = ServeUnloaded(object);
    ScriptingObject* wrapper = ScriptingObjectForInstanceID(unloadedID, 0);
    EXPECT_EQ(m_Manager.m_ImmediateLoads, 1);
    EXPECT_EQ(m_Manager.m_ThreadedLoads, 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), object);
    // Neither in the map nor served: the manager answers null and so does the lookup.
    EXPECT_EQ(ScriptingObjectForInstanceID(123456, kTransferThreadedLoad), nullptr);
}

TEST_F(ScriptingObjectLookupTest, ObjectReferencesTravelAsInstanceIDs) {
    Object* first = Make();
    Object* second = Make();
    ScriptingClass* elementClass = ClassOf(GetInvocationTestClasses().testObject);
    ScriptingArray* array = ScriptingArrayNew(elementClass, 3);
    // Slot 1 is left null and must come out as ID 0.
    ScriptingArraySetObject(array, 0, GetOrCreateScriptingObject(first));
    ScriptingArraySetObject(array, 2, GetOrCreateScriptingObject(second));
    ScriptingTempVector<int32_t> ids;
    CopyScriptArrayToInstanceIDVector(ids, ManagedArrayView{array, 3});
    EXPECT_EQ(ids, VectorOf<int32_t>({first->GetInstanceID(), 0, second->GetInstanceID()}));

    ManagedArrayView view{array, 3};
    // The order is reversed and the count stays three, so the existing array is reused and its old
    // references must be overwritten, with ID 0 becoming null again.
    CopyInstanceIDVectorToScriptArray(VectorOf<int32_t>({second->GetInstanceID(), 0, first->GetInstanceID()}),
                                      view, elementClass, kTransferThreadedLoad);
    EXPECT_EQ(view.array, array);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ReferenceAt(array, 0)), second);
    EXPECT_EQ(ReferenceAt(array, 1), nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(ReferenceAt(array, 2)), first);
}

TEST_F(ScriptingObjectLookupTest, ObjectOfAnotherClassIsStoredAsNull) {
    // A TestObject has a managed class unrelated to Camera, so its wrapper must not land in a
    // Camera array.
    Object* object = Make();
    ManagedArrayView view;
    CopyInstanceIDVectorToScriptArray(VectorOf<int32_t>({object->GetInstanceID()}), view,
                                      ClassOf(GetInvocationTestClasses().camera), 0);
    // The refused object still takes up its slot, so the count matches the number of IDs.
    ASSERT_EQ(view.count, 1);
    EXPECT_EQ(ReferenceAt(view.array, 0), nullptr);
}

} // namespace
} // namespace Orvex
