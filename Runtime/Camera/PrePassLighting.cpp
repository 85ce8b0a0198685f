/*
 * Accumulates the lights of a camera in a light buffer, using the depth, normals and stencil bits
 * left by the base pass. RenderPrePassLighting binds the inputs and draws the lights through
 * RenderPrePassLight, the main light last, then puts the global shader state back for the passes
 * that follow. For each light, the culling mask and lightmapping choose the stencil tests, and its
 * shape is drawn as a mesh or a screen quad. The light buffer is taken by the first light that
 * draws; if none does, a tiny cleared one stands in for it. Only the main light's shadow map
 * outlives its light, because forward objects use it later.
 */
#include "Runtime/Camera/PrePassLighting.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/BuiltinMaterial.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceMatricesScope.h"
#include "Runtime/Camera/DeviceViewProjectionScope.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/MeshDrawing.h"
#include "Runtime/Camera/PrePassBase.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/PrePassShadows.h"
#include "Runtime/Camera/QualityLevel.h"
#include "Runtime/Camera/RenderPassFlagScope.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowKeywords.h"
#include "Runtime/Camera/Shadows/ShadowShaderValues.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/TexEnv.h"

#include <string>

namespace Orvex {

namespace {

constexpr int32_t kGfxRendererMetal = 16;
constexpr int32_t kLightBufferEmptyEdge = 16;
// Gives flat receivers some thickness: a plane at y = 0 gets bounds from -0.01 to 0.01. Empty
// bounds stay empty, as infinity does not change by the margin.
constexpr float kReceiverMargin = 0.01f;
constexpr int32_t kDualLightmaps = 1;

int32_t PropertyID(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

void SetGlobalVector(const char* name, float x, float y, float z, float w) {
    SetShadowGlobalVector(PropertyID(name), x, y, z, w);
}

ColorRGBAf EmptyLightBufferColor(bool hdr) {
    // Light accumulates by multiplying in LDR and by adding in HDR.
    return hdr ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
}

// Kept by instance ID for the process and looked up again once it no longer resolves; a mesh that
// does not load is reported once until it loads again.
Mesh* GetLightVolumeMesh(const char* name) {
    struct Slot {
        const char* name;
        int32_t instanceID;
        bool reported;
    };
    static Slot slots[] = {{"icosahedron.fbx", 0, false}, {"icosphere.fbx", 0, false}, {"pyramid.fbx", 0, false}};
    // The names are compared by content, and one that is not in the table yields null without a
    // load or a report.
    for (Slot& slot : slots) {
        if (std::string(slot.name) != name)
            continue;
        if (Mesh* mesh = PPtr<Mesh>::Resolve(slot.instanceID))
            return mesh;
        Mesh* mesh = GetModuleInterface<BuiltinShaderServices>().LoadBuiltinMesh(name);
        // A failed load stores 0, so the next call tries to load the mesh again.
        slot.instanceID = mesh != nullptr ? mesh->GetInstanceID() : 0;
        if (mesh == nullptr && !slot.reported) {
            const std::string message =
                std::string("The light volume mesh ") + name + " is missing; its lights draw as quads.";
            ReportLogMessage(message.c_str(), 0, "", 0, kLogError, 0, 0);
        }
        slot.reported = mesh == nullptr;
        return mesh;
    }
    return nullptr;
}

// Instance ID of the lighting material, shared by the lookup and the cleanup; 0 before the first
// lookup.
int32_t g_LightingMaterial = 0;

Material* GetLightingMaterial() {
    return ResolveBuiltinMaterial(g_LightingMaterial, "Hidden/Internal-PrePassLighting",
                                  "Internal-PrePassLighting.shader");
}

// Returns null when there is no pool or it has no texture to give, and both callers have to cope
// with that.
RenderTexture* TakeLightBuffer(int32_t width, int32_t height, int32_t format) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* buffer = pool != nullptr ? pool->GetTemporary(width, height, 0, format, 0, 1, 1) : nullptr;
    if (buffer == nullptr)
        return nullptr;
    buffer->SetFilterMode(0);
    if (!buffer->IsCreated())
        buffer->Create();
    return buffer;
}

ColorRGBAf LightColor(const Light& light, bool linear) {
    // The colour is converted before the intensity is applied, so the intensity itself is never
    // gamma-converted. The factor of 2 means that an intensity of 0.5 leaves the colour as it is.
    const ColorRGBAf color = linear ? GammaToLinearColor(light.GetColor()) : light.GetColor();
    const float scale = light.GetIntensity() * 2.0f;
    return ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
}

// Takes world space to the light's cookie space.
void SetLightMatrix(const Light& light) {
    Matrix4x4f matrix;
    const Matrix4x4f& worldToLight = light.GetWorldToLocalMatrix();
    switch (light.GetType()) {
    case kLightSpot: {
        Matrix4x4f projection;
        projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), 0.0f, light.GetRange());
        // The product applies from right to left: world to light space, then the halving, the
        // projection and the shift. The cone's edges at -1 and 1 thus become -0.5 and 0.5 and end
        // at 0 and 1 across the cookie.
        matrix = TranslationMatrix(0.5f, 0.5f, 0.0f);
        matrix.MultiplyBy(projection);
        matrix.MultiplyBy(ScaleMatrix(-0.5f, -0.5f, 1.0f));
        matrix.MultiplyBy(worldToLight);
        break;
    }
    case kLightDirectional: {
        // One cookie size in world units spans the texture once: with a size of 10, a point 5
        // units to the side lands at 5 * 0.1 + 0.5 = 1. The zero z scale drops the distance along
        // the light.
        const float inverse = 1.0f / light.GetCookieSize();
        matrix = TranslationMatrix(0.5f, 0.5f, 0.0f);
        matrix.MultiplyBy(ScaleMatrix(inverse, inverse, 0.0f));
        matrix.MultiplyBy(worldToLight);
        break;
    }
    case kLightPoint:
        matrix = worldToLight;
        break;
    // Other light types have no cookie space, and the global matrix is left as it was.
    default:
        return;
    }
    SetShadowBuiltinMatrix("_LightMatrix0", matrix);
}

