// Runtime/Camera/Halo.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <cstdint>

namespace Orvex {

// A glowing disc of its own colour and size at its game object, kept as one entry of the scene's
// halo manager while enabled.
class Halo : public Behaviour {
public:
    static constexpr int32_t kClassID = 122;

    Halo(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    int32_t GetHaloHandle() const { return m_HaloHandle; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetSize(float size) { m_Size = size; }
    // Position, colour, size and layer into the manager's entry, when there is one.
    void UpdateEntry();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    ColorRGBA32 m_Color{0xFF808080u};
    float m_Size = 5.0f;
    int32_t m_HaloHandle = 0;
};

ORVEX_DECLARE_CLASS(Halo)

} // namespace Orvex
