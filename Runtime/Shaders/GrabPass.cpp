#include "Runtime/Shaders/GrabPass.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureServices.h"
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

struct GrabTextures {
    Texture* defaultTexture = nullptr;
    std::vector<std::pair<int32_t, Texture*>> named;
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

Texture* TakeAndGrab(ShaderCameraServices& camera) {
    TextureServices& textures = GetModuleInterface<TextureServices>();
    int32_t width = 0;
    int32_t height = 0;
    if (!textures.GetActiveRenderTextureSize(width, height)) {
        float viewportWidth = 0.0f;
        float viewportHeight = 0.0f;
        camera.GetScreenViewportSize(viewportWidth, viewportHeight);
        width = static_cast<int32_t>(viewportWidth + 0.5f);
        height = static_cast<int32_t>(viewportHeight + 0.5f);
    }
    const int32_t format = camera.IsRenderingHDR() ? kDefaultHDRFormat : kDefaultFormat;
    Texture* texture = textures.GetTemporaryRenderTexture(width, height, kDepthFormat24, format);
    if (texture == nullptr)
        return nullptr;
    int32_t rect[4];
    camera.GetRenderRectangleInPixels(rect);
    textures.GrabPixels(texture, rect[0], rect[1], rect[2], rect[3]);
    return texture;
}

Texture* FindOrGrab(int32_t name, ShaderCameraServices& camera) {
    GrabTextures& grabs = GetGrabTextures();
    if (name == -1) {
        if (grabs.defaultTexture != nullptr)
            GetModuleInterface<TextureServices>().ReleaseTemporaryRenderTexture(grabs.defaultTexture);
        grabs.defaultTexture = TakeAndGrab(camera);
        return grabs.defaultTexture;
    }
    for (const auto& [id, texture] : grabs.named)
        if (id == name)
            return texture;
    Texture* texture = TakeAndGrab(camera);
    if (texture != nullptr)
        grabs.named.emplace_back(name, texture);
    return texture;
}

// Clip space to texture space; y flips where the device's texture origin is at the top.
Matrix4x4f ClipToTextureMatrix() {
    const GfxDevice& device = GetGfxDevice();
    const float s = device.GetInvertProjection() || device.UsesOpenGLTextureCoords() ? 0.5f : -0.5f;
    Matrix4x4f matrix;
    matrix.SetZero();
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
    Texture* texture = FindOrGrab(grabTextureName, camera);
    if (texture == nullptr)
        return;
    GetModuleInterface<TextureServices>().SetFilterMode(texture, 1);
    const int32_t name = grabTextureName != -1 ? grabTextureName : DefaultGrabName();
    global->SetTextureWithPlacement(name, texture, 1.0f, 1.0f, 0.0f, 0.0f);
    TexEnv* environment = global->FindTexEnv(name);
    Matrix4x4f projection = ClipToTextureMatrix();
    projection.MultiplyBy(camera.GetProjectionMatrix());
    environment->SetMatrix(projection);
    environment->SetTexGen(kTexGenEyeLinear);
}

void ReleaseGrabTextures() {
    GrabTextures& grabs = GetGrabTextures();
    TextureServices& textures = GetModuleInterface<TextureServices>();
    if (grabs.defaultTexture != nullptr)
        textures.ReleaseTemporaryRenderTexture(grabs.defaultTexture);
    for (const auto& [id, texture] : grabs.named)
        textures.ReleaseTemporaryRenderTexture(texture);
    ForgetGrabTextures();
}

void ForgetGrabTextures() {
    GrabTextures& grabs = GetGrabTextures();
    grabs.defaultTexture = nullptr;
    grabs.named.clear();
}

} // namespace ShaderLang
