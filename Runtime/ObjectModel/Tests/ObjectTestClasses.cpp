/*
 * Registers the engine's classes plus a handful of test classes, then builds the derivation data
 * from them. EnsureTestClassesRegistered is the way in: it runs the full registration when the
 * registry's generation differs from the one last served, and otherwise returns at once.
 */
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EngineModuleTable.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <mutex>

namespace Orvex {

namespace {

// Gives a class that is registered as concrete a factory that yields null.
Object* ProduceNothing(MemLabelId, ObjectCreationMode) {
    return nullptr;
}

ORVEX_IMPLEMENT_CLASS(TestObject, TestObject::kClassID, Object::kObjectClassID)
ORVEX_IMPLEMENT_CLASS(TestDerivedObject, TestDerivedObject::kClassID, TestObject::kClassID)
ORVEX_IMPLEMENT_ABSTRACT_CLASS(TestAbstractObject, TestAbstractObject::kClassID, TestObject::kClassID)
ORVEX_IMPLEMENT_CLASS(TestLowDerivedObject, TestLowDerivedObject::kClassID,
                      TestLowDerivedObject::kBaseClassID)
ORVEX_IMPLEMENT_CLASS(TestHighBaseObject, TestHighBaseObject::kClassID, Object::kObjectClassID)
ORVEX_IMPLEMENT_CLASS_RECORD(TestNullFactoryObject, kTestNullFactoryClassID, Object::kObjectClassID,
                             sizeof(Object), &ProduceNothing, false)

void RegisterTestClasses() {
    RegisterAllClasses();
    for (int32_t module = 0; module < kBuiltinEngineModuleCount; ++module)
        RegisterModuleClassList(static_cast<BuiltinEngineModule>(module));
    RegisterTestObjectClassCallbacks();
    RegisterTestDerivedObjectClassCallbacks();
    RegisterTestAbstractObjectClassCallbacks();
    // ID 22 names 24 as its base, which is registered one line further down, so the base is still
    // unknown at this point.
    RegisterTestLowDerivedObjectClassCallbacks();
    RegisterTestHighBaseObjectClassCallbacks();
    RegisterTestNullFactoryObjectClassCallbacks();
    // Comes last, because classes registered after it would be missing from the derivation matrix.
    Object::InitializeAllClasses();
}

} // namespace

void EnsureTestClassesRegistered() {
    // Once a class registry: a merged test program makes a new one between its files' environments.
    static std::mutex mutex;
    static uint32_t registeredIn = 0;
    // Held during the registration, so a second caller waits until the classes are complete.
    const std::lock_guard<std::mutex> lock(mutex);
    if (registeredIn == Object::GetClassRegistryGeneration())
        return;
    RegisterTestClasses();
    registeredIn = Object::GetClassRegistryGeneration();
}

} // namespace Orvex
