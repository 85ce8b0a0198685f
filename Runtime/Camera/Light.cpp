/*
 * Holds a light's settings, derives from them what rendering needs, and feeds the light list, the
 * halo manager and the flare manager. Setters store a value, drop the cached vertex light where it
 * depends on that value, and run Precalc, which picks texture, keyword and texture mode, computes
 * the final colour and spot factors, and then refreshes halo and flare. UpdateTransformInfo caches
 * the world matrix and position that the later steps read, so it has to run before them after a
 * move. The render-time methods read these cached results and pass them to the graphics device and
 * the global shader state.
 */
#include "Runtime/Camera/Light.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kLightHeaderMetaFlags = 2048;
constexpr uint32_t kLightmappedMetaFlags = 0x800000;
// CheckConsistency compares a cookie's class ID with this to tell cubemaps from other textures.
constexpr int32_t kCubemapClassID = 89;
// Has to equal the number of LightKindKeyword entries, since SetLightKeyword builds its clearing
// mask from it.
constexpr int32_t kLightKindKeywordCount = 5;
// Layers 1 and 2 never occlude a light's flare.
constexpr uint32_t kFlareIgnoredLayers = 6;

// The values are keyword indices and fill the lowest bits of the global keyword set without gaps.
// Spot has a single entry because Precalc falls back to the render settings' spot cookie when the
// light has none.
enum LightKindKeyword : int32_t {
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
};

// Selects the projection that GetLightTextureMatrix builds. A directional light without a cookie
// has its own mode, for which no matrix is written.
enum LightTextureMode : int32_t {
    kTextureModeSpot = 0,
    kTextureModePoint = 1,
    kTextureModeDirectionalCookie = 2,
    kTextureModeDirectional = 3,
};

int32_t LightTexturePropertyID() {
    // The property ID is looked up on the first call and kept for all later ones.
    static int32_t id = FastPropertyName::kNotInitialised;
    if (id == FastPropertyName::kNotInitialised)
        FastPropertyName::Init(id, "_LightTexture0");
    return id;
}

void HandleLightTransformChanged(Object* receiver, int32_t, const MessagePayload&) {
    static_cast<Light*>(receiver)->OnTransformChanged();
}

// NaN fails every comparison, so it takes the lower bound here instead of passing through.
float ClampOrLow(float value, float low, float high) {
    return value >= low ? std::min(value, high) : low;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(ClampOrLow(value, 0.0f, 1.0f) * 255.0f));
}

// The third column of the matrix is the image of the local +Z axis, the direction the light faces.
Vector3f AxisZ(const Matrix4x4f& localToWorld) {
    return {localToWorld.Get(0, 2), localToWorld.Get(1, 2), localToWorld.Get(2, 2)};
}

} // namespace

// Takes the squared distance divided by the squared range. Up to 0.64, which is 80% of the range,
// it is the plain inverse-square style falloff; from there a linear factor brings it to zero at
// the range. At x = 0.82 the falloff is 1 / 21.5, about 0.047, and the factor is 0.5, giving about
// 0.023.
float LightAttenuationCurve(float x) {
    constexpr float kFadeStart = 0.64000005f;
    const float attenuation = 1.0f / (1.0f + 25.0f * x);
    if (x < kFadeStart)
        return attenuation;
    if (x > 1.0f)
        return 0.0f;
    return attenuation * (1.0f - (x - kFadeStart) / 0.35999995f);
}

// The factor for a squared distance in world units: range 10 gives 25 / 100 = 0.25. It matches the
// term in AttenuateSquaredDistance.
float GetLightQuadAttenuation(float range) {
    return 25.0f / (range * range);
}

Light::Light(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {
    // The list links nodes, so each node needs a way back to its light.
    m_ListNode.owner = this;
    // Lets GetWorldDirection return plain +Z until the first UpdateTransformInfo.
    m_WorldToLocal.SetIdentity();
}

Light::~Light() {
    // Without this the list would keep pointing at a node inside the destroyed light.
    m_ListNode.Unlink();
}

void Light::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTransformChanged, &HandleLightTransformChanged);
}

// ---------------------------------------------------------------------------------------------
// Object life

void Light::Reset() {
    Behaviour::Reset();
    m_Shadows.Reset();
    m_Color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    // These two are the cotangent and the inverse cosine of 15 degrees, half of the 30 degree
    // default angle; change them together with m_SpotAngle.
    m_CotanHalfSpotAngle = 3.7320507f;
    m_InvCosHalfSpotAngle = 1.0352762f;
    m_RenderMode = 0;
    m_Lightmapping = 1;
    m_Type = kLightPoint;
    m_DrawHalo = false;
}

