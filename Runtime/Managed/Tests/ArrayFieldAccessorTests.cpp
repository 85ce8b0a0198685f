// Runtime/Managed/Tests/ArrayFieldAccessorTests.cpp
#include "Runtime/Managed/ArrayFieldAccessor.h"

#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Runtime/Managed/ScriptingHandles.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ArrayFieldAccessorTestImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// Hand-worked 64-bit layout: elements after four pointer words; a list's header, then its
// version (padded to 8), its items and its size.
constexpr size_t kArrayElementsOffset = 32;
// A 16-byte header plus 8 bytes for the padded version gives 24. The items pointer takes 8 more,
// which puts the size at 32.
constexpr size_t kListItemsOffset = 24;
constexpr size_t kListSizeOffset = 32;

// Reads and writes memory at a fixed byte offset, so expected values are set up and checked
// without going through the accessor under test. T must match what is stored there.
template <typename T>
T& At(void* object, size_t offset) {
    return *reinterpret_cast<T*>(static_cast<char*>(object) + offset);
}

ScriptingClass* IntClass() {
    return AsHandle(GetCoreClass(kCoreInt32));
}

// Each element holds 100 plus its index, so a value read back reveals which element it came from:
// index 4 holds 104.
ScriptingArray* NewIntArray(int32_t length) {
    ScriptingArray* array = ScriptingArrayNew(IntClass(), length);
    for (int32_t index = 0; index < length; ++index)
        At<int32_t>(array, kArrayElementsOffset + 4 * static_cast<size_t>(index)) = 100 + index;
    return array;
}

// Overwrites the new list's items and size directly. Capacity may exceed size, and the elements
// beyond size still hold their numbers, so size must not be larger than capacity.
ScriptingObject* NewIntList(int32_t capacity, int32_t size) {
    ScriptingObject* list = ScriptingObjectNew(AsHandle(GetArrayFieldTestClasses().intList));
    At<ScriptingArray*>(list, kListItemsOffset) = NewIntArray(capacity);
    At<int32_t>(list, kListSizeOffset) = size;
    return list;
}

// One script object target and one target of the same fields stored inline in a boxed value.
struct TargetCase {
    const char* name;
    ScriptDataTarget target;
    // Addresses the same memory as the target, so a test can set a field or check it without the
    // accessor.
    ArrayFieldLayout* fields;
};

class ArrayFieldAccessorTest : public testing::Test {
protected:
    // Builds fresh objects for each test, so fields a test does not set start out null. The object
    // case has to stay first, since the element class test pairs m_Cases[0] with fields looked up
    // on the holder class.
    void SetUp() override {
        const ArrayFieldTestClasses& classes = GetArrayFieldTestClasses();
        ScriptingObject* object = ScriptingObjectNew(AsHandle(classes.holder));
        ScriptingObject* boxed = ScriptingObjectNew(AsHandle(classes.inlineHolder));
        // The boxed value's data begins after its object header, so this pointer can be used
        // directly as an ArrayFieldLayout.
        void* inlineData = ManagedObjectGetData(AsManaged(boxed));
        // The object target passes the whole object with 1 as its first member, the inline target
        // passes bare field data with 0. For the object, the conversion from ArrayFieldHolder to
        // ArrayFieldLayout moves the fields pointer past the header.
        m_Cases = {
            {"object",
             {1, object, AsHandle(classes.holder)},
             static_cast<ArrayFieldHolder*>(AsManaged(object))},
            {"inline",
             {0, inlineData, AsHandle(classes.inlineHolder)},
             static_cast<ArrayFieldLayout*>(inlineData)},
        };
    }

    // Looks the field up on the case's own class, because Holder and InlineHolder each define
    // their own set.
    static ScriptingField* Field(const TargetCase& targetCase, const char* name) {
        return ScriptingClassGetField(targetCase.target.m_Class, name);
    }

    std::vector<TargetCase> m_Cases;
};

