/*
 * Draws renderers with the sub-shaders of one replacement shader in place of their own shaders.
 * Both entry points turn the tag into an id, collect an entry for each accepted material and hand
 * the entries to a shared step that sorts and draws them. They differ in the sort distance: the
 * scene path computes it from the current camera's view, the list path takes the one stored in
 * each object. Entries point at the caller's nodes, which must stay in place until drawing ends.
 */
#include "Runtime/Camera/ReplacementShaderRendering.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderMaterialCache.h"
#include "Runtime/Camera/VisibleNode.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

namespace Orvex {

namespace {

struct ReplacementTag {
    bool noTag = true;
    int32_t tagId = -1;
};

ReplacementTag TagOf(const char* tag) {
    // A null tag and an empty one both mean no tag, so neither reaches the tag lookup.
    if (tag == nullptr || tag[0] == '\0')
        return {};
    return {false, ShaderLang::GetShaderTagID(tag)};
}

Matrix4x4f CurrentViewMatrix() {
    Matrix4x4f view;
    view.SetIdentity();
    // Without a current camera the identity stays, and a node's sort distance is then its world z.
    if (Camera* camera = GetRenderManager().GetCurrentCamera())
        view = camera->GetWorldToCameraMatrix();
    return view;
}

// A quarter of the candidates: most scenes draw few of their objects into a depth texture's
// matching sub-shaders, and the array grows for the rest.
ReplacementObjects MakeEntries(size_t candidates) {
    ReplacementObjects entries;
    entries.reserve(candidates / 4);
    return entries;
}

// Nearness decides only within one sub-shader: at equal layer and order, sub-shader 0 at distance
// -40 goes before sub-shader 1 at -2, while within one sub-shader -2 goes before -40.
bool DrawsBefore(const ReplacementObject& a, const ReplacementObject& b) {
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    // The higher value goes first here, unlike the layer and order above.
    return a.distanceSortingOrder > b.distanceSortingOrder;
}

void DrawReplacementObject(const ReplacementObject& entry, GfxDevice& device) {
    const BaseRenderer& renderer = *entry.node->renderer;
    const ShaderLang::RuntimeShader* form = entry.shader->GetRuntimeShader();
    // The index was chosen when the entry was added; testing it against the runtime form keeps the
    // lookup below inside the array.
    if (form == nullptr || entry.subShaderIndex >= static_cast<int32_t>(form->subShaders.size()))
        return;
    device.SetScaleParam(1.0f);
    renderer.ApplyCustomProperties(*entry.material, *entry.shader, entry.subShaderIndex);
    const int32_t passes = form->subShaders[static_cast<size_t>(entry.subShaderIndex)]->passCount;
    for (int32_t pass = 0; pass < passes; ++pass) {
        const VertexChannelBindings* channels =
            entry.material->SetPassWithShader(pass, entry.shader, entry.subShaderIndex);
        // A pass without channels is skipped on its own; later passes of the entry still draw.
        if (channels == nullptr)
            continue;
        device.SetWorldMatrixAndType(entry.node->worldMatrix, entry.node->transformType);
        entry.node->renderer->Render(renderer.GetSubsetIndex(entry.materialIndex), *channels);
    }
}

} // namespace

void AddReplacementObject(ReplacementObjects& entries, Material* material, Shader& shader, bool noTag,
                          int32_t tagId, const VisibleNode& node, int32_t materialIndex, uint32_t sortingWord,
                          uint16_t distanceSortingOrder, float sortDistance) {
    if (material == nullptr)
        material = Material::GetDefaultMaterial();
    // A material without a shader is dropped even when no tag is asked for, because the choice
    // below takes the material's own shader by reference.
    const Shader* own = material != nullptr ? material->GetShader() : nullptr;
    int32_t subShader = 0;
    if (own == nullptr || !ChooseReplacementSubShader(&shader, tagId, !noTag, *own, subShader))
        return;
    ReplacementObject& entry = entries.emplace_back();
    entry.sortDistance = sortDistance;
    entry.subShaderIndex = subShader;
    entry.material = material;
    entry.node = &node;
    entry.shader = &shader;
    entry.materialIndex = materialIndex;
    // The low half is the layer and the high half the order, both signed: 0x0002FFFF gives layer
    // -1 and order 2, so negative layers sort before layer 0.
    entry.sortingLayer = static_cast<int16_t>(sortingWord & 0xFFFF);
    entry.sortingOrder = static_cast<int16_t>(sortingWord >> 16);
    entry.distanceSortingOrder = distanceSortingOrder;
}

void RenderSceneWithReplacement(const std::vector<VisibleNode>& nodes, Shader& shader, const char* tag) {
    const ReplacementTag replacementTag = TagOf(tag);
    const Matrix4x4f view = CurrentViewMatrix();
    ReplacementObjects entries = MakeEntries(nodes.size());
    for (const VisibleNode& node : nodes) {
        const BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr)
            continue;
        // View space looks down negative z, so a centre 5 units ahead gets -5 and one 20 units
        // ahead gets -20. All materials of the node share the value.
        const float sortDistance = view.MultiplyPoint3(node.worldAABB.m_Center).z;
        // An empty material slot is not skipped here; AddReplacementObject puts the default
        // material in its place.
        for (int32_t i = 0; i < renderer->GetMaterialCount(); ++i)
            AddReplacementObject(entries, PPtr<Material>::Resolve(renderer->GetMaterial(i).GetInstanceID()), shader,
                                 replacementTag.noTag, replacementTag.tagId, node, i, renderer->GetSortingKey(),
                                 static_cast<uint16_t>(renderer->GetDistanceSortingOrder()), sortDistance);
    }
    DrawReplacementObjects(view, entries);
}

void RenderListWithReplacement(const RenderObjectList& list, Shader& shader, const char* tag) {
    const ReplacementTag replacementTag = TagOf(tag);
    ReplacementObjects entries = MakeEntries(list.size());
    for (const RenderObject& object : list) {
        // A cleared material: the object went while scripts ran.
        if (object.material == nullptr || object.node == nullptr || object.node->renderer == nullptr)
            continue;
        const BaseRenderer& renderer = *object.node->renderer;
        // The material is resolved again from the renderer's slot; the object's own pointer serves
        // only for the test above.
        AddReplacementObject(entries,
                             PPtr<Material>::Resolve(renderer.GetMaterial(object.materialIndex).GetInstanceID()),
                             shader, replacementTag.noTag, replacementTag.tagId, *object.node, object.materialIndex,
                             renderer.GetSortingKey(), object.distanceSortingOrder, object.sortDistance);
    }
    DrawReplacementObjects(CurrentViewMatrix(), entries);
}

void DrawReplacementObjects(const Matrix4x4f& viewMatrix, ReplacementObjects& entries) {
    // Stable, so that entries equal in every key keep the order they were added in.
    std::stable_sort(entries.begin(), entries.end(), DrawsBefore);
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(viewMatrix);
    for (const ReplacementObject& entry : entries)
        DrawReplacementObject(entry, device);
}

} // namespace Orvex
