// Tools/ContentBuilder/EngineDemo/UIArt.h
#pragma once
// Pictures the content builder paints itself for the UI kit's widgets, so that no outside art goes
// into the data: framed flat-coloured pictures, atlas textures of flat cells and drawn pictures, and
// the kit's shader with a material over a texture. The objects made are the caller's to write and
// destroy; null, with a line, when a texture cannot be made.
#include <cstdint>
#include <span>
#include <vector>

namespace Orvex {

struct PictureCell;
class VectorPicture;

class Material;
class Shader;
class Texture2D;

struct UIArtColor {
    uint8_t r, g, b, a;
};

// The side of an atlas cell, in texels.
constexpr int32_t kUIArtCell = 16;

// The fill colour inside a frame of the other colour, frame texels wide.
Texture2D* MakeFramedPicture(const char* name, int32_t width, int32_t height, UIArtColor fill, UIArtColor frame,
                             int32_t frameTexels);
// The drawn picture alone, at its own size.
Texture2D* MakeDrawnPicture(const char* name, const PictureCell& picture);
Texture2D* MakeVectorPicture(const char* name, const VectorPicture& picture);
// Four quarters of their own colours, each inside a frame of the frame colour: quarter 0 at the
// bottom left, 1 at the top left, 2 at the top right, 3 at the bottom right.
Texture2D* MakeQuarteredPicture(const char* name, int32_t width, int32_t height, const UIArtColor (&quarters)[4],
                                UIArtColor frame, int32_t frameTexels);

// Where a sprite lies in an atlas of named sprites: its top left corner (rows counted down from the
// texture's top, as the sprite's rectangle reads them), its size and the depth of its frame's edge.
struct UIArtSpriteCell {
    int32_t left, top, width, height, border;
};
// The sprites, then the extra pictures, packed on one page: the drawn picture of the sprite's name
// where there is one, else a flat cell of the sprite's colour, kUIArtCell a side.
std::vector<UIArtSpriteCell> LayOutSpriteCells(std::span<const char* const> sprites,
                                               std::span<const PictureCell> extra = {});
// The atlas as LayOutSpriteCells lays it, clear between its cells.
Texture2D* MakeSpriteAtlasTexture(const char* name, std::span<const char* const> sprites,
                                  std::span<const UIArtColor> cells, std::span<const PictureCell> extra = {});

// A cell of an atlas whose cells have sides of their own: a flat square, a disc (clear outside its
// circle, a light rim inside its edge), a ring (the rim alone), a frame (a square's edge of the
// cell's colour, clear inside, so that what it frames shows through it) or a frame open at its top
// left corner (a third of each side clear from that corner, where a label at the corner stands).
enum class UIArtShape : uint8_t { kFlat, kDisc, kRing, kFrame, kCornerOpenFrame };
struct UIArtShapedCell {
    UIArtColor color;
    int32_t side;
    UIArtShape shape;
};
// The cells packed on one page, each a square of its side; a sprite the builder draws a picture
// for takes its picture's size instead.
std::vector<UIArtSpriteCell> LayOutShapedCells(std::span<const char* const> sprites,
                                               std::span<const UIArtShapedCell> cells);
Texture2D* MakeShapedCellAtlasTexture(const char* name, std::span<const char* const> sprites,
                                      std::span<const UIArtShapedCell> cells);

// "Unlit/Transparent Colored" as text, which the player parses on load against its device.
Shader* MakeUIShader();
Material* MakeUIMaterial(const char* name, Shader& shader, Texture2D& texture);

} // namespace Orvex
