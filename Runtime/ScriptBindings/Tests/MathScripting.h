// Runtime/ScriptBindings/Tests/MathScripting.h
#pragma once
// Calls into the real engine assembly as a script makes them, for the math classes' and the web
// escapers' tests.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <initializer_list>
#include <limits>
#include <string>

namespace Orvex {

class ManagedClass;
class ManagedMethod;
struct ManagedType;

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ManagedClass* EngineClass(const char* name);
const ManagedType* EngineType(const char* name);
const ManagedType* CoreType(ManagedCoreClass which);
const ManagedType* V3();

void ExpectVector(const Vector3Layout& actual, const Vector3Layout& expected, float tolerance = 0.0f);

// The method of that name whose parameters are exactly these types; null when there is none.
const ManagedMethod* FindOverload(const char* className, const char* name,
                                  std::initializer_list<const ManagedType*> parameters);
// The target is a value's address for a value type's method, null for a static one.
ScriptResult CallMethod(const char* className, const char* name,
                        std::initializer_list<const ManagedType*> types, void* target,
                        std::initializer_list<void*> arguments);

} // namespace Orvex
