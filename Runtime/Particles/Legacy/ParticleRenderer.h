// Runtime/Particles/Legacy/ParticleRenderer.h
#pragma once
// Draws the particles of the legacy emitter on its game object as quads built in camera space:
// camera-facing, stretched along the motion, or lying in a fixed plane, with texture-sheet
// frames; its bounds follow the emitter's particle bounds.
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Renderers/Renderer.h"

#include <cstdint>

namespace Orvex {

class ParticleEmitter;
struct Particle;

struct UVAnimation {
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(xTile, "x Tile", 2048);
        transfer.Transfer(yTile, "y Tile", 2048);
        transfer.Transfer(cycles, "cycles", 2048);
    }
};

// One texture-sheet frame: x, y, width, height in texture coordinates.
struct UVFrame {
    float x, y, width, height;
};

class ParticleRenderer : public Renderer {
public:
    static constexpr int32_t kClassID = 26;
    enum StretchMode : int32_t {
        kBillboard = 0,
        kStretched = 1,
        kSortedBillboard = 2,
        kStretchedTrail = 3,
        kHorizontalBillboard = 4,
        kVerticalBillboard = 5
    };
    // Position, normal, colour and the first texture coordinate.
    static constexpr uint32_t kChannelMask = 0xF;
    static constexpr size_t kVertexSize = 36;
    // Larger sheets are refused: their table would be sized by the file alone.
    static constexpr int64_t kMaxUVFrames = 65536;

    ParticleRenderer(MemLabelId label, ObjectCreationMode mode);
    ~ParticleRenderer() override = default;

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void UpdateTransformInfo() override;
    void UpdateLocalAABB() override;
    void UpdateSceneMembership() override;
    void Render(int32_t subsetIndex, const VertexChannelBindings& channels) override;

    void RebuildUVFrames();
    void AdjustBoundsForStretch(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const;
    // Writes four vertices a particle for the current camera; false when there is nothing to draw.
    // The sorted mode reorders the emitter's particles first.
    size_t WriteQuads(ParticleEmitter& emitter, const Matrix4x4f& viewMatrix, uint8_t* target);

    int32_t GetStretchParticles() const { return m_StretchParticles; }
    void SetStretchParticles(int32_t mode) { m_StretchParticles = mode; }
    void SetLengthScale(float scale) { m_LengthScale = scale; }
    void SetVelocityScale(float scale) { m_VelocityScale = scale; }
    void SetCameraVelocityScale(float scale) { m_CameraVelocityScale = scale; }
    void SetMaxParticleSize(float size) { m_MaxParticleSize = size; }
    UVAnimation& GetUVAnimation() { return m_UVAnimation; }
    int32_t GetUVFrameCount() const { return m_UVFrameCount; }
    const UVFrame* GetUVFrames() const { return m_UVFrames.data(); }
    const AABB& GetParticleWorldAABB() const { return m_WorldAABB; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    ParticleEmitter* FindEmitter() const;

    int32_t m_StretchParticles = kBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    UVAnimation m_UVAnimation;
    float m_CameraVelocityScale = 0.0f;
    int32_t m_UVFrameCount = 0;
    DynamicArray<UVFrame> m_UVFrames;
    AABB m_LocalAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    AABB m_WorldAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

template <class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", 2048);
    transfer.Transfer(m_LengthScale, "m_LengthScale", 2048);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_UVAnimation, "UV Animation");
}

ORVEX_DECLARE_CLASS(ParticleRenderer)

} // namespace Orvex
