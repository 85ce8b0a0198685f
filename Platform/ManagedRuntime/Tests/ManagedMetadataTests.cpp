// Platform/ManagedRuntime/Tests/ManagedMetadataTests.cpp
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Checks the metadata side of the managed runtime: finding images, classes, fields and methods,
// their layout and relations, and calling methods through them. Most tests start from the shared
// test classes, in which the hero derives from the player and the player from the engine object,
// or from the core library's classes. Classes and types are compared by pointer, which works
// because asking again for the same array class, generic instance or reflection type gives the
// same object. The invocation tests create objects on the managed heap, call through a found
// method and then read the object's fields to see whether native code ran.
TEST(ManagedMetadata, FindsClassesByExactNamespaceAndName) {
    const TestImageClasses& c = GetTestClasses();
    ManagedImage* corlib = ManagedRuntime::GetDomain()->GetCorlib();
    EXPECT_EQ(corlib->FindClass("System", "Int32"), GetCoreClass(kCoreInt32));
    EXPECT_EQ(corlib->FindClass("System.Collections.Generic", "List`1"), GetCoreClass(kCoreList));
    EXPECT_EQ(corlib->FindClass("System", "int32"), nullptr);
    // An image answers only for its own classes; the player lives in the script image.
    EXPECT_EQ(corlib->FindClass("Game", "Player"), nullptr);
    EXPECT_EQ(c.scriptImage->FindClass("Game", "Player"), c.player);
    // An empty namespace is a namespace like another, not a wildcard.
    EXPECT_EQ(c.scriptImage->FindClass("", "Player"), nullptr);
    EXPECT_EQ(c.engineImage->FindClass("OrvexEngine", "Object"), c.engineObject);
    EXPECT_EQ(c.player->GetImage(), c.scriptImage);
    EXPECT_STREQ(c.player->GetNamespace(), "Game");
    EXPECT_EQ(c.hero->GetParent(), c.player);
}

TEST(ManagedMetadata, OpensAssembliesByNameOrFileName) {
    const TestImageClasses& c = GetTestClasses();
    struct Case {
        const char* name;
        ManagedImage* expected;
    };
    // The dll ending may be left out, but no other ending is accepted and letter case counts.
    const Case cases[] = {
        {"TestScripts", c.scriptImage}, {"TestScripts.dll", c.scriptImage},
        {"TestScripts.exe", nullptr},   {"testscripts", nullptr},
        {"TestEngine", c.engineImage},  {"corlib", ManagedRuntime::GetDomain()->GetCorlib()},
        {"Missing", nullptr},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(ManagedRuntime::GetDomain()->OpenAssembly(testCase.name), testCase.expected)
            << testCase.name;
}

TEST(ManagedMetadata, FieldsKeepDeclarationOrderAndOffsetsWithTheHeader) {
    const TestImageClasses& c = GetTestClasses();
    struct Case {
        const char* name;
        size_t offset;
    };
    // The header is 16 bytes; the engine object's instance ID and pointer follow, then the player's own.
    const Case engineFields[] = {{"m_InstanceID", 16}, {"m_CachedPtr", 24}};
    // The parent's part ends at 32, after an 8-byte pointer at 24. The 4-byte health is followed
    // by padding so that the name pointer starts at 40, and the last pointer at 56 ends at the
    // instance size of 64. The static field takes no room in the instance and reports offset 0,
    // although it is listed with the others.
    const Case playerFields[] = {
        {"m_Health", 32}, {"m_Name", 40}, {"m_Target", 48}, {"m_Scores", 56}, {"s_Registry", 0}};
    ASSERT_EQ(c.engineObject->GetFields().size(), 2u);
    for (size_t index = 0; index < 2; ++index) {
        EXPECT_STREQ(c.engineObject->GetFields()[index]->GetName(), engineFields[index].name);
        EXPECT_EQ(c.engineObject->GetFields()[index]->GetOffset(), engineFields[index].offset);
    }
    ASSERT_EQ(c.player->GetFields().size(), 5u);
    for (size_t index = 0; index < 5; ++index) {
        EXPECT_STREQ(c.player->GetFields()[index]->GetName(), playerFields[index].name);
        EXPECT_EQ(c.player->GetFields()[index]->GetOffset(), playerFields[index].offset);
    }
    EXPECT_EQ(c.player->GetInstanceSize(), 64u);
    // The lookup climbs from the hero through the player to the engine object, and the field found
    // still names the class that declared it. The lists from GetFields, by contrast, hold a
    // class's own fields only.
    ManagedField* inherited = c.hero->GetField("m_CachedPtr");
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->GetParent(), c.engineObject);
    EXPECT_EQ(c.hero->GetField("m_Missing"), nullptr);
    ManagedField* registry = c.player->GetField("s_Registry");
    EXPECT_TRUE(registry->IsStatic());
    EXPECT_EQ(registry->GetStaticAddress(), &g_TestRegistry);
    EXPECT_EQ(c.player->GetField("m_Health")->GetAttributes() & kManagedFieldAccessMask, kManagedFieldPublic);
    // A value type's fields count the header it is boxed with.
    EXPECT_EQ(c.point->GetField("m_X")->GetOffset(), 16u);
    EXPECT_EQ(c.point->GetField("m_Tag")->GetOffset(), 24u);
    // The boxed size is the 16-byte header plus 16 bytes of value; without the header it is the 16
    // bytes an array element takes.
    EXPECT_EQ(c.point->GetInstanceSize(), 32u);
}