void SetLightCookie(const Light& light, Material& material) {
    Texture* cookie = light.GetCookie();
    // Only a spot light has a fallback cookie. For another type without a cookie nothing is set on
    // the material here.
    if (cookie == nullptr && light.GetType() == kLightSpot)
        cookie = GetRenderSettings().GetSpotCookie();
    if (cookie != nullptr)
        material.SetTexture(PropertyID("_LightTexture0"), cookie);
}

const StencilState* CreateStencil(bool enabled, int32_t readMask, int32_t writeMask, int32_t compare,
                                  int32_t pass, int32_t fail, int32_t depthFail) {
    StencilState state;
    state.enabled = enabled;
    state.readMask = static_cast<uint8_t>(readMask);
    state.writeMask = static_cast<uint8_t>(writeMask);
    // Both faces get the same functions and operations, which marking a volume relies on, as it
    // draws both faces in one go.
    state.frontCompare = state.backCompare = compare;
    state.frontPass = state.backPass = pass;
    state.frontFail = state.backFail = fail;
    state.frontDepthFail = state.backDepthFail = depthFail;
    return GetGfxDevice().CreateStencilState(state);
}

void SetColorWriteMask(int32_t mask) {
    GfxDevice& device = GetGfxDevice();
    BlendState blend;
    // Mask 0 writes no colour at all and 15 writes all four channels.
    blend.writeMask = mask;
    device.SetBlendState(device.CreateBlendState(blend), 0.0f);
}

// Culling and depth of a light draw; it never writes depth.
void SetCullAndDepthTest(int32_t cull, CompareFunction depthCompare) {
    GfxDevice& device = GetGfxDevice();
    RasterState raster;
    raster.cullMode = cull;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthState depth;
    depth.depthWrite = false;
    depth.depthFunc = depthCompare;
    device.SetDepthState(device.CreateDepthState(depth));
}

