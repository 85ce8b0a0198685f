/*
 * Controls the life of a particle system: construction, loading, playing, stopping, clearing, and
 * culling while it is out of sight. The runtime state carries the flags that tie these together:
 * stopEmitting decides whether Clear also ends playback, restartOnPlay whether Play rewinds, and
 * culled whether Play lists the system or leaves it dormant. A system that can be computed in
 * closed form drops its particles when invisible and is fast-forwarded when seen again. That
 * ability is cached by RecomputeProceduralSupport, which has to run after modules or settings
 * change.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleSystemFrame.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ParticleSystem, ParticleSystem::kClassID, Component::kClassID, &ParticleSystem::InitializeClass,
                      nullptr, &ParticleSystem::CleanupClass)

namespace {

constexpr int32_t kRendererClassID = 199;
// The loader's code for objects whose automatic play is not honoured.
constexpr int32_t kNoAutoPlayAwakeMode = 16;

// The shape module keeps data derived from a mesh, so both mesh messages are passed on to it.
void HandleMeshDeleted(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().DidDeleteMesh();
}

void HandleMeshModified(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().RebuildMeshCache();
}

} // namespace

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_ShapeModule(this), m_SizeModule(std::make_unique<SizeModule>()),
      m_RotationModule(std::make_unique<RotationModule>()), m_ColorModule(std::make_unique<ColorModule>()),
      m_UVModule(std::make_unique<UVModule>()), m_VelocityModule(std::make_unique<VelocityModule>()),
      m_ForceModule(std::make_unique<ForceModule>()), m_ExternalForcesModule(std::make_unique<ExternalForcesModule>()),
      m_ClampVelocityModule(std::make_unique<ClampVelocityModule>()),
      m_SizeBySpeedModule(std::make_unique<SizeBySpeedModule>()),
      m_RotationBySpeedModule(std::make_unique<RotationBySpeedModule>()),
      m_ColorBySpeedModule(std::make_unique<ColorBySpeedModule>()), m_CollisionModule(std::make_unique<CollisionModule>()),
      m_SubModule(std::make_unique<SubModule>()) {}

ParticleSystem::~ParticleSystem() {
    // A job of this system may still run: the frame's jobs end before it goes.
    if (IsListed()) {
        SyncJobs();
        RemoveFromManager();
    }
    // The wind zones and collision planes hang off the runtime state and are released by hand,
    // after the sync above, when no job can still be reading them.
    ExternalForcesModule::FreeWindZones(m_State);
    CollisionModule::FreePlanes(m_State);
}

void ParticleSystem::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnDidModifyMeshDelete, &HandleMeshDeleted, Mesh::kClassID);
    RegisterMessageHandler(kClassID, kOnDidModifyMesh, &HandleMeshModified);
    InstallParticleSystemFrame();
}

void ParticleSystem::CleanupClass() {
    UninstallParticleSystemFrame();
}

// A system without a game object counts as inactive, so Play does nothing on it.
bool ParticleSystem::IsGameObjectActive() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActive();
}

void ParticleSystem::CheckConsistency() {
    Component::CheckConsistency();
    CheckStoredValues();
}

void ParticleSystem::CheckStoredValues() {
    m_Settings.CheckConsistency();
    m_InitialModule.CheckConsistency();
    m_ShapeModule.CheckConsistency();
    m_EmissionModule.CheckConsistency();
    m_UVModule->CheckConsistency();
    m_ClampVelocityModule->CheckConsistency();
    m_SizeBySpeedModule->CheckConsistency();
    m_RotationBySpeedModule->CheckConsistency();
    m_ColorBySpeedModule->CheckConsistency();
    m_CollisionModule->CheckConsistency();
    // Comes last so that the flag is derived from the values as clamped above.
    RecomputeProceduralSupport();
}

void ParticleSystem::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void ParticleSystem::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
    // The component check waits for the loader: mid-read, resolving the game object's components
    // would load this system again.
    CheckStoredValues();
    // Particles may have been put in from outside: no closed form until a restart.
    m_State.externallyDriven = true;
}

void ParticleSystem::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void ParticleSystem::TransferTypeTree(TypeTreeTransfer& transfer) {
    Transfer(transfer);
}

void ParticleSystem::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    m_InitialModule.AfterLoad(m_Settings);
    m_ShapeModule.AfterLoad(m_Settings);
    // With mode 0 or an inactive object the system stays unlisted, and externallyDriven keeps the
    // value that TransferRead gave it.
    if (awakeMode == 0 || !IsGameObjectActive())
        return;
    const Transform* transform = GetGameObject()->GetTransformComponent();
    if (transform != nullptr) {
        // The matrices are set before Play, since Play may prewarm and emit at once.
        m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
        m_State.worldToLocal = transform->GetWorldToLocalMatrixNoScale();
    }
    m_State.externallyDriven = false;
    if (m_Settings.playOnAwake && awakeMode != kNoAutoPlayAwakeMode)
        Play(true);
    if (GetParticleCount() > 0 || m_State.playing)
        AddToManager();
}

// Ensures that the game object has a renderer: one is added unless a component of that class or a
// derived one exists, and a failure is only logged.
void ParticleSystem::Reset() {
    Component::Reset();
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || gameObject->QueryComponentDerivedFrom(kRendererClassID) != nullptr)
        return;
    std::string error;
    if (AddComponentWithRequirements(*gameObject, kRendererClassID, nullptr, error) == nullptr)
        ReportLogMessage(error.c_str(), 0, __FILE__, __LINE__, 4, GetInstanceID(), 0);
}

void ParticleSystem::Deactivate(int32_t deactivateMode) {
    Component::Deactivate(deactivateMode);
    // The frame's jobs have to finish before the particles they work on are cleared.
    SyncJobs();
    m_State.restartOnPlay = true;
    // Set before Clear, which ends playback only when emission has stopped.
    m_State.stopEmitting = true;
    Clear(false);
    RemoveFromManager();
}

void ParticleSystem::Play(bool autoPrewarm) {
    if (!IsGameObjectActive())
        return;
    ParticleSystemRuntimeState& state = m_State;
    // A sub-emitter is only marked as playing and listed; its delay and clock are not touched
    // here, and a second Play changes nothing.
    if (state.isSubEmitter) {
        if (!state.playing) {
            state.playing = state.restartOnPlay = true;
            AddToManager();
        }
        return;
    }
    // Has to precede the Cull below: with stopEmitting still set, Clear would end playback and
    // BecameVisible would not resume it.
    state.stopEmitting = false;
    state.playing = true;
    if (state.restartOnPlay) {
        // Prewarm replaces the start delay: a prewarmed system never takes startDelay here, even
        // when autoPrewarm is false and no prewarming is done.
        if (!m_Settings.prewarm)
            state.delayCountdown = m_Settings.startDelay;
        else if (autoPrewarm)
            AutoPrewarm();
        state.playing = true;
        // The clock is rewound after prewarming, so playback begins at 0 with the prewarmed
        // particles in place. Without restartOnPlay this block is skipped and Play continues from
        // the current time.
        state.t = 0.0f;
        state.loopCount = 0;
        state.externallyDriven = false;
        state.accumulatedDt = 0.0f;
        state.emissionInterval = 0.0f;
        state.emissionRemainder = 0.0f;
    }
    if (state.culled && IsProceduralCapable())
        Cull();
    else
        AddToManager();
}

// Ends emission only. Live particles and the playing flag stay until a Clear, and the next Play
// starts from the beginning.
void ParticleSystem::Stop() {
    m_State.restartOnPlay = true;
    m_State.stopEmitting = true;
}

void ParticleSystem::ClearParticles() {
    m_Particles.SetCount(0);
    m_StagingParticles.SetCount(0);
    // The emission records describe the particles just dropped, so they go with them.
    m_State.emissionRecords.resize_uninitialized(0);
}

// While the system is emitting this only empties it and playback goes on; after Stop it also ends
// playback and unlists the system. Deactivate and Cull pass false to skip the bounds and the
// finishing step.
void ParticleSystem::Clear(bool finishUpdate) {
    ClearParticles();
    if (m_State.stopEmitting) {
        m_State.playing = false;
        RemoveFromManager();
    }
    if (finishUpdate) {
        UpdateBounds();
        FinishUpdate();
    }
}

void ParticleSystem::Cull() {
    m_State.culled = true;
    Clear(false);
    const TimeManager* time = GetTimeManager();
    // BecameVisible measures the hidden time from here. Without a time manager the hidden time
    // counts as zero there.
    m_State.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    RemoveFromManager();
}

void ParticleSystem::BecameInvisible() {
    // Only systems with a closed form are culled, because their particles can be recomputed on
    // return; the others keep simulating unseen.
    if (GetRenderer() != nullptr && !m_State.culled && IsProceduralCapable())
        Cull();
}

void ParticleSystem::BecameVisible() {
    if (!m_State.culled)
        return;
    // Cleared before the Play below, which would otherwise cull the system again.
    m_State.culled = false;
    if (!m_State.playing || m_State.stopEmitting || !IsProceduralCapable())
        return;
    const TimeManager* time = GetTimeManager();
    const double now = time != nullptr ? time->GetCurTime() : m_State.cullTime;
    // Total time since the start, including the hidden part. Hidden for 4 s in the third loop of a
    // 5 s system at t = 1.5: 4 + 2 * 5 + 1.5 = 15.5 s to simulate.
    const double elapsed = (now - m_State.cullTime) + (m_State.loopCount * static_cast<double>(m_Settings.lengthInSec) + m_State.t);
    Simulate(static_cast<float>(elapsed), true);
    // Simulate leaves the system paused, so it has to be started again.
    Play(true);
}

void ParticleSystem::SetStartColor(const ColorRGBAf& color) {
    ConvertColorRGBAToColorRGBA32(m_InitialModule.m_StartColor.GetMaxColor(), color);
}

// A disabled sheet module counts as a single tile, 1 by 1.
void ParticleSystem::GetNumTiles(int32_t& x, int32_t& y) const {
    x = y = 1;
    if (m_UVModule->GetEnabled())
        m_UVModule->GetNumTiles(x, y);
}

// The checks matter: enabling the axes on a buffer refills them all with (0, 1, 0), so a repeated
// call would wipe the axes of live particles.
void ParticleSystem::EnableRotationAxes() {
    if (!m_Particles.UsesAxisOfRotation())
        m_Particles.EnableRotationAxes();
    if (!m_StagingParticles.UsesAxisOfRotation())
        m_StagingParticles.EnableRotationAxes();
}

// Decides whether particles can be computed directly from their age instead of step by step. Some
// features rule it out just by being enabled, such as collision, external forces or sub-emitters.
// Rotation, velocity and force are accepted if their curves fit segmented polynomials, and force
// must not be randomized per frame. Start lifetime has to be a constant or a single curve.
void ParticleSystem::RecomputeProceduralSupport() {
    const MinMaxCurveState lifetime = m_InitialModule.m_StartLifetime.GetState();
    bool supported = m_Settings.moveWithTransform && (lifetime == kConstantValue || lifetime == kSingleCurve) &&
                     m_EmissionModule.m_Type != kEmissionOverDistance && !m_ExternalForcesModule->GetEnabled() &&
                     !m_ClampVelocityModule->GetEnabled() && !m_RotationBySpeedModule->GetEnabled() &&
                     !m_CollisionModule->GetEnabled() && !m_SubModule->GetEnabled();
    if (m_RotationModule->GetEnabled())
        supported = supported && m_RotationModule->m_Curve.CanUseSegmentedPolynomials();
    if (m_VelocityModule->GetEnabled())
        supported = supported && m_VelocityModule->CanUseSegmentedPolynomials();
    if (m_ForceModule->GetEnabled())
        supported = supported && m_ForceModule->CanUseSegmentedPolynomials() && !m_ForceModule->m_RandomizePerFrame;
    m_State.supportsProcedural = supported;
}

// Render mode and externallyDriven are read at each call because they can change without the
// cached flag being recomputed.
bool ParticleSystem::IsProceduralCapable() const {
    return GetRenderMode() != kRenderModeStretched && m_State.supportsProcedural && !m_State.externallyDriven;
}

} // namespace Orvex