// Brings loaded or newly set values into the ranges the derived values rely on. It changes only
// the stored settings, so callers run Precalc afterwards.
void Light::CheckConsistency() {
    Behaviour::CheckConsistency();
    if (Texture* cookie = GetCookie()) {
        const bool cube = cookie->GetClassID() == kCubemapClassID;
        // A point light accepts only a cubemap, and other types accept only textures that are not
        // cubemaps. A mismatch drops the cookie without a message.
        if (cube != (m_Type == kLightPoint)) {
            m_Cookie = PPtr<Texture>();
        } else if (m_Type == kLightSpot && cookie->GetDataWidth() != cookie->GetDataHeight()) {
            ReportLogMessage("Spotlight cookies must be square (width and height must be equal)", 0, "", 0,
                             kLogError, GetInstanceID(), 0);
            m_Cookie = PPtr<Texture>();
        }
    }
    // The infinite upper bound leaves large ranges alone; the call serves to turn negative values
    // and NaN into 0.
    m_Range = ClampOrLow(m_Range, 0.0f, HUGE_VALF);
    // Keeps half the angle between 0.5 and 89.5 degrees, so neither the sine nor the cosine that
    // Precalc divides by reaches zero.
    m_SpotAngle = ClampOrLow(m_SpotAngle, 1.0f, 179.0f);
    m_CookieSize = ClampOrLow(m_CookieSize, 0.0f, HUGE_VALF);
    m_Shadows.m_Bias = ClampOrLow(m_Shadows.m_Bias, 0.0f, 10.0f);
    m_Shadows.m_Softness = ClampOrLow(m_Shadows.m_Softness, 1.0f, 8.0f);
    m_Shadows.m_SoftnessFade = ClampOrLow(m_Shadows.m_SoftnessFade, 0.1f, 5.0f);
}

// An enabled light still does not shine when it has no game object or an inactive one. Halo and
// flare entries are created only while this holds.
bool Light::IsShining() const {
    const GameObject* gameObject = GetGameObject();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

void Light::OnLoaded(int32_t awakeMode) {
    Behaviour::OnLoaded(awakeMode);
    // Bit 0 skips the immediate refresh, but the Precalc below runs in every mode, because the
    // fields may have changed without going through the setters.
    if ((awakeMode & 1) == 0 && IsShining()) {
        UpdateTransformInfo();
        SetupHalo();
        SetupFlare();
    }
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::AddToManager() {
    // Halo and flare are placed from the cached position and direction, so these are refreshed
    // first. Precalc is not run here: the flare takes m_FinalColor as the last Precalc left it.
    UpdateTransformInfo();
    GetLightManager().Add(*this);
    SetupHalo();
    SetupFlare();
}

void Light::RemoveFromManager() {
    GetLightManager().Remove(*this);
    // The two managers mark a missing entry differently: 0 for a halo handle, -1 for a flare
    // handle. Resetting them lets SetupHalo and SetupFlare request new entries later.
    if (m_HaloHandle != 0) {
        GetHaloManager().RemoveHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1) {
        GetFlareManager().RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::OnTransformChanged() {
    // A light outside the list skips the work, since AddToManager reads the transform again when
    // it joins. The vertex light holds position and direction, so it is dropped in either case.
    if (m_ListNode.IsLinked()) {
        UpdateTransformInfo();
        Precalc();
    }
    m_CachedVertexLightValid = false;
}

// Without a game object or transform the previous matrix and position stay in place.
void Light::UpdateTransformInfo() {
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return;
    m_WorldToLocal = transform->GetWorldToLocalMatrixNoScale();
    m_WorldPosition = transform->GetPosition();
}

// ---------------------------------------------------------------------------------------------
// Stored form

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer) {
    // The order of the calls defines the stored layout for reading and writing alike, so a field
    // added or moved here changes the format.
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Type, "m_Type", kLightHeaderMetaFlags);
    transfer.Transfer(m_Color, "m_Color", kLightHeaderMetaFlags);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kLightHeaderMetaFlags);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kLightHeaderMetaFlags);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kLightHeaderMetaFlags);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", kLightmappedMetaFlags);
    // Pads after the two bools so that the flare reference starts on an aligned position.
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}

void Light::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Light::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits only the base class and the two object references, as the plain values hold nothing to
// remap. A new PPtr field that is stored has to be added here as well as in Transfer.
void Light::TransferRemap(RemapPPtrTransfer& transfer) {
    Behaviour::TransferRemap(transfer);
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_Flare, "m_Flare");
}