// Sets bit 4 where the scene's surface lies inside the light's volume: exactly one of the volume's
// faces is behind it there.
void MarkLightVolume(PrePassLightState& state, const ActiveLight& active, const Matrix4x4f& lightMatrix,
                     int32_t excluded, Material& marker) {
    // The pass is set first so that the colour mask, culling, depth and stencil states set below
    // are the ones in force for the draw.
    marker.SetPass(0, marker.GetShader()->GetActiveSubShaderIndex());
    SetColorWriteMask(0);
    // Culling is off so that both faces take part. For a surface inside the volume only the far
    // face fails the depth test, which leaves the bit set. In front of the volume both faces fail
    // and behind it neither does, and in both cases the bit ends up clear.
    SetCullAndDepthTest(0, kFuncLEqual);
    const StencilState* stencil = CreateStencil(true, 255, kPrePassStencilLightVolume,
                                                excluded == 0 ? kFuncAlways : kFuncNotEqual, 0, 0, 5);
    GetGfxDevice().SetStencilState(stencil, excluded + kPrePassStencilDrawn + kPrePassStencilNotBaked);
    DrawPrePassLightShape(state.loop, active, lightMatrix, false);
    // Colour writes have to come back on, because the light itself draws next.
    SetColorWriteMask(15);
}

Matrix4x4f LightVolumeMatrix(const Light& light, const Matrix4x4f& lightToWorld) {
    // A point light needs only position and range; its rotation makes no difference to a sphere.
    if (light.GetType() == kLightPoint) {
        const Vector3f& position = light.GetWorldPosition();
        const float range = light.GetRange();
        Matrix4x4f matrix = TranslationMatrix(position.x, position.y, position.z);
        matrix.MultiplyBy(ScaleMatrix(range, range, range));
        return matrix;
    }
    Matrix4x4f matrix = lightToWorld;
    // Range divided by the cotangent is the half width of the cone at its far end: a range of 10
    // with a cotangent of 2 gives 5. The cotangent must not be 0.
    const float side = light.GetRange() / light.GetCotanHalfSpotAngle();
    // Only the three axis columns are scaled, so the light's position in the fourth column stays
    // put.
    for (int32_t row = 0; row < 3; ++row) {
        matrix.Get(row, 0) *= side;
        matrix.Get(row, 1) *= side;
        matrix.Get(row, 2) *= light.GetRange();
    }
    return matrix;
}

void DrawLightQuad(RenderLoop& loop, const ActiveLight& active) {
    Camera& camera = loop.GetCamera();
    GfxDevice& device = GetGfxDevice();
    const Rectf& r = active.screenRect;
    // A little beyond the near plane, so that the corner points are not lost to rounding right on
    // it.
    const float depth = camera.GetProjectionNear() * 1.001f;
    const float corners[4][2] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height},
                                 {r.x + r.width, r.y}};
    Vector3f rays[4];
    // Each corner's point in camera space travels as the vertex normal, from which a view ray can
    // be interpolated for every pixel of the quad.
    for (int32_t i = 0; i < 4; ++i)
        rays[i] = camera.ViewportToCameraPoint(Vector3f(corners[i][0], corners[i][1], depth));
    // The full viewport projection is meant for the quad alone; lights drawn afterwards need the
    // camera's matrices again.
    DeviceViewProjectionScope scope(device);
    LoadFullViewportOrtho(device, 0.0f, camera.GetProjectionFar());
    device.ImmediateBegin(kPrimitiveQuads);
    for (int32_t i = 0; i < 4; ++i) {
        device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
        device.ImmediateVertex(corners[i][0], corners[i][1], 0.0f);
    }
    device.ImmediateEnd();
}