TEST_F(ArrayFieldAccessorTest, PlainArrayViewIsTheArrayAndItsLength) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        ScriptingArray* array = NewIntArray(5);
        targetCase.fields->m_Numbers = reinterpret_cast<ManagedArray*>(array);
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_Numbers"));
        const ManagedArrayView view = accessor.GetArray();
        EXPECT_EQ(view.array, array);
        EXPECT_EQ(view.count, 5);
        EXPECT_EQ(ScriptingArrayGetInt(view.array, 4), 104);
        // Element 2 of 4-byte integers lies at 32 + 2 * 4 = 40 bytes from the start of the array.
        EXPECT_EQ(static_cast<char*>(ScriptingArrayElementAddress(view.array, 2, 4)),
                  reinterpret_cast<char*>(array) + 40);
    }
}

// Capacity 8 and size 3 differ on purpose: the view must report 3, while its array still has
// length 8.
TEST_F(ArrayFieldAccessorTest, ListViewIsItsItemArrayAndSizeNotCapacity) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        ScriptingObject* list = NewIntList(8, 3);
        targetCase.fields->m_List = reinterpret_cast<ManagedList*>(list);
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_List"));
        const ManagedArrayView view = accessor.GetArray();
        EXPECT_EQ(view.array, At<ScriptingArray*>(list, kListItemsOffset));
        EXPECT_EQ(ScriptingArrayGetLength(view.array), 8);
        EXPECT_EQ(view.count, 3);
        EXPECT_EQ(ScriptingArrayGetInt(view.array, 2), 102);
    }
}

// A count of -1 marks a null array and keeps it distinct from an empty one, whose count is 0.
TEST_F(ArrayFieldAccessorTest, NullPlainArrayFieldGivesMinusOneAndStaysNull) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_Numbers"));
        const ManagedArrayView view = accessor.GetArray();
        EXPECT_EQ(view.array, nullptr);
        EXPECT_EQ(view.count, -1);
        EXPECT_EQ(targetCase.fields->m_Numbers, nullptr);
    }
}

TEST_F(ArrayFieldAccessorTest, NullListFieldGetsANewListStoredOnlyBySetArray) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_List"));
        const ManagedArrayView fresh = accessor.GetArray();
        // The constructed list starts with an empty item array.
        ASSERT_NE(fresh.array, nullptr);
        EXPECT_EQ(ScriptingArrayGetLength(fresh.array), 0);
        EXPECT_EQ(fresh.count, 0);
        // Reading must not change the target: the new list is not in the field until SetArray
        // runs.
        EXPECT_EQ(targetCase.fields->m_List, nullptr);

        ScriptingArray* array = NewIntArray(4);
        // The same accessor is used again, and this call has to put a list of the field's own type
        // into the field, holding exactly this array and count.
        accessor.SetArray({array, 4});
        ScriptingObject* list = reinterpret_cast<ScriptingObject*>(targetCase.fields->m_List);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(ScriptingObjectGetClass(list), AsHandle(GetArrayFieldTestClasses().intList));
        EXPECT_EQ(At<ScriptingArray*>(list, kListItemsOffset), array);
        EXPECT_EQ(At<int32_t>(list, kListSizeOffset), 4);
    }
}

TEST_F(ArrayFieldAccessorTest, SetArrayGrowsAndShrinksAPlainArray) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        targetCase.fields->m_Numbers = reinterpret_cast<ManagedArray*>(NewIntArray(5));
        // m_Pad is the field just before m_Numbers, so a store at too low an offset would change
        // this value.
        const int32_t pad = 0x5eed;
        targetCase.fields->m_Pad = pad;
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_Numbers"));
        // One accessor goes through all three lengths, so each GetArray must show the latest
        // store. Length 0 still gives a real array with count 0, not the null and -1 of an unset
        // field.
        for (int32_t length : {8, 2, 0}) {
            ScriptingArray* array = NewIntArray(length);
            accessor.SetArray({array, length});
            EXPECT_EQ(reinterpret_cast<ScriptingArray*>(targetCase.fields->m_Numbers), array);
            const ManagedArrayView view = accessor.GetArray();
            EXPECT_EQ(view.array, array);
            EXPECT_EQ(view.count, length);
        }
        EXPECT_EQ(targetCase.fields->m_Pad, pad);
    }
}

