// Runtime/Renderers/MeshFilter.h
#pragma once
#include "Runtime/ObjectModel/Component.h"

namespace Orvex {

class Mesh;

// Names the mesh a game object shows and hands it to the object's mesh renderer and mesh particle
// emitter.
class MeshFilter : public Component {
public:
    static constexpr int32_t kClassID = 33;

    using Component::Component;

    static void InitializeClass();

    void OnLoaded(int32_t awakeMode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Hands the reference over unconditionally.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // Hands the reference to whoever does not hold it yet.
    void AssignMeshToRenderer();
    // This filter's own copy of its mesh, made on first use and kept as its mesh.
    Mesh* GetInstantiatedMesh();
    void SetInstantiatedMesh(Mesh* mesh);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    PPtr<Mesh> m_Mesh;
};

ORVEX_DECLARE_CLASS(MeshFilter)

} // namespace Orvex
