// Runtime/Particles/Legacy/ParticleEmitter.h
#pragma once
// The base of the legacy emitters: it owns the particle array, decides when and how many particles
// are born and what velocity they inherit, and once a frame runs its game object's animator and
// collider on them and queues its renderer. Subclasses say where each particle starts.
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

#include <cstdint>

namespace Orvex {

class ParticleEmitter : public Component {
public:
    static constexpr int32_t kClassID = 88;
    static constexpr uint32_t kMaxParticles = 16250;

    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    static void InitializeClass();
    static void CleanupClass();

    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Deactivate(int32_t deactivateMode) override;

    // Every listed emitter's frame, then the collision messages its colliders gathered.
    static void UpdateAll();
    // Sets the emission generator back to its seed; run at every level load.
    static void ResetRandom();
    static size_t GetListedCount();

    void UpdateParticles(float dt);
    void TimedEmit(float dt);
    // Script emission: no share of the emitter's motion; a count of 0 or less emits nothing.
    void Emit(int32_t count);
    void EmitParticles(uint32_t count, float invDeltaTime);
    void CalcOffsets(float invDeltaTime, Vector3f& velocityOffset, Matrix3x3f& rotation);
    void ResetEmitterPos();
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    void ClearParticles();
    void SetInEmitterList(bool listed);
    bool IsInEmitterList() const { return m_Listed; }

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }
    float GetEmissionRemainder() const { return m_EmissionRemainder; }

    float GetMinSize() const { return m_MinSize; }
    float GetMaxSize() const { return m_MaxSize; }
    void SetSize(float minSize, float maxSize) { m_MinSize = minSize, m_MaxSize = maxSize; }
    void SetEnergy(float minEnergy, float maxEnergy) { m_MinEnergy = minEnergy, m_MaxEnergy = maxEnergy; }
    float GetMinEmission() const { return m_MinEmission; }
    float GetMaxEmission() const { return m_MaxEmission; }
    void SetEmission(float minEmission, float maxEmission) { m_MinEmission = minEmission, m_MaxEmission = maxEmission; }
    void SetEmitterVelocityScale(float scale) { m_EmitterVelocityScale = scale; }
    void SetWorldVelocity(const Vector3f& velocity) { m_WorldVelocity = velocity; }
    void SetLocalVelocity(const Vector3f& velocity) { m_LocalVelocity = velocity; }
    void SetTangentVelocity(const Vector3f& velocity) { m_TangentVelocity = velocity; }
    void SetRndVelocity(const Vector3f& velocity) { m_RndVelocity = velocity; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool worldSpace) { m_UseWorldSpace = worldSpace; }
    void SetRndRotation(bool random) { m_RndRotation = random; }
    void SetAngularVelocity(float degrees, float randomDegrees) {
        m_AngularVelocity = degrees, m_RndAngularVelocity = randomDegrees;
    }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetOneShot() const { return m_OneShot; }
    void SetOneShot(bool oneShot) { m_OneShot = oneShot; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // Fills every particle from first to the end of the array and grows the bounds by each.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                const Matrix3x3f& rotation, size_t first) = 0;
    // The lifetime draw of one new particle.
    void InitParticleEnergy(Rand& random, Particle& particle, float dt) const;
    // Angular velocity in radians per second from one draw.
    float DrawAngularVelocity(Rand& random) const;
    // The ball point of the random velocity, scaled per axis (three draws).
    Vector3f DrawRandomVelocity(Rand& random) const;
    bool IsGameObjectActive() const;

    Vector3f m_EmitterPosition;
    Vector3f m_PreviousEmitterPosition;
    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    float m_EmissionRemainder = 0.0f;
    float m_MinSize = 0.1f;
    float m_MaxSize = 0.1f;
    float m_MinEnergy = 3.0f;
    float m_MaxEnergy = 3.0f;
    float m_MinEmission = 50.0f;
    float m_MaxEmission = 50.0f;
    float m_EmitterVelocityScale = 0.05f;
    Vector3f m_WorldVelocity;
    Vector3f m_LocalVelocity;
    Vector3f m_TangentVelocity;
    Vector3f m_RndVelocity;
    bool m_UseWorldSpace = true;
    bool m_RndRotation = false;
    float m_RndAngularVelocity = 0.0f;
    float m_AngularVelocity = 0.0f;
    bool m_Enabled = true;
    bool m_Emit = true;
    bool m_OneShot = false;
    bool m_FirstEmit = true;

private:
    ParticleEmitter* m_ListPrevious = nullptr;
    ParticleEmitter* m_ListNext = nullptr;
    bool m_Listed = false;
};

template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer) {
    constexpr uint32_t kShown = 2048;
    Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_Emit, "m_Emit", kShown);
    transfer.Align();
    transfer.Transfer(m_MinSize, "minSize", kShown);
    transfer.Transfer(m_MaxSize, "maxSize", kShown);
    transfer.Transfer(m_MinEnergy, "minEnergy", kShown);
    transfer.Transfer(m_MaxEnergy, "maxEnergy", kShown);
    transfer.Transfer(m_MinEmission, "minEmission", kShown);
    transfer.Transfer(m_MaxEmission, "maxEmission", kShown);
    transfer.Transfer(m_WorldVelocity, "worldVelocity", kShown);
    transfer.Transfer(m_LocalVelocity, "localVelocity", kShown);
    transfer.Transfer(m_RndVelocity, "rndVelocity", kShown);
    transfer.Transfer(m_EmitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(m_TangentVelocity, "tangentVelocity");
    transfer.Transfer(m_AngularVelocity, "angularVelocity", kShown);
    transfer.Transfer(m_RndAngularVelocity, "rndAngularVelocity", kShown);
    transfer.Transfer(m_RndRotation, "rndRotation", kShown);
    transfer.Transfer(m_UseWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

ORVEX_DECLARE_CLASS(ParticleEmitter)

} // namespace Orvex
