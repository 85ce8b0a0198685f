// Runtime/Camera/LensFlare.h
#pragma once
#include "Runtime/Camera/BitField.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Flare;

// Places a flare at its game object, or in the direction of its +Z axis when directional, for
// every camera with a flare layer; its entry in the flare manager lives while it is enabled.
class LensFlare : public Behaviour {
public:
    static constexpr int32_t kClassID = 123;

    using Behaviour::Behaviour;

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

    // The entry follows the object and the fields.
    void UpdateEntry();
    int32_t GetFlareHandle() const { return m_FlareHandle; }
    void SetFlare(Flare* flare);
    void SetDirectional(bool directional) { m_Directional = directional; }
    void SetFadeSpeed(float speed) { m_FadeSpeed = speed; }
    void SetIgnoreLayers(uint32_t layers) { m_IgnoreLayers.m_Bits = layers; }
    void SetBrightness(float brightness) { m_Brightness = brightness; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 0.0f);
    float m_Brightness = 1.0f;
    float m_FadeSpeed = 3.0f;
    // Layers 1 and 2 do not occlude the flare.
    BitField m_IgnoreLayers = BitField{6};
    int32_t m_FlareHandle = -1;
    bool m_Directional = false;
};

ORVEX_DECLARE_CLASS(LensFlare)

} // namespace Orvex
