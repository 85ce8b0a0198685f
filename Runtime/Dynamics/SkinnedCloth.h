// Runtime/Dynamics/SkinnedCloth.h
#pragma once
#include "Platform/PhysicsKit/KitClothDesc.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Dynamics/Cloth.h"

#include <vector>

namespace Orvex {

class SkinnedMeshRenderer;

// How far one simulated vertex may leave its skinned position, as the kit takes it (16 bytes).
struct ClothConstrainCoefficients : Kit::ClothConstrainCoefficients {
    static constexpr size_t kMinimumStoredSize = 16;
    static const char* GetTypeString() { return "ClothConstrainCoefficients"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// A cloth driven by the skinned mesh renderer of its game object: each vertex follows its skinned
// position within its maximum distance. It steps in one of the cloth scenes on a job worker; the
// renderer hands over its skinning every frame and the results are written back into it before
// the upload. The root's motion becomes a drag and an inertia on the cloth.
class SkinnedCloth : public Cloth {
public:
    static constexpr int32_t kClassID = 163;

    SkinnedCloth(MemLabelId label, ObjectCreationMode mode);
    ~SkinnedCloth() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void LateUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void CreateKitCloth() override;
    void ReleaseKitCloth() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // One frame's skinned output; normals and tangents may be null.
    void SetSkinnedVertices(void* positions, void* normals, void* tangents, int32_t stride);
    // On the cloth scene's worker after its step: the results into the output last handed over,
    // which is then let go, so a frame without a hand-over writes nothing.
    void WriteBackSkinnedVertices();
    // The coefficients, with every maximum distance faded, to the kit.
    void ApplyCoefficients();

    std::vector<ClothConstrainCoefficients>& GetCoefficients() { return m_Coefficients; }
    float GetFadeWeight() const { return m_FadeWeight; }
    void SetWorldVelocityScale(float scale) { m_WorldVelocityScale = scale; }
    void SetWorldAccelerationScale(float scale) { m_WorldAccelerationScale = scale; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    SkinnedMeshRenderer* GetSkinnedRenderer() const;
    Vector3f GetRootPosition() const;
    void SendAcceleration();
    void StepFade();

    float m_WorldVelocityScale = 0.5f;
    float m_WorldAccelerationScale = 1;
    std::vector<ClothConstrainCoefficients> m_Coefficients;
    float m_FadeWeight = 0;
    float m_FadeTarget = 1;
    float m_FadeTime = 0.1f;
    bool m_TeleportPending = true;
    uint8_t* m_SkinPositions = nullptr;
    uint8_t* m_SkinNormals = nullptr;
    uint8_t* m_SkinTangents = nullptr;
    int32_t m_SkinStride = 0;
    Matrix3x3f m_InverseRootRotation;
    Vector3f m_PreviousRootPosition;
    Vector3f m_PreviousReverseVelocity;
    BehaviourListNode m_LateUpdateNode;
};

ORVEX_DECLARE_CLASS(SkinnedCloth)

} // namespace Orvex
