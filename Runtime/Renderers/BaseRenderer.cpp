/*
 * Keeps a renderer's cached placement, lightmap index and property overrides ready for drawing.
 * Placement is refreshed on demand: a read runs the subclass's UpdateTransformInfo only while a
 * dirty flag is set. The overrides go either to the device for the next draw or into a material,
 * limited to what a sub-shader uses.
 */
#include "Runtime/Renderers/BaseRenderer.h"

#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Renderers/DeviceMaterialProperties.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

namespace Orvex {

const AABB& BaseRenderer::GetWorldAABB() {
    return GetUpdatedTransformInfo().worldAABB;
}

const TransformInfo& BaseRenderer::GetUpdatedTransformInfo() {
    if (IsTransformOrBoundsDirty()) {
        UpdateTransformInfo();
        // Cleared after the update, so a dirty mark set during UpdateTransformInfo is dropped as
        // well.
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_TransformInfo;
}

void BaseRenderer::SetLightmapIndex(int32_t index) {
    if (index == -1) {
        m_LightmapIndex = kNoLightmap;
    } else if (index >= 0 && index <= 255) {
        // 255 passes the range test but equals kNoLightmap, so it reads back as -1.
        m_LightmapIndex = static_cast<uint8_t>(index);
    } else {
        m_LightmapIndex = kNoLightmap;
        ReportLogMessage("Lightmap index must be less than 256", 0, "", 0, kLogError, 0, 0);
    }
}

// Hashes the raw bytes of the values, not the property names, so three floats give 12 bytes of
// input. The stored hash stays as it is until the next call.
uint32_t BaseRenderer::UpdateCustomPropertiesHash() {
    const auto& values = m_CustomProperties != nullptr ? &m_CustomProperties->GetValues() : nullptr;
    m_CustomPropertiesHash =
        values != nullptr ? ComputeMurmurHash2(values->data(), values->size() * sizeof(float), 0x9747b28c)
                          : 0;
    return m_CustomPropertiesHash;
}

void BaseRenderer::ApplyCustomPropertiesToDevice() const {
    if (m_CustomProperties != nullptr)
        SetMaterialPropertiesOnDevice(*m_CustomProperties);
}

void BaseRenderer::ApplyCustomProperties(Material& material, const Shader& shader,
                                         int32_t subShaderIndex) const {
    const ShaderLang::RuntimeShader* form = shader.GetRuntimeShader();
    if (m_CustomProperties == nullptr || form == nullptr)
        return;
    const std::vector<int32_t>& used = form->GetSubShader(subShaderIndex).usedProperties;
    if (used.empty())
        return;
    const float* values = m_CustomProperties->GetValues().data();
    for (const PropertyBlock::Property& entry : m_CustomProperties->GetEntries()) {
        if (std::find(used.begin(), used.end(), entry.name) == used.end())
            continue;
        // The offset counts floats: a 1 by 4 entry at offset 4 reads values 4 to 7. Entries of any
        // shape other than the three below are skipped.
        const float* value = values + entry.offset;
        if (entry.rows == 4 && entry.columns == 4)
            material.SetMatrix(entry.name, value);
        else if (entry.rows == 1 && entry.columns == 4)
            material.SetColor(entry.name, ColorRGBAf(value[0], value[1], value[2], value[3]));
        else if (entry.rows == 1 && entry.columns == 1)
            material.SetFloat(entry.name, value[0]);
    }
}

} // namespace Orvex