// The list object must stay the same one throughout, so that other references to it see the new
// contents; only its items and size change.
TEST_F(ArrayFieldAccessorTest, SetArrayGrowsAndShrinksAListInPlace) {
    for (TargetCase& targetCase : m_Cases) {
        SCOPED_TRACE(targetCase.name);
        ScriptingObject* list = NewIntList(8, 3);
        ScriptingArray* items = At<ScriptingArray*>(list, kListItemsOffset);
        targetCase.fields->m_List = reinterpret_cast<ManagedList*>(list);
        ArrayFieldAccessor accessor(targetCase.target, Field(targetCase, "m_List"));
        struct Step {
            ScriptingArray* array;
            int32_t count;
        };
        ScriptingArray* larger = NewIntArray(12);
        // Starting from size 3 in capacity 8, the steps raise the size to 6 within the same array,
        // swap in a 12-element array, then drop the size to 1 while keeping that array.
        for (const Step& step : {Step{items, 6}, Step{larger, 12}, Step{larger, 1}}) {
            accessor.SetArray({step.array, step.count});
            EXPECT_EQ(reinterpret_cast<ScriptingObject*>(targetCase.fields->m_List), list);
            EXPECT_EQ(At<ScriptingArray*>(list, kListItemsOffset), step.array);
            EXPECT_EQ(At<int32_t>(list, kListSizeOffset), step.count);
            const ManagedArrayView view = accessor.GetArray();
            EXPECT_EQ(view.array, step.array);
            EXPECT_EQ(view.count, step.count);
        }
    }
}

// m_Names is a List of strings, which shows that the element class follows the field's type and is
// not fixed to int.
TEST_F(ArrayFieldAccessorTest, ElementClassComesFromTheArrayOrItemArrayType) {
    struct Case {
        const char* field;
        ManagedCoreClass element;
    };
    const ArrayFieldTestClasses& classes = GetArrayFieldTestClasses();
    // A target without data is how the emitters learn the element class.
    const ScriptDataTarget noData{1, nullptr, nullptr};
    for (const Case& fieldCase :
         {Case{"m_Numbers", kCoreInt32}, Case{"m_List", kCoreInt32}, Case{"m_Names", kCoreString}}) {
        SCOPED_TRACE(fieldCase.field);
        ScriptingField* field = ScriptingClassGetField(AsHandle(classes.holder), fieldCase.field);
        // The second target has neither data nor class, so the answer can come only from the field
        // itself.
        for (const ScriptDataTarget& target : {m_Cases[0].target, noData})
            EXPECT_EQ(ArrayFieldAccessor(target, field).GetElementClass(),
                      AsHandle(GetCoreClass(fieldCase.element)));
    }
}

// Covers both field kinds, since a null List field with data behind it would otherwise yield a new
// list with count 0.
TEST_F(ArrayFieldAccessorTest, TargetWithoutDataHasNoArrayAndStoresNothing) {
    const ScriptDataTarget noData{1, nullptr, nullptr};
    for (const char* name : {"m_Numbers", "m_List"}) {
        SCOPED_TRACE(name);
        ArrayFieldAccessor accessor(
            noData, ScriptingClassGetField(AsHandle(GetArrayFieldTestClasses().holder), name));
        const ManagedArrayView view = accessor.GetArray();
        EXPECT_EQ(view.array, nullptr);
        EXPECT_EQ(view.count, -1);
        // Has no expectation after it: with null data there is nowhere to store, and the check is
        // that the call returns.
        accessor.SetArray({NewIntArray(2), 2});
    }
}

} // namespace
} // namespace Orvex
