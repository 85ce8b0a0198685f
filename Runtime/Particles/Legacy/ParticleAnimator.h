// Runtime/Particles/Legacy/ParticleAnimator.h
#pragma once
// Ages the particles of the legacy emitter on its game object, removes the dead ones, tints them
// through five colour keys, moves them under damping, force, random force and swirl, grows and
// spins them, and ends a one-shot effect that has played out.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

namespace Orvex {

class ParticleAnimator : public Component {
public:
    static constexpr int32_t kClassID = 12;
    // Off never destroys. Armed becomes played in UpdateAnimator when it first sees particles, and
    // from then on an empty array is enough to destroy the game object.
    enum AutodestructState : int32_t { kAutodestructOff = 0, kAutodestructArmed = 1, kAutodestructPlayed = 2 };

    ParticleAnimator(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    static void ResetRandom();

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Expects the info fields that ParticleEmitter fills just before the call, such as
    // maxEmittedSize, maxEnergy and isEmitting. It may shorten and reorder the array, so indices
    // into it do not survive the call.
    void UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float dt);
    bool ShouldAutoDestruct(const ParticleEmitterInfo& info) const;
    void AnimateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float dt);

    float GetDamping() const { return m_Damping; }
    void SetDamping(float damping) { m_Damping = damping; }
    void SetForce(const Vector3f& force) { m_Force = force; }
    void SetRndForce(const Vector3f& force) { m_RndForce = force; }
    // The axes are summed after one is brought into the space of the simulation: the local one is
    // turned to world in world space, the world one to local otherwise.
    void SetRotationAxes(const Vector3f& world, const Vector3f& local) {
        m_WorldRotationAxis = world, m_LocalRotationAxis = local;
    }
    void SetSizeGrow(float grow) { m_SizeGrow = grow; }
    // The key indexes the array directly and must be 0 to 4; key 0 is the colour at birth.
    void SetColorAnimation(int key, ColorRGBA32 color) { m_ColorAnimation[key] = color; }
    void SetDoesAnimateColor(bool animate) { m_DoesAnimateColor = animate; }
    int32_t GetAutodestruct() const { return m_Autodestruct; }
    // Passing true re-arms an effect that has already played, unlike reading a stored true in
    // Transfer.
    void SetAutodestruct(bool autodestruct) { m_Autodestruct = autodestruct ? kAutodestructArmed : kAutodestructOff; }
    void SetStopSimulation(bool stop) { m_StopSimulation = stop; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void ClampDamping();

    Vector3f m_WorldRotationAxis;
    Vector3f m_LocalRotationAxis;
    Vector3f m_RndForce;
    Vector3f m_Force;
    // The share of velocity kept after one second: 1 keeps it all, 0 removes it in the first step.
    float m_Damping = 1.0f;
    // Relative growth per second: 0 keeps the size, 1 doubles it each second, −0.5 halves it.
    float m_SizeGrow = 0.0f;
    ColorRGBA32 m_ColorAnimation[5];
    int32_t m_Autodestruct = kAutodestructOff;
    bool m_DoesAnimateColor = true;
    // Freezes ageing and motion while set, but an empty array can still lead to destruction.
    bool m_StopSimulation = false;
};

// One routine serves writing, reading and the type tree, so the order and names of the fields stay
// the same in all three.
template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer) {
    constexpr uint32_t kShown = 2048;
    Component::Transfer(transfer);
    transfer.Transfer(m_DoesAnimateColor, "Does Animate Color?");
    transfer.Align();
    transfer.Transfer(m_ColorAnimation[0], "colorAnimation[0]", kShown);
    transfer.Transfer(m_ColorAnimation[1], "colorAnimation[1]", kShown);
    transfer.Transfer(m_ColorAnimation[2], "colorAnimation[2]", kShown);
    transfer.Transfer(m_ColorAnimation[3], "colorAnimation[3]", kShown);
    transfer.Transfer(m_ColorAnimation[4], "colorAnimation[4]", kShown);
    transfer.Transfer(m_WorldRotationAxis, "worldRotationAxis");
    transfer.Transfer(m_LocalRotationAxis, "localRotationAxis");
    transfer.Transfer(m_SizeGrow, "sizeGrow", kShown);
    transfer.Transfer(m_RndForce, "rndForce", kShown);
    transfer.Transfer(m_Force, "force", kShown);
    transfer.Transfer(m_Damping, "damping", kShown);
    // Follows the damping field directly, so a value just read is within 0 to 1 before
    // AnimateParticles raises it to a power.
    ClampDamping();
    transfer.Transfer(m_StopSimulation, "stopSimulation", 1);
    // The three states are stored as one flag, so a played effect is written as true and a fresh
    // object reading it becomes armed.
    bool autodestruct = m_Autodestruct != kAutodestructOff;
    transfer.Transfer(autodestruct, "autodestruct");
    // A stored true never lowers a played effect back to armed.
    if (transfer.IsReading())
        m_Autodestruct = !autodestruct ? kAutodestructOff : (m_Autodestruct != 0 ? m_Autodestruct : kAutodestructArmed);
}

ORVEX_DECLARE_CLASS(ParticleAnimator)

} // namespace Orvex
