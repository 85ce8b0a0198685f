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

    // The bound object's instance ID, to notice later that it was destroyed.
    int32_t targetInstanceID = 0;
    void* targetAddress = nullptr;
    // The kind in bits 0-3; the rest is the kind's own index data.
    uint32_t kind = kUnbound;
    Object* targetObject = nullptr;
    // Bit k: active state k of the component has a curve for this target.
    uint32_t activeStateMask = 0;

    uint32_t GetKind() const { return kind & kKindMask; }
};

// Curves sample booleans as floats: anything clearly away from 0 is true.
bool IsCurveValueTrue(float value);

// Writes a sampled float into a bound field, boolean or active state; true when written. Other
// kinds are written by their own sampling paths and answer false.
bool WriteCurveTargetFloat(const CurveTarget& target, float value);

} // namespace Orvex
