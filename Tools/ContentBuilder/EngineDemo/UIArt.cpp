/*
 * Paints the kit's textures texel by texel in memory and makes the shader and material that show
 * them. Both atlas makers take the same path: check the counts, lay the cells out, size a clear
 * texture to the layout's farthest edges, then paint the cells into it. Layouts come from
 * functions that can be called on their own with the same arguments, so that sprite rectangles can
 * be had without making the texture. Cells are placed by rows counted down from the top, while
 * texels are stored from the bottom row up, and the painting code turns one into the other.
 */
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/AtlasPacker.h"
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

// Makes an RGBA32 texture and asks paint for the colour of its texels in storage order: x runs
// fastest, and y = 0 is the bottom row. On failure the half-made object is destroyed here, so that
// a caller gets null and has nothing to clean up.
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

// The atlas makers index both spans with one counter, so unequal counts must stop them before any
// texture is made.
bool OneCellASprite(const char* atlas, size_t sprites, size_t cells) {
    if (sprites == cells)
        return true;
    PrintfConsole("The atlas %s names %zu sprites for %zu cells\n", atlas, sprites, cells);
    return false;
}

// The sprite's picture in its cell, in its cell's colour where the picture takes its atlas's.
void PaintCellPicture(const PictureCell& cell, UIArtColor colour, const UIArtSpriteCell& place, Texture2D& texture) {
    // Drawn on a canvas of its own first, then put into the atlas at the cell's place. The layout
    // took the cell's size from the same picture, so the canvas fills the cell exactly.
    VectorPicture picture(cell.width, cell.height);
    if (cell.paintIn != nullptr)
        cell.paintIn(picture, {colour.r, colour.g, colour.b, colour.a});
    else
        cell.paint(picture);
    PaintPicture(picture, place.left, place.top, texture.GetRawImageData(), texture.GetDataWidth(),
                 texture.GetDataHeight());
}

// Each texel of the cell in the colour paint gives for its column and row from the cell's top left.
template <typename Paint>
void PaintCell(Texture2D& texture, const UIArtSpriteCell& cell, Paint paint) {
    const int32_t width = texture.GetDataWidth(), height = texture.GetDataHeight();
    // With a texture 32 wide and 64 high and a cell at left 8, top 16, row 0 lies in stored row 64
    // - 1 - 16 = 47, and its first texel at byte 4 * (47 * 32 + 8) = 6048. The next row down
    // starts one stored row earlier.
    for (int32_t row = 0; row < cell.height; ++row) {
        // The texels' rows run up from the texture's bottom.
        uint8_t* texel = texture.GetRawImageData() + 4 * ((height - 1 - cell.top - row) * width + cell.left);
        for (int32_t x = 0; x < cell.width; ++x, texel += 4) {
            const UIArtColor colour = paint(x, row);
            texel[0] = colour.r;
            texel[1] = colour.g;
            texel[2] = colour.b;
            texel[3] = colour.a;
        }
    }
}

// The cells of these sizes on one page, each with its frame's edge.
std::vector<UIArtSpriteCell> PackCells(const std::vector<AtlasSize>& sizes, const std::vector<int32_t>& borders) {
    // Places, sizes and borders share one index, so the result keeps the order in which the sizes
    // were given, and the painters rely on that order to find a sprite's cell.
    const AtlasPage page = PackAtlasPage(sizes);
    std::vector<UIArtSpriteCell> cells;
    for (size_t cell = 0; cell < sizes.size(); ++cell)
        cells.push_back({page.places[cell].left, page.places[cell].top, sizes[cell].width, sizes[cell].height,
                         borders[cell]});
    return cells;
}

// The page the cells lie on: as wide and high as their farthest edges.
std::pair<int32_t, int32_t> ExtentOf(const std::vector<UIArtSpriteCell>& layout) {
    int32_t width = 0, height = 0;
    for (const UIArtSpriteCell& cell : layout) {
        // Two cells 16 wide at left 0 and 16 give a width of 32. An empty layout gives 0 by 0.
        width = std::max(width, cell.left + cell.width);
        height = std::max(height, cell.top + cell.height);
    }
    return {width, height};
}

} // namespace