TEST(ManagedMetadata, ElementSizesAndTypeCodes) {
    const TestImageClasses& c = GetTestClasses();
    struct Case {
        const char* what;
        ManagedClass* klass;
        int32_t elementSize;
        ManagedElementType code;
    };
    ManagedClass* intArray = GetCoreClass(kCoreInt32)->GetArrayClass(1);
    // Element size is the room one value takes in an array or field. Classes, strings, arrays and
    // generic lists are references and take 8 bytes whatever their instance size, while a value
    // type takes its own unboxed size. The enum takes the 1 byte of its base type but keeps the
    // value type code, and void has no size, shown as -1.
    const Case cases[] = {
        {"bool", GetCoreClass(kCoreBoolean), 1, kManagedElementBoolean},
        {"char", GetCoreClass(kCoreChar), 2, kManagedElementChar},
        {"short", GetCoreClass(kCoreInt16), 2, kManagedElementI2},
        {"int", GetCoreClass(kCoreInt32), 4, kManagedElementI4},
        {"ulong", GetCoreClass(kCoreUInt64), 8, kManagedElementU8},
        {"float", GetCoreClass(kCoreSingle), 4, kManagedElementR4},
        {"double", GetCoreClass(kCoreDouble), 8, kManagedElementR8},
        {"IntPtr", GetCoreClass(kCoreIntPtr), 8, kManagedElementIntPtr},
        {"string", GetCoreClass(kCoreString), 8, kManagedElementString},
        {"object", GetCoreClass(kCoreObject), 8, kManagedElementObject},
        {"void", GetCoreClass(kCoreVoid), -1, kManagedElementVoid},
        {"Player", c.player, 8, kManagedElementClass},
        {"Point", c.point, 16, kManagedElementValueType},
        {"Mode", c.mode, 1, kManagedElementValueType},
        {"int[]", intArray, 8, kManagedElementSingleDimensionArray},
        {"List<int>", GetCoreClass(kCoreList)->MakeGenericInstance(GetCoreClass(kCoreInt32)), 8,
         kManagedElementGenericInstance},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(testCase.klass->GetElementSize(), testCase.elementSize) << testCase.what;
        EXPECT_EQ(testCase.klass->GetType()->m_Code, testCase.code) << testCase.what;
        // The type must lead back to the very class it came from, also for arrays and generic
        // instances.
        EXPECT_EQ(testCase.klass->GetType()->m_Class, testCase.klass) << testCase.what;
    }
    EXPECT_EQ(c.point->GetArrayClass(1)->GetElementClass(), c.point);
    EXPECT_EQ(intArray->GetElementClass(), GetCoreClass(kCoreInt32));
    // Asking twice gives the same array class, so callers can compare array classes by pointer.
    EXPECT_EQ(intArray, GetCoreClass(kCoreInt32)->GetArrayClass(1));
    // Only one-dimensional arrays exist here; a rank of 2 gives null.
    EXPECT_EQ(GetCoreClass(kCoreInt32)->GetArrayClass(2), nullptr);
}

