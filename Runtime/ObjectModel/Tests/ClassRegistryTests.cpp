/*
 * Checks the class registry, which ties class IDs to names, bases, sizes and factories, and the
 * callback table that starts and cleans up classes. The registry tests go through Object's static
 * methods and share one registry, so those that add classes use IDs of their own. The table tests
 * each build a local ClassCallbackTable, run its passes and compare the letters its callbacks
 * recorded with the expected order. Callbacks and the log hook are plain functions without state,
 * so they report through globals that a test empties before the calls it checks.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ClassCallbackTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class ClassRegistryTest : public testing::Test {
protected:
    void SetUp() override { EnsureTestClassesRegistered(); }
};

TEST_F(ClassRegistryTest, EveryRegisteredClassDerivesFromItselfAndFromObject) {
    for (int32_t classID = 0; classID < Object::kClassCount; ++classID) {
        // Not every ID in the range has a class, and an ID without one would fail both checks
        // below.
        if (Object::ClassIDToRTTI(classID) == nullptr)
            continue;
        EXPECT_TRUE(Object::IsDerivedFrom(classID, classID)) << classID;
        EXPECT_TRUE(Object::IsDerivedFrom(classID, 0)) << classID;
    }
}

TEST_F(ClassRegistryTest, DerivedTestFollowsTheBaseChainOnly) {
    struct Case {
        int32_t classID;
        int32_t baseClassID;
        bool derived;
    };
    // A class counts as derived from itself, as {2, 2} shows, and the direction matters: 10
    // derives from 7, but 7 not from 10. The test also reaches past the direct base: 224 has base
    // 4 and derives from 2 through it.
    const Case cases[] = {
        {1, 18, true},
        {1, 0, true},
        {1, 2, false},
        {18, 1, false},
        {224, 4, true},
        {224, 2, true},
        {224, 8, false},
        {89, 130, true},
        {89, 27, true},
        {5, 9, true},
        {5, 3, false},
        {74, 207, true},
        {235, 230, true},
        {235, 53, false},
        {0, 18, false},
        {22, 24, true},
        {10, 7, true},
        {7, 10, false},
        {2, 2, true},
        {130, 18, true},
        // Out of range: class IDs read from files may be anything.
        {-1, 0, false},
        {236, 0, false},
        {0, 236, false},
        {5, -3, false},
        {100000, 100000, false},
        {-236, 0, false},
        {7, 7000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFrom(c.classID, c.baseClassID), c.derived)
            << c.classID << " " << c.baseClassID;
}

TEST_F(ClassRegistryTest, ConcreteNamedObjectClassesAreFoundInClassIDOrder) {
    DynamicArray<int32_t> found;
    Object::FindAllDerivedClasses(130, found, true);
    // The clone tests' named asset joins the list once their cases have run.
    constexpr int32_t kCloneTestAssetClassID = 201;
    std::vector<int32_t> builtin(found.begin(), found.end());
    std::erase(builtin, kCloneTestAssetClassID);
    const std::vector<int32_t> expected = {21,  28,  43,  48,  49,  62,  72,  74,  83,  84,  89,
                                           90,  91,  109, 115, 117, 121, 128, 134, 142, 150, 156,
                                           158, 171, 184, 185, 186, 194, 197, 213, 221};
    EXPECT_EQ(builtin, expected);

    DynamicArray<int32_t> textures;
    // With false, abstract classes are listed too, and so is the starting class. 27 opens this
    // list but is missing above, although it derives from 130, because that search asked for
    // concrete classes only.
    Object::FindAllDerivedClasses(27, textures, false);
    EXPECT_EQ(std::vector<int32_t>(textures.begin(), textures.end()),
              (std::vector<int32_t>{27, 28, 84, 89, 117, 158, 171, 186}));
}

TEST_F(ClassRegistryTest, NamesAndBasesLookUpBothWays) {
    EXPECT_STREQ(Object::ClassIDToString(0), "Object");
    EXPECT_STREQ(Object::ClassIDToString(223), "Canvas");
    EXPECT_STREQ(Object::ClassIDToString(7777), "");
    EXPECT_STREQ(Object::ClassIDToString(-1), "");
    // An unknown name gives -1 and not 0, since 0 is the valid ID of Object.
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(Object::StringToClassID("ScriptBehaviour"), 114);
    EXPECT_EQ(Object::StringToClassID(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(Object::StringToClassID(EngineString("TestDerivedObject")), TestDerivedObject::kClassID);
    EXPECT_EQ(Object::StringToClassID(EngineString("transform")), -1);
    EXPECT_EQ(Object::GetSuperClassID(224), 4);
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    // 0 is the answer for an unknown ID as well as for Object itself and for direct children of
    // Object, so it does not prove that the class is registered.
    EXPECT_EQ(Object::GetSuperClassID(7777), 0);

    const Object::RTTI* object = Object::ClassIDToRTTI(0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->base, nullptr);
    EXPECT_EQ(object->factory, nullptr);
    EXPECT_TRUE(object->isAbstract);
    EXPECT_EQ(object->size, sizeof(Object));
    const Object::RTTI* derived = Object::ClassIDToRTTI(TestDerivedObject::kClassID);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->size, sizeof(TestDerivedObject));
    EXPECT_NE(derived->factory, nullptr);
    EXPECT_FALSE(derived->isAbstract);
    // Bases are links between registry records, so the pointers themselves are compared.
    EXPECT_EQ(derived->base, Object::ClassIDToRTTI(TestObject::kClassID));
}

TEST_F(ClassRegistryTest, BaseRegisteredAfterTheClassIsRegisteredFirst) {
    // The callback table runs class 22 before its base 24; the base's registration runs first.
    EXPECT_EQ(Object::GetSuperClassID(TestLowDerivedObject::kClassID), TestLowDerivedObject::kBaseClassID);
    EXPECT_EQ(Object::GetSuperClassID(1), 18);
}

struct ReportedLog {
    std::string message;
    uint32_t mode;
};
// Filled by RecordReport while it is installed as the log hook. The tests that install it clear
// this list first.
std::vector<ReportedLog> g_Reports;

void RecordReport(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
                  uint32_t mode, int32_t) {
    g_Reports.push_back({message, mode});
}

TEST_F(ClassRegistryTest, SecondRegistrationOfAClassIDIsIgnoredSilently) {
    g_Reports.clear();
    SetLogPreprocessHook(&RecordReport);
    // Nothing here unregisters a class, so this test and the next one use separate IDs. The two
    // calls differ in base, name, size and abstract flag, so a second call that took effect would
    // show.
    Object::RegisterClass(300, 0, "FirstRegistration", 8, nullptr, true);
    Object::RegisterClass(300, 1, "SecondRegistration", 16, nullptr, false);
    // A base that is not registered leaves the record without base.
    Object::RegisterClass(301, 302, "Orphan", 8, nullptr, false);
    // The hook applies to the whole program and has to be taken out again, or messages from later
    // tests would be recorded too.
    SetLogPreprocessHook(nullptr);
    EXPECT_TRUE(g_Reports.empty());
    EXPECT_STREQ(Object::ClassIDToString(300), "FirstRegistration");
    EXPECT_EQ(Object::ClassIDToRTTI(300)->size, 8u);
    // The ignored registration must not leave its name behind either, or the name would lead to a
    // class registered under another one.
    EXPECT_EQ(Object::StringToClassID("SecondRegistration"), -1);
    EXPECT_EQ(Object::ClassIDToRTTI(301)->base, nullptr);
    EXPECT_EQ(Object::GetSuperClassID(301), 0);
}

// Serves as a factory that can be told apart by its address; the test compares the pointer and
// does not produce an object with it.
Object* ProduceNothing(MemLabelId, ObjectCreationMode) {
    return nullptr;
}

// A class list names a class without its size or factory; the class's own registration, coming later,
// takes the record's place, and a later listing leaves the class as it is.
TEST_F(ClassRegistryTest, AListedClassGivesWayToItsOwnRegistration) {
    Object::RegisterClass(303, 0, "ListedFirst", 0, nullptr, false);
    // The child is registered while 303 is still only listed. Its base must nevertheless lead to
    // the record that is valid after 303's own registration, which the last check compares.
    Object::RegisterClass(304, 303, "ListedFirstsChild", 8, nullptr, false);
    Object::RegisterClass(303, 0, "ListedFirst", 24, &ProduceNothing, false);
    Object::RegisterClass(303, 0, "ListedFirst", 0, nullptr, true);
    const Object::RTTI* listed = Object::ClassIDToRTTI(303);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->size, 24u);
    EXPECT_EQ(listed->factory, &ProduceNothing);
    // The last call passed true for abstract and a size of 0. Neither may reach a class that has
    // already registered itself.
    EXPECT_FALSE(listed->isAbstract);
    EXPECT_EQ(Object::StringToClassID("ListedFirst"), 303);
    EXPECT_EQ(Object::ClassIDToRTTI(304)->base, listed);
}

std::vector<std::string> g_ClassCallbackCalls;

// Each callback records its name; the table is a local one, so the engine's stays untouched.
template <char Name>
void Record() {
    g_ClassCallbackCalls.push_back(std::string(1, Name));
}

// Gives RegisterLate access to the table that is calling it, as callbacks take no arguments. It
// points to a local table of one test, so it is valid only while that test runs.
ClassCallbackTable* g_GrowingTable = nullptr;

void RegisterLate() {
    g_ClassCallbackCalls.push_back("r");
    g_GrowingTable->Register(40, {&Record<'x'>, nullptr, nullptr, nullptr});
}

TEST(ClassCallbackTable, RunsEachKindInClassIDOrderIncludingRecordsAddedMeanwhile) {
    ClassCallbackTable table(kMemBaseObject);
    g_GrowingTable = &table;
    table.Register(9, {&Record<'9'>, &Record<'I'>, nullptr, &Record<'C'>});
    table.Register(2, {&RegisterLate, nullptr, &Record<'P'>, &Record<'c'>});
    table.Register(5, {nullptr, &Record<'i'>, &Record<'p'>, nullptr});
    g_ClassCallbackCalls.clear();
    table.CallRegisterCallbacks();
    // Class 2 runs first although 9 was registered before it, and it adds 40 during the pass. As
    // 40 comes after 9, the same pass still reaches it. Class 5 has no register callback and is
    // skipped.
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"r", "9", "x"}));
    g_ClassCallbackCalls.clear();
    table.CallInitializeCallbacks();
    table.CallPostInitializeCallbacks();
    table.CallCleanupCallbacks();
    // Each pass goes through the IDs 2, 5, 9 and skips null callbacks: initialize gives i (5) and
    // I (9), post-initialize P (2) and p (5), clean-up c (2) and C (9).
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"i", "I", "P", "p", "c", "C"}));
    EXPECT_EQ(table.GetRegisterCallback(40), &Record<'x'>);
    EXPECT_EQ(table.GetRegisterCallback(41), nullptr);
    EXPECT_EQ(table.GetRegisterCallback(-1), nullptr);
}

TEST(ClassCallbackTable, ALaterInitializationReachesOnlyTheClassesRegisteredSince) {
    ClassCallbackTable table(kMemBaseObject);
    table.Register(9, {nullptr, &Record<'a'>, &Record<'A'>, &Record<'c'>});
    g_ClassCallbackCalls.clear();
    table.CallInitializeCallbacks();
    table.CallPostInitializeCallbacks();
    table.Register(3, {nullptr, &Record<'b'>, &Record<'B'>, nullptr});
    table.CallInitializeCallbacks();
    table.CallPostInitializeCallbacks();
    // Class 3 sorts before 9, yet the second round runs only its callbacks: what counts is whether
    // a class has been initialized, not its position.
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"a", "A", "b", "B"}));

    g_ClassCallbackCalls.clear();
    table.CallCleanupCallbacks();
    table.CallInitializeCallbacks();
    // Clean-up makes every class eligible again, even class 3, which has no clean-up callback. The
    // new pass therefore runs b for 3 and then a for 9, in ID order.
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"c", "b", "a"})) << "cleaned up, started again";
}

// Each program that links a module registers every class it lists; a class met again must not
// start its module a second time over the state its first start-up made.
TEST(ClassCallbackTable, AClassRegisteredAgainWithItsRecordIsNotInitializedAgain) {
    ClassCallbackTable table(kMemBaseObject);
    ConsoleCapture console;
    table.Register(7, {nullptr, &Record<'i'>, &Record<'p'>, &Record<'c'>});
    g_ClassCallbackCalls.clear();
    table.CallInitializeCallbacks();
    table.CallPostInitializeCallbacks();
    table.Register(7, {nullptr, &Record<'i'>, &Record<'p'>, &Record<'c'>});
    table.CallInitializeCallbacks();
    table.CallPostInitializeCallbacks();
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"i", "p"}));

    // Another record in its place is a class of its own, started afresh.
    table.Register(7, {nullptr, &Record<'j'>, nullptr, nullptr});
    table.CallInitializeCallbacks();
    // Only j is added. Replacing the record does not call the clean-up callback of the one it
    // replaces, since no c appears.
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"i", "p", "j"}));
}

// Tests forget their classes by dropping the table; the modules those classes started go with it.
TEST(ClassCallbackTable, ATableThatGoesCleansUpOnlyTheClassesStillInitialized) {
    // Emptied first because a table of an earlier test may have recorded clean-ups when it went
    // out of scope.
    g_ClassCallbackCalls.clear();
    {
        // The inner scope ends the table's life before the check, so that the calls made by its
        // destructor are already in the log.
        ClassCallbackTable table(kMemBaseObject);
        table.Register(4, {nullptr, &Record<'i'>, nullptr, &Record<'c'>});
        table.CallInitializeCallbacks();
        table.Register(6, {nullptr, &Record<'j'>, nullptr, &Record<'d'>});
    }
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"i", "c"})) << "6 was never initialized";

    g_ClassCallbackCalls.clear();
    {
        ClassCallbackTable table(kMemBaseObject);
        table.Register(4, {nullptr, &Record<'i'>, nullptr, &Record<'c'>});
        table.CallInitializeCallbacks();
        // After this call no class counts as initialized, so the destructor finds nothing left to
        // clean up and c appears once.
        table.CallCleanupCallbacks();
    }
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"i", "c"})) << "cleaned up once";
}

TEST(ClassCallbackTable, SecondRecordForAClassIDIsReportedAndReplacesTheFirst) {
    ClassCallbackTable table(kMemBaseObject);
    ConsoleCapture console;
    g_Reports.clear();
    SetLogPreprocessHook(&RecordReport);
    table.Register(5, {&Record<'a'>, nullptr, nullptr, nullptr});
    table.Register(5, {&Record<'b'>, nullptr, nullptr, nullptr});
    // A record of nothing but a clean-up callback counts as a registration too.
    table.Register(6, {nullptr, nullptr, nullptr, &Record<'c'>});
    table.Register(6, {nullptr, nullptr, nullptr, &Record<'d'>});
    SetLogPreprocessHook(nullptr);
    // One report per repeated ID; the first registration of each stays silent.
    ASSERT_EQ(g_Reports.size(), 2u);
    EXPECT_EQ(g_Reports[0].message, "ClassID: 5 is already registered. ClassID's have to be unique");
    EXPECT_EQ(g_Reports[0].mode, 0x8011u);
    EXPECT_EQ(g_Reports[1].message, "ClassID: 6 is already registered. ClassID's have to be unique");
    g_ClassCallbackCalls.clear();
    table.CallRegisterCallbacks();
    table.CallCleanupCallbacks();
    // The replacing callbacks run, not the first ones. Here d runs although class 6 was never
    // initialized: an explicit clean-up pass does not ask for that, unlike the table's destructor.
    EXPECT_EQ(g_ClassCallbackCalls, (std::vector<std::string>{"b", "d"}));
}

} // namespace
} // namespace Orvex
