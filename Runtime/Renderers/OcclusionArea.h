// Runtime/Renderers/OcclusionArea.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"

#include <cstdint>

namespace Orvex {

// A box of the scene's occlusion markup, kept as loaded; the content builder reads the boxes.
class OcclusionArea : public Component {
public:
    static constexpr int32_t kClassID = 192;

    using Component::Component;

    int32_t GetClassID() const override { return kClassID; }
    // A unit view volume at the origin.
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetBox(const Vector3f& center, const Vector3f& size) {
        m_Center = center;
        m_Size = size;
    }
    bool IsViewVolume() const { return m_IsViewVolume; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Vector3f m_Size;
    Vector3f m_Center;
    bool m_IsViewVolume = false;
};

ORVEX_DECLARE_CLASS(OcclusionArea)

} // namespace Orvex
