/*
 * Holds a scene's fog, ambient, halo, flare, cookie and sky values and pushes some of them to the
 * device and shader globals. Reading or setting a value only changes the field; OnLoaded then
 * publishes the fog and the light textures, while ApplyAmbient is a separate call that takes the
 * device. Colours are stored as authored and converted at the moment they are handed over, if
 * rendering is linear. The fog mode is also kept in a file-wide variable, so that it can be read
 * without a settings object.
 */
#include "Runtime/Camera/RenderSettings.h"

#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Texture2DReferenceTransfer.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/BuiltinTextureServices.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr uint32_t kSceneMetaFlags = 0x800;
// The awake mode of an object just read from a file.
constexpr int32_t kLoadedFromFileBit = 1;
constexpr float kFogOffStart = 10000.0f;
constexpr float kFogOffEnd = 20000.0f;
constexpr const char* kBuiltinSpotCookie = "Soft.psd";

// Shared by all settings objects: the last one to run ApplyFog decides it, which need not be the
// one GetRenderSettings returns.
int32_t g_GlobalFogMode = RenderSettings::kFogDisabled;

// Works on a copy, so the stored colour is never converted twice. Alpha passes through unchanged.
ColorRGBAf ToActiveColorSpace(ColorRGBAf color) {
    if (IsLinearColorSpace()) {
        color.r = GammaToLinearComponent(color.r);
        color.g = GammaToLinearComponent(color.g);
        color.b = GammaToLinearComponent(color.b);
    }
    return color;
}

void SetupHalosAndFlares() {
    DynamicArray<Object*> lights;
    Object::FindAllObjectsOfType(Light::kClassID, &lights, false);
    for (Object* object : lights) {
        Light& light = *static_cast<Light*>(object);
        light.SetupHalo();
        light.SetupFlare();
    }
}

} // namespace

RenderSettings::RenderSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {
    Reset();
}

void RenderSettings::InitializeClass() {
    // Lets data that still names the field "m_Ambient" load into m_AmbientLight.
    RegisterFieldRename("RenderSettings", "m_Ambient", "m_AmbientLight");
}

void RenderSettings::Reset() {
    LevelGameManager::Reset();
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = kFogExp2;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
    m_SpotCookie = PPtr<Texture>();
    m_HaloTexture = PPtr<Texture>();
    m_SkyboxMaterial = PPtr<Material>();
}

void RenderSettings::CheckConsistency() {
    LevelGameManager::CheckConsistency();
    // The setters store what they are given, so a value out of range stays until this runs; a
    // density of 1.5 becomes 1.
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
}

void RenderSettings::OnLoaded(int32_t awakeMode) {
    LevelGameManager::OnLoaded(awakeMode);
    SetGlobalTexture("_LightTextureB0", GetBuiltinTextures().attenuation);
    ApplyFog();
    ApplyHaloTexture();
    GetGfxDevice().DisableLights(0);
    // The test is on one bit, so an awake mode of 3 skips the walk over the lights just as 1 does.
    if ((awakeMode & kLoadedFromFileBit) == 0)
        SetupHalosAndFlares();
}

void RenderSettings::ApplyFog() const {
    g_GlobalFogMode = m_Fog ? m_FogMode : kFogDisabled;
    // With fog off the globals are still written, with a far range and zero density, so values
    // from an earlier scene do not linger.
    const float start = m_Fog ? m_LinearFogStart : kFogOffStart;
    const float end = m_Fog ? m_LinearFogEnd : kFogOffEnd;
    const float density = m_Fog ? m_FogDensity : 0.0f;
    // The single number fills all four components, so a shader reads the same value from whichever
    // one it uses.
    SetBuiltinVector("orvex_FogStart", start, start, start, start);
    SetBuiltinVector("orvex_FogEnd", end, end, end, end);
    SetBuiltinVector("orvex_FogDensity", density, density, density, density);
    const ColorRGBAf color = ToActiveColorSpace(m_FogColor);
    SetBuiltinVector("orvex_FogColor", color.r, color.g, color.b, color.a);
}

