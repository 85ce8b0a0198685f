// Runtime/Dynamics/PhysicsManager.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class JobScheduler;
class PhysicMaterial;
struct Ray;
class BrokenJointMessage;
class ContactMessage;
class Rigidbody;
struct RigidbodyInterpolationNode;
class SkinnedMeshRenderer;
class TriggerMessage;

namespace Kit {
class Scene;
struct SceneDesc;
} // namespace Kit

// The project's 3D physics settings and the owner of the physics scene (manager-context slot 9):
// it applies the settings to the kit and runs the fixed step and the zero-length step.
class PhysicsManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 55;
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kDefaultSolverIterationCount = 6;

    PhysicsManager(MemLabelId label, ObjectCreationMode mode);
    ~PhysicsManager() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;

    const Vector3f& GetGravity() const { return m_Gravity; }
    // A different value reaches the main scene and wakes every dynamic body in it.
    void SetGravity(const Vector3f& gravity);
    bool GetRaycastsHitTriggers() const { return m_RaycastsHitTriggers; }
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    uint32_t GetLayerCollisionMask(int32_t layer) const { return m_LayerCollisionMatrix[layer]; }
    void SetLayerCollisionMask(int32_t layer, uint32_t mask) { m_LayerCollisionMatrix[layer] = mask; }

    // The settings held by the kit rather than here.
    float GetBounceThreshold() const;
    float GetSleepVelocity() const;
    float GetSleepAngularVelocity() const;
    float GetMaxAngularVelocity() const;
    float GetMinPenetrationForPenalty() const;

    int32_t GetDefaultMaterialInstanceID() const { return m_DefaultMaterial.GetInstanceID(); }
    void SetDefaultMaterial(int32_t instanceID);

    void ApplyLayerCollisionMatrix();
    // Material 0 takes the default material's values, or the project's plain friction without one.
    void SetupDefaultMaterial();

    static constexpr int32_t kDepthListCount = 64;
    // Bodies are written back parents first; a deeper one logs and joins the last list. Answers
    // the list taken.
    int32_t AddRigidbodyToDepthList(int32_t depth, Rigidbody& body);
    void RemoveRigidbodyFromDepthList(Rigidbody& body, int32_t list);
    // Bodies that interpolate or extrapolate; each owns its node.
    void AddInterpolationNode(RigidbodyInterpolationNode& node);
    void RemoveInterpolationNode(RigidbodyInterpolationNode& node);

    // The report objects of the main scene, bound to this manager's queues.
    void AttachReports();
    void DetachReports();
    // The queued reports as messages to the game objects concerned, with immediate destruction
    // held off until the last is sent, so every object a record names stays alive.
    void ProcessRecordedReports();

    // The frame's physics work, run from the player loop's hooks.
    void Simulate();
    void SimulateZeroTime();
    // Before the frame's first fixed step: the interpolated bodies' transforms back at their true
    // poses, without change messages, so scripts read and push the real body.
    void RestoreInterpolatedPoses();
    // After the fixed steps: interpolated bodies between their last two poses, extrapolated ones
    // ahead of the last by their velocities.
    void InterpolateBodies();
    // The frame's cloth scenes around the particle jobs; a smoothed frame delta drives them. Begin
    // skins the cloths' renderers, hands their output to the cloths and starts one job per scene
    // holding cloth; End waits for every job and only then uploads the skinned output.
    void BeginClothScenes();
    void EndClothScenes();
    float GetSmoothedClothDelta() const { return m_SmoothedClothDelta; }
    // The scheduler the cloth jobs run on; null for the process's.
    void SetClothJobScheduler(JobScheduler* scheduler) { m_ClothJobScheduler = scheduler; }
    // The scene of the pool a new cloth goes into: an empty slot gets a new scene, a scene without
    // load is taken at once, else the least loaded one, the first on ties. Null without physics.
    static Kit::Scene* PickClothScene();

    // Off while the fixed step and interpolation write body poses back, so those writes do not
    // reach the colliders' transform-changed handler.
    bool GetColliderTransformHandling() const { return m_ColliderTransformHandling; }
    void SetColliderTransformHandling(bool handling);

    // Scene ray casts over every shape whose layer is in the mask; an endless distance is the
    // largest float. All hits come in the kit's order, unsorted, in one array kept for the run.
    bool RaycastAny(const Ray& ray, float distance, uint32_t layerMask) const;
    bool Raycast(const Ray& ray, float distance, RaycastHit& hit, uint32_t layerMask) const;
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, float distance, uint32_t layerMask);

    // The main scene made anew, with its settings, report pairs and the kit's two extra materials.
    static void CreateScene();
    static Kit::SceneDesc MakeSceneDesc();
    // After a level load: a main scene left empty is rebuilt, and the cloth scenes left empty are
    // released, so no kit state outlives its level.
    static void ResetSceneIfEmpty();

    // Where between the last two fixed steps the frame is, 0..1. The clocks are subtracted in
    // double: as floats they lose a fixed step's precision after about 36 hours.
    static float InterpolationFraction(double frameTime, double fixedTime, float fixedDeltaTime,
                                       float& elapsed);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    template <class TransferFunction>
    void TransferKitSetting(TransferFunction& transfer, const char* name, int32_t parameter, float unloaded,
                            float (*fromKit)(float), float (*toKit)(float));

    Vector3f m_Gravity;
    bool m_RaycastsHitTriggers = true;
    PPtr<PhysicMaterial> m_DefaultMaterial;
    int32_t m_SolverIterationCount = kDefaultSolverIterationCount;
    uint32_t m_LayerCollisionMatrix[kLayerCount];
    std::vector<Rigidbody*> m_DepthLists[kDepthListCount];
    std::vector<RigidbodyInterpolationNode*> m_InterpolationList;
    // The fixed clock at the last step, which interpolation measures from.
    double m_LastFixedStepTime = 0;
    float m_SmoothedClothDelta = 0;
    // One cloth scene's step of this frame, handed to its job.
    struct ClothSceneJob {
        Kit::Scene* scene;
        Vector3f gravity;
        float timeRatio;
        float delta;
    };
    static void* StepClothScene(void* job);
    JobScheduler* GetClothJobScheduler() const;
    std::vector<ClothSceneJob> m_ClothJobs;
    int32_t m_ClothJobGroup = -1;
    JobScheduler* m_ClothJobScheduler = nullptr;
    std::vector<SkinnedMeshRenderer*> m_ClothSkinningBatch;
    bool m_ColliderTransformHandling = true;
    std::vector<int32_t> m_ColliderClassIDs;
    std::vector<RaycastHit> m_RaycastHits;
    std::vector<RecordedTrigger> m_Triggers;
    std::vector<RecordedContact> m_Contacts;
    std::unique_ptr<TriggerMessage> m_TriggerReport;
    std::unique_ptr<ContactMessage> m_ContactReport;
    std::vector<RecordedJointBreak> m_JointBreaks;
    std::unique_ptr<BrokenJointMessage> m_BreakReport;

    void DispatchTriggers();
    void DispatchContacts();
    void DispatchJointBreaks();
};

PhysicsManager* GetPhysicsManagerPtr();

ORVEX_DECLARE_CLASS(PhysicsManager)

} // namespace Orvex
