// Runtime/Particles/Legacy/EllipsoidParticleEmitter.h
#pragma once
// The legacy emitter that spawns inside an ellipsoid around its game object, optionally hollow.
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

namespace Orvex {

class EllipsoidParticleEmitter : public ParticleEmitter {
public:
    static constexpr int32_t kClassID = 15;

    EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode) : ParticleEmitter(label, mode) {}

    static void InitializeClass();
    static void CleanupClass();
    static void ResetRandom();

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void SetEllipsoid(const Vector3f& semiAxes) { m_Ellipsoid = semiAxes; }
    void SetMinEmitterRange(float range) { m_MinEmitterRange = range; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset, const Matrix3x3f& rotation,
                        size_t first) override;

private:
    Vector3f m_Ellipsoid{1, 1, 1};
    float m_MinEmitterRange = 0.0f;
};

template <class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer) {
    ParticleEmitter::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", 2048);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

ORVEX_DECLARE_CLASS(EllipsoidParticleEmitter)

} // namespace Orvex