void CreateEmptyLightBuffer(RenderLoop& loop, RenderTexture& mainTarget, RenderTexture*& lightBuffer) {
    lightBuffer = TakeLightBuffer(kLightBufferEmptyEdge, kLightBufferEmptyEdge, 0);
    // The pointer stays null in this case, and the final pass then binds a builtin texture of the
    // same colour.
    if (lightBuffer == nullptr)
        return;
    RenderTexture::SetActive(lightBuffer, 0, -1, 0);
    ClearActiveRenderTarget(GfxDevice::kClearColor, EmptyLightBufferColor(loop.GetCamera().IsUsingHDR()), 1.0f, 0);
    GetGfxDevice().SetSurfaceFlags(mainTarget.GetDepthSurface(), 0, static_cast<uint32_t>(-4));
}

void BindCameraTextures(RenderTexture& mainTarget, int32_t depthTextureID, RenderTexture& normals) {
    ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet();
    if (global == nullptr)
        return;
    // Without depth texture support the global depth entry is left untouched, but the normals are
    // bound all the same.
    if (GetGfxDeviceCaps().hasDepthTextures)
        global->SetTextureByID(PropertyID("_CameraDepthTexture"), depthTextureID, normals.GetWidth(),
                               normals.GetHeight(), mainTarget.GetTexelSizeX(), mainTarget.GetTexelSizeY(),
                               mainTarget.GetUVScaleX(), mainTarget.GetUVScaleY());
    global->SetTexture(PropertyID("_CameraNormalsTexture"), &normals);
}

} // namespace

int32_t GetLightmappingClass(const Light& light) {
    // An area light has no real-time form here, so it counts as baked whatever its own settings
    // say.
    if (light.GetType() == kLightArea)
        return 2;
    // Class 0 means that nothing of the light is baked and it has to reach every drawn pixel. A
    // light set to be lightmapped but not yet baked falls into it too.
    return light.IsActuallyLightmapped() ? light.GetLightmapping() : 0;
}

int32_t ComputeExcludedChannels(uint32_t cullingMask, const LightLayerChannels& channels) {
    // A light that affects all layers excludes nothing, so the loop can be skipped.
    if (cullingMask == ~0u)
        return 0;
    int32_t excluded = 0;
    for (int32_t layer = 0; layer < LightLayerChannels::kLayerCount; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && channels.channel[layer] != -1)
            excluded |= 1 << channels.channel[layer];
    return excluded;
}

PrePassLightPasses GetPrePassLightPasses(int32_t lightmappingClass, bool dualLightmaps, int32_t excludedChannels) {
    PrePassLightPasses passes;
    if (lightmappingClass == 0) {
        passes.reference[0] = kPrePassStencilDrawn;
        // Excluded bits enter the read mask but not the reference, so the equality test passes
        // only where they are clear. With 64 excluded, a pixel that carries bit 64 fails and keeps
        // its light buffer colour.
        passes.readMask[0] = kPrePassStencilDrawn + excludedChannels;
        return passes;
    }
    // A baked light must not light baked objects again, since their lightmaps or probes already
    // hold it. Its first pass therefore asks for the not-baked bit.
    const int32_t notBaked = kPrePassStencilDrawn + kPrePassStencilNotBaked;
    passes.reference[0] = notBaked;
    passes.readMask[0] = notBaked + excludedChannels;
    if (!dualLightmaps)
        return passes;
    // Under dual lightmaps the second pass adds the light to baked objects within the shadow
    // distance. It needs the not-baked bit clear where the first pass needs it set, so no pixel is
    // lit by both.
    passes.count = 2;
    passes.reference[1] = kPrePassStencilDrawn;
    passes.readMask[1] = notBaked + kPrePassStencilBeyondShadows + excludedChannels;
    return passes;
}

const char* GetLightVolumeMeshName(int32_t lightType, float screenHeight) {
    if (lightType == kLightSpot)
        return "pyramid.fbx";
    // The height is a fraction of the viewport. At 0.3 the rounder icosphere is used, while 0.25
    // still takes the coarser icosahedron, whose edges matter less on a small light.
    return screenHeight > 0.25f ? "icosphere.fbx" : "icosahedron.fbx";
}