void Light::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Light", this, kMetaNone);
    // The version is set on the root node before its fields are described.
    transfer.SetVersion(kTypeVersion);
    Transfer(transfer);
    transfer.EndField();
}

// ---------------------------------------------------------------------------------------------
// Settings

void Light::SetColor(const ColorRGBAf& color) {
    m_Color = color;
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetIntensity(float intensity) {
    // Limits intensity to 0 through 8, with NaN becoming 0.
    m_Intensity = ClampOrLow(intensity, 0.0f, 8.0f);
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetRange(float range) {
    // The comparison is false for NaN, so NaN and negative ranges both become 0.
    m_Range = range > 0.0f ? range : 0.0f;
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetSpotAngle(float degrees) {
    m_SpotAngle = degrees;
    // The clamp has to come before Precalc, which divides by the sine and cosine of half the
    // angle.
    CheckConsistency();
    m_CachedVertexLightValid = false;
    Precalc();
}

void Light::SetType(int32_t type) {
    m_Type = type;
    m_CachedVertexLightValid = false;
    Precalc();
}

// The cookie is checked against the light's current type and may be dropped again at once. Precalc
// then selects the texture and keyword for whatever remains. The cached vertex light stays valid
// because it holds nothing of the cookie.
void Light::SetCookie(Texture* cookie) {
    m_Cookie = PPtr<Texture>(cookie != nullptr ? cookie->GetInstanceID() : 0);
    CheckConsistency();
    Precalc();
}

// No derived value depends on these two fields, so Precalc is not needed.
void Light::SetLightmapping(int32_t mode, bool actuallyLightmapped) {
    m_Lightmapping = mode;
    m_ActuallyLightmapped = actuallyLightmapped;
}

void Light::SetDrawHalo(bool drawHalo) {
    m_DrawHalo = drawHalo;
    SetupHalo();
}

Texture* Light::GetCookie() const {
    // Instance ID 0 stands for no cookie and is not looked up.
    return m_Cookie.GetInstanceID() != 0 ? PPtr<Texture>::Resolve(m_Cookie.GetInstanceID()) : nullptr;
}

Texture* Light::GetLightTexture() const {
    return m_LightTexture.GetInstanceID() != 0 ? PPtr<Texture>::Resolve(m_LightTexture.GetInstanceID())
                                               : nullptr;
}

// Works from the cached matrix rather than the transform, so the result is as recent as the last
// UpdateTransformInfo.
Vector3f Light::GetWorldDirection() const {
    Matrix4x4f localToWorld;
    InvertMatrix4x4Affine(m_WorldToLocal, localToWorld);
    return AxisZ(localToWorld);
}

// ---------------------------------------------------------------------------------------------
// Derived values

void Light::Precalc() {
    Texture* cookie = GetCookie();
    Texture* lightTexture = cookie;
    switch (m_Type) {
    case kLightPoint:
        // A point light without a cookie still samples a texture, the built-in attenuation one.
        if (cookie == nullptr)
            lightTexture = GetBuiltinTextures().attenuation;
        m_LightTextureMode = kTextureModePoint;
        m_KeywordIndex = cookie != nullptr ? kKeywordPointCookie : kKeywordPoint;
        break;
    case kLightDirectional:
        m_LightTextureMode = cookie != nullptr ? kTextureModeDirectionalCookie : kTextureModeDirectional;
        m_KeywordIndex = cookie != nullptr ? kKeywordDirectionalCookie : kKeywordDirectional;
        break;
    case kLightSpot:
        if (cookie == nullptr)
            lightTexture = GetRenderSettings().GetSpotCookie();
        m_LightTextureMode = kTextureModeSpot;
        m_KeywordIndex = kKeywordSpot;
        break;
    default:
        // Other types keep the texture, texture mode and keyword they had before.
        lightTexture = GetLightTexture();
        break;
    }
    // Stored as an instance ID and resolved again on each use by GetLightTexture.
    m_LightTexture = PPtr<Texture>(lightTexture != nullptr ? lightTexture->GetInstanceID() : 0);

    ColorRGBAf color = m_Color;
    // Only the colour channels are converted to linear; alpha is not, though intensity scales all
    // four. The conversion comes before the multiplication because it is not linear: converting
    // the product would give a different brightness.
    if (IsLinearColorSpace()) {
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    m_FinalColor = ColorRGBAf(color.r * m_Intensity, color.g * m_Intensity, color.b * m_Intensity,
                              color.a * m_Intensity);

    // Half the cone angle in radians: 30 degrees gives about 0.2618, whose cotangent is about
    // 3.732.
    const float half = m_SpotAngle * 0.5f / 360.0f * 2.0f * 3.1415927f;
    m_CotanHalfSpotAngle = std::cos(half) / std::sin(half);
    m_InvCosHalfSpotAngle = 1.0f / std::cos(half);
    SetupHalo();
    SetupFlare();
}

// Rejects ranges near zero, by which GetLightTextureMatrix and the attenuation would divide.
// Directional and other types pass, as no limit is checked for them.
bool Light::IsValidToRender() const {
    switch (m_Type) {
    case kLightPoint:
        return m_Range >= 1e-8f;
    case kLightSpot:
        return m_Range >= 0.001f && m_SpotAngle >= 0.001f;
    default:
        return true;
    }
}

// With range 10, distance 5 gives 1 / (1 + 6.25), about 0.14, and distance 10 gives 1 / 26, about
// 0.04. Unlike LightAttenuationCurve it does not fade to zero at the range, so a caller needing a
// hard end has to cut it off.
float Light::AttenuateSquaredDistance(float squaredDistance) const {
    return 1.0f / (1.0f + squaredDistance * 25.0f / (m_Range * m_Range));
}

void Light::SetLightColorAndTexture(float scale) const {
    // The index is looked up once, on the first call by any light.
    static const int32_t colorIndex = GetBuiltinVectorIndex("_LightColor0");
    GetGfxDevice().GetBuiltinParamValues().GetVector(colorIndex) = {
        m_FinalColor.r * scale, m_FinalColor.g * scale, m_FinalColor.b * scale, m_FinalColor.a * scale};
    Texture* texture = GetLightTexture();
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet();
    // With no texture, or no global sheet, the global texture property is left as it was.
    if (texture != nullptr && global != nullptr)
        global->SetTexture(LightTexturePropertyID(), texture);
}

void Light::SetLightKeyword() const {
    ShaderKeywordSet keywords = GetGlobalKeywordSet();
    // Clears the five light kind bits, mask 31, so that exactly one of them is set afterwards; the
    // keywords above them are kept.
    keywords &= ~((ShaderKeywordSet{1} << kLightKindKeywordCount) - 1);
    SetGlobalKeywordSet(keywords | ShaderKeywords::Bit(m_KeywordIndex));
}

// Builds the matrix from world space to the light's texture space; worldToLight is applied first,
// then the scale, then the projection or offset. Modes not listed leave out unchanged, so the
// caller must not expect a matrix from them.
void Light::GetLightTextureMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const {
    const float inverseRange = 1.0f / m_Range;
    switch (m_LightTextureMode) {
    case kTextureModePoint:
        // Positions at the range end up at distance 1 from the light.
        out.SetScale(Vector3f(inverseRange, inverseRange, inverseRange)).MultiplyBy(worldToLight);
        break;
    case kTextureModeDirectionalCookie: {
        const float inverseSize = 1.0f / m_CookieSize;
        // Centres the cookie on the light's axis: with size 10, a local x of -5 maps to 0 and +5
        // to 1. Depth is scaled to 0, as the cookie repeats unchanged along the light.
        out.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f))
            .Scale(Vector3f(inverseSize, inverseSize, 0.0f))
            .MultiplyBy(worldToLight);
        break;
    }
    case kTextureModeSpot: {
        out.SetIdentity();
        out.Get(3, 0) = 0.0f;
        out.Get(3, 1) = 0.0f;
        // Makes w equal to 2 * z * tan(half angle), so x / w and y / w run from -0.5 to 0.5 across
        // the cone. At 90 degrees the cotangent is 1 and w = 2z, so a point on the edge with x = z
        // gives 0.5. The range scale cancels in that division but still applies to z.
        out.Get(3, 2) = 2.0f / m_CotanHalfSpotAngle;
        out.Get(3, 3) = 0.0f;
        out.Scale(Vector3f(inverseRange, inverseRange, inverseRange)).MultiplyBy(worldToLight);
        break;
    }
    default:
        break;
    }
}

// Starts from a default record, so fields a type does not set keep their defaults. Colour, range
// and type are filled in for every type, including an unsupported one after its message.
void Light::GetVertexLight(GfxVertexLight& out) const {
    out = GfxVertexLight();
    const Vector3f direction = GetWorldDirection();
    const float quadAttenuation = GetLightQuadAttenuation(m_Range);
    switch (m_Type) {
    case kLightSpot:
    case kLightPoint: {
        // The fourth component is 1 for a position and 0 for a direction, which is how a
        // directional light's axis fits in the same field below.
        const float position[4] = {m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f};
        std::copy(position, position + 4, out.position);
        if (m_Type == kLightSpot) {
            const float axis[4] = {direction.x, direction.y, direction.z, 0.0f};
            std::copy(axis, axis + 4, out.spotDirection);
        } else {
            out.spotDirection[0] = 1.0f;
        }
        out.quadAtten = quadAttenuation;
        // A spot angle of -1 marks a light without a cone.
        out.spotAngle = m_Type == kLightSpot ? m_SpotAngle : -1.0f;
        break;
    }
    case kLightDirectional: {
        const float axis[4] = {direction.x, direction.y, direction.z, 0.0f};
        std::copy(axis, axis + 4, out.position);
        out.spotDirection[0] = 1.0f;
        out.spotAngle = -1.0f;
        break;
    }
    case kLightArea:
        break;
    default:
        ReportLogMessage("Unsupported light type", 0, "", 0, kLogError, GetInstanceID(), 0);
        break;
    }
    const float color[4] = {m_FinalColor.r, m_FinalColor.g, m_FinalColor.b, m_FinalColor.a};
    std::copy(color, color + 4, out.color);
    out.range = m_Range;
    out.type = m_Type;
}

// The cache spares rebuilding the record, which needs a matrix inversion. The scale may differ per
// call, so red, green and blue are written each time from the unscaled final colour; otherwise
// scales would multiply up. Alpha stays as GetVertexLight set it.
void Light::SetupVertexLight(int32_t index, float scale) {
    if (!m_CachedVertexLightValid) {
        GetVertexLight(m_CachedVertexLight);
        m_CachedVertexLightValid = true;
    }
    m_CachedVertexLight.color[0] = m_FinalColor.r * scale;
    m_CachedVertexLight.color[1] = m_FinalColor.g * scale;
    m_CachedVertexLight.color[2] = m_FinalColor.b * scale;
    GetGfxDevice().SetLight(index, m_CachedVertexLight);
}

// ---------------------------------------------------------------------------------------------
// Halo and flare entries

void Light::SetupHalo() {
    HaloManager& halos = GetHaloManager();
    if (m_DrawHalo && IsShining()) {
        if (m_HaloHandle == 0)
            m_HaloHandle = halos.AddHalo();
        const float strength = GetRenderSettings().GetHaloStrength();
        // Uses the original colour, not m_FinalColor, so no linear conversion applies. White with
        // alpha 1, strength 0.5 and intensity 1 gives a scale of 0.5 and bytes of 128.
        const float scale = m_Color.a * strength * m_Intensity;
        ColorRGBA32 color;
        color.r = ToByte(m_Color.r * scale);
        color.g = ToByte(m_Color.g * scale);
        color.b = ToByte(m_Color.b * scale);
        color.a = ToByte(m_Color.a * scale);
        // IsShining has already established that the game object exists. Its layer becomes a
        // one-bit mask, so layer 3 gives 8.
        halos.UpdateHalo(m_HaloHandle, m_WorldPosition, color, strength * m_Range, 1u << GetGameObject()->GetLayer());
    } else if (m_HaloHandle != 0) {
        halos.RemoveHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::SetupFlare() {
    FlareManager& flares = GetFlareManager();
    // A flare that no longer resolves counts as none, and its entry is removed below.
    Flare* flare = m_Flare.GetInstanceID() != 0 ? PPtr<Flare>::Resolve(m_Flare.GetInstanceID()) : nullptr;
    if (flare != nullptr && IsShining()) {
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const RenderSettings& settings = GetRenderSettings();
        const bool directional = m_Type == kLightDirectional;
        // A directional light passes its direction in place of a position, and the flag says which
        // it is. The colour already includes intensity, so brightness comes from the render
        // settings alone.
        flares.UpdateFlare(m_FlareHandle, flare, directional ? GetWorldDirection() : m_WorldPosition, directional,
                           settings.GetFlareStrength(), m_FinalColor, settings.GetFlareFadeSpeed(),
                           1u << GetGameObject()->GetLayer(), kFlareIgnoredLayers);
    } else if (m_FlareHandle != -1) {
        flares.RemoveFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

ORVEX_IMPLEMENT_CLASS(Light, Light::kClassID, Behaviour::kClassID, &Light::InitializeClass)

} // namespace Orvex
