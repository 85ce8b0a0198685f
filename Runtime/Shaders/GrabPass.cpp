/*
 * Grabs the current picture into pooled render textures and publishes each as a global texture
 * property with eye-linear projection. ApplyGrabPass gets its texture from FindOrGrab, which keeps
 * the grabs of the running camera render in one static record. That record has to be emptied
 * between cameras, or a named pass would be given the picture of an earlier camera.
 */
#include "Runtime/Shaders/GrabPass.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderCameraServices.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/TexEnv.h"

#include <utility>
#include <vector>

namespace ShaderLang {

using namespace Orvex;

namespace {

constexpr int32_t kDepthFormat24 = 2;
constexpr int32_t kDefaultFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;
constexpr int32_t kTexGenEyeLinear = 3;
constexpr int32_t kReadWriteDefault = 0;

struct GrabTextures {
    RenderTexture* defaultTexture = nullptr;
    std::vector<std::pair<int32_t, RenderTexture*>> named;
};

GrabTextures& GetGrabTextures() {
    static GrabTextures textures;
    return textures;
}

int32_t DefaultGrabName() {
    int32_t id = -1;
    FastPropertyName::Init(id, "_GrabTexture");
    return id;
}

void ReleaseTemporary(RenderTexture* texture) {
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseTemporary(texture);
}

RenderTexture* TakeAndGrab(ShaderCameraServices& camera) {
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    int32_t width = 0;
    int32_t height = 0;
    // The active render texture sets the size, otherwise the camera's viewport does. Adding 0.5
    // rounds to the nearest pixel, so 1279.6 becomes 1280.
    if (const RenderTexture* active = RenderTexture::GetActive()) {
        width = active->GetWidth();
        height = active->GetHeight();
    } else {
        float viewportWidth = 0.0f;
        float viewportHeight = 0.0f;
        camera.GetScreenViewportSize(viewportWidth, viewportHeight);
        width = static_cast<int32_t>(viewportWidth + 0.5f);
        height = static_cast<int32_t>(viewportHeight + 0.5f);
    }
    const int32_t format = camera.IsRenderingHDR() ? kDefaultHDRFormat : kDefaultFormat;
    RenderTexture* texture = pool->GetTemporary(width, height, kDepthFormat24, format, 0, kReadWriteDefault, 1);
    if (texture == nullptr)
        return nullptr;
    int32_t rect[4];
    camera.GetRenderRectangleInPixels(rect);
    texture->GrabPixels(rect[0], rect[1], rect[2], rect[3]);
    texture->CorrectVerticalTexelSize(true);
    return texture;
}

RenderTexture* FindOrGrab(int32_t name, ShaderCameraServices& camera) {
    GrabTextures& grabs = GetGrabTextures();
    if (name == -1) {
        // The previous default texture goes back before the next is taken, so at most one is held
        // at a time. If the new grab fails, null replaces the returned pointer.
        if (grabs.defaultTexture != nullptr)
            ReleaseTemporary(grabs.defaultTexture);
        grabs.defaultTexture = TakeAndGrab(camera);
        return grabs.defaultTexture;
    }
    for (const auto& [id, texture] : grabs.named)
        if (id == name)
            return texture;
    RenderTexture* texture = TakeAndGrab(camera);
    // A failed grab is not recorded, so the next pass of that name tries again.
    if (texture != nullptr)
        grabs.named.emplace_back(name, texture);
    return texture;
}

// Clip space to texture space; y flips where the device's texture origin is at the top.
Matrix4x4f ClipToTextureMatrix() {
    const GfxDevice& device = GetGfxDevice();
    // Either condition alone selects 0.5, because || binds tighter than the conditional operator.
    const float s = device.GetInvertProjection() || device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f;
    Matrix4x4f matrix;
    matrix.SetZero();
    // Elements 0, 5 and 10 scale, and 12 to 14 shift. After the division by w, x = -1 maps to -0.5
    // + 0.5 = 0 and x = 1 maps to 1. With s = -0.5, y = 1 maps to 0 instead of 1.
    matrix.m_Data[0] = 0.5f;
    matrix.m_Data[5] = s;
    matrix.m_Data[10] = 0.5f;
    matrix.m_Data[12] = 0.5f;
    matrix.m_Data[13] = 0.5f;
    matrix.m_Data[14] = 0.5f;
    matrix.m_Data[15] = 1.0f;
    return matrix;
}

} // namespace

void ApplyGrabPass(int32_t grabTextureName) {
    ShaderCameraServices& camera = GetModuleInterface<ShaderCameraServices>();
    PropertySheet* global = GetGlobalPropertySheet();
    if (!camera.HasCurrentCamera() || global == nullptr)
        return;
    RenderTexture* texture = FindOrGrab(grabTextureName, camera);
    if (texture == nullptr)
        return;
    texture->SetFilterMode(1);
    // FindOrGrab takes -1 as the default texture's key, but the property sheet needs a real name
    // id.
    const int32_t name = grabTextureName != -1 ? grabTextureName : DefaultGrabName();
    global->SetTextureWithPlacement(name, texture, 1.0f, 1.0f, 0.0f, 0.0f);
    TexEnv* environment = global->FindTexEnv(name);
    // Eye-linear generation supplies eye-space coordinates, so the camera's projection has to be
    // part of the matrix.
    Matrix4x4f projection = ClipToTextureMatrix();
    projection.MultiplyBy(camera.GetProjectionMatrix());
    environment->SetMatrix(projection);
    environment->SetTexGen(kTexGenEyeLinear);
}

void ReleaseGrabTextures() {
    GrabTextures& grabs = GetGrabTextures();
    if (grabs.defaultTexture != nullptr)
        ReleaseTemporary(grabs.defaultTexture);
    for (const auto& [id, texture] : grabs.named)
        ReleaseTemporary(texture);
    // Clearing comes last, since the record holds the pointers that the loop above returns to the
    // pool.
    ForgetGrabTextures();
}

void ForgetGrabTextures() {
    GrabTextures& grabs = GetGrabTextures();
    grabs.defaultTexture = nullptr;
    grabs.named.clear();
}

} // namespace ShaderLang