void DrawPrePassLightShape(RenderLoop& loop, const ActiveLight& active, const Matrix4x4f& lightMatrix, bool asQuad) {
    const Light& light = *active.light;
    // Directional and area lights have no volume mesh, so they take the quad whatever the caller
    // asks for.
    if (asQuad || light.GetType() == kLightDirectional || light.GetType() == kLightArea) {
        DrawLightQuad(loop, active);
        return;
    }
    const char* name = GetLightVolumeMeshName(light.GetType(), active.screenRect.height);
    Mesh* mesh = GetLightVolumeMesh(name);
    if (mesh == nullptr) {
        // Its screen rectangle covers the volume: the light still reaches what it lights.
        DrawLightQuad(loop, active);
        return;
    }
    VertexChannelBindings channels;
    channels.Bind(0, 1);
    if (GetGfxDevice().GetRenderer() == kGfxRendererMetal)
        channels.Bind(1, 3);
    DrawMeshWithMatrix(channels, *mesh, lightMatrix, -1, 1);
}

// Takes a light from its shader values through its shadows to the draws, and returns the shadow
// map only for the main light. The caller then owns it; the map of another light is released here.
RenderTexture* RenderPrePassLight(PrePassLightState& state, const ActiveLight& active, bool isMainLight) {
    const Light& light = *active.light;
    Camera& camera = state.loop.GetCamera();
    GfxDevice& device = GetGfxDevice();
    const int32_t type = light.GetType();
    const int32_t lightmapping = GetLightmappingClass(light);
    const bool local = type == kLightSpot || type == kLightPoint;
    // Marking draws with the default material; without one the light covers its whole shape.
    Material* marker = local && lightmapping == 0 && !active.intersectsNear && !active.intersectsFar
                           ? Material::GetDefaultMaterial()
                           : nullptr;
    const bool markVolume = marker != nullptr;
    Matrix4x4f lightToWorld;
    InvertMatrix4x4Affine(light.GetWorldToLocalMatrix(), lightToWorld);
    const bool hdr = camera.IsUsingHDR();
    // The first light takes and clears the buffer, and later ones accumulate in it. If none can be
    // had, this light is skipped and the next one tries again.
    if (state.lightBuffer == nullptr) {
        state.lightBuffer = TakeLightBuffer(-1, -1, hdr ? device.GetDefaultHDRRTFormat() : 0);
        if (state.lightBuffer == nullptr)
            return nullptr;
        RenderSurfaceHandle color = state.lightBuffer->GetColorSurface();
        // The main target's depth surface stays attached because both the stencil tests and the
        // volume's depth test read what the base pass wrote there.
        RenderTexture::SetActiveSurfaces(1, &color, state.mainTarget.GetDepthSurface(), state.lightBuffer, 0, -1, 4);
        ClearActiveRenderTarget(GfxDevice::kClearColor, EmptyLightBufferColor(hdr), 1.0f, 0);
    }
    light.SetLightKeyword();
    const ColorRGBAf color = LightColor(light, IsLinearColorSpace());
    SetLightMatrix(light);
    Material& material = state.lightingMaterial;
    SetLightCookie(light, material);
    // A light that crosses both the near and the far plane has neither its front nor its back
    // faces whole, so a quad over its screen rectangle replaces the volume.
    const bool asQuad = type == kLightDirectional || (active.intersectsNear && active.intersectsFar);
    const Vector3f& position = light.GetWorldPosition();
    // The third column of the matrix is the light's local z axis in world space, the direction it
    // shines in.
    const Vector3f forward(lightToWorld.m_Data[8], lightToWorld.m_Data[9], lightToWorld.m_Data[10]);
    const float range = light.GetRange();
    if (ShaderLang::PropertySheet* global = ShaderLang::GetGlobalPropertySheet())
        global->SetFloat(PropertyID("_LightAsQuad"), asQuad ? 1.0f : 0.0f);
    // The fourth component is one over the squared range, 0.01 for a range of 10, so a squared
    // distance can be compared with the range without a root.
    SetGlobalVector("_LightPos", position.x, position.y, position.z, 1.0f / (range * range));
    SetGlobalVector("_LightDir", forward.x, forward.y, forward.z, 0.0f);
    SetGlobalVector("_LightColor", color.r, color.g, color.b, color.a);
    material.SetTexture(PropertyID("_LightTextureB0"), GetBuiltinTextures().attenuation);
    // Comes before the pass, stencil and depth states of the light's own draws, which are all set
    // further down.
    RenderTexture* shadows = RenderPrePassLightShadows(state, active);
    const int32_t excluded = ComputeExcludedChannels(light.GetCullingMask(), state.channels);
    const PrePassLightPasses passes =
        GetPrePassLightPasses(lightmapping, state.lightmapsMode == kDualLightmaps, excluded);
    const Matrix4x4f volume = local ? LightVolumeMatrix(light, lightToWorld) : lightToWorld;
    // Marked lights belong to class 0 and so have a single pass. This matters because the draw
    // below also operates on the volume bit, and a second pass could not count on the marks.
    if (markVolume)
        MarkLightVolume(state, active, volume, excluded, *marker);
    const float strength = light.GetShadows().m_Strength;
    const Vector4f& f = state.lightmapFade;
    for (int32_t i = 0; i < passes.count; ++i) {
        // The lightmap fade's z and w go either to the shadow data or to the lightmap fade vector,
        // never to both. The first pass puts them in the shadow data, and the second pass, on
        // baked objects, puts them in the fade vector.
        const bool first = lightmapping == 0 || i == 0;
        SetShadowBuiltinVector("orvex_LightmapFade", f.x, f.y, first ? 0.0f : f.z, first ? 0.0f : f.w);
        // The first component is the light that remains in full shadow: a strength of 0.8 leaves
        // 0.2.
        SetShadowBuiltinVector("_LightShadowData", 1.0f - strength, f.y, first ? f.z : 0.0f, first ? f.w : 0.0f);
        // Setting the falloff texture built the sheet.
        if (ShaderLang::PropertySheet* sheet = material.GetPropertySheet())
            if (TexEnv* cookie = sheet->FindTexEnv(PropertyID("_LightTexture0")))
                cookie->SetMipBias(-8.0f);
        // The second pass is for HDR accumulation. A material with a single pass falls back to its
        // first.
        material.SetPass(material.GetPassCount() >= 2 && hdr ? 1 : 0, material.GetShader()->GetActiveSubShaderIndex());
        const int32_t volumeBit = markVolume ? kPrePassStencilLightVolume : 0;
        // For a marked volume the pass, fail and depth-fail cases share one operation, and the
        // write mask confines it to the volume bit. The object bits thus survive for the lights
        // that follow.
        const StencilState* stencil =
            markVolume ? CreateStencil(true, passes.readMask[i] + volumeBit, volumeBit, kFuncEqual, 1, 1, 1)
                       : CreateStencil(true, passes.readMask[i], 255, kFuncEqual, 0, 0, 0);
        device.SetStencilState(stencil, passes.reference[i] + volumeBit);
        // When the near plane cuts the volume, its front faces may be clipped away. The draw then
        // uses the far faces and keeps the pixels where they lie behind the scene's surface.
        // Otherwise the near faces are tested against the surface as usual.
        const bool insideVolume = local && active.intersectsNear && !active.intersectsFar;
        SetCullAndDepthTest(insideVolume ? 1 : 2, insideVolume ? kFuncGreater : kFuncLEqual);
        DrawPrePassLightShape(state.loop, active, volume, asQuad);
    }
    // The map has served its only light by now, so returning it to the pool lets a later light use
    // it again.
    if (!isMainLight && shadows != nullptr) {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->ReleaseTemporary(shadows);
        return nullptr;
    }
    return isMainLight ? shadows : nullptr;
}

