// Runtime/Animation/CurveTarget.cpp
#include "Runtime/Animation/CurveTarget.h"

#include "Runtime/ObjectModel/GameObject.h"

#include <cstring>

namespace Orvex {

bool IsCurveValueTrue(float value) {
    return value > 0.001f || value < -0.001f;
}

bool WriteCurveTargetFloat(const CurveTarget& target, float value) {
    switch (target.GetKind()) {
    case CurveTarget::kFloat:
        std::memcpy(target.targetAddress, &value, sizeof value);
        return true;
    case CurveTarget::kBool:
        *static_cast<uint8_t*>(target.targetAddress) = IsCurveValueTrue(value) ? 1 : 0;
        return true;
    case CurveTarget::kGameObjectActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueTrue(value));
        return true;
    default:
        return false;
    }
}

} // namespace Orvex
