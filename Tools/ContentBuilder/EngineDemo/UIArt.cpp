#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include "Assets/ui/UITexture.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>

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

Texture2D* MakePictureAtlasTexture(const char* name, std::span<const UIArtColor> cells,
                                   std::span<const PictureCell> pictures) {
    const auto flatWidth = static_cast<int32_t>(cells.size()) * kUIArtCell;
    int32_t width = flatWidth;
    int32_t height = kUIArtCell;
    for (const PictureCell& picture : pictures) {
        width += picture.width;
        height = std::max(height, picture.height);
    }
    Texture2D* texture = MakeTexture(name, width, height, [&](int32_t x, int32_t) {
        return x < flatWidth ? cells[x / kUIArtCell] : UIArtColor{0, 0, 0, 0};
    });
    if (texture != nullptr)
        PaintPictureCells(pictures, flatWidth, texture->GetRawImageData(), width, height);
    return texture;
}

Texture2D* MakeQuarteredPicture(const char* name, int32_t width, int32_t height, const UIArtColor (&quarters)[4],
                                UIArtColor frame, int32_t frameTexels) {
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    return MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        const bool right = x >= halfWidth;
        const bool top = y >= halfHeight;
        const int32_t qx = right ? x - halfWidth : x;
        const int32_t qy = top ? y - halfHeight : y;
        const bool inside = qx >= frameTexels && qy >= frameTexels && qx < halfWidth - frameTexels &&
                            qy < halfHeight - frameTexels;
        return inside ? quarters[right ? (top ? 2 : 3) : (top ? 1 : 0)] : frame;
    });
}

Texture2D* MakeShapedCellAtlasTexture(const char* name, std::span<const UIArtShapedCell> cells) {
    int32_t width = 0;
    int32_t height = 0;
    for (const UIArtShapedCell& cell : cells) {
        width += cell.side;
        height = std::max(height, cell.side);
    }
    constexpr UIArtColor kClear{0, 0, 0, 0};
    return MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        int32_t start = 0;
        for (const UIArtShapedCell& cell : cells) {
            if (x >= start + cell.side) {
                start += cell.side;
                continue;
            }
            if (cell.shape == UIArtShape::kFlat)
                return cell.color;
            // Centred in the cell's square at the top of the texture and, mirrored, at its bottom,
            // so the sprite's rows find it on either side.
            const float half = cell.side / 2.0f;
            const float dx = x - start + 0.5f - half;
            const float dyTop = y + 0.5f - half;
            const float dyBottom = y + 0.5f - (height - half);
            // Two texels of the cell's inset stay clear.
            const float outer = half - 2.0f;
            if (cell.shape == UIArtShape::kFrame || cell.shape == UIArtShape::kCornerOpenFrame) {
                // From the nearer copy's middle, its rows counted from the texture's edge it stands at.
                const float dy = std::fabs(dyTop) < std::fabs(dyBottom) ? dyTop : -dyBottom;
                const float edge = std::max(std::fabs(dx), std::fabs(dy));
                // A sixteenth of the side, so that a frame stretched over a picture hides little of it.
                const bool onEdge = edge < outer && edge >= outer - std::max(1.0f, cell.side / 16.0f);
                const float corner = cell.side / 3.0f - half;
                const bool open = cell.shape == UIArtShape::kCornerOpenFrame && dx < corner && dy < corner;
                return onEdge && !open ? cell.color : kClear;
            }
            const float distance = std::min(std::sqrt(dx * dx + dyTop * dyTop), std::sqrt(dx * dx + dyBottom * dyBottom));
            // The rim is an eighth of the side.
            const float rim = outer - std::max(3.0f, cell.side / 8.0f);
            if (distance >= outer)
                return kClear;
            if (distance >= rim)
                return UIArtColor{255, 255, 255, 255};
            return cell.shape == UIArtShape::kDisc ? cell.color : kClear;
        }
        return kClear;
    });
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
