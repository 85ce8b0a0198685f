// Runtime/Managed/Tests/ArrayFieldAccessorTestImage.cpp
// Starts the managed runtime before the first test and registers the test image.
#include "Runtime/Managed/Tests/ArrayFieldAccessorTestImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace Orvex {
namespace {

// Static storage, so the pointers are null until DefineImage fills them in.
ArrayFieldTestClasses g_Classes;

// Object and value type alike: the layout follows the object header.
void AddField(ManagedClass& klass, const char* name, const ManagedType* type, size_t layoutOffset) {
    // Offsets passed in count from the start of ArrayFieldLayout. m_Pad, at 0, therefore lands
    // exactly at kManagedObjectHeaderSize.
    klass.AddFieldAtOffset(name, type, kManagedFieldPublic, kManagedObjectHeaderSize + layoutOffset);
}

// Reads g_Classes.intList, so that must be set before the call.
void AddArrayFields(ManagedClass& klass) {
    ManagedClass* integer = GetCoreClass(kCoreInt32);
    ManagedClass* strings = GetCoreClass(kCoreList)->MakeGenericInstance(GetCoreClass(kCoreString));
    AddField(klass, "m_Pad", integer->GetType(), offsetof(ArrayFieldLayout, m_Pad));
    AddField(klass, "m_Numbers", integer->GetArrayClass(1)->GetType(), offsetof(ArrayFieldLayout, m_Numbers));
    AddField(klass, "m_List", g_Classes.intList->GetType(), offsetof(ArrayFieldLayout, m_List));
    AddField(klass, "m_Names", strings->GetType(), offsetof(ArrayFieldLayout, m_Names));
}

// Makes the List of int first because both AddArrayFields calls use it. Holder and InlineHolder
// then get the same fields at the same offsets, which lets one set of tests run over both.
void DefineImage(ManagedImage& image) {
    constexpr uint32_t kPublicClass = kManagedTypePublic | kManagedTypeSerializable;
    g_Classes.intList = GetCoreClass(kCoreList)->MakeGenericInstance(GetCoreClass(kCoreInt32));
    g_Classes.holder =
        image.DefineClass<ArrayFieldHolder>("Game", "Holder", GetCoreClass(kCoreObject), kPublicClass);
    AddArrayFields(*g_Classes.holder);
    g_Classes.inlineHolder = image.DefineValueType<ArrayFieldLayout>("Game", "InlineHolder", kPublicClass);
    AddArrayFields(*g_Classes.inlineHolder);
}

class ArrayFieldEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // The domain used below to register the image comes from the runtime, so initialization
        // goes first.
        ManagedRuntime::Initialize("Orvex array field test domain");
        InstallScriptingRuntimeHooks();
        ManagedRuntime::GetDomain()->RegisterImage("ArrayFieldTest", "ArrayFieldTest.dll", DefineImage);
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

// The initializer does the work: it adds the environment during static initialization, under the
// name of the test file that needs it. Nothing reads the pointer afterwards.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new ArrayFieldEnvironment, {"ArrayFieldAccessorTests.cpp"});

} // namespace

// Returns the live global by reference, so a caller that keeps it sees the classes once they are
// defined.
const ArrayFieldTestClasses& GetArrayFieldTestClasses() {
    return g_Classes;
}

} // namespace Orvex
