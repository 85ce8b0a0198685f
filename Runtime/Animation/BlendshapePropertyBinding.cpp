/*
 * Connects animation curves to blend shape weights by turning a channel name into a hash and later
 * the hash into a channel index. GenerateBinding hashes the name without needing a renderer;
 * BindValue then looks the hash up in the target's mesh and stores the index in the bound curve.
 * The float getter and setter use that index directly, so a curve must be bound before either is
 * called. Two further methods translate between serialized property paths and curve attributes or
 * bound curves.
 */
#include "Runtime/Animation/BlendshapePropertyBinding.h"

#include "Runtime/Animation/RendererAnimationBindings.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"

#include <zlib.h>

#include <cstring>

namespace Orvex {

namespace {

constexpr char kAttributePrefix[] = "blendShape.";
constexpr char kWeightPathPrefix[] = "m_BlendShapeWeights.Array.data[";

// The cast is unchecked: the bound curve's target must be a skinned mesh renderer.
SkinnedMeshRenderer& TargetOf(const BoundCurve& bind) {
    return *static_cast<SkinnedMeshRenderer*>(bind.targetObject);
}

} // namespace

float BlendshapePropertyBinding::GetFloatValue(const BoundCurve& bind) const {
    return TargetOf(bind).GetBlendShapeWeight(static_cast<int32_t>(bind.boundValue));
}

void BlendshapePropertyBinding::SetFloatValue(const BoundCurve& bind, float value) const {
    TargetOf(bind).SetBlendShapeWeight(static_cast<int32_t>(bind.boundValue), value);
}

bool BlendshapePropertyBinding::GenerateBinding(const std::string& attribute, bool pptrCurve,
                                                GenericBinding& outBinding) const {
    // Object-reference curves are refused, as a weight is a float. On refusal outBinding is left
    // untouched.
    if (pptrCurve || !BeginsWith(attribute.c_str(), kAttributePrefix))
        return false;
    const std::string name = attribute.substr(std::strlen(kAttributePrefix));
    outBinding.attribute = HashChannelName(name.c_str());
    return true;
}

int32_t BlendshapePropertyBinding::BindValue(Object& target, const GenericBinding& binding,
                                             BoundCurve& outBound) const {
    const Mesh* mesh = static_cast<SkinnedMeshRenderer&>(target).GetMesh();
    if (mesh == nullptr)
        return -1;
    // The index is valid for the mesh the renderer has at this moment, since channels are numbered
    // per mesh.
    const int32_t channel = mesh->GetBlendShapeData().GetChannelIndexByHash(binding.attribute);
    if (channel < 0)
        return -1;
    outBound.boundValue = static_cast<uint32_t>(channel);
    return kFloatTypeCode;
}

void BlendshapePropertyBinding::SerializedPropertyPathToCurveAttribute(Object& target, const char* propertyPath,
                                                                       std::string& outAttribute) const {
    // Cleared first, so an empty result tells the caller that the path names no channel.
    outAttribute.clear();
    if (!BeginsWith(propertyPath, kWeightPathPrefix))
        return;
    const long index = StringToInt(propertyPath + std::strlen(kWeightPathPrefix));
    auto* renderer = dynamic_cast<SkinnedMeshRenderer*>(&target);
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    // The negative test must precede the cast to size_t, which would turn -1 into a huge number;
    // the mesh test must precede both uses of its channels.
    if (mesh == nullptr || index < 0 || static_cast<size_t>(index) >= mesh->GetBlendShapeData().channels.size())
        return;
    outAttribute = std::string(kAttributePrefix) + mesh->GetBlendShapeData().GetChannelName(static_cast<int32_t>(index));
}

uint32_t BlendshapePropertyBinding::HashChannelName(const char* name) {
    // The length leaves out the terminating zero; hashing it as well would match no stored
    // channel.
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(name), std::strlen(name)));
}

void BlendshapePropertyBinding::BoundCurveToPropertyPath(const BoundCurve& bound, std::string& outPath) const {
    outPath = "m_BlendShapeWeights.Array.data[" + std::to_string(bound.boundValue) + "]";
}

} // namespace Orvex
