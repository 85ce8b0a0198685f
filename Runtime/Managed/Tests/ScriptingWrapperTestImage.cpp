// Runtime/Managed/Tests/ScriptingWrapperTestImage.cpp
// Starts the managed runtime before the first test, points the layers below at it and registers
// the test images.
#include "Runtime/Managed/Tests/ScriptingWrapperTestImage.h"

#include "Runtime/ObjectModel/Managers/TagManager.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Filled while the two images are being defined and read by the tests through
// GetWrapperTestClasses. Script classes take their base from it, so the engine entries must be set
// first.
WrapperTestClasses g_Classes;

constexpr uint32_t kPublicClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublicMethod = kManagedMethodPublic | kManagedMethodHideBySignature;
constexpr uint32_t kVirtualMethod = kPublicMethod | kManagedMethodVirtual;

// Gives the tests one managed method for several native raises. The first two cases need no
// return, because a raise leaves the function by unwinding and doesn't come back.
void Raise(int32_t which) {
    switch (which) {
    case 0:
        RaiseArgumentException("%s", "Invalid path");
    case 1:
        // Longer than a message may be: the test expects 5119 of these 6000 characters to arrive.
        RaiseOrvexException("%s", std::string(6000, 'x').c_str());
    case 2:
        RequireNonNullArgument(static_cast<void*>(nullptr));
        return;
    case 3:
        // The outcome depends on the manager hooks. With an engine image set, the tests expect an
        // OrvexException; without the hooks they expect a null reference exception.
        TagManager::StringToTagChecked(ScriptingStringNew("NoSuchTag"));
        return;
    default:
        RaiseNullReferenceForMissingObject(nullptr);
    }
}

void DefineEngineImage(ManagedImage& image) {
    ManagedClass* object = image.DefineClass<WrapperEngineObject>("OrvexEngine", "Object",
                                                                  GetCoreClass(kCoreObject), kPublicClass);
    object->AddField("m_InstanceID", &WrapperEngineObject::m_InstanceID, GetCoreType(kCoreInt32),
                     kManagedFieldPrivate);
    // The pointer needs eight-byte alignment, so after the 16-byte header and the four-byte ID at
    // 16 it lies at 24. The tests check both offsets.
    object->AddField("m_CachedPtr", &WrapperEngineObject::m_CachedPtr, GetCoreType(kCoreIntPtr),
                     kManagedFieldPrivate);
    g_Classes.engineObject = object;
    g_Classes.orvexException = image.DefineClass<ManagedException>(
        "OrvexEngine", "OrvexException", GetCoreClass(kCoreException), kPublicClass);
}

// Needs the engine object class and the enum to be in g_Classes already, as the base class and the
// type of m_Mode.
void DefineBase(ManagedImage& image) {
    ManagedClass* base = image.DefineClass<WrapperBase>("Game", "Base", g_Classes.engineObject, kPublicClass);
    base->AddField("m_Mode", &WrapperBase::m_Mode, g_Classes.mode->GetType(), kManagedFieldPublic);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    // The overloads of Foo differ in parameter count, 0 and 1 here and 2 in the derived class, so
    // a search can be told apart by the count and the class it ends at.
    DefineManagedMethod<&WrapperBase::Foo>(*base, "Foo", kPublicMethod, integer, {});
    DefineManagedMethod<&WrapperBase::FooOne>(*base, "Foo", kPublicMethod, integer, {integer});
    DefineManagedMethod<&WrapperBase::OnlyBase>(*base, "OnlyBase", kPublicMethod, integer, {integer});
    // The new-slot flag opens a virtual slot. The derived class defines its version without that
    // flag and names this method as the one it overrides.
    DefineManagedMethod<&WrapperBase::Describe>(*base, "Describe", kVirtualMethod | kManagedMethodNewSlot,
                                                integer, {});
    DefineManagedMethod<&WrapperBase::Bar>(*base, "Bar", kPublicMethod, integer, {});
    g_Classes.base = base;
}

// The enum comes first because the base class has a field of it, and the base class before the
// derived one that extends it.
void DefineScriptImage(ManagedImage& image) {
    g_Classes.mode = image.DefineEnum("Game", "Mode", GetCoreClass(kCoreByte), kManagedTypePublic);
    DefineBase(image);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    ManagedClass* derived =
        image.DefineClass<WrapperDerived>("Game", "Derived", g_Classes.base, kPublicClass);
    DefineManagedMethod<&WrapperDerived::FooTwo>(*derived, "Foo", kPublicMethod, integer, {integer, integer});
    // The lookup by name and count finds the base method, and the link made here is what lets a
    // virtual call on a derived object reach this version.
    DefineManagedMethod<&WrapperDerived::Describe>(*derived, "Describe", kVirtualMethod, integer, {})
        ->SetOverridden(g_Classes.base->FindMethod("Describe", 0, 0));
    g_Classes.derived = derived;
    ManagedClass* thrower =
        image.DefineClass<WrapperThrower>("Game", "Thrower", GetCoreClass(kCoreObject), kPublicClass);
    // The name and the two special-name flags mark this method as an instance constructor, so
    // constructor invocation can find it.
    DefineManagedMethod<&WrapperThrower::Construct>(
        *thrower, ".ctor", kPublicMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName,
        GetCoreType(kCoreVoid), {});
    g_Classes.thrower = thrower;
    ManagedClass* raiser =
        image.DefineClass<ManagedObject>("Game", "Raiser", GetCoreClass(kCoreObject), kPublicClass);
    DefineManagedMethod<&Raise>(*raiser, "Raise", kPublicMethod, GetCoreType(kCoreVoid), {integer});
    g_Classes.raiser = raiser;
}

class WrapperEnvironment : public testing::Environment {
public:
    // The domain exists only after initialisation, and the engine image is registered before the
    // script image, whose classes derive from it.
    void SetUp() override {
        ManagedRuntime::Initialize("Orvex wrapper test domain");
        InstallScriptingRuntimeHooks();
        ManagedDomain* domain = ManagedRuntime::GetDomain();
        g_Classes.engineImage = domain->RegisterImage("OrvexEngine", "OrvexEngine.dll", DefineEngineImage);
        domain->RegisterImage("ScriptTest", "ScriptTest.dll", DefineScriptImage);
    }
    void TearDown() override { RemoveScriptingRuntimeHooks(); }
};

// Runs during static initialisation, before any test starts, and ties the environment to the tests
// of the named source file.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new WrapperEnvironment, {"ScriptingWrappersTests.cpp"});

} // namespace

// Raises at once, so invoking the constructor always ends in an exception for the constructor
// tests to catch.
void WrapperThrower::Construct() {
    RaiseArgumentException("%s", "Invalid path");
}

// The entries are null until the environment's SetUp has run, so they must not be read from a
// static initialiser.
const WrapperTestClasses& GetWrapperTestClasses() {
    return g_Classes;
}

} // namespace Orvex
