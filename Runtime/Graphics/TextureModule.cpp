#include "Runtime/Graphics/TextureModule.h"

#include "Runtime/GfxDevice/GfxImageServices.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Graphics/TextureServices.h"

namespace Orvex {

namespace {

class GraphicsTextureServices : public TextureServices {
public:
    void GarbageCollectTemporaryRenderTextures(int32_t unusedFrames) override {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->GarbageCollect(unusedFrames);
    }
    void CreateTemporaryRenderTexturePool() override { Orvex::CreateTemporaryRenderTexturePool(); }
    void DestroyTemporaryRenderTexturePool() override { Orvex::DestroyTemporaryRenderTexturePool(); }
    void DestroyAllTemporaryRenderTextures() override {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->ReleaseAll();
    }
    int32_t GetDefaultTextureID(int32_t dimension) override { return GetDefaultTextureIDForDimension(dimension); }
    bool AreRenderTexturesEnabled() override { return RenderTexture::IsEnabled(); }
    bool GetActiveRenderTextureSize(int32_t& width, int32_t& height) override {
        const RenderTexture* active = RenderTexture::GetActive();
        if (active == nullptr)
            return false;
        width = active->GetWidth();
        height = active->GetHeight();
        return true;
    }
    Texture* GetTemporaryRenderTexture(int32_t width, int32_t height, int32_t depthFormat,
                                       int32_t colorFormat) override {
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        return pool != nullptr ? pool->GetTemporary(width, height, depthFormat, colorFormat, 0, 0, 1) : nullptr;
    }
    void ReleaseTemporaryRenderTexture(Texture* texture) override {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->ReleaseTemporary(static_cast<RenderTexture*>(texture));
    }
    void GrabPixels(Texture* texture, int32_t x, int32_t y, int32_t width, int32_t height) override {
        auto* target = static_cast<RenderTexture*>(texture);
        target->GrabPixels(x, y, width, height);
        target->CorrectVerticalTexelSize(true);
    }
    void SetFilterMode(Texture* texture, int32_t mode) override { texture->SetFilterMode(mode); }
};

} // namespace

void InstallTextureModule() {
    static GraphicsTextureServices services;
    InstallModuleInterface<TextureServices>(&services);
    TextureImageServices::Install();
}

const ModuleAreaDoors& GetTextureDoors() {
    static const ModuleDoor doors[] = {
        {"TextureServices", &IsModuleInterfaceInstalled<TextureServices>},
        {"GfxImageServices", &IsModuleInterfaceInstalled<GfxImageServices>},
    };
    static const ModuleAreaDoors area{"textures", true, doors};
    return area;
}

} // namespace Orvex