TEST(ManagedMetadata, ClassKindsAndRelations) {
    const TestImageClasses& c = GetTestClasses();
    EXPECT_TRUE(c.hero->IsSubclassOf(c.player));
    EXPECT_TRUE(c.hero->IsSubclassOf(c.engineObject));
    EXPECT_TRUE(c.hero->IsSubclassOf(GetCoreClass(kCoreObject)));
    // The relation covers interfaces and, as the next check shows, the class itself, not just its
    // ancestors.
    EXPECT_TRUE(c.hero->IsSubclassOf(c.damageable));
    EXPECT_TRUE(c.player->IsSubclassOf(c.player));
    EXPECT_FALSE(c.player->IsSubclassOf(c.hero));
    EXPECT_FALSE(c.engineObject->IsSubclassOf(c.damageable));
    EXPECT_TRUE(c.damageable->IsInterface());
    EXPECT_TRUE(c.damageable->IsAbstract());
    EXPECT_FALSE(c.player->IsInterface());
    EXPECT_TRUE(c.point->IsValueType());
    EXPECT_FALSE(c.point->IsEnum());
    EXPECT_TRUE(c.mode->IsEnum());
    EXPECT_TRUE(c.mode->IsValueType());
    // The base type is an unsigned byte, which agrees with the enum's element size of 1. A class
    // that is no enum has no base type and gives null.
    EXPECT_EQ(c.mode->GetEnumBaseType()->m_Code, kManagedElementU1);
    EXPECT_EQ(c.player->GetEnumBaseType(), nullptr);
    // Masking first makes the check depend on this one flag, whatever other flags the class
    // carries.
    EXPECT_EQ(c.player->GetFlags() & kManagedTypeSerializable, kManagedTypeSerializable);
    EXPECT_TRUE(c.player->HasAttribute(c.serializeField));
    // Attributes are not inherited: the player has this one, yet its subclass reports none.
    EXPECT_FALSE(c.hero->HasAttribute(c.serializeField));
    EXPECT_TRUE(c.player->GetField("m_Name")->HasAttribute(c.serializeField));
    EXPECT_FALSE(c.player->GetField("m_Health")->HasAttribute(c.serializeField));
    EXPECT_TRUE(c.player->FindMethod("GetName", 0, 0)->HasAttribute(c.serializeField));
    EXPECT_TRUE(c.tracked->HasFinalizer());
    EXPECT_FALSE(c.player->HasFinalizer());
}

