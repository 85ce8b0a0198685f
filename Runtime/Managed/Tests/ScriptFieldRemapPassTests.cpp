// Runtime/Managed/Tests/ScriptFieldRemapPassTests.cpp
// The reference remap pass over script fields: which references the functor sees, in what order and
// under which meta flags, and what the fields hold afterwards with and without write-back.
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Runtime/Managed/ScriptFieldTransfer.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/ScriptFieldTestImage.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// The meta flags the functor must receive with each reference, whether it sits in a field, an
// array, a list or a nested item.
constexpr uint32_t kFieldMetaFlags = 0x800;

// Records every reference it is handed and answers from a table, else the ID itself.
class TableFunctor : public GenerateIDFunctor {
public:
    // The record is made before the lookup, so m_Seen holds the IDs as the fields had them. The
    // first matching answer wins, and an ID without an answer comes back unchanged, so an empty
    // table makes the functor a mere observer.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override {
        m_Seen.emplace_back(instanceID, metaFlags);
        for (const auto& [from, to] : m_Answers) {
            if (from == instanceID)
                return to;
        }
        return instanceID;
    }
    std::vector<std::pair<int32_t, uint32_t>> m_Seen;
    // Each reference is looked up once and answers are not followed further. With A to B and C to
    // A, a field that holds C gets A, not B.
    std::vector<std::pair<int32_t, int32_t>> m_Answers;
};

ScriptingArray* AsArray(ManagedArray* array) {
    return reinterpret_cast<ScriptingArray*>(array);
}

// Returns the reference stored in the slot, null for a missing element, so tests can compare it by
// address with the wrapper they put in.
ScriptingObject* ObjectElementOf(ManagedArray* array, size_t index) {
    return *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(AsArray(array), index));
}

