// Runtime/Camera/Projector.h
#pragma once
#include "Runtime/Camera/BitField.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Material;
class Shader;

// What a projector's drawing computes once per camera: receivers' vertices into the projector's
// texture space, along its depth and into its clip range, and its view-projection.
struct ProjectorMatrices {
    Matrix4x4f textureMatrix;
    Matrix4x4f distanceMatrix;
    Matrix4x4f clipMatrix;
    Matrix4x4f viewProjection;
    Material* material = nullptr;
    Shader* shader = nullptr;
    int32_t subShaderIndex = 0;
    int32_t passCount = 0;
};

// Throws its material onto the visible renderers inside its frustum: each receiver is drawn again
// with that material. Registered with the render manager at a render queue while enabled and active.
class Projector : public Behaviour, public Renderable {
public:
    static constexpr int32_t kClassID = 119;
    // Projected over the opaque geometry, after what draws at the geometry queue.
    static constexpr int32_t kDefaultQueue = 2501;

    using Behaviour::Behaviour;

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    // A NaN field takes its default; then the planes apart and the sizes away from 0.
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Joins at the queue its material has then, which stays until it leaves.
    void AddToManager() override;
    void RemoveFromManager() override;
    void RenderRenderable(const CullResults& results) override;

    Matrix4x4f GetProjectionMatrix() const;
    ProjectorMatrices CalculateProjectorMatrices(Material& material) const;

    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float aspect) { m_AspectRatio = aspect; }
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    uint32_t GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }
    void SetMaterial(PPtr<Material> material) { m_Material = material; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    float m_NearClipPlane = 0.1f;
    float m_FarClipPlane = 100.0f;
    float m_FieldOfView = 60.0f;
    float m_AspectRatio = 1.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0f;
    BitField m_IgnoreLayers = BitField{0};
    PPtr<Material> m_Material;
};

ORVEX_DECLARE_CLASS(Projector)

} // namespace Orvex
