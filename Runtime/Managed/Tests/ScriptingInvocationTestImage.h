// Runtime/Managed/Tests/ScriptingInvocationTestImage.h
#pragma once
// Engine and script classes for the invocation and binding tests, registered once the runtime
// started; the scripting manager's class hooks answer from the engine image.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

class GameObject;
class ManagedClass;
struct ManagedString;
struct ScriptingClass;

struct ProbeEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

// What the probe's methods last received.
struct ProbeCall {
    bool flag = false;
    int32_t number = 0;
    float scale = 0.0f;
    ManagedString* text = nullptr;
    ManagedObject* object = nullptr;
};

struct Probe : ManagedObject {
    int32_t m_Value;

    int32_t GetValue() { return m_Value; }
    // Records its arguments and answers number + 1.
    static int32_t Combine(bool flag, int32_t number, float scale, ManagedString* text,
                           ManagedObject* object);
    static bool IsPositive(int32_t number) { return number > 0; }
    static int32_t Twice(int32_t number) { return 2 * number; }
    // As many parameters as an argument block holds.
    static int32_t SumTen(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g, int32_t h,
                          int32_t i, int32_t j) {
        return a + b + c + d + e + f + g + h + i + j;
    }
    static bool Throw();
};

// A value type's data as it lies inline; boxed, it follows the header.
struct ProbePointData {
    int32_t x;
    int32_t y;
};
struct ProbePoint : ManagedObject {
    ProbePointData m_Data;
    int32_t Sum() { return m_Data.x + m_Data.y; }
};

// Raises an argument exception for a null type, as the internal call of GetComponent would.
struct ComponentQuery : ManagedObject {
    static ManagedObject* GetComponent(ManagedObject* type);
};

struct InvocationTestClasses {
    ManagedClass* engineObject;
    ManagedClass* component;
    ManagedClass* behaviour;
    ManagedClass* camera;
    ManagedClass* scriptBehaviour;
    // Of TestObject; TestDerivedObject has no managed class of its own.
    ManagedClass* testObject;
    ManagedClass* usable;
    ManagedClass* player;
    ManagedClass* userCamera;
    ManagedClass* probe;
    ManagedClass* probeDerived;
    ManagedClass* point;
    ManagedClass* componentQuery;
};

const InvocationTestClasses& GetInvocationTestClasses();
// Shorthands of the tests over this image; a scripting handle is the runtime's own pointer.
inline const InvocationTestClasses& Classes() {
    return GetInvocationTestClasses();
}
inline ScriptingClass* ClassOf(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}
ProbeCall& LastProbeCall();
// The game object the component query searches.
void SetQueriedGameObject(GameObject* gameObject);

} // namespace Orvex
