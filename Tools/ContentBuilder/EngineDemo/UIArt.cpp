#include "Tools/ContentBuilder/EngineDemo/UIArt.h"

#include "Assets/ui/UITexture.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace Orvex {
namespace {

template <typename Paint>
Texture2D* MakeTexture(const char* name, int32_t width, int32_t height, Paint paint) {
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1) || texture->GetRawImageData() == nullptr) {
        PrintfConsole("The texture %s cannot be made\n", name);
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetName(name);
    uint8_t* texel = texture->GetRawImageData();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x, texel += 4) {
            const UIArtColor color = paint(x, y);
            texel[0] = color.r;
            texel[1] = color.g;
            texel[2] = color.b;
            texel[3] = color.a;
        }
    return texture;
}

} // namespace

Texture2D* MakeFramedPicture(const char* name, int32_t width, int32_t height, UIArtColor fill, UIArtColor frame,
                             int32_t frameTexels) {
    return MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        const bool inside = x >= frameTexels && y >= frameTexels && x < width - frameTexels &&
                            y < height - frameTexels;
        return inside ? fill : frame;
    });
}

Texture2D* MakeCellAtlasTexture(const char* name, std::span<const UIArtColor> cells) {
    const auto width = static_cast<int32_t>(cells.size()) * kUIArtCell;
    return MakeTexture(name, width, kUIArtCell, [&](int32_t x, int32_t) { return cells[x / kUIArtCell]; });
}

Shader* MakeUIShader() {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetName(Game::kUIShaderName);
    shader->TextAsset::SetScript(Game::kUIShaderSource);
    return shader;
}

Material* MakeUIMaterial(const char* name, Shader& shader, Texture2D& texture) {
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetName(name);
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    material->SetSavedTexture(mainTex, PPtr<Texture>(texture.GetInstanceID()));
    return material;
}

} // namespace Orvex
