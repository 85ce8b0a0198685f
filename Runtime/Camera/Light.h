// Runtime/Camera/Light.h
#pragma once
#include "Runtime/Camera/BitField.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/ShadowSettings.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

class Flare;
class Texture;

enum LightType : int32_t { kLightSpot = 0, kLightDirectional = 1, kLightPoint = 2, kLightArea = 3 };

// The record a light hands to a fixed-function light slot of the device.
using GfxVertexLight = VertexLightDesc;

// 1 / (1 + 25x) faded to 0 between x 0.64 and 1: the falloff of the built-in attenuation texture.
float LightAttenuationCurve(float x);
float GetLightQuadAttenuation(float range);

// The component that lights the scene. Besides its stored settings it keeps what the render loops
// read per light and frame: world-to-light matrix and position, final colour, spot trigonometry,
// light texture and keyword, and a cached fixed-function record. While enabled on an active game
// object it is in the light manager's list.
class Light : public Behaviour {
public:
    static constexpr int32_t kClassID = 108;
    static constexpr int32_t kTypeVersion = 3;

    Light(MemLabelId label, ObjectCreationMode mode);
    ~Light() override;

    static void InitializeClass();

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Setters of the scripts and the scene set-up; those touching the colour or shape recompute.
    void SetColor(const ColorRGBAf& color);
    void SetIntensity(float intensity);
    void SetRange(float range);
    void SetSpotAngle(float degrees);
    void SetShadows(int32_t type) { m_Shadows.m_Type = type; }
    void SetType(int32_t type);
    void SetCookie(Texture* cookie);
    void SetRenderMode(int32_t mode) { m_RenderMode = mode; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    void SetLightmapping(int32_t mode, bool actuallyLightmapped);
    void SetDrawHalo(bool drawHalo);

    int32_t GetType() const { return m_Type; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }
    float GetIntensity() const { return m_Intensity; }
    float GetRange() const { return m_Range; }
    float GetSpotAngle() const { return m_SpotAngle; }
    float GetCookieSize() const { return m_CookieSize; }
    float GetCotanHalfSpotAngle() const { return m_CotanHalfSpotAngle; }
    float GetInvCosHalfSpotAngle() const { return m_InvCosHalfSpotAngle; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    int32_t GetRenderMode() const { return m_RenderMode; }
    int32_t GetLightmapping() const { return m_Lightmapping; }
    bool IsActuallyLightmapped() const { return m_ActuallyLightmapped; }
    const ShadowSettings& GetShadows() const { return m_Shadows; }
    Texture* GetCookie() const;
    Texture* GetLightTexture() const;
    int32_t GetLightTextureMode() const { return m_LightTextureMode; }
    int32_t GetKeywordIndex() const { return m_KeywordIndex; }
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // The transform's +Z axis in world space.
    Vector3f GetWorldDirection() const;
    int32_t GetHaloHandle() const { return m_HaloHandle; }
    int32_t GetFlareHandle() const { return m_FlareHandle; }

    bool IsValidToRender() const;
    float AttenuateSquaredDistance(float squaredDistance) const;
    // "_LightColor0" scaled, and the light texture as "_LightTexture0" when there is one.
    void SetLightColorAndTexture(float scale) const;
    // Of the five light-kind keywords only this light's is on.
    void SetLightKeyword() const;
    // Left untouched for a directional light without cookie.
    void GetLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void GetVertexLight(GfxVertexLight& out) const;
    void SetupVertexLight(int32_t index, float scale);

    void Precalc();
    void SetupHalo();
    void SetupFlare();
    void OnTransformChanged();

    LightListNode& GetListNode() { return m_ListNode; }

private:
    void UpdateTransformInfo();
    bool IsShining() const;

    LightListNode m_ListNode;
    Matrix4x4f m_WorldToLocal;
    Vector3f m_WorldPosition;
    ShadowSettings m_Shadows;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf m_FinalColor{1.0f, 1.0f, 1.0f, 1.0f};
    PPtr<Flare> m_Flare;
    PPtr<Texture> m_Cookie;
    BitField m_CullingMask;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    float m_CotanHalfSpotAngle = 3.7320507f;
    float m_InvCosHalfSpotAngle = 1.0352762f;
    int32_t m_RenderMode = 0;
    int32_t m_Lightmapping = 1;
    int32_t m_Type = kLightPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    PPtr<Texture> m_LightTexture;
    int32_t m_LightTextureMode = 1;
    int32_t m_KeywordIndex = 1;
    int32_t m_HaloHandle = 0;
    int32_t m_FlareHandle = -1;
    GfxVertexLight m_CachedVertexLight;
    bool m_CachedVertexLightValid = false;
};

ORVEX_DECLARE_CLASS(Light)

} // namespace Orvex