Texture2D* MakeFramedPicture(const char* name, int32_t width, int32_t height, UIArtColor fill, UIArtColor frame,
                             int32_t frameTexels) {
    return MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        // With a width of 16 and a frame of 2, columns 2 to 13 can take the fill. A frame half as
        // wide as the picture or wider leaves no fill at all.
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
    // The picture is copied texel for texel at its own size, its rows asked for in MakeTexture's
    // count, up from the bottom.
    return MakeTexture(name, picture.Width(), picture.Height(), [&](int32_t x, int32_t y) {
        const VectorPicture::Rgba colour = picture.At(x, y);
        return UIArtColor{colour[0], colour[1], colour[2], colour[3]};
    });
}

std::vector<UIArtSpriteCell> LayOutSpriteCells(std::span<const char* const> sprites,
                                               std::span<const PictureCell> extra) {
    std::vector<AtlasSize> sizes;
    std::vector<int32_t> borders;
    // A null picture stands for a sprite that has no drawing: it gets the flat cell's size and no
    // border.
    const auto add = [&](const PictureCell* picture) {
        sizes.push_back(picture != nullptr ? AtlasSize{picture->width, picture->height}
                                           : AtlasSize{kUIArtCell, kUIArtCell});
        borders.push_back(picture != nullptr ? picture->border : 0);
    };
    for (const char* sprite : sprites)
        add(FindSpritePicture(sprite));
    for (const PictureCell& picture : extra)
        add(&picture);
    return PackCells(sizes, borders);
}

Texture2D* MakeSpriteAtlasTexture(const char* name, std::span<const char* const> sprites,
                                  std::span<const UIArtColor> cells, std::span<const PictureCell> extra) {
    if (!OneCellASprite(name, sprites.size(), cells.size()))
        return nullptr;
    const std::vector<UIArtSpriteCell> layout = LayOutSpriteCells(sprites, extra);
    const auto [width, height] = ExtentOf(layout);
    // Cleared to begin with, since the cells' painters touch nothing outside their own cells and
    // the gaps between them would otherwise stay unset.
    Texture2D* texture = MakeTexture(name, width, height, [](int32_t, int32_t) { return UIArtColor{0, 0, 0, 0}; });
    if (texture == nullptr)
        return nullptr;
    for (size_t cell = 0; cell < layout.size(); ++cell) {
        // The layout holds the sprites first and the extras behind them: with 5 sprites, cell 7 is
        // extra 2. The extras have no entry in cells, so this test must come before cells is
        // indexed.
        if (cell >= sprites.size())
            PaintCellPicture(extra[cell - sprites.size()], {}, layout[cell], *texture);
        else if (const PictureCell* picture = FindSpritePicture(sprites[cell]))
            PaintCellPicture(*picture, cells[cell], layout[cell], *texture);
        else
            PaintCell(*texture, layout[cell], [&](int32_t, int32_t) { return cells[cell]; });
    }
    return texture;
}

Texture2D* MakeQuarteredPicture(const char* name, int32_t width, int32_t height, const UIArtColor (&quarters)[4],
                                UIArtColor frame, int32_t frameTexels) {
    // An odd size rounds down here, and the texel left over goes to the right or top half. At a
    // width of 17 the halves start at 0 and 8, and the last column has qx = 8, which is not
    // inside, so it takes the frame's colour.
    const int32_t halfWidth = width / 2;
    const int32_t halfHeight = height / 2;
    return MakeTexture(name, width, height, [&](int32_t x, int32_t y) {
        const bool right = x >= halfWidth;
        const bool top = y >= halfHeight;
        const int32_t qx = right ? x - halfWidth : x;
        const int32_t qy = top ? y - halfHeight : y;
        const bool inside = qx >= frameTexels && qy >= frameTexels && qx < halfWidth - frameTexels &&
                            qy < halfHeight - frameTexels;
        // Clockwise from the bottom left: 0, 1 above it, 2 at the top right, 3 below that.
        return inside ? quarters[right ? (top ? 2 : 3) : (top ? 1 : 0)] : frame;
    });
}

std::vector<UIArtSpriteCell> LayOutShapedCells(std::span<const char* const> sprites,
                                               std::span<const UIArtShapedCell> cells) {
    std::vector<AtlasSize> sizes;
    std::vector<int32_t> borders;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        // The bound lets a layout be asked for with fewer names than cells; the cells past the
        // names are squares of their own side.
        const PictureCell* picture = cell < sprites.size() ? FindSpritePicture(sprites[cell]) : nullptr;
        sizes.push_back(picture != nullptr ? AtlasSize{picture->width, picture->height}
                                           : AtlasSize{cells[cell].side, cells[cell].side});
        borders.push_back(picture != nullptr ? picture->border : 0);
    }
    return PackCells(sizes, borders);
}