class ScriptFieldRemapTest : public testing::Test {
protected:
    // Destroys the native objects made by NewLive. Wrappers from NewDead have none, so they are
    // not listed in m_Objects.
    void TearDown() override {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    const ScriptFieldTestClasses& Classes() const { return GetScriptFieldTestClasses(); }

    // A live engine object whose managed wrapper is of the class.
    ScriptingObject* NewLive(ScriptingClass* klass) {
        // The native object is a TextAsset whatever class is asked for; only the managed wrapper
        // has the requested class. That is enough here, as the tests look at IDs and wrappers.
        m_Objects.push_back(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        return BindScriptingObject(ScriptingObjectNew(klass), m_Objects.back());
    }
    // A wrapper whose object no longer exists.
    ScriptingObject* NewDead(ScriptingClass* klass, int32_t instanceID) {
        ScriptingObject* wrapper = ScriptingObjectNew(klass);
        // Only the ID is set and no native object is made, so the ID must not match a live object.
        // Looking it up finds nothing, and a field set from it becomes null.
        ScriptingObjectSetInstanceID(wrapper, instanceID);
        return wrapper;
    }
    FieldTestReferences* NewReferences() {
        return reinterpret_cast<FieldTestReferences*>(NewConstructedObject(Classes().references));
    }
    // A list of the given elements in an item array one longer.
    ManagedList* NewEnemyList(const std::vector<ScriptingObject*>& elements) {
        // The list's class is the core library's generic list closed over the enemy class, which
        // must be made at run time before a list can be constructed.
        ManagedClass* listClass =
            GetCoreClass(kCoreList)->MakeGenericInstance(reinterpret_cast<ManagedClass*>(Classes().enemy));
        auto* list = reinterpret_cast<ManagedList*>(
            NewConstructedObject(reinterpret_cast<ScriptingClass*>(listClass)));
        // The extra slot is never filled and lies beyond m_Size. Three elements give an array of
        // four with a size of 3, so a pass that went by the array length would report a fourth
        // reference.
        ScriptingArray* items = ScriptingArrayNew(Classes().enemy, static_cast<int32_t>(elements.size()) + 1);
        for (size_t i = 0; i < elements.size(); ++i)
            ScriptingArraySetObject(items, i, elements[i]);
        list->m_Items = reinterpret_cast<ManagedArray*>(items);
        list->m_Size = static_cast<int32_t>(elements.size());
        return list;
    }
    // Null entries stay null in the array, which lets a test place a missing reference at a chosen
    // index.
    ManagedArray* NewTextureArray(const std::vector<ScriptingObject*>& elements) {
        ScriptingArray* array = ScriptingArrayNew(Classes().texture2D, static_cast<int32_t>(elements.size()));
        for (size_t i = 0; i < elements.size(); ++i)
            ScriptingArraySetObject(array, i, elements[i]);
        return reinterpret_cast<ManagedArray*>(array);
    }

    template <class Layout>
    void Remap(Layout* instance, ScriptingClass* klass, TableFunctor& functor, bool readReferences) {
        // readReferences is the write-back switch: when true the functor's answers are stored in
        // the fields, when false the functor is still called but its answers are dropped.
        RemapPPtrTransfer transfer(0, readReferences);
        transfer.SetGenerateIDFunctor(&functor);
        TransferScriptFields(transfer, reinterpret_cast<ScriptingObject*>(instance), klass, nullptr);
        // Flags set for a field must be taken off again when the field is done. Checking for 0
        // after each pass catches any nesting that did not restore them.
        EXPECT_EQ(transfer.GetMetaFlags(), 0u);
    }

    ScriptFieldManagerFixture m_Manager;
    std::vector<Object*> m_Objects;
};

int32_t IDOf(ScriptingObject* object) {
    return ScriptingObjectGetInstanceID(object);
}

// Nulls are reported as 0 and a texture held in two places is reported twice, so the functor sees
// references and not distinct objects. The nested item's icon comes at the position of the item's
// field.
TEST_F(ScriptFieldRemapTest, FunctorSeesEveryReferenceInFieldOrder) {
    FieldTestReferences* instance = NewReferences();
    ScriptingObject* texture = NewLive(Classes().texture2D);
    ScriptingObject* first = NewLive(Classes().enemy);
    ScriptingObject* second = NewLive(Classes().enemy);
    ScriptingObject* icon = NewLive(Classes().texture2D);
    instance->m_Texture = reinterpret_cast<FieldTestEngineObject*>(texture);
    instance->m_Textures = NewTextureArray({nullptr, texture});
    instance->m_Enemies = NewEnemyList({first, nullptr, second});
    instance->m_Item = reinterpret_cast<FieldTestItem*>(NewConstructedObject(Classes().item));
    instance->m_Item->m_Icon = reinterpret_cast<FieldTestEngineObject*>(icon);
    // A plain number between the references, to show that the pass leaves other kinds of fields as
    // they are.
    instance->m_Count = 5;

    TableFunctor functor;
    Remap(instance, Classes().references, functor, false);
    // m_Texture, m_Enemy (null), the array, the three list elements in index order, the nested icon.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {
        {IDOf(texture), kFieldMetaFlags}, {0, kFieldMetaFlags},           {0, kFieldMetaFlags},
        {IDOf(texture), kFieldMetaFlags}, {IDOf(first), kFieldMetaFlags}, {0, kFieldMetaFlags},
        {IDOf(second), kFieldMetaFlags},  {IDOf(icon), kFieldMetaFlags},
    };
    EXPECT_EQ(functor.m_Seen, expected);
    EXPECT_EQ(instance->m_Count, 5);
}

// Even when answers are dropped the pass is not a pure read: each reference is looked up and
// stored again. Live ones come back as the same wrapper, while those whose object is gone turn
// into null.
TEST_F(ScriptFieldRemapTest, WithoutWriteBackReferencesAreReSetToTheirUnchangedObjects) {
    FieldTestReferences* instance = NewReferences();
    ScriptingObject* texture = NewLive(Classes().texture2D);
    ScriptingObject* other = NewLive(Classes().texture2D);
    ScriptingObject* enemy = NewLive(Classes().enemy);
    instance->m_Texture = reinterpret_cast<FieldTestEngineObject*>(texture);
    // Its object is gone: re-set, it reads null.
    instance->m_Enemy = reinterpret_cast<FieldTestEngineObject*>(NewDead(Classes().enemy, 987650));
    ManagedList* list = NewEnemyList({NewDead(Classes().enemy, 987652), enemy});
    instance->m_Enemies = list;

    TableFunctor functor;
    // The answer differs from the current ID on purpose. If it were stored, m_Texture would hold
    // the other texture.
    functor.m_Answers = {{IDOf(texture), IDOf(other)}};
    Remap(instance, Classes().references, functor, false);
    // The two single fields, the list's two elements and the icon of the nested item made for the
    // missing one.
    EXPECT_EQ(functor.m_Seen.size(), 5u);
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(instance->m_Texture), texture);
    EXPECT_EQ(instance->m_Enemy, nullptr);
    // The list object is the same one; only the elements inside its item array were set again.
    EXPECT_EQ(instance->m_Enemies, list);
    EXPECT_EQ(ObjectElementOf(list->m_Items, 0), nullptr);
    EXPECT_EQ(ObjectElementOf(list->m_Items, 1), enemy);
    // Missing arrays are not stored back.
    EXPECT_EQ(instance->m_Textures, nullptr);
    // The item was missing before the pass, so reaching its icon shows that one was created and
    // stored even without write-back.
    EXPECT_EQ(instance->m_Item->m_Icon, nullptr);
}

