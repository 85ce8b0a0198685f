// Runtime/Camera/Tests/TestRenderer.h
#pragma once
#include "Runtime/Renderers/BaseRenderer.h"

#include <vector>

namespace Orvex {

// A renderer of one axis-aligned quad in the z plane of its centre, on a layer, with its materials.
class TestRenderer : public BaseRenderer {
public:
    TestRenderer(const Vector3f& centre, float halfSize, int32_t layer = 0);

    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;
    void UpdateTransformInfo() override;
    int32_t GetLayer() const override { return m_Layer; }
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(m_Materials.size()); }
    // The index is not checked and must lie in 0 to GetMaterialCount() - 1.
    PPtr<Material> GetMaterial(int32_t index) const override { return m_Materials[index]; }
    Component* GetOwnerComponent() const override { return m_Owner; }

    // Stores the value and notifies nothing, unlike MoveTo.
    void SetLayer(int32_t layer) { m_Layer = layer; }
    // Not owned: the pointer is kept as given and never deleted here.
    void SetOwnerComponent(Component* owner) { m_Owner = owner; }
    void AddMaterial(const PPtr<Material>& material) { m_Materials.push_back(material); }
    void MoveTo(const Vector3f& centre);
    int32_t GetRenderCount() const { return m_RenderCount; }

private:
    Vector3f m_Centre;
    // Half the side in x and y; the local bounds have no extent in z.
    float m_HalfSize;
    int32_t m_Layer;
    // Counts calls of Render, not quads drawn; nothing resets it.
    int32_t m_RenderCount = 0;
    Component* m_Owner = nullptr;
    // Filled in call order by AddMaterial, so the first one added has index 0.
    std::vector<PPtr<Material>> m_Materials;
};

} // namespace Orvex
