// Runtime/Managed/Tests/ScriptingWrapperTestImage.h
#pragma once
// A small engine image and script image for the wrapper tests, registered once the runtime started.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class ManagedClass;
class ManagedImage;

struct WrapperEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

struct WrapperBase : WrapperEngineObject {
    int32_t m_Mode;

    int32_t Foo() { return 0; }
    int32_t FooOne(int32_t value) { return value; }
    int32_t OnlyBase(int32_t value) { return value; }
    int32_t Describe() { return 1; }
    static int32_t Bar() { return 3; }
};

struct WrapperDerived : WrapperBase {
    int32_t FooTwo(int32_t first, int32_t second) { return first + second; }
    int32_t Describe() { return 2; }
};

// Its constructor raises an argument exception, as an internal call would.
struct WrapperThrower : ManagedObject {
    void Construct();
};

struct WrapperTestClasses {
    ManagedImage* engineImage;
    ManagedClass* engineObject;
    ManagedClass* orvexException;
    ManagedClass* base;
    ManagedClass* derived;
    ManagedClass* thrower;
    ManagedClass* mode;
    // Static methods that raise: (int32 which) picks the raise.
    ManagedClass* raiser;
};

const WrapperTestClasses& GetWrapperTestClasses();

} // namespace Orvex
