// Runtime/Camera/Skybox.h
#pragma once
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Camera;
class Material;

// A camera's own sky, in place of the scene's while it is enabled and has a material. It joins no
// update list.
class Skybox : public Behaviour {
public:
    static constexpr int32_t kClassID = 45;

    using Behaviour::Behaviour;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override {}
    void RemoveFromManager() override {}

    // Null when the reference is empty or does not resolve.
    Material* GetCustomSkybox() const;
    void SetCustomSkybox(PPtr<Material> material) { m_CustomSkybox = material; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    PPtr<Material> m_CustomSkybox;
};

// Draws a cube around the camera, ten times its far distance, with an infinite-far projection: six
// faces one pass each when the material's shader has six passes, else the whole cube once a pass
// with its directions as texture coordinates.
void DrawSkybox(Material* material, Camera& camera);

ORVEX_DECLARE_CLASS(Skybox)

} // namespace Orvex
