#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"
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
#include <utility>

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

bool OneCellASprite(const char* atlas, size_t sprites, size_t cells) {
    if (sprites == cells)
        return true;
    PrintfConsole("The atlas %s names %zu sprites for %zu cells\n", atlas, sprites, cells);
    return false;
}

// The sprite's picture at its column, in its cell's colour where the picture takes its atlas's.
void PaintCellPicture(const PictureCell& cell, UIArtColor colour, int32_t left, Texture2D& texture) {
    VectorPicture picture(cell.width, cell.height);
    if (cell.paintIn != nullptr)
        cell.paintIn(picture, {colour.r, colour.g, colour.b, colour.a});
    else
        cell.paint(picture);
    PaintPicture(picture, left, texture.GetRawImageData(), texture.GetDataWidth(), texture.GetDataHeight());
}

// The texture's width and height: the cells side by side, as high as the highest.
std::pair<int32_t, int32_t> ExtentOf(const std::vector<UIArtSpriteCell>& layout) {
    int32_t height = 0;
    for (const UIArtSpriteCell& cell : layout)
        height = std::max(height, cell.height);
    return {layout.empty() ? 0 : layout.back().left + layout.back().width, height};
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

Texture2D* MakeDrawnPicture(const char* name, const PictureCell& picture) {
    VectorPicture drawn(picture.width, picture.height);
    picture.paint(drawn);
    return MakeVectorPicture(name, drawn);
}

Texture2D* MakeVectorPicture(const char* name, const VectorPicture& picture) {
    return MakeTexture(name, picture.Width(), picture.Height(), [&](int32_t x, int32_t y) {
        const VectorPicture::Rgba colour = picture.At(x, y);
        return UIArtColor{colour[0], colour[1], colour[2], colour[3]};
    });
}

Texture2D* MakeCellAtlasTexture(const char* name, std::span<const UIArtColor> cells) {
    const auto width = static_cast<int32_t>(cells.size()) * kUIArtCell;
    return MakeTexture(name, width, kUIArtCell, [&](int32_t x, int32_t) { return cells[x / kUIArtCell]; });
}

std::vector<UIArtSpriteCell> LayOutSpriteCells(std::span<const char* const> sprites,
                                               std::span<const PictureCell> extra) {
    std::vector<UIArtSpriteCell> cells;
    int32_t left = 0;
    const auto add = [&](const PictureCell* picture) {
        cells.push_back(picture != nullptr ? UIArtSpriteCell{left, picture->width, picture->height, picture->border}
                                           : UIArtSpriteCell{left, kUIArtCell, kUIArtCell, 0});
        left += cells.back().width;
    };
    for (const char* sprite : sprites)
        add(FindSpritePicture(sprite));
    for (const PictureCell& picture : extra)
        add(&picture);
    return cells;
}

Texture2D* MakeSpriteAtlasTexture(const char* name, std::span<const char* const> sprites,
                                  std::span<const UIArtColor> cells, std::span<const PictureCell> extra) {
    if (!OneCellASprite(name, sprites.size(), cells.size()))
        return nullptr;
    const std::vector<UIArtSpriteCell> layout = LayOutSpriteCells(sprites, extra);
    const auto [width, height] = ExtentOf(layout);
    // The flat cells' colours by column; the pictures' columns start clear.
    Texture2D* texture = MakeTexture(name, width, height, [&](int32_t x, int32_t) {
        for (size_t cell = 0; cell < sprites.size(); ++cell)
            if (x < layout[cell].left + layout[cell].width)
                return FindSpritePicture(sprites[cell]) == nullptr ? cells[cell] : UIArtColor{0, 0, 0, 0};
        return UIArtColor{0, 0, 0, 0};
    });
    if (texture == nullptr)
        return nullptr;
    for (size_t cell = 0; cell < layout.size(); ++cell) {
        if (cell >= sprites.size())
            PaintPictureCells({&extra[cell - sprites.size()], 1}, layout[cell].left, texture->GetRawImageData(), width,
                              height);
        else if (const PictureCell* picture = FindSpritePicture(sprites[cell]))
            PaintCellPicture(*picture, cells[cell], layout[cell].left, *texture);
    }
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

std::vector<UIArtSpriteCell> LayOutShapedCells(std::span<const char* const> sprites,
                                               std::span<const UIArtShapedCell> cells) {
    std::vector<UIArtSpriteCell> layout;
    int32_t left = 0;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        const PictureCell* picture = cell < sprites.size() ? FindSpritePicture(sprites[cell]) : nullptr;
        layout.push_back(picture != nullptr ? UIArtSpriteCell{left, picture->width, picture->height, picture->border}
                                            : UIArtSpriteCell{left, cells[cell].side, cells[cell].side, 0});
        left += layout.back().width;
    }
    return layout;
}

Texture2D* MakeShapedCellAtlasTexture(const char* name, std::span<const char* const> sprites,
                                      std::span<const UIArtShapedCell> cells) {
    if (!OneCellASprite(name, sprites.size(), cells.size()))
        return nullptr;
    const std::vector<UIArtSpriteCell> layout = LayOutShapedCells(sprites, cells);
    const auto [width, height] = ExtentOf(layout);
    constexpr UIArtColor kClear{0, 0, 0, 0};
    Texture2D* texture = MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        for (size_t index = 0; index < cells.size(); ++index) {
            const UIArtShapedCell& cell = cells[index];
            const int32_t start = layout[index].left;
            if (x >= start + layout[index].width)
                continue;
            if (FindSpritePicture(sprites[index]) != nullptr)
                return kClear;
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
    if (texture == nullptr)
        return nullptr;
    for (size_t index = 0; index < cells.size(); ++index)
        if (const PictureCell* picture = FindSpritePicture(sprites[index]))
            PaintCellPicture(*picture, cells[index].color, layout[index].left, *texture);
    return texture;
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
