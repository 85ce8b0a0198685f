// Runtime/Particles/Legacy/MeshParticleEmitter.h
#pragma once
// The legacy emitter that spawns at a mesh's vertices, in order or at random, or at random points
// of its triangles, and pushes particles along the mesh normals.
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

namespace Orvex {

class Mesh;

class MeshParticleEmitter : public ParticleEmitter {
public:
    static constexpr int32_t kClassID = 87;

    MeshParticleEmitter(MemLabelId label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();
    static void ResetRandom();

    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    void SetInterpolateTriangles(bool interpolate) { m_InterpolateTriangles = interpolate; }
    void SetSystematic(bool systematic) { m_Systematic = systematic; }
    void SetNormalVelocity(float minVelocity, float maxVelocity) {
        m_MinNormalVelocity = minVelocity, m_MaxNormalVelocity = maxVelocity;
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset, const Matrix3x3f& rotation,
                        size_t first) override;

private:
    struct Frame;
    void SetupParticle(Particle& particle, const Frame& frame, const Vector3f& point, const Vector3f* normal);
    // Whether the first sub-mesh names real corners; warns once for a mesh that does not.
    bool HasUsableTriangles(const Mesh& mesh, const uint16_t* indices, uint32_t count, bool strip);

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0f;
    float m_MaxNormalVelocity = 0.0f;
    int32_t m_VertexIndex = 0;
    PPtr<Mesh> m_Mesh;
    bool m_WarnedUnusableMesh = false;
};

template <class TransferFunction>
void MeshParticleEmitter::Transfer(TransferFunction& transfer) {
    ParticleEmitter::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}

ORVEX_DECLARE_CLASS(MeshParticleEmitter)

} // namespace Orvex
