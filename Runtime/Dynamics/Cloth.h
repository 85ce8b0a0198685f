// Runtime/Dynamics/Cloth.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/XorshiftRandom.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

class Mesh;

namespace Kit {
class Cloth;
class ClothMesh;
class Scene;
struct ClothDesc;
} // namespace Kit

// The base of the cloth components: the stored simulation settings, the kit cloth and its scene,
// the buffers the kit writes its results into (made from a mesh: welded, with render copies where
// the mesh has seams), the setters with their range checks, pausing, and the random acceleration
// added every fixed step. Each subclass makes its own kit cloth.
class Cloth : public Behaviour {
public:
    static constexpr int32_t kClassID = 183;
    // The wake counter the components wake their cloth with (20 fixed steps of 0.02 s).
    static constexpr float kWakeCounter = 20.0f * 0.02f;

    Cloth(MemLabelId label, ObjectCreationMode mode);
    ~Cloth() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void Deactivate(int32_t deactivateMode) override;
    void FixedUpdate() override;
    void SetEnabled(bool enabled) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    virtual void UpdateRenderBuffers();
    virtual void Pause();
    virtual void Resume();
    virtual void CreateKitCloth() = 0;
    virtual void ReleaseKitCloth();

    void SetThickness(float value);
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetUseGravity(bool value);
    void SetSelfCollision(bool value);
    void ChangePauseCount(bool add);

    bool PrepareMeshBuffers(bool toWorldSpace, bool forSkinning, uint32_t capacityFactor);
    // False, with the kit's message, when cooking fails or the stream holds no cloth mesh.
    Kit::ClothMesh* CookClothMesh(bool tearable);
    void FillClothDescription(Kit::ClothDesc& description, bool tearable);

    // The shared random generator, back at its seed after every scene load.
    static XorshiftRandom& GetRandom();
    static void ResetRandom();

    float GetThickness() const { return m_Thickness; }
    float GetBendingStiffness() const { return m_BendingStiffness; }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    float GetDamping() const { return m_Damping; }
    void SetMesh(const PPtr<Mesh>& mesh) { m_Mesh = mesh; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    Kit::Cloth* GetKitCloth() const { return m_KitCloth; }
    int32_t GetPauseCount() const { return m_PauseCount; }
    uint32_t GetSimVertexCount() const { return m_SimVertexCount; }
    uint32_t GetSimIndexCount() const { return m_SimIndexCount; }
    uint32_t GetRenderVertexCount() const { return m_RenderVertexCount; }
    uint32_t GetRenderIndexCount() const { return m_RenderIndexCount; }
    const DynamicArray<Vector3f>& GetDrawPositions() const { return *m_DrawPositions; }
    const DynamicArray<Vector3f>& GetDrawNormals() const { return *m_DrawNormals; }
    const DynamicArray<uint16_t>& GetDrawIndices() const { return *m_DrawIndices; }
    const DynamicArray<Vector3f>& GetSimPositions() const { return m_SimPositions; }
    const DynamicArray<uint16_t>& GetSimIndices() const { return m_SimIndices; }
    const DynamicArray<uint16_t>& GetParentIndices() const { return m_ParentIndices; }
    const DynamicArray<uint16_t>& GetWeldRemap() const { return m_WeldRemap; }
    const DynamicArray<Vector2f>& GetUV0() const { return m_UV0; }
    const DynamicArray<Vector2f>& GetUV1() const { return m_UV1; }
    const DynamicArray<Vector4f>& GetTangents() const { return m_Tangents; }
    // The renderer fills missing colours in with white.
    DynamicArray<ColorRGBA32>& GetColours() { return m_Colours; }
    // Not 0 while the kit has results the renderer has not taken.
    uint32_t GetKitVertexCount() const { return m_KitVertexCount; }
    void MarkResultsTaken() { m_KitVertexCount = 0; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    // A flag of the kit cloth raised or cleared, when there is one.
    void SetKitFlag(uint32_t flag, bool raised);
    // Stores a checked value; true when it changed.
    bool StoreValue(float& field, float value);

    PPtr<Mesh> m_Mesh;
    Kit::Cloth* m_KitCloth = nullptr;
    Kit::Scene* m_KitScene = nullptr;
    // The external acceleration with this step's random part: three draws of the shared generator.
    Vector3f DrawAcceleration() const;

    bool m_SleepingForPause = false;
    bool m_WakeUpPending = false;
    DynamicArray<Vector3f> m_SimPositions;
    DynamicArray<Vector3f> m_SimNormals;
    DynamicArray<uint16_t> m_WeldRemap;
    uint32_t m_SimVertexCount = 0;
    uint32_t m_KitVertexCount = 0;
    uint32_t m_SimIndexCount = 0;
    uint32_t m_KitIndexCount = 0;

private:
    void ExtractSeams(const Mesh& mesh, bool forSkinning);
    void SizeSimulationArrays(uint32_t capacityFactor);
    void FillRenderIndices(const Mesh& mesh, uint32_t capacityFactor);
    void CopyNormals(const Mesh& mesh);
    void CopyRenderChannels(const Mesh& mesh, size_t count);
    void TransformToWorld(const Mesh& mesh);
    void TakeTornVertices();
    void TakeNewIndices();

    float m_BendingStiffness = 0;
    float m_StretchingStiffness = 1;
    float m_Damping = 0;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration;
    Vector3f m_RandomAcceleration;

    int32_t m_PauseCount = 0;
    uint32_t m_RenderVertexCount = 0;
    uint32_t m_RenderIndexCount = 0;
    uint32_t m_KitParentIndexCount = 0;
    // The disabled state is one of the pause reasons counted.
    bool m_DisabledCounted = false;
    DynamicArray<uint16_t> m_SimIndices;
    DynamicArray<Vector3f> m_RenderPositions;
    DynamicArray<Vector3f> m_RenderNormals;
    DynamicArray<uint16_t> m_RenderIndices;
    DynamicArray<Vector3f>* m_DrawPositions = &m_SimPositions;
    DynamicArray<Vector3f>* m_DrawNormals = &m_SimNormals;
    DynamicArray<uint16_t>* m_DrawIndices = &m_SimIndices;
    DynamicArray<Vector2f> m_UV0;
    DynamicArray<Vector2f> m_UV1;
    DynamicArray<ColorRGBA32> m_Colours;
    DynamicArray<Vector4f> m_Tangents;
    DynamicArray<uint16_t> m_ParentIndices;
    // For each simulation vertex its render copy, so that triangles the kit adds when it tears
    // address the render copies of torn vertices too.
    DynamicArray<uint16_t> m_SimToRender;
    BehaviourListNode m_FixedUpdateNode;
};

ORVEX_DECLARE_CLASS(Cloth)

} // namespace Orvex