TEST(ManagedMetadata, FindsMethodsByNameAndCountInDeclarationOrderThenInParents) {
    const TestImageClasses& c = GetTestClasses();
    const ManagedMethodList& playerMethods = c.player->GetMethods();
    // The positions follow the order in which the test image declares the methods, so adding or
    // moving a method of the player there means changing these numbers too.
    ManagedMethod* healOne = playerMethods[0];
    ManagedMethod* healNone = playerMethods[1];
    ManagedMethod* plainCount = playerMethods[6];
    ASSERT_EQ(playerMethods.size(), 7u);
    ASSERT_EQ(healOne->GetParamCount(), 1);
    ASSERT_TRUE(plainCount->GetAttributes() & kManagedMethodStatic);
    ManagedMethod* heroHeal = c.hero->GetMethods()[0];
    struct Case {
        const char* what;
        const ManagedClass* klass;
        const char* name;
        int32_t argumentCount;
        int32_t options;
        const ManagedMethod* expected;
    };
    // A count of -1 accepts any number of parameters, and the options narrow the search further.
    // The hero's own Heal takes two arguments, so a search for one argument passes over it and
    // finds the player's, unless the search is barred from parents, when it gives null. With -1
    // the hero's own method wins because its class is searched first. A generic definition with
    // the same name and count is passed over, so Count gives the plain static method.
    const Case cases[] = {
        {"any count takes the first declared", c.player, "Heal", -1, 0, healOne},
        {"count 0 takes the parameterless overload", c.player, "Heal", 0, 0, healNone},
        {"count 1", c.player, "Heal", 1, 0, healOne},
        {"no match", c.player, "Heal", 3, 0, nullptr},
        {"case matters", c.player, "heal", -1, 0, nullptr},
        {"parameterless only", c.player, "Heal", -1, kMethodSearchNoParameters, healNone},
        {"own class first", c.hero, "Heal", -1, 0, heroHeal},
        {"parent searched", c.hero, "Heal", 1, 0, healOne},
        {"parent not searched with option 8", c.hero, "Heal", 1, kMethodSearchNoParents, nullptr},
        {"own class with option 8", c.hero, "Heal", 2, kMethodSearchNoParents, heroHeal},
        {"generic definition skipped", c.player, "Count", 0, 0, plainCount},
        {"static refused by instance only", c.player, "Count", 0, kMethodSearchInstanceOnly, nullptr},
        {"static only", c.player, "Count", 0, kMethodSearchStaticOnly, plainCount},
        {"instance refused by static only", c.player, "Heal", 1, kMethodSearchStaticOnly, nullptr},
        {"grandparent", c.hero, "Describe", 0, 0, playerMethods[2]},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(testCase.klass->FindMethod(testCase.name, testCase.argumentCount, testCase.options),
                  testCase.expected)
            << testCase.what;
    EXPECT_EQ(healOne->GetParamType(0), GetCoreClass(kCoreInt32)->GetType());
    // An index past the last parameter gives null, which lets a caller probe without knowing the
    // count.
    EXPECT_EQ(healOne->GetParamType(1), nullptr);
    EXPECT_EQ(healOne->GetReturnType(), GetCoreClass(kCoreInt32)->GetType());
    EXPECT_EQ(healOne->GetClass(), c.player);
    EXPECT_TRUE(healOne->IsInstance());
    EXPECT_FALSE(plainCount->IsInstance());
}

TEST(ManagedMetadata, VirtualMethodIsTheOverrideTheClassRuns) {
    const TestImageClasses& c = GetTestClasses();
    const ManagedMethod* baseDescribe = c.engineObject->FindMethod("Describe", 0, 0);
    const ManagedMethod* playerDescribe = c.player->FindMethod("Describe", 0, kMethodSearchNoParents);
    const ManagedMethod* interfaceMethod = c.damageable->FindMethod("TakeDamage", 1, 0);
    const ManagedMethod* heal = c.player->FindMethod("Heal", 1, 0);
    EXPECT_EQ(c.engineObject->GetVirtualMethod(baseDescribe), baseDescribe);
    EXPECT_EQ(c.player->GetVirtualMethod(baseDescribe), playerDescribe);
    // The hero has no Describe of its own, so the nearest override above it is the one that runs.
    EXPECT_EQ(c.hero->GetVirtualMethod(baseDescribe), playerDescribe);
    // An interface method resolves to the method that implements it, here one the hero inherits
    // from the player.
    EXPECT_EQ(c.hero->GetVirtualMethod(interfaceMethod), c.player->FindMethod("TakeDamage", 1, 0));
    // A method that nothing overrides comes back unchanged. The hero's Heal takes two arguments,
    // so it does not stand in for this one.
    EXPECT_EQ(c.hero->GetVirtualMethod(heal), heal);
}

// The value of a boxed integer starts right after the 16-byte object header. The box must not be
// null and must hold a 32-bit integer, since neither is checked here.
int32_t UnboxInt(ManagedObject* box) {
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<char*>(box) + 16, sizeof(value));
    return value;
}

