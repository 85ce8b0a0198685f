#include "Runtime/Terrain/SplatMaterials.h"

namespace Orvex {

Material* const* SplatMaterials::GetSplatMaterials(Material* materialTemplate, int32_t& passCount) {
    m_MaterialTemplate = materialTemplate;
    m_PassMaterials[0] = materialTemplate;
    passCount = materialTemplate != nullptr ? 1 : 0;
    return m_PassMaterials;
}

Material* SplatMaterials::GetSplatBaseMaterial(Material* materialTemplate) {
    m_MaterialTemplate = materialTemplate;
    return materialTemplate;
}

void SplatMaterials::Cleanup() {
    m_PassMaterials[0] = nullptr;
    m_MaterialTemplate = nullptr;
}

} // namespace Orvex