namespace {

// The shaped cell's texel at the column and row from its top left corner.
UIArtColor ShapedTexel(const UIArtShapedCell& cell, int32_t x, int32_t row) {
    constexpr UIArtColor kClear{0, 0, 0, 0};
    if (cell.shape == UIArtShape::kFlat)
        return cell.color;
    // From the square's middle, down and to the right.
    const float half = cell.side / 2.0f;
    // Measured from the texel's centre, hence the half: with a side of 32, columns 15 and 16 lie
    // at -0.5 and 0.5, so the shape comes out symmetrical.
    const float dx = x + 0.5f - half;
    const float dy = row + 0.5f - half;
    // Two texels of the cell's inset stay clear.
    const float outer = half - 2.0f;
    if (cell.shape == UIArtShape::kFrame || cell.shape == UIArtShape::kCornerOpenFrame) {
        // The larger of the two distances makes a square outline. For a side of 32, outer is 14
        // and the band 2 wide, so columns 2 and 3 are lit and column 4 is clear. Texel centres are
        // one apart, so a band of at least one texel cannot fall between them.
        const float edge = std::max(std::fabs(dx), std::fabs(dy));
        // A sixteenth of the side, so that a frame stretched over a picture hides little of it.
        const bool onEdge = edge < outer && edge >= outer - std::max(1.0f, cell.side / 16.0f);
        // For a side of 32 this is 10.67 - 16 = -5.33, which opens columns and rows 0 to 10 of the
        // top left corner.
        const float corner = cell.side / 3.0f - half;
        const bool open = cell.shape == UIArtShape::kCornerOpenFrame && dx < corner && dy < corner;
        return onEdge && !open ? cell.color : kClear;
    }
    // Disc and ring: for a side of 32 the rim is white from 10 to 14 from the middle, whatever the
    // cell's colour. Inside it the disc takes that colour and the ring stays clear. At a side of
    // 10 or less the 3 texel minimum uses up the whole radius, and the rim fills the shape.
    const float distance = std::sqrt(dx * dx + dy * dy);
    // The rim is an eighth of the side.
    const float rim = outer - std::max(3.0f, cell.side / 8.0f);
    if (distance >= outer)
        return kClear;
    if (distance >= rim)
        return UIArtColor{255, 255, 255, 255};
    return cell.shape == UIArtShape::kDisc ? cell.color : kClear;
}

} // namespace

Texture2D* MakeShapedCellAtlasTexture(const char* name, std::span<const char* const> sprites,
                                      std::span<const UIArtShapedCell> cells) {
    if (!OneCellASprite(name, sprites.size(), cells.size()))
        return nullptr;
    const std::vector<UIArtSpriteCell> layout = LayOutShapedCells(sprites, cells);
    const auto [width, height] = ExtentOf(layout);
    Texture2D* texture = MakeTexture(name, width, height, [](int32_t, int32_t) { return UIArtColor{0, 0, 0, 0}; });
    if (texture == nullptr)
        return nullptr;
    // A sprite with a drawing ignores its cell's shape and side and uses the colour alone, if its
    // picture takes one. LayOutShapedCells makes the same choice by the same lookup, so size and
    // content agree.
    for (size_t index = 0; index < cells.size(); ++index) {
        if (const PictureCell* picture = FindSpritePicture(sprites[index]))
            PaintCellPicture(*picture, cells[index].color, layout[index], *texture);
        else
            PaintCell(*texture, layout[index],
                      [&](int32_t x, int32_t row) { return ShapedTexel(cells[index], x, row); });
    }
    return texture;
}

Shader* MakeUIShader() {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetName(Game::kUIShaderName);
    // The qualified call stores the source through the TextAsset base, whatever Shader itself
    // declares under that name.
    shader->TextAsset::SetScript(Game::kUIShaderSource);
    return shader;
}

Material* MakeUIMaterial(const char* name, Shader& shader, Texture2D& texture) {
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetName(name);
    // Init turns the property's name into the number that SetSavedTexture takes, so it must run
    // first.
    int32_t mainTex = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(mainTex, "_MainTex");
    // The texture is referred to by instance ID, not by pointer.
    material->SetSavedTexture(mainTex, PPtr<Texture>(texture.GetInstanceID()));
    return material;
}

} // namespace Orvex