TEST(ManagedMetadata, InvokersCallTheMemberFunctions) {
    const TestImageClasses& c = GetTestClasses();
    auto* player = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.player));
    player->m_Health = 10;
    int32_t amount = 5;
    // Invoke takes a pointer to the raw value for a value-type parameter, not a box.
    void* arguments[] = {&amount};
    // Starts as a non-null pointer, so finding null afterwards proves that the call cleared it.
    ManagedObject* exception = player;
    ManagedObject* result = c.player->FindMethod("Heal", 1, 0)->Invoke(player, arguments, &exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_Class, GetCoreClass(kCoreInt32));
    // Health goes from 10 to 10 + 5 = 15; the result is boxed and the field holds the same number.
    EXPECT_EQ(UnboxInt(result), 15);
    EXPECT_EQ(player->m_Health, 15);

    // The parameterless overload returns nothing, which shows as null. The argument array and the
    // exception pointer may both be null here.
    EXPECT_EQ(c.player->FindMethod("Heal", 0, 0)->Invoke(player, nullptr, nullptr), nullptr);
    EXPECT_EQ(player->m_Health, 100);
    const ManagedMethod* describe = c.player->GetVirtualMethod(c.engineObject->FindMethod("Describe", 0, 0));
    EXPECT_EQ(UnboxInt(describe->Invoke(player, nullptr, nullptr)), 2);
    // Invoke runs exactly the method it is given: the engine object's Describe yields 1 even on a
    // player. A caller who wants the override must resolve it with GetVirtualMethod first, as the
    // line above does to get 2.
    EXPECT_EQ(UnboxInt(c.engineObject->FindMethod("Describe", 0, 0)->Invoke(player, nullptr, nullptr)), 1);
    // A static method needs no target object.
    EXPECT_EQ(UnboxInt(c.player->FindMethod("Count", 0, 0)->Invoke(nullptr, nullptr, nullptr)), 7);

    const uint16_t units[] = {'A', 'n', 'n'};
    player->m_Name = ManagedHeap::NewString(units, 3);
    // A reference result is handed back as the same object, without boxing.
    EXPECT_EQ(c.player->FindMethod("GetName", 0, 0)->Invoke(player, nullptr, nullptr), player->m_Name);

    // The hero's overload adds up its two arguments, 20 + 22 = 42, so each must arrive in its own
    // place.
    int32_t first = 20, second = 22;
    void* pair[] = {&first, &second};
    EXPECT_EQ(
        UnboxInt(c.hero->FindMethod("Heal", 2, 0)->Invoke(ManagedHeap::NewObject(c.hero), pair, nullptr)),
        42);
    // An abstract method has no code to run.
    EXPECT_EQ(c.damageable->FindMethod("TakeDamage", 1, 0)->Invoke(player, arguments, &exception), nullptr);
}

TEST(ManagedMetadata, InvocationWithObjectsUnboxesValueArguments) {
    const TestImageClasses& c = GetTestClasses();
    auto* player = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.player));
    const ManagedMethod* heal = c.player->FindMethod("Heal", 1, 0);
    const int32_t amount = 4;
    // InvokeWithObjects takes boxes where Invoke takes raw pointers, and unboxes them for the
    // call.
    ManagedObject* arguments[] = {ManagedHeap::BoxPrimitive(kManagedElementI4, &amount)};
    ManagedObject* exception = player;
    // A new player's health is 0, so healing by 4 gives 4.
    EXPECT_EQ(UnboxInt(heal->InvokeWithObjects(player, arguments, 1, &exception)), 4);
    EXPECT_EQ(exception, nullptr);
    // A box of another class, a missing value or a wrong count calls nothing.
    const int8_t small = 1;
    ManagedObject* wrongBox[] = {ManagedHeap::BoxPrimitive(kManagedElementI1, &small)};
    EXPECT_EQ(heal->InvokeWithObjects(player, wrongBox, 1, nullptr), nullptr);
    ManagedObject* missing[] = {nullptr};
    EXPECT_EQ(heal->InvokeWithObjects(player, missing, 1, nullptr), nullptr);
    // The array does hold a fitting box, but the count passed is 0 and the method needs one
    // argument.
    EXPECT_EQ(heal->InvokeWithObjects(player, arguments, 0, nullptr), nullptr);
    // Health is still 4, so none of the three refused calls reached the method.
    EXPECT_EQ(player->m_Health, 4);
}