void RenderSettings::ApplyHaloTexture() const {
    Texture* halo = PPtr<Texture>::Resolve(m_HaloTexture.GetInstanceID());
    SetGlobalTexture("_HaloFalloff", halo != nullptr ? halo : GetBuiltinTextures().haloFalloff);
}

void RenderSettings::ApplyAmbient(GfxDevice& device) const {
    const ColorRGBAf color = ToActiveColorSpace(m_AmbientLight);
    // The halving comes after the colour space conversion and covers alpha too: without linear
    // rendering the default 0.2, 0.2, 0.2, 1 is sent as 0.1, 0.1, 0.1, 0.5.
    const float half[4] = {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f};
    device.SetAmbient(half);
}

float RenderSettings::CalculateFogFactor(float distance) const {
    if (!m_Fog)
        return 0.0f;
    // With density 0.01 and distance 100, scaled is 1 and the factor is 1 - e^-1, about 0.63.
    // Distance 0 gives 0, and the factor nears 1 far away.
    const float scaled = m_FogDensity * distance;
    return 1.0f - std::exp(-(scaled * scaled));
}

Texture* RenderSettings::GetSpotCookie() const {
    if (Texture* cookie = PPtr<Texture>::Resolve(m_SpotCookie.GetInstanceID()))
        return cookie;
    // The ID is resolved on each call instead of keeping a pointer, which would dangle once the
    // texture is unloaded.
    if (Texture* builtin = PPtr<Texture>::Resolve(m_BuiltinSpotCookieID))
        return builtin;
    Texture* builtin = GetModuleInterface<BuiltinTextureServices>().LoadBuiltinTexture2D(kBuiltinSpotCookie);
    // A failed load stores 0, so the next call tries the load again; the caller gets null
    // meanwhile.
    m_BuiltinSpotCookieID = builtin != nullptr ? builtin->GetInstanceID() : 0;
    return builtin;
}

Material* RenderSettings::GetSkyboxMaterial() const {
    return PPtr<Material>::Resolve(m_SkyboxMaterial.GetInstanceID());
}

// Static, so it reports the last published mode; a later SetFog does not show here until ApplyFog
// runs.
int32_t RenderSettings::GetSceneFogMode() {
    return g_GlobalFogMode;
}

// The one field list behind reading, writing, remapping and the type tree, so the four cannot
// drift apart. The order of the calls is the layout of the binary data: moving, adding or dropping
// a line changes what existing data means.
template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Fog, "m_Fog", kSceneMetaFlags);
    // Pads after the bool so that the fields that follow start aligned; reader and writer must
    // both do it.
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kSceneMetaFlags);
    transfer.Transfer(m_FogMode, "m_FogMode", kSceneMetaFlags);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kSceneMetaFlags);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kSceneMetaFlags);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kSceneMetaFlags);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kSceneMetaFlags);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kSceneMetaFlags);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    TransferTexture2DReference(transfer, m_HaloTexture, "m_HaloTexture");
    TransferTexture2DReference(transfer, m_SpotCookie, "m_SpotCookie");
    // The base class's fields come last, after this class's own.
    LevelGameManager::Transfer(transfer);
}

void RenderSettings::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void RenderSettings::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void RenderSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

void RenderSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The type tree needs a root node around the fields, which the other transfers do without.
    transfer.BeginField("Base", "RenderSettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

RenderSettings& GetRenderSettings() {
    // The cast gives null for an empty slot and for a manager of another type, and both fall
    // through to the defaults.
    if (auto* settings = dynamic_cast<RenderSettings*>(GetManagerPtrFromContext(kRenderSettingsSlot)))
        return *settings;
    // Outside the ID map: no scene owns it, and nothing can destroy it.
    static RenderSettings* const defaults = new RenderSettings(kMemManager, kCreateObjectDefault);
    // Callers get a mutable reference, so a change made while no scene's settings are loaded stays
    // in the defaults for the rest of the process.
    return *defaults;
}

// Passes InitializeClass along with the class and base class IDs, which is how the field rename
// gets registered.
ORVEX_IMPLEMENT_CLASS(RenderSettings, RenderSettings::kClassID, LevelGameManager::kClassID,
                      &RenderSettings::InitializeClass)

} // namespace Orvex
