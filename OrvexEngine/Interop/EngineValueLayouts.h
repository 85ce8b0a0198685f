// OrvexEngine/Interop/EngineValueLayouts.h
#pragma once
// The memory layouts that the script-facing library and the native bodies of its internal calls
// both read: an engine object's wrapper, and the value types as they cross by reference (fields as
// consecutive single-precision numbers in field order).
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// OrvexEngine.ReferenceData: written by the engine only, when it binds or unbinds the wrapper.
struct ReferenceDataLayout {
    int32_t instanceID;
    void* cachedPtr;
};

// OrvexEngine.Object and every class derived from it: one field, the reference data.
struct EngineObjectLayout : ManagedObject {
    ReferenceDataLayout m_OrvexRuntimeReferenceData;
};

static_assert(kManagedObjectHeaderSize == 16 && offsetof(ReferenceDataLayout, cachedPtr) == 8 &&
                  sizeof(EngineObjectLayout) == 32,
              "the instance ID lies at 16 and the cached pointer at 24");

// The engine classes whose managed object keeps the address of a native value or record in its
// first field: Coroutine, AsyncOperation, TouchScreenKeyboard and the engine value wrappers.
struct NativePointerLayout : ManagedObject {
    void* m_Ptr;
};

// OrvexEngine.HideFlags, combined as bits.
enum EngineHideFlags : int32_t {
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = 13,
};

struct Vector2Layout {
    float x, y;
};
struct Vector3Layout {
    float x, y, z;
};
struct Vector4Layout {
    float x, y, z, w;
};
struct QuaternionLayout {
    float x, y, z, w;
};
struct RectLayout {
    float x, y, width, height;
};
// Column by column.
struct Matrix4x4Layout {
    float m[16];
};
struct BoundsLayout {
    Vector3Layout center, extents;
};
struct ColorLayout {
    float r, g, b, a;
};
struct Color32Layout {
    uint8_t r, g, b, a;
};
struct LayerMaskLayout {
    int32_t m_Mask;
};

// OrvexEngine.Touch: ten 32-bit words.
struct TouchLayout {
    int32_t m_FingerId;
    Vector2Layout m_Position;
    Vector2Layout m_RawPosition;
    Vector2Layout m_PositionDelta;
    float m_TimeDelta;
    int32_t m_TapCount;
    int32_t m_Phase;
};

static_assert(sizeof(TouchLayout) == 40 && offsetof(TouchLayout, m_Phase) == 36, "Touch is ten words");

// OrvexEngine.RenderBuffer: a display's surface handle is its second word.
struct RenderBufferLayout {
    int32_t m_RenderTextureInstanceID;
    void* m_BufferPtr;
};

// The settings a script keyboard is opened with, as the script side passes them.
struct KeyboardOpeningLayout {
    uint32_t keyboardType;
    uint32_t autocorrection;
    uint32_t multiline;
    uint32_t secure;
    uint32_t alert;
};

} // namespace Orvex