// The engine's self checks trust a wrapper's cached pointer because of this test.
TEST(ManagedMetadata, InvocationWithObjectsRefusesATargetOrReferenceOfAnotherClass) {
    const TestImageClasses& c = GetTestClasses();
    const int32_t amount = 4;
    ManagedObject* arguments[] = {ManagedHeap::BoxPrimitive(kManagedElementI4, &amount)};
    // A plain object has no health field, so running Heal on it would read and write at offset 32,
    // outside the fields it declares.
    ManagedObject* notAPlayer = ManagedHeap::NewObject(GetCoreClass(kCoreObject));
    const ManagedMethod* heal = c.player->FindMethod("Heal", 1, 0);
    EXPECT_EQ(heal->InvokeWithObjects(notAPlayer, arguments, 1, nullptr), nullptr);
    EXPECT_EQ(heal->InvokeWithObjects(nullptr, arguments, 1, nullptr), nullptr);
    // An object of a subclass is accepted, because the player's layout is the start of the hero's.
    auto* hero = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.hero));
    EXPECT_NE(c.player->FindMethod("Heal", 1, 0)->InvokeWithObjects(hero, arguments, 1, nullptr), nullptr);

    ManagedException* exception = ManagedException::NewCore(kCoreException, "kept");
    ManagedString* kept = exception->m_Message;
    // Barring parents makes sure the constructor found is the exception class's own, which takes
    // the message.
    const ManagedMethod* construct =
        GetCoreClass(kCoreException)->FindMethod(".ctor", 1, kMethodSearchNoParents);
    // The hero is a valid object but no string. If it were stored, later code would read a player
    // as text, so the message must remain the earlier string.
    ManagedObject* notAString[] = {hero};
    construct->InvokeWithObjects(exception, notAString, 1, nullptr);
    EXPECT_EQ(exception->m_Message, kept);
    ManagedString* set = ManagedStringFromUTF8("set");
    ManagedObject* text[] = {set};
    // The same call with a real string goes through, which shows that the refusal above came from
    // the argument's class.
    construct->InvokeWithObjects(exception, text, 1, nullptr);
    EXPECT_EQ(exception->m_Message, set);
}

TEST(ManagedMetadata, DefaultConstructorRunsWhenTheClassHasOne) {
    const TestImageClasses& c = GetTestClasses();
    // A generic instance is used because its constructor leaves a visible trace, the item array.
    ManagedClass* list = GetCoreClass(kCoreList)->MakeGenericInstance(c.player);
    auto* object = static_cast<ManagedList*>(ManagedHeap::NewObject(list));
    ManagedObject* exception = object;
    list->RunDefaultConstructor(object, &exception);
    EXPECT_EQ(exception, nullptr);
    ASSERT_NE(object->m_Items, nullptr);
    // The constructor works from the instance's item class: a list of players gets an array of
    // players.
    EXPECT_EQ(object->m_Items->m_Class, c.player->GetArrayClass(1));
    // The player declares no constructor of its own; nothing runs and nothing changes.
    auto* player = static_cast<TestPlayer*>(ManagedHeap::NewObject(c.player));
    c.player->RunDefaultConstructor(player, &exception);
    EXPECT_EQ(player->m_Health, 0);
}

TEST(ManagedMetadata, ClassOrElementClassOfArraysAndGenericInstances) {
    const TestImageClasses& c = GetTestClasses();
    // An array leads to its element class, whereas a generic instance leads to its definition and
    // not to its argument. Any other class, such as the player, gives itself.
    EXPECT_EQ(c.player->GetArrayClass(1)->GetClassOrElementClass(), c.player);
    EXPECT_EQ(GetCoreClass(kCoreList)->MakeGenericInstance(c.player)->GetClassOrElementClass(),
              GetCoreClass(kCoreList));
    EXPECT_EQ(c.player->GetClassOrElementClass(), c.player);
}

TEST(ManagedMetadata, MethodDefinitionRefusesAMismatchedParameterList) {
    // A local image keeps this failed definition out of the images the other tests share.
    ManagedImage scratch("Scratch", "Scratch.dll");
    ManagedClass* klass = scratch.DefineClass<TestPlayer>("Scratch", "Player", GetCoreClass(kCoreObject), 0);
    // The empty list of parameter types does not fit the native function, so the definition gives
    // null. The class must also be left without a method, or a lookup could later find one whose
    // declared parameters disagree with its code.
    EXPECT_EQ(
        DefineManagedMethod<&TestPlayer::Heal>(*klass, "Heal", 0, GetCoreClass(kCoreInt32)->GetType(), {}),
        nullptr);
    EXPECT_TRUE(klass->GetMethods().empty());
}