void CleanupPrePassLightingMaterial() {
    // Works on the same ID that the lookup uses, so both always mean one material.
    DestroyBuiltinMaterial(g_LightingMaterial);
}

RenderTexture* RenderPrePassLighting(PrePassContext& context, const ActiveLights& lights, RenderTexture& mainTarget,
                                     int32_t depthTextureID, RenderTexture& normals, RenderTexture*& lightBuffer,
                                     const Vector4f& lightmapFade, const LightLayerChannels& channels,
                                     const PrePassReceiverBounds& receiverBounds) {
    RenderLoop& loop = context.loop;
    const CullResults* results = loop.GetCullResults();
    // A copy, so whatever the lights do to it does not reach the cull results. Without cull data
    // it holds the defaults.
    ShadowCullData shadowData = results != nullptr && results->shadowCullData != nullptr ? *results->shadowCullData
                                                                                          : ShadowCullData();
    const LightmapSettings* lightmaps = GetLightmapSettings();
    const Vector3f margin(kReceiverMargin, kReceiverMargin, kReceiverMargin);
    Material* lightingMaterial = GetLightingMaterial();
    GfxDevice& device = GetGfxDevice();
    BindCameraTextures(mainTarget, depthTextureID, normals);
    // 0 while the lights draw.
    RenderPassFlagScope passFlag(device);
    device.SetRenderPassFlag(0);
    const StencilState* disabled = CreateStencil(false, 255, 255, kFuncAlways, 0, 0, 0);
    // The world matrix becomes the identity below for the lights' sake, and the scope limits that
    // change to this function.
    DeviceMatricesScope matrices(device);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    RenderTexture* mainShadows = nullptr;
    // Without the material no light draws, but the cleanup below still runs and the light buffer
    // falls back to the empty one.
    if (lightingMaterial != nullptr) {
        PrePassLightState state{loop,
                                &shadowData,
                                GetCurrentQualityLevel().shadows,
                                lightmaps != nullptr ? lightmaps->GetLightmapsMode() : 0,
                                lightBuffer,
                                mainTarget,
                                disabled,
                                MinMaxAABB(receiverBounds.min - margin, receiverBounds.max + margin),
                                device.GetViewMatrix(),
                                device.GetProjectionMatrix(),
                                lightmapFade,
                                channels,
                                *lightingMaterial};
        // The main light is entry 0. With three lights and a main one, the loop draws 1 and 2, and
        // entry 0 follows; without a main light the loop starts at 0.
        const bool hasMain = lights.hasMainLight && !lights.lights.empty();
        for (size_t i = hasMain ? 1 : 0; i < lights.lights.size(); ++i)
            if (lights.lights[i].visibleOnScreen && lights.lights[i].light != nullptr)
                RenderPrePassLight(state, lights.lights[i], false);
        // The main light draws even off screen: its shadows serve the forward objects too.
        if (hasMain && lights.lights[0].light != nullptr)
            mainShadows = RenderPrePassLight(state, lights.lights[0], true);
        // The map is kept with the loop's other temporaries, because the caller still hands it to
        // later passes.
        if (mainShadows != nullptr)
            loop.AddTemporary(*mainShadows);
    }
    // The last light's keywords would otherwise stay on for whatever draws next.
    ResetShadowKeywords();
    const bool dual = lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmaps;
    // The lights overwrote the fade for their own passes, so it is set again here. Outside dual
    // lightmaps z and w become 1.
    SetShadowBuiltinVector("orvex_LightmapFade", lightmapFade.x, lightmapFade.y, dual ? lightmapFade.z : 1.0f,
                           dual ? lightmapFade.w : 1.0f);
    device.SetStencilState(disabled, 0);
    // Still null when no light was drawn or none could get a buffer.
    if (lightBuffer == nullptr)
        CreateEmptyLightBuffer(loop, mainTarget, lightBuffer);
    return mainShadows;
}

} // namespace Orvex
