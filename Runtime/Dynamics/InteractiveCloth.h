// Runtime/Dynamics/InteractiveCloth.h
#pragma once
#include "Runtime/Dynamics/Cloth.h"

#include <vector>

namespace Orvex {

class Collider;

// One collider a free cloth is pinned to.
struct ClothAttachment {
    // Resolved when the cloth is created, so it may name a collider that no longer exists.
    PPtr<Collider> m_Collider;
    bool m_TwoWayInteraction = false;
    bool m_Tearable = false;

    static const char* GetTypeString() { return "ClothAttachment"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A free cloth made from a mesh, simulated in world space in the main scene with the rigid
// bodies: pinned to colliders, with pressure, two-way collision response and tearing.
class InteractiveCloth : public Cloth {
public:
    static constexpr int32_t kClassID = 160;

    InteractiveCloth(MemLabelId label, ObjectCreationMode mode) : Cloth(label, mode) {}
    // Releases the kit cloth, so none outlives its component.
    ~InteractiveCloth() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void FixedUpdate() override;
    void UpdateRenderBuffers() override;
    void Pause() override;
    void Resume() override;
    // Also serves as the rebuild: it drops the running cloth, clears the torn state and attaches
    // the listed colliders again.
    void CreateKitCloth() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void SetFriction(float value);
    void SetDensity(float value);
    void SetPressure(float value);
    void SetCollisionResponse(float value);
    void SetTearFactor(float value);
    void SetAttachmentTearFactor(float value);
    void SetAttachmentResponse(float value);
    // Needs a running cloth and a collider with a shape; otherwise the call has no effect.
    void AttachToCollider(Collider* collider, bool tearable, bool twoWay);

    float GetDensity() const { return m_Density; }
    float GetTearFactor() const { return m_TearFactor; }
    bool IsTorn() const { return m_Torn; }
    // Bypasses the checks and the running cloth, so the values count from the next creation or
    // setter pass.
    void SetStoredValues(float pressure, float tearFactor, float density) {
        m_Pressure = pressure;
        m_TearFactor = tearFactor;
        m_Density = density;
    }
    // Handed out for editing. Changes reach the kit only when the cloth is next created.
    std::vector<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void CheckTearing();

    // These defaults match those in Reset and have to be changed together with them.
    float m_Friction = 0.5f;
    float m_Density = 1;
    float m_Pressure = 0;
    float m_CollisionResponse = 0;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    float m_TearFactor = 0;
    std::vector<ClothAttachment> m_AttachedColliders;
    // Set once the vertex count has grown, and cleared only by CreateKitCloth.
    bool m_Torn = false;
    // Instance ID of the mesh last used for creation, compared in OnLoaded to detect a new mesh.
    int32_t m_CachedMeshID = 0;
};

ORVEX_DECLARE_CLASS(InteractiveCloth)

} // namespace Orvex
