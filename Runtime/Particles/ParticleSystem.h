// Runtime/Particles/ParticleSystem.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleCollisionEvents.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SizeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderMode.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

struct Matrix4x4f;
class JobScheduler;
class ParticleSystemRenderer;

// One particle effect on a game object: its main settings, sixteen modules describing how
// particles are born and change, the particles and the state that drives emission over time.
// Playing systems are listed and advanced once a frame, each as one job.
class ParticleSystem : public Component {
public:
    static constexpr int32_t kClassID = 198;
    static constexpr float kMaxStep = 0.03f;

    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    static void InitializeClass();
    static void CleanupClass();

    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void Play(bool autoPrewarm = true);
    void Stop();
    void Clear(bool finishUpdate = true);
    // Fast-forwards by t seconds on the fixed timestep and leaves the system paused.
    void Simulate(float t, bool restart);
    void AutoPrewarm();
    void BecameVisible();
    void BecameInvisible();
    // The colour of FixedColor, each channel clamped to 0..1 and rounded to a byte.
    void SetStartColor(const ColorRGBAf& color);

    // The frame's particle update, in the player loop's order; main thread only.
    static void BeginUpdateAll();
    // Waits for the frame's jobs and finishes the systems' update; nothing when none are out.
    static void SyncJobs();
    static void EndUpdateAll();
    // The scheduler the frame's jobs run on: the process-wide one unless another is given; null
    // gives the process-wide one back. Not while jobs are out.
    static void SetUpdateScheduler(JobScheduler* scheduler);
    static size_t GetActiveSystemCount();
    static bool AreJobsOutstanding();
    // A frame's step: the fixed timestep for fast-forwarding, else equal steps of at most kMaxStep.
    static float GetStepSize(float dt, bool fixedStep);

    bool IsPlaying() const { return m_State.playing; }
    bool IsStopped() const { return m_State.stopEmitting; }
    bool IsListed() const { return m_ListIndex != -1; }
    bool IsProceduralCapable() const;
    size_t GetParticleCount() const { return m_Particles.GetCount(); }
    ParticleBuffer& GetParticles() { return m_Particles; }
    const ParticleSystemRuntimeState& GetState() const { return m_State; }
    ParticleSystemSettings& GetSettings() { return m_Settings; }
    void GetNumTiles(int32_t& x, int32_t& y) const;
    // The drawn colour, size and sheet value of [first, end); frames may be null.
    void ComputeRenderAttributes(ColorRGBA32* colors, float* sizes, float* frames, size_t first, size_t end) const;
    // Switches on the rotation axes of both buffers, for mesh particles.
    void EnableRotationAxes();

    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }
    // The longest a chain of sub-emitters below this system keeps particles alive after base
    // seconds: each link adds its largest start lifetime; 0 without sub-emitters.
    float GetLongestSubEmitterLifetime(float base) const;

    // After the modules change outside a load: the clamps a load runs and the procedural flag.
    void CheckConsistency() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // The start speed's random constant, and the fixed step of fast-forwarding.
    static constexpr uint32_t kStartSpeedRandom = 0x96AA4DE3u;
    static float GetFixedStep();

    struct EmissionSpan {
        float to, step;
        EmissionModule::Count count;
        int32_t remainingSteps;
    };

    void AddToManager();
    void RemoveFromManager();
    bool IsGameObjectActive() const;
    void Cull();
    void ClearParticles();
    void RecomputeProceduralSupport();
    // The clamps of the stored settings and modules, then the procedural flag.
    void CheckStoredValues();
    ParticleSystemRenderer* GetRenderer() const;
    int32_t GetRenderMode() const;

    // The update, on the job or the main thread.
    static void* UpdateJob(void* system);
    void PrepareForUpdate(float dt);
    void Update(float dt, bool fixedStep, bool procedural);
    void UpdateSteps(float step, bool procedural);
    void AdvanceTime(float step);
    void UpdateParticles(size_t first, float dt);
    void UpdateModules(ParticleBuffer& particles, size_t first, size_t end, float dt);
    void Integrate(size_t first, float dt);
    void EmitParticles(const EmissionSpan& span);
    // Grows particles by up to total within the particle limit; first is where the new ones start.
    // A buffer that cannot grow is reported and emits nothing.
    bool GrowForEmission(ParticleBuffer& particles, int total, size_t& first);
    // Starts [first, count) of particles, born during the span of an emitter moving at velocity
    // with the given emission pair.
    void StartParticles(ParticleBuffer& particles, const Matrix4x4f& emission, size_t first, const EmissionSpan& span,
                        const EmissionModule::State& pair, const Vector3f& emitterVelocity);
    void KillParticle(size_t index) { KillParticle(m_Particles, index); }
    // Death sub-emitters of the particle first, then the last particle takes its place.
    void KillParticle(ParticleBuffer& particles, size_t index);
    static void ShareRaycastBudget(const std::vector<ParticleSystem*>& systems);
    void AppendStagingParticles();
    void UpdateBounds();
    void UpdateProceduralBounds();
    void FinishUpdate();

    // Sub-emitters: this frame's snapshots of the children, the spawns the particles ask of them,
    // and a child's side of a spawn.
    size_t PrepareSubEmitters();
    void FreeSubEmitters();
    size_t EstimateParticleSteps(float dt) const;
    void BirthSubEmitters(ParticleBuffer& particles, size_t first, size_t end, float dt);
    void SpawnSubEmitterParticles(const ParticleBuffer& particles, EmissionModule::State& emission, int kind, int index,
                                  size_t particle, float from, float dt, float duration);
    void ProcessSubEmitterRequests();
    void EmitFromRequest(const SubEmitterRequest& request, bool intoStaging);
    void StartAsSubEmitter();
    float EmissionLimit() const;
    Matrix4x4f GetEmissionMatrix() const;

    // Fast-forwarding.
    bool ComputeSimulationWindow(float t, float& window);
    float LongestSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& path) const;
    void RecordEmission(float to, float step, const EmissionModule::Count& count);
    void ProceduralUpdate();
    void ClearAndStop();

    ParticleBuffer m_Particles;
    ParticleBuffer m_StagingParticles;
    ParticleSystemSettings m_Settings;
    ParticleSystemRuntimeState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ExternalForcesModule> m_ExternalForcesModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    CollisionEventBuffer m_CollisionEvents;
    std::unique_ptr<SubModule> m_SubModule;
    float m_FrameDelta = 1.0f;
    // Whether this frame's BeginUpdateAll submitted a job for the system: the one the sync finishes.
    bool m_JobSubmitted = false;
    int32_t m_ListIndex = -1;
};

ORVEX_DECLARE_CLASS(ParticleSystem)

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer) {
    Component::Transfer(transfer);
    m_Settings.Transfer(transfer);
    transfer.Transfer(m_InitialModule, "InitialModule");
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    transfer.Transfer(*m_SubModule, "SubModule");
}

} // namespace Orvex
