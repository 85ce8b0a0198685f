// Runtime/Camera/RenderSettings.h
#pragma once
// The scene's render settings (manager-context slot 18): fog, ambient light, halo and flare
// strengths, the sky material and the spot cookie. Loading them publishes the fog and the light
// textures to the device and the shaders' globals; the render loops hand the ambient to the device
// for every camera.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class GfxDevice;
class Material;

class RenderSettings : public LevelGameManager {
public:
    static constexpr int32_t kClassID = 104;
    // Fog modes; what passes without their own fog use while fog is off is kFogDisabled.
    enum FogMode : int32_t { kFogDisabled = 0, kFogLinear = 1, kFogExp = 2, kFogExp2 = 3 };

    RenderSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    // Fog density and halo strength into 0..1.
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The fog values as shader globals; fog changes reach the device only through this, at load.
    void ApplyFog() const;
    // "_HaloFalloff": the halo texture, else the generated one.
    void ApplyHaloTexture() const;
    // The device's fixed-function ambient: half the ambient colour, linear when rendering linear.
    void ApplyAmbient(GfxDevice& device) const;
    // The exponential-squared fog at the distance whatever the fog mode; 0 without fog.
    float CalculateFogFactor(float distance) const;
    // The spot cookie of spot lights without one: the scene's, else the built-in "Soft.psd".
    Texture* GetSpotCookie() const;

    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }
    void SetFog(bool fog, int32_t mode) {
        m_Fog = fog;
        m_FogMode = mode;
    }
    bool GetFog() const { return m_Fog; }
    void SetFogColor(const ColorRGBAf& color) { m_FogColor = color; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetLinearFog(float start, float end) {
        m_LinearFogStart = start;
        m_LinearFogEnd = end;
    }
    void SetSpotCookie(PPtr<Texture> cookie) { m_SpotCookie = cookie; }
    void SetHaloTexture(PPtr<Texture> texture) { m_HaloTexture = texture; }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    // The scene's sky, null when it has none or it does not resolve.
    Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(PPtr<Material> material) { m_SkyboxMaterial = material; }

    // The fog mode passes use when theirs is global, as the last ApplyFog set it.
    static int32_t GetSceneFogMode();

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    ColorRGBAf m_AmbientLight;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    bool m_Fog = false;
    int32_t m_FogMode = kFogExp2;
    ColorRGBAf m_FogColor;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture> m_SpotCookie;
    // The built-in cookie these settings found, kept by ID: looked up again while it does not
    // resolve (none yet, or unloaded with the graphics it was made for).
    mutable int32_t m_BuiltinSpotCookieID = 0;
    PPtr<Texture> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
};

// The current scene's settings; without one loaded, a process-wide object of the defaults.
RenderSettings& GetRenderSettings();

ORVEX_DECLARE_CLASS(RenderSettings)

} // namespace Orvex
