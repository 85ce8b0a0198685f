/*
 * Holds the project-wide 2D physics settings, serialises them and pushes them to where the
 * simulation reads them. Gravity goes straight to the world; the tolerances go to a shared solver
 * record, with angles turned to radians, and from there onto the existing fixtures. Loading does
 * both, while resetting writes only the solver record. The class's own start-up and clean-up
 * callbacks also start and stop the 2D physics module.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSolverSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {


} // namespace

Physics2DSettings::Physics2DSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {
    Physics2DSettings::Reset();
}

// The cast is unchecked, so the slot must hold this class or nothing. Callers test for null and
// use their own defaults.
Physics2DSettings* GetPhysics2DSettings() {
    return static_cast<Physics2DSettings*>(GetManagerFromContext(kPhysics2DSettingsSlot));
}

void Physics2DSettings::Reset() {
    GlobalGameManager::Reset();
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_Gravity = Vector2f{0.0f, -9.81f};
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_RaycastsHitTriggers = true;
    m_RaycastsStartInColliders = true;
    m_ChangeStopsCallbacks = false;
    // The constructor calls Reset, so merely making a settings object overwrites the shared solver
    // record with these defaults.
    WriteSolverSettings();
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::OnLoaded(int32_t awakeMode) {
    GlobalGameManager::OnLoaded(awakeMode);
    // Deserialising fills only the members; the world and the solver record keep their old values
    // until these two calls.
    ApplyGravity();
    WriteSolverSettings();
}

// Brings values into range but pushes nothing; the solver record changes at the next
// WriteSolverSettings. A stored 0 becomes 0.0001, and NaN becomes the upper bound, 1000000.
// Gravity is left as it is.
void Physics2DSettings::CheckConsistency() {
    GlobalGameManager::CheckConsistency();
    m_VelocityIterations = std::max(m_VelocityIterations, 1);
    m_PositionIterations = std::max(m_PositionIterations, 1);
    for (float* value : {&m_VelocityThreshold, &m_MaxLinearCorrection, &m_MaxAngularCorrection,
                         &m_MaxTranslationSpeed, &m_MaxRotationSpeed, &m_BaumgarteScale,
                         &m_BaumgarteTimeOfImpactScale, &m_TimeToSleep, &m_LinearSleepTolerance,
                         &m_AngularSleepTolerance})
        *value = ClampPhysics2D(*value, kPhysics2DSmallest, kPhysics2DLargest);
    // Has its own upper bound of 1 because this value becomes the skin radius of the shapes; NaN
    // therefore ends up as 1 here.
    m_MinPenetrationForPenalty = ClampPhysics2D(m_MinPenetrationForPenalty, kPhysics2DSmallest, 1.0f);
}

void Physics2DSettings::ApplyGravity() {
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return;
    world->SetGravity(b2Vec2(m_Gravity.x, m_Gravity.y));
    // Zero gravity gives a sleeping body no reason to move, so sleepers are left alone.
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    // Box2D does not integrate sleeping bodies, so without waking them they would hang where they
    // are under the new gravity. Static and kinematic bodies, and those with a gravity scale of 0,
    // do not respond to it and are skipped.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

void Physics2DSettings::WriteSolverSettings() const {
    Physics2DSolverSettings& solver = GetPhysics2DSolverSettings();
    solver.polygonSkinRadius = m_MinPenetrationForPenalty;
    solver.restitutionVelocityThreshold = m_VelocityThreshold;
    solver.maxLinearCorrection = m_MaxLinearCorrection;
    solver.maxAngularCorrection = m_MaxAngularCorrection * kPhysics2DDegreesToRadians;
    solver.maxTranslation = m_MaxTranslationSpeed;
    // The squares are stored beside the plain limits and must be rewritten with them: 100 gives
    // 10000.
    solver.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    // Converted before squaring, so the square is in radians as well: 360 degrees becomes about
    // 6.283, and its square about 39.48.
    solver.maxRotation = m_MaxRotationSpeed * kPhysics2DDegreesToRadians;
    solver.maxRotationSquared = solver.maxRotation * solver.maxRotation;
    solver.baumgarte = m_BaumgarteScale;
    solver.timeOfImpactBaumgarte = m_BaumgarteTimeOfImpactScale;
    solver.timeToSleep = m_TimeToSleep;
    solver.linearSleepTolerance = m_LinearSleepTolerance;
    solver.angularSleepTolerance = m_AngularSleepTolerance * kPhysics2DDegreesToRadians;
    // Existing fixtures and shapes carry their own copies of the threshold and skin radius, so
    // writing the record alone would not change them.
    Physics2DModule::ApplySolverSettings();
}

// A set bit means that the two layers collide. If row 3 is 0xFFFFFFDF, bit 5 is clear and the pair
// (3, 5) is ignored. Only layerA's row is read, so both orders agree only while the matrix is
// symmetric. A layer out of range is logged and counts as not ignored.
bool Physics2DSettings::GetIgnoreLayerCollision(int32_t layerA, int32_t layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        ReportLogMessage(
            Format("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1)
                .c_str(),
            0, "", 0, kLogError, 0, 0);
        return false;
    }
    return (m_LayerCollisionMatrix[size_t(layerA)] & (1u << layerB)) == 0;
}

// One body serves reading, writing and the type tree, so the order and names of the fields here
// define the stored layout. A new member has to be added here to be saved at all.
template <class TransferFunction>
void Physics2DSettings::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_Gravity, "m_Gravity");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    transfer.Transfer(m_RaycastsHitTriggers, "m_RaycastsHitTriggers");
    transfer.Transfer(m_RaycastsStartInColliders, "m_RaycastsStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    // The flags before this can leave the stream off its alignment; readers and writers both pad
    // here, so the matrix starts at the same place for each.
    transfer.Align();
    // A matrix stored with 20 rows gains 12 rows of all ones on reading, so those layers ignore
    // nothing.
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    // The test reads 32 rows: a short stored matrix is completed, a longer one cut.
    if (transfer.IsReading())
        m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void Physics2DSettings::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Physics2DSettings::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits object references alone; the default material is the only one this class adds to its
// base's.
void Physics2DSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    GlobalGameManager::TransferRemap(transfer);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
}

void Physics2DSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Physics2DSettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void Physics2DSettings::InitializeClass() {
    // Data stored under the first name is read into the field that Transfer calls by the second.
    RegisterFieldRename("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    GetGlobalCallbacks().sceneObjectsDestroyed.Register(&Physics2DModule::RecreateWorldIfEmpty);
    // This makes the manager, which collects the collider classes at once, so those must be known
    // by the time this callback runs.
    Physics2DModule::Initialize();
}

void Physics2DSettings::CleanupClass() {
    // Taken off before the shutdown, so that no scene unload calls into a module being torn down.
    // It must name the same function that was registered.
    GetGlobalCallbacks().sceneObjectsDestroyed.Unregister(&Physics2DModule::RecreateWorldIfEmpty);
    Physics2DModule::Shutdown();
}

// Ties the module's lifetime to this class: it exists from the class's initialisation to its
// clean-up, whether or not a settings object has been loaded.
ORVEX_IMPLEMENT_CLASS(Physics2DSettings, Physics2DSettings::kClassID, GlobalGameManager::kClassID,
                      &Physics2DSettings::InitializeClass, nullptr, &Physics2DSettings::CleanupClass)

} // namespace Orvex