TEST(ManagedMetadata, GenericListInstancesShareTheLayoutWithTheirItemType) {
    ManagedClass* definition = GetCoreClass(kCoreList);
    ManagedClass* list = definition->MakeGenericInstance(GetCoreClass(kCoreInt32));
    // The same argument gives the same instance and another argument a different one, so list
    // classes can be compared by pointer.
    EXPECT_EQ(definition->MakeGenericInstance(GetCoreClass(kCoreInt32)), list);
    EXPECT_NE(definition->MakeGenericInstance(GetCoreClass(kCoreString)), list);
    EXPECT_TRUE(list->IsGenericInstance());
    EXPECT_FALSE(definition->IsGenericInstance());
    EXPECT_EQ(list->GetGenericDefinition(), definition);
    // The short name is that of the definition; the item type appears only in the full name.
    EXPECT_STREQ(list->GetName(), "List`1");
    EXPECT_EQ(list->GetImage(), ManagedRuntime::GetDomain()->GetCorlib());
    ASSERT_EQ(list->GetFields().size(), 3u);
    const ManagedField* items = list->GetFields()[1];
    EXPECT_STREQ(items->GetName(), "_items");
    EXPECT_EQ(items->GetOffset(), 24u);
    // The instance has fields of its own with the item type filled in: for a list of integers,
    // _items is an integer array, and the field names the instance as its parent.
    EXPECT_EQ(items->GetType()->m_Code, kManagedElementSingleDimensionArray);
    EXPECT_EQ(items->GetType()->m_Class->GetElementClass(), GetCoreClass(kCoreInt32));
    EXPECT_EQ(items->GetParent(), list);
    EXPECT_EQ(definition->MakeGenericInstance(GetCoreClass(kCoreInt32))->GetGenericArgument(),
              GetCoreClass(kCoreInt32));
    // Only a generic definition can be given an argument; an ordinary class yields null.
    EXPECT_EQ(GetCoreClass(kCoreInt32)->MakeGenericInstance(GetCoreClass(kCoreInt32)), nullptr);

    // The default constructor gives an empty item array of the item class.
    auto* object = static_cast<ManagedList*>(ManagedHeap::NewObject(list));
    list->FindMethod(".ctor", 0, 0)->Invoke(object, nullptr, nullptr);
    ASSERT_NE(object->m_Items, nullptr);
    EXPECT_EQ(object->m_Items->m_Class, GetCoreClass(kCoreInt32)->GetArrayClass(1));
    EXPECT_EQ(ManagedArrayGetLength(object->m_Items), 0);
    // A definition without an argument has no item type, so no object can be made from it.
    EXPECT_EQ(ManagedHeap::NewObject(definition), nullptr);
}

TEST(ManagedMetadata, FullNamesOfClassesArraysAndGenericInstances) {
    const TestImageClasses& c = GetTestClasses();
    struct Case {
        const ManagedClass* klass;
        const char* expected;
    };
    // An array adds brackets to its element's full name, and a generic instance puts its
    // argument's full name in angle brackets.
    const Case cases[] = {
        {c.player, "Game.Player"},
        {GetCoreClass(kCoreInt32)->GetArrayClass(1), "System.Int32[]"},
        {GetCoreClass(kCoreList)->MakeGenericInstance(c.player),
         "System.Collections.Generic.List`1<Game.Player>"},
    };
    for (const Case& testCase : cases) {
        char* name = testCase.klass->NewFullName();
        EXPECT_STREQ(name, testCase.expected);
        // The caller owns the returned name and must release it with free, not delete.
        std::free(name);
    }
}

TEST(ManagedMetadata, EachClassHasOneReflectionType) {
    const TestImageClasses& c = GetTestClasses();
    ManagedObject* type = GetCoreSystemType(c.player);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->m_Class, GetCoreClass(kCoreType));
    // A second request returns the same object, so reflection types can be compared by reference.
    EXPECT_EQ(GetCoreSystemType(c.player), type);
    EXPECT_NE(GetCoreSystemType(c.hero), type);
    EXPECT_EQ(CoreSystemTypeToClass(type), c.player);
    EXPECT_EQ(CoreSystemTypeToClass(nullptr), nullptr);
    // The way back checks what it is given: null, or an object that is no reflection type, yields
    // null.
    EXPECT_EQ(CoreSystemTypeToClass(ManagedHeap::NewObject(c.player)), nullptr);
}

} // namespace
} // namespace Orvex
