// Runtime/Renderers/OcclusionPortal.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Renderers/OcclusionPortalGate.h"

#include <cstdint>

namespace Orvex {

// A box standing for one gate of the scene's occlusion data: closed only while its game object is
// active and the author closed it, so deactivation and destruction open the gate.
class OcclusionPortal : public Component, public OcclusionPortalGate {
public:
    static constexpr int32_t kClassID = 41;

    using Component::Component;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Deactivate(int32_t deactivateMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void SetPortalIndex(int32_t index) override { m_PortalIndex = index; }
    int32_t GetPortalIndex() const { return m_PortalIndex; }
    bool IsOpen() const override;
    // The author's state; the gate follows at the next load or activation.
    void SetOpen(bool open) { m_Open = open; }
    // Local to the game object, as the content builder places the gate.
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetSize() const { return m_Size; }
    void SetBox(const Vector3f& center, const Vector3f& size) {
        m_Center = center;
        m_Size = size;
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Vector3f m_Center;
    Vector3f m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    int32_t m_PortalIndex = -1;
    bool m_Open = true;
};

ORVEX_DECLARE_CLASS(OcclusionPortal)

} // namespace Orvex
