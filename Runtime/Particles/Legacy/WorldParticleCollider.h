// Runtime/Particles/Legacy/WorldParticleCollider.h
#pragma once
// Bounces the particles of the legacy emitter on its game object off the physics scene: one ray
// along each particle's motion of the frame, a damped mirror of its velocity on a hit, energy
// taken, and the slow and spent ones removed. Scripts of both game objects may hear of each bounce.
#include "Runtime/Camera/BitField.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

namespace Orvex {

class WorldParticleCollider : public Component {
public:
    static constexpr int32_t kClassID = 76;

    WorldParticleCollider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void UpdateParticleCollisions(ParticleArray& particles, ParticleEmitterInfo& info, float dt);
    // "OnParticleCollision" for every bounce since the last call, in order, each game object
    // looked up again: a handler may destroy what a later message names.
    static void SendPendingMessages();

    void SetBounceFactor(float factor) { m_BounceFactor = factor; }
    void SetCollisionEnergyLoss(float loss) { m_CollisionEnergyLoss = loss; }
    void SetMinKillVelocity(float velocity) { m_MinKillVelocity = velocity; }
    void SetCollidesWith(uint32_t mask) { m_CollidesWith.m_Bits = mask; }
    void SetSendCollisionMessage(bool send) { m_SendCollisionMessage = send; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    float m_MinKillVelocity = 0.0f;
    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0.0f;
    BitField m_CollidesWith;
    bool m_SendCollisionMessage = false;
};

template <class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    transfer.Transfer(m_CollidesWith, "m_CollidesWith");
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

ORVEX_DECLARE_CLASS(WorldParticleCollider)

} // namespace Orvex
