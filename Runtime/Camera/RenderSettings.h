// Runtime/Camera/RenderSettings.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <cstdint>

namespace Orvex {

class GfxDevice;
class Texture;

// The scene's lighting settings the cameras and lights read: ambient light, fog, the default spot
// cookie and the halo and flare strengths. So far a plain record the scene set-up fills; no sky,
// light probes or shadows.
class RenderSettings {
public:
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }

    void SetFog(bool fog, int32_t mode) {
        m_Fog = fog;
        m_FogMode = mode;
    }
    // The fog mode passes use when theirs is global: the mode while fog is on, else 0.
    int32_t GetSceneFogMode() const { return m_Fog ? m_FogMode : 0; }

    // The spot cookie of spot lights without one; null while there is none.
    Texture* GetDefaultSpotCookie() const { return m_SpotCookie; }
    void SetDefaultSpotCookie(Texture* cookie) { m_SpotCookie = cookie; }

    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }

    // The device's fixed-function ambient: half the ambient colour, linear when rendering linear.
    void SetupAmbient(GfxDevice& device) const;

    // Back to the values of a new scene.
    void Reset() { *this = RenderSettings(); }

private:
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool m_Fog = false;
    int32_t m_FogMode = 3;
    Texture* m_SpotCookie = nullptr;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
};

RenderSettings& GetRenderSettings();

} // namespace Orvex
