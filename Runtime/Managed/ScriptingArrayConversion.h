// Runtime/Managed/ScriptingArrayConversion.h
#pragma once
// Copies between the managed arrays of script fields and the native vectors the serialized data
// holds, and the instance-ID lookup those copies and reference fields use.
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/ManagedArrayView.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Orvex {

struct ScriptingClass;
struct ScriptingObject;

// A native vector that lives for one serialization command.
template <typename T>
using ScriptingTempVector = std::vector<T, STLAllocator<T, kMemTempAlloc>>;

// The managed wrapper of the ID's object, or null; 0 gives null. With kTransferThreadedLoad the
// loaded-object map is searched under its lock and a missing object is loaded outside it.
ScriptingObject* ScriptingObjectForInstanceID(int32_t instanceID, uint32_t transferFlags);

// The raw-byte halves of the plain kinds: managed and native elements share one layout of the
// given width. The destination holds ScriptArrayViewElementCount elements, left as they are when the
// array's elements are of another width.
void CopyScriptArrayBytesToVector(void* destination, size_t width, const ManagedArrayView& view);
void CopyVectorBytesToScriptArray(const void* source, size_t count, size_t width, ManagedArrayView& view,
                                  ScriptingClass* elementClass);
// The number of elements a copy out of the view reads: 0 without an array, never past its length.
size_t ScriptArrayViewElementCount(const ManagedArrayView& view);

// The integer, floating-point and engine value kinds.
template <typename T>
void CopyScriptArrayToVector(ScriptingTempVector<T>& vector, const ManagedArrayView& view) {
    static_assert(std::is_trivially_copyable_v<T>, "plain kinds are copied as bytes");
    vector.resize(ScriptArrayViewElementCount(view));
    CopyScriptArrayBytesToVector(vector.data(), sizeof(T), view);
}

template <typename T>
void CopyVectorToScriptArray(const ScriptingTempVector<T>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass) {
    static_assert(std::is_trivially_copyable_v<T>, "plain kinds are copied as bytes");
    CopyVectorBytesToScriptArray(vector.data(), vector.size(), sizeof(T), view, elementClass);
}

// Strings: a null element gives an empty text; texts come back as new managed strings.
void CopyScriptArrayToVector(ScriptingTempVector<TempString>& vector, const ManagedArrayView& view);
void CopyVectorToScriptArray(const ScriptingTempVector<TempString>& vector, ManagedArrayView& view,
                             ScriptingClass* elementClass);

// Object references as instance IDs: a null element gives 0. Coming back, an object whose wrapper
// is not of the element class is stored as null.
void CopyScriptArrayToInstanceIDVector(ScriptingTempVector<int32_t>& vector, const ManagedArrayView& view);
void CopyInstanceIDVectorToScriptArray(const ScriptingTempVector<int32_t>& vector, ManagedArrayView& view,
                                       ScriptingClass* elementClass, uint32_t transferFlags);

} // namespace Orvex
