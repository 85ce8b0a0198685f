// Runtime/Particles/Modules/InitialModule.h
#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class ParticleBuffer;
struct ParticleSystemRuntimeState;
struct ProceduralEmissionRecord;

// What a particle gets at birth (lifetime, speed, colour, size, rotation), the gravity factor, the
// share of the emitter's velocity new particles inherit and the cap on live particles. It runs
// whether or not it is enabled.
class InitialModule : public ParticleSystemModule {
public:
    InitialModule() : ParticleSystemModule(true) {}

    static const char* GetTypeString() { return "InitialModule"; }

    void ResetSeed(const ParticleSystemSettings& settings) { m_Random.SetSeed(ChooseParticleSeed(settings.randomSeed)); }
    void AfterLoad(const ParticleSystemSettings& settings) { ResetSeed(settings); }
    void CheckConsistency();
    // Gravity in simulation space, from the world gravity the state holds for this update.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state) const;

    // Start values of the particles from first to the end of the buffer, at system time t.
    void Start(const ParticleSystemSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emission,
               size_t first, float t);
    // Appends the still-living particles of one recorded emission.
    void StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                         ParticleBuffer& particles, const ProceduralEmissionRecord& record);
    void Update(const ParticleSystemSettings& settings, const ParticleSystemRuntimeState& state,
                ParticleBuffer& particles, size_t first, size_t end, float dt) const;
    // The largest start lifetime the curve can give.
    float GetMaxLifetime() const { return m_StartLifetime.GetValueRange().second; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        // Always written as on; a read keeps the stored byte.
        m_Enabled = true;
        TransferBase(transfer);
        transfer.Transfer(m_StartLifetime, "startLifetime");
        transfer.Transfer(m_StartSpeed, "startSpeed");
        transfer.Transfer(m_StartColor, "startColor");
        transfer.Transfer(m_StartSize, "startSize");
        transfer.Transfer(m_StartRotation, "startRotation");
        transfer.Transfer(m_GravityModifier, "gravityModifier");
        transfer.Transfer(m_InheritVelocity, "inheritVelocity");
        transfer.Transfer(m_MaxNumParticles, "maxNumParticles");
    }

    MinMaxCurve m_StartLifetime;
    MinMaxCurve m_StartSpeed;
    MinMaxGradient m_StartColor;
    MinMaxCurve m_StartSize;
    MinMaxCurve m_StartRotation;
    float m_GravityModifier = 0.0f;
    float m_InheritVelocity = 0.0f;
    int32_t m_MaxNumParticles = 1000;

private:
    // One particle's start values from the generator's next draw.
    struct StartValues {
        ColorRGBA32 color;
        float size, life, rotation;
    };
    StartValues DrawStartValues(float t);
    void WriteParticle(ParticleBuffer& particles, size_t i, const Matrix4x4f& emission, const StartValues& values,
                       float lifetime);

    ParticleRandom m_Random;
};

} // namespace Orvex
