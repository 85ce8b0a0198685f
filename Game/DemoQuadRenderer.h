// Game/DemoQuadRenderer.h
#pragma once
#include "Runtime/Renderers/BaseRenderer.h"

namespace Orvex {

// A square facing the camera on a layer, drawn through the device's dynamic buffer, until the demo's
// scene has meshes; a textured one carries texture coordinates from (0, 0) at its lower left.
class DemoQuadRenderer : public BaseRenderer {
public:
    DemoQuadRenderer(const Vector3f& centre, float halfSize, const PPtr<Material>& material,
                     int32_t layer = 0, bool textured = false);

    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    void UpdateTransformInfo() override;
    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return 1; }
    PPtr<Material> GetMaterial(int32_t) const override { return m_Material; }

private:
    Vector3f m_Centre;
    float m_HalfSize;
    PPtr<Material> m_Material;
    int32_t m_Layer;
    bool m_Textured;
};

} // namespace Orvex
