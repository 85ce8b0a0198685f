// Runtime/Animation/CurveTarget.cpp
#include "Runtime/Animation/CurveTarget.h"

#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Shaders/Material.h"

#include <cstdint>

namespace Orvex {

namespace {

// Fields are written like the animator's: a script field in the script's current instance.
void WriteField(const CurveTarget& target, float value) {
    BoundCurve field;
    field.targetObject = target.targetObject;
    field.targetAddress = target.targetAddress;
    field.boundValue = target.fieldOffset;
    // The kind number passes over unchanged, so kFloat and kBool must keep the same numbers as the
    // matching field kinds of BoundCurve.
    field.kind = static_cast<int32_t>(target.GetKind());
    WriteGenericFloat(field, value);
}

bool WriteMaterialProperty(const CurveTarget& target, float value) {
    auto& renderer = *static_cast<Renderer*>(target.targetObject);
    // For material kinds the address holds a plain index and must not be dereferenced.
    const auto index = reinterpret_cast<uintptr_t>(target.targetAddress);
    if (index >= static_cast<uintptr_t>(renderer.GetMaterialCount()))
        return false;
    // The write goes to the renderer's own instantiated material, which this call assigns when
    // needed.
    Material* material = renderer.GetAndAssignInstantiatedMaterial(static_cast<int32_t>(index));
    if (material == nullptr)
        return false;
    // A kind of 0x2000051C splits into kind 12, a color, name id 0x51 and component 2.
    const auto name = static_cast<int32_t>(target.GetPropertyId());
    const auto component = static_cast<int32_t>(target.GetComponent());
    switch (target.GetKind()) {
    case CurveTarget::kMaterialFloat:
        material->SetFloat(name, value);
        break;
    case CurveTarget::kMaterialColor:
        material->SetColorComponent(name, component, value);
        break;
    // The caller passes just the three material kinds, so this is kMaterialScaleOffset.
    default:
        material->SetTextureScaleOffsetComponent(name, component, value);
        break;
    }
    return true;
}

} // namespace

bool IsCurveValueTrue(float value) {
    // The band from -0.001 to 0.001 is false, so 0.0005 is false and -0.5 is true. NaN fails both
    // comparisons and is false.
    return value > 0.001f || value < -0.001f;
}

bool WriteCurveTargetFloat(const CurveTarget& target, float value) {
    switch (target.GetKind()) {
    case CurveTarget::kFloat:
    case CurveTarget::kBool:
        WriteField(target, value);
        return true;
    case CurveTarget::kBlendShape:
        // The index takes all 28 bits above the kind; this kind has no component.
        static_cast<SkinnedMeshRenderer*>(target.targetObject)->SetBlendShapeWeight(static_cast<int32_t>(target.GetIndex()), value);
        return true;
    case CurveTarget::kGameObjectActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsCurveValueTrue(value));
        return true;
    case CurveTarget::kMaterialFloat:
    case CurveTarget::kMaterialColor:
    case CurveTarget::kMaterialScaleOffset:
        return WriteMaterialProperty(target, value);
    default:
        return false;
    }
}

} // namespace Orvex