// With write-back the result in each field depends on the answer and on whether the field's class
// can hold the object. The missing array and the missing list are replaced by empty ones, in
// contrast to the pass without write-back.
TEST_F(ScriptFieldRemapTest, WithWriteBackAnswersAreStoredAndMissingArraysBecomeEmpty) {
    FieldTestReferences* instance = NewReferences();
    ScriptingObject* texture = NewLive(Classes().texture2D);
    ScriptingObject* other = NewLive(Classes().texture2D);
    ScriptingObject* enemy = NewLive(Classes().enemy);
    instance->m_Texture = reinterpret_cast<FieldTestEngineObject*>(texture);
    instance->m_Enemy = reinterpret_cast<FieldTestEngineObject*>(enemy);

    TableFunctor functor;
    // A texture answered for the enemy field cannot be held by it.
    functor.m_Answers = {{IDOf(texture), IDOf(other)}, {IDOf(enemy), IDOf(texture)}};
    Remap(instance, Classes().references, functor, true);
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(instance->m_Texture), other);
    EXPECT_EQ(instance->m_Enemy, nullptr);
    ASSERT_NE(instance->m_Textures, nullptr);
    EXPECT_EQ(ScriptingArrayGetLength(AsArray(instance->m_Textures)), 0);
    ASSERT_NE(instance->m_Enemies, nullptr);
    EXPECT_EQ(instance->m_Enemies->m_Size, 0);
}

// The before-serialize callbacks run in both modes, because the fields are read either way. The
// after-deserialize callbacks belong to storing data and run only when answers are written back.
TEST_F(ScriptFieldRemapTest, AfterDeserializeRunsOnlyWithWriteBack) {
    struct Case {
        bool readReferences;
        std::vector<std::string> events;
    };
    // The order is part of the expectation: the outer object is called first before serializing,
    // but last after deserializing, when its nested object is already complete.
    const Case cases[] = {
        {false, {"Receiver.OnBeforeSerialize:0", "NestedReceiver.OnBeforeSerialize:0"}},
        {true,
         {"Receiver.OnBeforeSerialize:0", "NestedReceiver.OnBeforeSerialize:0",
          "NestedReceiver.OnAfterDeserialize:0", "Receiver.OnAfterDeserialize:0"}},
    };
    for (const Case& c : cases) {
        // Names the mode in a failure message, since both cases run through the same checks.
        SCOPED_TRACE(c.readReferences);
        auto* receiver = reinterpret_cast<FieldTestReceiver*>(NewConstructedObject(Classes().receiver));
        // Cleared after construction and in each round, so only the events of the coming pass are
        // compared.
        ClearCallbackEvents();
        TableFunctor functor;
        Remap(receiver, Classes().receiver, functor, c.readReferences);
        EXPECT_EQ(GetCallbackEvents(), c.events);
        EXPECT_TRUE(functor.m_Seen.empty());
    }
}

// Shows that the pass descends into each element of a class array and that elements which already
// exist are changed in place, not replaced.
TEST_F(ScriptFieldRemapTest, ArrayOfNestedClassesRemapsEveryElementInOrder) {
    auto* instance = reinterpret_cast<FieldTestCollections*>(NewConstructedObject(Classes().collections));
    ScriptingObject* icon = NewLive(Classes().texture2D);
    ScriptingObject* other = NewLive(Classes().texture2D);
    auto* item = reinterpret_cast<FieldTestItem*>(NewConstructedObject(Classes().item));
    item->m_Icon = reinterpret_cast<FieldTestEngineObject*>(icon);
    // Slot 0 is left null and slot 1 gets the item, so one array covers both a missing and an
    // existing element.
    ScriptingArray* items = ScriptingArrayNew(Classes().item, 2);
    ScriptingArraySetObject(items, 1, reinterpret_cast<ScriptingObject*>(item));
    instance->m_Items = reinterpret_cast<ManagedArray*>(items);

    TableFunctor functor;
    functor.m_Answers = {{IDOf(icon), IDOf(other)}};
    Remap(instance, Classes().collections, functor, true);
    // The 0 comes from the icon of the item newly made for slot 0, and the second entry from the
    // item in slot 1. Skipping the missing element would leave just one entry.
    const std::vector<std::pair<int32_t, uint32_t>> expected = {{0, kFieldMetaFlags},
                                                                {IDOf(icon), kFieldMetaFlags}};
    EXPECT_EQ(functor.m_Seen, expected);
    // The same array object remains in the field: its slots are updated without a new array, even
    // with write-back on.
    EXPECT_EQ(instance->m_Items, reinterpret_cast<ManagedArray*>(items));
    // The missing element was replaced by a new item before its fields were visited.
    EXPECT_NE(ObjectElementOf(instance->m_Items, 0), nullptr);
    // Read through the item pointer from before the pass, which proves that the original element
    // object was updated.
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(item->m_Icon), other);
}

// Covers two ways of having nothing to report: a class whose reference holders are empty and a
// class without such fields. Both run with write-back on, and the same functor is used, so m_Seen
// must still be empty after the second pass.
TEST_F(ScriptFieldRemapTest, ClassWithoutReferencesCallsTheFunctorNever) {
    ScriptingObject* instance = NewConstructedObject(Classes().collections);
    TableFunctor functor;
    Remap(reinterpret_cast<FieldTestCollections*>(instance), Classes().collections, functor, true);
    // Its Item array and list hold icons, but are empty.
    EXPECT_TRUE(functor.m_Seen.empty());
    ScriptingObject* simple = NewConstructedObject(Classes().simple);
    Remap(reinterpret_cast<FieldTestSimple*>(simple), Classes().simple, functor, true);
    EXPECT_TRUE(functor.m_Seen.empty());
}

} // namespace
} // namespace Orvex
