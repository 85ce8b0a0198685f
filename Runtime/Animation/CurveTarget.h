// Runtime/Animation/CurveTarget.h
#pragma once
// What one curve key of a legacy animation is bound to, and the write of a sampled value into it.
#include <cstdint>

namespace Orvex {

class Object;

struct CurveTarget {
    enum Kind : uint32_t {
        kUnbound = 0,
        kLocalPosition = 1,
        kLocalRotation = 2,
        kLocalScale = 3,
        kFloat = 5,
        kBool = 6,
        kBlendShape = 7,
        kGameObjectActive = 8,
        kMaterialPPtr = 9,
        kSpritePPtr = 10,
        kMaterialFloat = 11,
        kMaterialColor = 12,
        kMaterialScaleOffset = 13,
    };
    static constexpr uint32_t kKindMask = 0xF;
    // Kind 7 keeps the blend-shape index above the kind; kinds 11-13 the property's name id and,
    // in the top four bits, the component.
    static constexpr uint32_t kIndexShift = 4;
    static constexpr uint32_t kComponentShift = 28;
    static constexpr uint32_t kPropertyIdLimit = 1u << 24;

    // The bound object's instance ID, to notice later that it was destroyed.
    int32_t targetInstanceID = 0;
    // The field; the material index for kinds 11-13. Null for a script field, which lies at
    // fieldOffset in whatever instance the script component holds when it is written.
    void* targetAddress = nullptr;
    // The kind in bits 0-3; the rest is the kind's own index data.
    uint32_t kind = kUnbound;
    Object* targetObject = nullptr;
    // Bit k: active state k of the component has a curve for this target.
    uint32_t activeStateMask = 0;
    uint32_t fieldOffset = 0;

    uint32_t GetKind() const { return kind & kKindMask; }
    uint32_t GetIndex() const { return kind >> kIndexShift; }
    uint32_t GetPropertyId() const { return (kind >> kIndexShift) & (kPropertyIdLimit - 1); }
    uint32_t GetComponent() const { return kind >> kComponentShift; }
};

// Curves sample booleans as floats: anything clearly away from 0 is true.
bool IsCurveValueTrue(float value);

// Writes a sampled float into a bound field, boolean, blend-shape weight, active state or material
// property; true when written. A material index beyond the renderer's materials writes nothing.
// Other kinds are written by their own sampling paths and answer false.
bool WriteCurveTargetFloat(const CurveTarget& target, float value);

} // namespace Orvex
