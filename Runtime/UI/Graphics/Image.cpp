// Runtime/UI/Graphics/Image.cpp
#include "Runtime/UI/Graphics/Image.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/ICanvasRaycastFilter.h"
#include "OrvexEngine/Api/ISerializationCallbackReceiver.h"
#include "OrvexEngine/Api/InspectorAttributes.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/OrvexException.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"
#include "Runtime/UI/Graphics/LayoutElementSlots.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"

#include <cmath>

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;
using Orvex::Vector2Layout;
using Orvex::Vector4Layout;

// Used when a sprite or canvas is absent or stores a density of 0; with neither usable,
// pixelsPerUnit() gives 100 / 100 = 1.
constexpr float kDefaultPixelsPerUnit = 100.0F;
// Bounds the vertex count of a tiled image: a centre of 100 by 100 tiles is already 10000 quads,
// or 40000 vertices.
constexpr int32_t kMaxTilesPerAxis = 100;

// The position and texture stops of a sliced image and the corners of a filled one, shared by
// every build.
Vector2Layout s_VertScratch[4];
// Paired by index with s_VertScratch: stop i of one is the texture coordinate of stop i of the
// other.
Vector2Layout s_UVScratch[4];
// Corners run lower left, upper left, upper right, lower right. RadialCut finds a corner's
// neighbours by index modulo 4, so this order must hold. Cuts are made in place, so SetPartCorners
// has to refill both arrays before the next piece is cut.
Vector2Layout s_Xy[4];
Vector2Layout s_Uv[4];

// A stored 0 would divide every size by zero: the default stands in for it.
float UsablePixelsPerUnit(float value) {
    return value == 0.0F ? kDefaultPixelsPerUnit : value;
}

// Turns sprite pixels into rectangle units when given pixelsPerUnit(). That divisor is kept from
// being zero by UsablePixelsPerUnit.
Vector4Layout Divided(Vector4Layout v, float by) {
    return {v.x / by, v.y / by, v.z / by, v.w / by};
}

// Borders wider than the rectangle on an axis shrink in proportion to fill it exactly.
Vector4Layout GetAdjustedBorders(Vector4Layout border, Orvex::RectLayout rect) {
    // Borders of 30 and 10 on a side of 20 have the ratio 20 / 40 = 0.5 and become 15 and 5. The
    // test for a zero sum matters when the size is negative and there are no borders, where the
    // ratio would divide by zero.
    const auto fit = [](float& low, float& high, float size) {
        const float sum = low + high;
        if (size < sum && sum != 0.0F) {
            const float ratio = size / sum;
            low *= ratio;
            high *= ratio;
        }
    };
    // Border components are left, bottom, right, top, so x pairs with z across the width and y
    // with w up the height. Each axis shrinks on its own.
    fit(border.x, border.z, rect.width);
    fit(border.y, border.w, rect.height);
    return border;
}

// The vertex comes in by value as a template: its colour and other members are kept for all four
// corners while position and texture coordinate are overwritten. Four vertices make one quad, in
// the same corner order that AddFilledQuad uses.
void AddQuad(VertexList* vbo, UIVertex v, Vector2Layout posMin, Vector2Layout posMax, Vector2Layout uvMin,
             Vector2Layout uvMax) {
    const auto add = [&](float x, float y, float u, float w) {
        v.position = {x, y, 0.0F};
        v.uv0 = {u, w};
        Vertices::Add(vbo, v);
    };
    add(posMin.x, posMin.y, uvMin.x, uvMin.y);
    add(posMin.x, posMax.y, uvMin.x, uvMax.y);
    add(posMax.x, posMax.y, uvMax.x, uvMax.y);
    add(posMax.x, posMin.y, uvMax.x, uvMin.y);
}

// Whole tiles of `size` from min while below max, the last cut at max with its texture coordinate
// cut in proportion: f(start, end, clippedUvMax). A step too small to advance ends the run.
template <typename F>
void ForEachTile(float min, float max, float size, float uvMin, float uvMax, F&& f) {
    // With min 0, max 25, size 10 and texture 0 to 1, the runs are 0 to 10, 10 to 20 and 20 to 25,
    // the last with its texture ending at 0.5.
    float clip = uvMax;
    for (float start = min; start < max; start += size) {
        float end = start + size;
        if (end > max) {
            // Has to come before end is cut, because end - start must still be the full tile
            // length here. In the example above this is 0 + 5 * 1 / 10 = 0.5.
            clip = uvMin + (max - start) * (uvMax - uvMin) / (end - start);
            end = max;
        }
        f(start, end, clip);
        // A size of 0, or one so small that float addition loses it, would leave start where it is
        // and loop forever. The callback has run once by then.
        if (start + size <= start)
            return;
    }
}

// An origin outside 0 to 3 is taken round the quad, so it always names one of its corners.
int32_t CornerOf(int32_t origin) {
    // The remainder of a negative number is negative or zero in C++, hence the added 4: -1 gives
    // (-1 + 4) % 4 = 3, and 5 gives 1.
    return ((origin % 4) + 4) % 4;
}

// Moves the points of the quad for a wedge of the angle (cos, sin) turning around the corner.
void RadialCut(Vector2Layout (&xy)[4], float cos, float sin, bool invert, int32_t corner) {
    // i0 is the centre of the turn and never moves; i2 lies opposite it and supplies the far end
    // of both axes. The other two are its neighbours along the edges.
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    // From an odd corner the next corner lies along the horizontal edge, from an even one along
    // the vertical edge. The two halves of this function are therefore the same cut with the
    // neighbours' roles exchanged.
    if ((corner & 1) == 1) {
        if (sin > cos) {
            // Dividing by the larger component pushes the ray out until it meets the edge of the
            // quad. The smaller one then is the fraction along that edge: at 22.5 degrees, sin /
            // cos is about 0.414.
            cos /= sin;
            sin = 1.0F;
            if (invert) {
                // The kept part is a triangle here, so two corners are put on the same point and
                // the quad still has four vertices.
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1.0F;
            if (!invert) {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            // At exactly 45 degrees of the unit quad the ray runs into the opposite corner, so
            // both fractions are 1.
            cos = 1.0F;
            sin = 1.0F;
        }
        // Uses the fractions as normalised above. When the ray leaves through the other edge, the
        // fraction is 1 and this completes the triangle; otherwise it slides one neighbour to the
        // point where the ray leaves.
        if (invert)
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        return;
    }
    // From the lower left corner, without invert, the part between the bottom edge and the ray is
    // kept; with invert, the part between the ray and the left edge.
    if (cos > sin) {
        sin /= cos;
        cos = 1.0F;
        if (!invert) {
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
            xy[i2].y = xy[i1].y;
        }
    } else if (sin > cos) {
        cos /= sin;
        sin = 1.0F;
        if (invert) {
            xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
            xy[i3].x = xy[i2].x;
        }
    } else {
        cos = 1.0F;
        sin = 1.0F;
    }
    // As for odd corners, this must follow the normalising. Without invert at 22.5 degrees cos is
    // 1 here, so i1 joins i2 on the far edge and a triangle is left.
    if (invert)
        xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    else
        xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
}

// Cuts the quad to the fraction of its wedge; false when nothing of it is left to draw.
bool RadialCut(Vector2Layout (&xy)[4], Vector2Layout (&uv)[4], float fill, bool invert, int32_t corner) {
    // A sliver this thin is dropped, which also covers the pieces of a radial fill that it has not
    // reached yet, whose share is clamped to 0.
    if (fill < 0.001F)
        return false;
    // Neighbouring corners are mirror images, so the same turning direction needs the opposite
    // cut. Callers pass m_FillClockwise as invert, and this flip makes it mean clockwise at all
    // four corners.
    if ((corner & 1) == 1)
        invert = !invert;
    // Only the cut without invert can skip the work here. An inverted full fill becomes angle 0
    // below, which leaves the corners where they were.
    if (!invert && fill > 0.999F)
        return true;
    // An inverted cut keeps what lies beyond the ray, so the ray must stop at the remaining share:
    // a fill of 0.25 puts it at 0.75 of the quarter turn.
    float a = Mathf::Clamp01(fill);
    if (invert)
        a = 1.0F - a;
    const float angle = a * 1.5707964F;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Positions and texture coordinates take the same cut, each as fractions of its own rectangle,
    // so the picture stays in place while it is uncovered. The angle is therefore that of a unit
    // quad: on a wide image half a fill still ends at the opposite corner.
    RadialCut(xy, c, s, invert, corner);
    RadialCut(uv, c, s, invert, corner);
    return true;
}

// Corners of the part of the drawing area v and texture area t between the fractions.
void SetPartCorners(Vector4Layout v, Vector4Layout t, float fx0, float fx1, float fy0, float fy1) {
    // Starts from the whole areas and not from the current corners, so it also undoes an earlier
    // cut. Fractions 0, 0.5, 0.5, 1 on an area 100 wide and 40 high from the origin give the upper
    // left quarter, x 0 to 50 and y 20 to 40.
    const auto set = [fx0, fx1, fy0, fy1](Vector2Layout (&p)[4], Vector4Layout r) {
        p[0].x = p[1].x = Mathf::Lerp(r.x, r.z, fx0);
        p[2].x = p[3].x = Mathf::Lerp(r.x, r.z, fx1);
        p[0].y = p[3].y = Mathf::Lerp(r.y, r.w, fy0);
        p[1].y = p[2].y = Mathf::Lerp(r.y, r.w, fy1);
    };
    set(s_Xy, v);
    set(s_Uv, t);
}

// Emits the shared corners as they stand, so it must follow the SetPartCorners and RadialCut of
// the same piece.
void AddFilledQuad(VertexList* vbo, UIVertex v) {
    for (int i = 0; i < 4; ++i) {
        v.position = {s_Xy[i].x, s_Xy[i].y, 0.0F};
        v.uv0 = s_Uv[i];
        Vertices::Add(vbo, v);
    }
}

} // namespace

// The fill defaults draw the whole sprite until an amount below 1 is set, and a threshold of 1
// makes IsRaycastLocationValid accept a point without sampling the texture.
void Image::Construct() {
    m_FillCenter = true;
    m_FillMethod = static_cast<int32_t>(FillMethod::Radial360);
    m_FillAmount = 1.0F;
    m_FillClockwise = true;
    m_EventAlphaThreshold = 1.0F;
    MaskableGraphic::Construct();
}

// A new sprite can change the texture, the vertices and the preferred size, so everything is
// marked dirty. The call goes through the virtual slot so that a derived class's override is
// reached.
void Image::sprite(Sprite value) {
    if (SetPropertyUtility::SetClass(m_Sprite, value))
        Game::CallVirtual<&Graphic::SetAllDirty>(static_cast<Graphic*>(this));
}

// The sprite that is really drawn: the override hides m_Sprite without changing it, and clearing
// the override brings m_Sprite back.
Sprite Image::overrideSprite() {
    return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
}

void Image::overrideSprite(Sprite value) {
    if (SetPropertyUtility::SetClass(m_OverrideSprite, value))
        Game::CallVirtual<&Graphic::SetAllDirty>(static_cast<Graphic*>(this));
}

namespace {

// Shared by the setters whose values shape the vertices. Nothing is marked when the stored value
// already equals the new one.
template <typename T>
void SetAndDirty(Image* image, T& field, T value) {
    if (SetPropertyUtility::SetStruct(field, value))
        Game::CallVirtual<&Graphic::SetVerticesDirty>(static_cast<Graphic*>(image));
}

} // namespace

void Image::type(Type value) {
    SetAndDirty(this, m_Type, static_cast<int32_t>(value));
}

void Image::preserveAspect(bool value) {
    SetAndDirty(this, m_PreserveAspect, value);
}

void Image::fillCenter(bool value) {
    SetAndDirty(this, m_FillCenter, value);
}

// The origin means something different for each method, with two ends for a linear fill and four
// corners or edges for a radial one, so an old origin is not carried over. Setting the same method
// again keeps it.
void Image::fillMethod(FillMethod value) {
    if (!SetPropertyUtility::SetStruct(m_FillMethod, static_cast<int32_t>(value)))
        return;
    Game::CallVirtual<&Graphic::SetVerticesDirty>(static_cast<Graphic*>(this));
    m_FillOrigin = 0;
}

// Clamping before the comparison means that setting 1.5 on a full image stores nothing new and
// causes no rebuild.
void Image::fillAmount(float value) {
    SetAndDirty(this, m_FillAmount, Mathf::Clamp01(value));
}

void Image::fillClockwise(bool value) {
    SetAndDirty(this, m_FillClockwise, value);
}

// Stored unchecked. Radial fills bring it into 0 to 3 through CornerOf, while linear fills test
// only for 1 and start from the near end otherwise.
void Image::fillOrigin(int32_t value) {
    SetAndDirty(this, m_FillOrigin, value);
}

Texture Image::mainTexture() {
    const Sprite shown = overrideSprite();
    if (!shown)
        return Graphic::mainTexture();
    return shown.texture();
}

// The squares keep components of opposite sign from cancelling out. GenerateSlicedSprite and
// GenerateTiledSprite use the answer to decide whether there is a frame to draw.
bool Image::hasBorder() {
    const Sprite shown = overrideSprite();
    if (!shown)
        return false;
    const Vector4Layout b = shown.border();
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0.0F;
}

// The number of sprite pixels to one rectangle unit. A sprite of 200 on a canvas of 100 gives 2,
// so 64 pixels take up 32 units.
float Image::pixelsPerUnit() {
    const float spritePixelsPerUnit = m_Sprite ? UsablePixelsPerUnit(m_Sprite.pixelsPerUnit()) : kDefaultPixelsPerUnit;
    const Canvas owner = canvas();
    const float referencePixelsPerUnit =
        owner ? UsablePixelsPerUnit(owner.referencePixelsPerUnit()) : kDefaultPixelsPerUnit;
    return spritePixelsPerUnit / referencePixelsPerUnit;
}

// Loaded data bypasses the setters, so the ranges are restored here. An origin of 2 is kept for a
// radial fill but becomes 0 for a horizontal or vertical one, which has only the ends 0 and 1.
void Image::OnAfterDeserialize() {
    const bool linear = m_FillMethod == static_cast<int32_t>(FillMethod::Horizontal) ||
                        m_FillMethod == static_cast<int32_t>(FillMethod::Vertical);
    if (m_FillOrigin < 0 || (linear && m_FillOrigin > 1) || m_FillOrigin > 3)
        m_FillOrigin = 0;
    m_FillAmount = Mathf::Clamp(m_FillAmount, 0.0F, 1.0F);
}

// Axis 0 is the width; anything else is the height. Without a sprite the image asks for no space.
float Image::PreferredSize(int axis) {
    const Sprite shown = overrideSprite();
    if (!shown)
        return 0.0F;
    const bool framed = m_Type == static_cast<int32_t>(Type::Sliced) || m_Type == static_cast<int32_t>(Type::Tiled);
    // These two types stretch or repeat their middle, so they ask only for the sprite's minimum
    // size; the others ask for its full rectangle.
    if (framed) {
        const Vector2Layout minSize = Sprites::DataUtility::GetMinSize(shown);
        return (axis == 0 ? minSize.x : minSize.y) / pixelsPerUnit();
    }
    const Orvex::RectLayout r = shown.rect();
    return (axis == 0 ? r.width : r.height) / pixelsPerUnit();
}

float Image::preferredWidth() {
    return PreferredSize(0);
}

float Image::preferredHeight() {
    return PreferredSize(1);
}

void Image::SetNativeSize() {
    const Sprite shown = overrideSprite();
    if (!shown)
        return;
    const Orvex::RectLayout r = shown.rect();
    const float ppu = pixelsPerUnit();
    const RectTransform rect = rectTransform();
    // sizeDelta is measured against the span of the anchors. Bringing them together first makes
    // that span zero, so the value set next is the size itself.
    rect.anchorMax(rect.anchorMin());
    rect.sizeDelta({r.width / ppu, r.height / ppu});
    Game::CallVirtual<&Graphic::SetAllDirty>(static_cast<Graphic*>(this));
}

void Image::OnFillVBO(VertexList* vbo) {
    // From here on the Generate methods are reached with a sprite present.
    if (!overrideSprite()) {
        Graphic::OnFillVBO(vbo);
        return;
    }
    switch (static_cast<Type>(m_Type)) {
    case Type::Simple:
        GenerateSimpleSprite(vbo, m_PreserveAspect);
        break;
    case Type::Sliced:
        GenerateSlicedSprite(vbo);
        break;
    case Type::Tiled:
        GenerateTiledSprite(vbo);
        break;
    case Type::Filled:
        GenerateFilledSprite(vbo, m_PreserveAspect);
        break;
    // A stored number that names no type adds no vertices.
    default:
        break;
    }
}

// Returns left, bottom, right, top of the area to draw, in the rectangle's own coordinates, with
// the sprite's padding left out.
Vector4Layout Image::GetDrawingDimensions(bool shouldPreserveAspect) {
    const Sprite shown = overrideSprite();
    Vector4Layout padding{};
    Vector2Layout size{};
    if (shown) {
        padding = Sprites::DataUtility::GetPadding(shown);
        size = {shown.rect().width, shown.rect().height};
    }
    Orvex::RectLayout r = GetPixelAdjustedRect();
    const int32_t spriteW = Mathf::RoundToInt(size.x);
    const int32_t spriteH = Mathf::RoundToInt(size.y);
    // A sprite of no whole pixels on an axis has no stored area to place: it spans the rectangle.
    Vector4Layout v{0.0F, 0.0F, 1.0F, 1.0F};
    // The padding becomes fractions of the sprite. One 100 pixels wide with 10 of padding on the
    // left and 20 on the right covers 0.1 to 0.8, which on a rectangle 200 wide from 0 is 20 to
    // 160.
    if (spriteW != 0 && spriteH != 0) {
        const float w = static_cast<float>(spriteW);
        const float h = static_cast<float>(spriteH);
        v = {padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h};
    }
    if (shouldPreserveAspect && size.x * size.x + size.y * size.y > 0.0F) {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        const Vector2Layout pivot = rectTransform().pivot();
        // The sprite is wider in shape than the rectangle, so the width is kept and the height
        // reduced. A 200 by 100 sprite in a 100 by 100 rectangle becomes 100 by 50; with a pivot
        // of 0.5 it moves up by 25 and stays centred.
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width * (1.0F / spriteRatio);
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            // The pivot shares out the space that was freed: 0 leaves it all on the right, 1 all
            // on the left.
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    // The fractions are applied last, so the padding scales with the rectangle as reduced for the
    // aspect.
    return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

void Image::GenerateSimpleSprite(VertexList* vbo, bool preserveAspect) {
    const Vector4Layout d = GetDrawingDimensions(preserveAspect);
    const Sprite shown = overrideSprite();
    const Vector4Layout uv = shown ? Sprites::DataUtility::GetOuterUV(shown) : Vector4Layout{};
    AddQuad(vbo, ColoredVertex(), {d.x, d.y}, {d.z, d.w}, {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSlicedSprite(VertexList* vbo) {
    // Without borders there is nothing to keep unstretched, so one quad over the drawing area
    // does. The preserve aspect setting plays no part for this type.
    if (!hasBorder()) {
        GenerateSimpleSprite(vbo, false);
        return;
    }
    const Sprite shown = overrideSprite();
    const Vector4Layout outer = Sprites::DataUtility::GetOuterUV(shown);
    const Vector4Layout inner = Sprites::DataUtility::GetInnerUV(shown);
    const float ppu = pixelsPerUnit();
    const Vector4Layout padding = Divided(Sprites::DataUtility::GetPadding(shown), ppu);
    const Orvex::RectLayout rect = GetPixelAdjustedRect();
    // Converted to rectangle units first, then fitted, so that the inner stops do not cross on a
    // rectangle smaller than its borders.
    const Vector4Layout border = GetAdjustedBorders(Divided(shown.border(), ppu), rect);

    // Stops 0 and 3 are the outer edges moved in by the padding; 1 and 2 are the border lines. On
    // a width of 100 from x -50 with borders of 10 and no padding they end up at -50, -40, 40 and
    // 50.
    s_VertScratch[0] = {padding.x, padding.y};
    s_VertScratch[3] = {rect.width - padding.z, rect.height - padding.w};
    s_VertScratch[1] = {border.x, border.y};
    s_VertScratch[2] = {rect.width - border.z, rect.height - border.w};
    // The stops were measured from the rectangle's lower left corner; this moves them to its real
    // position, and must happen once for all four.
    for (Vector2Layout& stop : s_VertScratch) {
        stop.x += rect.x;
        stop.y += rect.y;
    }
    s_UVScratch[0] = {outer.x, outer.y};
    s_UVScratch[1] = {inner.x, inner.y};
    s_UVScratch[2] = {inner.z, inner.w};
    s_UVScratch[3] = {outer.z, outer.w};

    const UIVertex v = ColoredVertex();
    // Each cell spans stop x to x + 1 and y to y + 1, which gives nine quads, or eight when the
    // centre is left open.
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            AddQuad(vbo, v, {s_VertScratch[x].x, s_VertScratch[y].y},
                    {s_VertScratch[x + 1].x, s_VertScratch[y + 1].y}, {s_UVScratch[x].x, s_UVScratch[y].y},
                    {s_UVScratch[x + 1].x, s_UVScratch[y + 1].y});
        }
    }
}

void Image::GenerateTiledSprite(VertexList* vbo) {
    const Sprite shown = overrideSprite();
    Vector4Layout outer{};
    Vector4Layout inner{};
    Vector4Layout border{};
    Vector2Layout spriteSize{100.0F, 100.0F};
    if (shown) {
        outer = Sprites::DataUtility::GetOuterUV(shown);
        inner = Sprites::DataUtility::GetInnerUV(shown);
        border = shown.border();
        spriteSize = {shown.rect().width, shown.rect().height};
    }
    const Orvex::RectLayout rect = GetPixelAdjustedRect();
    const float ppu = pixelsPerUnit();
    // One tile is the sprite without its borders: 64 pixels with 8 on either side at a ratio of 1
    // give a tile 48 wide.
    float tileWidth = (spriteSize.x - border.x - border.z) / ppu;
    float tileHeight = (spriteSize.y - border.y - border.w) / ppu;
    const Vector4Layout adj = GetAdjustedBorders(Divided(border, ppu), rect);
    const Vector2Layout uvMin{inner.x, inner.y};
    const Vector2Layout uvMax{inner.z, inner.w};
    const float xMin = adj.x;
    const float xMax = rect.width - adj.z;
    const float yMin = adj.y;
    const float yMax = rect.height - adj.w;
    // One axis over the limit resizes the tiles on both. Tiles of 10 by 10 on a centre of 2000 by
    // 500 become 20 by 5. A tile of zero size, from borders that use up the sprite, also ends up
    // here if the centre has any extent.
    if (xMax - xMin > tileWidth * kMaxTilesPerAxis || yMax - yMin > tileHeight * kMaxTilesPerAxis) {
        tileWidth = (xMax - xMin) / kMaxTilesPerAxis;
        tileHeight = (yMax - yMin) / kMaxTilesPerAxis;
    }
    const float px = rect.x;
    const float py = rect.y;
    const UIVertex v = ColoredVertex();
    // Positions up to here count from the rectangle's lower left corner, and the offset is added
    // in this one place.
    const auto quad = [&](float x1, float y1, float x2, float y2, Vector2Layout uv1, Vector2Layout uv2) {
        AddQuad(vbo, v, {x1 + px, y1 + py}, {x2 + px, y2 + py}, uv1, uv2);
    };
    // Centre and frame walk the same runs, so the tiles of the edges line up with those of the
    // centre and are cut at the same point.
    const auto rows = [&](auto&& f) { ForEachTile(yMin, yMax, tileHeight, uvMin.y, uvMax.y, f); };
    const auto columns = [&](auto&& f) { ForEachTile(xMin, xMax, tileWidth, uvMin.x, uvMax.x, f); };

    if (m_FillCenter) {
        rows([&](float y1, float y2, float clipY) {
            columns([&](float x1, float x2, float clipX) { quad(x1, y1, x2, y2, uvMin, {clipX, clipY}); });
        });
    }
    if (!hasBorder())
        return;
    // The left and right edges repeat upwards only: across, each takes the full width of its
    // border in the texture, while clipY cuts the last tile.
    rows([&](float y1, float y2, float clipY) {
        quad(0.0F, y1, xMin, y2, {outer.x, uvMin.y}, {uvMin.x, clipY});
        quad(xMax, y1, rect.width, y2, {uvMax.x, uvMin.y}, {outer.z, clipY});
    });
    // The bottom and top edges, repeated sideways in the same way with clipX.
    columns([&](float x1, float x2, float clipX) {
        quad(x1, 0.0F, x2, yMin, {uvMin.x, outer.y}, {clipX, uvMin.y});
        quad(x1, yMax, x2, rect.height, {uvMin.x, uvMax.y}, {clipX, outer.w});
    });
    // The corners are drawn once each and never repeated.
    quad(0.0F, 0.0F, xMin, yMin, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    quad(xMax, 0.0F, rect.width, yMin, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    quad(0.0F, yMax, xMin, rect.height, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    quad(xMax, yMax, rect.width, rect.height, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

void Image::GenerateFilledSprite(VertexList* vbo, bool preserveAspect) {
    if (m_FillAmount < 0.001F)
        return;
    Vector4Layout v = GetDrawingDimensions(preserveAspect);
    const Sprite shown = overrideSprite();
    // Texture area (left, bottom, right, top), cut in the same proportion as the drawing area.
    Vector4Layout t = shown ? Sprites::DataUtility::GetOuterUV(shown) : Vector4Layout{};
    const UIVertex vert = ColoredVertex();
    // Only the two linear methods read this: the fill then grows from the right or the top.
    const bool fromFar = m_FillOrigin == 1;
    if (m_FillMethod == static_cast<int32_t>(FillMethod::Horizontal)) {
        // Drawing and texture area lose the same share, so the picture is cut and not squeezed. An
        // amount of 0.25 from the far end of an area 0 to 100 leaves 75 to 100.
        const float fill = (t.z - t.x) * m_FillAmount;
        if (fromFar) {
            v.x = v.z - (v.z - v.x) * m_FillAmount;
            t.x = t.z - fill;
        } else {
            v.z = v.x + (v.z - v.x) * m_FillAmount;
            t.z = t.x + fill;
        }
    } else if (m_FillMethod == static_cast<int32_t>(FillMethod::Vertical)) {
        const float fill = (t.w - t.y) * m_FillAmount;
        if (fromFar) {
            v.y = v.w - (v.w - v.y) * m_FillAmount;
            t.y = t.w - fill;
        } else {
            v.w = v.y + (v.w - v.y) * m_FillAmount;
            t.w = t.y + fill;
        }
    }
    // Linear fills are finished at this point, as v and t are already cut. They and a full radial
    // fill go on to the single quad at the end.
    SetPartCorners(v, t, 0.0F, 1.0F, 0.0F, 1.0F);
    const int32_t origin = CornerOf(m_FillOrigin);
    if (m_FillAmount < 1.0F) {
        switch (static_cast<FillMethod>(m_FillMethod)) {
        case FillMethod::Radial90:
            // The origin is the corner of the whole area around which the quarter turn runs.
            if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, origin))
                AddFilledQuad(vbo, vert);
            return;
        case FillMethod::Radial180:
            // Two halves share a turning point in the middle of one edge: the bottom for origin 0,
            // then left, top and right. The halves lie side by side for bottom and top and one
            // above the other for left and right.
            for (int32_t side = 0; side < 2; ++side) {
                // Swaps the halves for origins 2 and 3, so that side 0 stays the one a clockwise
                // fill reaches first.
                const int32_t even = origin > 1 ? 1 : 0;
                const bool halvesSideBySide = origin == 0 || origin == 2;
                const float low = side == even ? 0.0F : 0.5F;
                if (halvesSideBySide)
                    SetPartCorners(v, t, low, low + 0.5F, 0.0F, 1.0F);
                else
                    SetPartCorners(v, t, 0.0F, 1.0F, 0.5F - low, 1.0F - low);
                // An amount of 0.75 doubles to 1.5: the first half gets 1.5, clamped to full, and
                // the second 0.5. Counterclockwise the halves change places in that order.
                const float value = m_FillClockwise ? m_FillAmount * 2.0F - static_cast<float>(side)
                                                    : m_FillAmount * 2.0F - static_cast<float>(1 - side);
                // Picks the corner of this half that touches the shared point. For origin 0 that
                // is 3, the lower right of the left half, and then 0, the lower left of the right
                // half.
                if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(value), m_FillClockwise,
                              (side + origin + 3) % 4))
                    AddFilledQuad(vbo, vert);
            }
            return;
        case FillMethod::Radial360:
            for (int32_t quarter = 0; quarter < 4; ++quarter) {
                // Quarters run clockwise from the lower left: lower left, upper left, upper right,
                // lower right.
                const float fx0 = quarter < 2 ? 0.0F : 0.5F;
                const float fy0 = quarter == 0 || quarter == 3 ? 0.0F : 0.5F;
                SetPartCorners(v, t, fx0, fx0 + 0.5F, fy0, fy0 + 0.5F);
                // The place of this quarter in a clockwise fill. An amount of 0.6 gives the places
                // 0 to 3 the values 2.4, 1.4, 0.4 and -0.6, so two are full, one is partly drawn
                // and one is empty.
                const int32_t k = (quarter + origin) % 4;
                const float value = m_FillClockwise ? m_FillAmount * 4.0F - static_cast<float>(k)
                                                    : m_FillAmount * 4.0F - static_cast<float>(3 - k);
                // The corner opposite the quarter's own outer corner is the middle of the image,
                // which is where all four turn.
                if (RadialCut(s_Xy, s_Uv, Mathf::Clamp01(value), m_FillClockwise, (quarter + 2) % 4))
                    AddFilledQuad(vbo, vert);
            }
            return;
        default:
            break;
        }
    }
    AddFilledQuad(vbo, vert);
}

bool Image::IsRaycastLocationValid(Vector2Layout screenPoint, Camera eventCamera) {
    // The default threshold ends the test here, before any texture is needed.
    if (m_EventAlphaThreshold >= 1.0F)
        return true;
    const Sprite shown = overrideSprite();
    // Both are needed: the texture comes from the sprite shown, while MapCoordinate reads m_Sprite
    // directly.
    if (!shown || !m_Sprite)
        return true;
    const Texture2D texture = shown.texture();
    if (!texture)
        return true;
    const RectTransform rt = rectTransform();
    Vector2Layout local{};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local);
    const Orvex::RectLayout rect = GetPixelAdjustedRect();
    const Vector2Layout pivot = rt.pivot();
    // The local point is measured from the pivot; adding the pivot's share of the size makes it
    // count from the lower left corner, as MapCoordinate expects.
    local.x += pivot.x * rect.width;
    local.y += pivot.y * rect.height;
    local = MapCoordinate(local, rect);
    Orvex::RectLayout tr{};
    try {
        tr = shown.textureRect();
    } catch (...) {
        // A tightly packed sprite has no rectangle of pixels to sample.
        Orvex::ManagedObject* ignored = nullptr;
        Orvex::StoreCaughtException(&ignored);
        return true;
    }
    // Lerp finds the pixel inside the sprite's part of the texture, and the division makes it a
    // texture coordinate. With that part starting at 128 and 64 wide, a local 32 is pixel 160, or
    // 0.3125 on a texture 512 wide.
    const float u = Mathf::Lerp(tr.x, tr.x + tr.width, local.x / tr.width) / static_cast<float>(texture.width());
    const float t = Mathf::Lerp(tr.y, tr.y + tr.height, local.y / tr.height) / static_cast<float>(texture.height());
    return AlphaAtLeastThreshold(texture, u, t);
}

bool Image::AlphaAtLeastThreshold(Texture2D texture, float u, float v) {
    try {
        return texture.GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
    } catch (...) {
        Orvex::ManagedObject* caught = nullptr;
        Orvex::StoreCaughtException(&caught);
        const Orvex::ManagedClass* engineError = ManagedClassOf<OrvexException>();
        // Only the engine's own exception, thrown when the pixels cannot be read, is handled;
        // anything else is passed on. The null tests must come before the class is looked at.
        if (caught == nullptr || engineError == nullptr || !caught->m_Class->IsSubclassOf(engineError))
            throw;
        const std::string message = ToUTF8(static_cast<Orvex::ManagedException*>(caught)->GetMessage());
        Debug::LogError(String("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. " +
                               message + " Also make sure to disable sprite packing for this sprite."),
                        ScriptBehaviour(this));
        // With no alpha to judge by, the point counts as a hit, so the image still receives
        // events.
        return true;
    }
}

// Takes a point measured from the rectangle's lower left corner to a position on the sprite,
// undoing the way the current type lays the sprite out.
Vector2Layout Image::MapCoordinate(Vector2Layout local, Orvex::RectLayout rect) {
    const Orvex::RectLayout spriteRect = m_Sprite.rect();
    // The sprite is spread over the whole rectangle, so a plain scale does: 100 on a width of 200
    // is 25 on a sprite 50 wide.
    if (m_Type == static_cast<int32_t>(Type::Simple) || m_Type == static_cast<int32_t>(Type::Filled))
        return {local.x * spriteRect.width / rect.width, local.y * spriteRect.height / rect.height};
    const Vector4Layout border = m_Sprite.border();
    const Vector4Layout adj = GetAdjustedBorders(Divided(border, pixelsPerUnit()), rect);
    const bool sliced = m_Type == static_cast<int32_t>(Type::Sliced);
    const auto map = [sliced](float value, float low, float high, float borderLow, float borderHigh, float size,
                              float spriteSize) {
        if (value <= low)
            return value;
        // Keeps the distance from the far edge: 195 of 200 on a sprite 50 wide is 195 - 150 = 45.
        if (size - value <= high)
            return value - (size - spriteSize);
        // The middle is stretched. With borders of 10, size 200 and sprite 50, a value of 100 is
        // halfway from 10 to 190 and lands halfway from 10 to 40, at 25.
        if (sliced)
            return Mathf::Lerp(borderLow, spriteSize - borderHigh, Mathf::InverseLerp(low, size - high, value));
        // The middle repeats instead: with the same numbers 105 is 95 past the border, leaves 5
        // after three tiles of 30, and lands at 15.
        return Mathf::Repeat(value - low, spriteSize - borderLow - borderHigh) + borderLow;
    };
    return {map(local.x, adj.x, adj.z, border.x, border.z, rect.width, spriteRect.width),
            map(local.y, adj.y, adj.w, border.y, border.w, rect.height, spriteRect.height)};
}

void DefineImage(Orvex::ManagedImage& image) {
    using T = Image;
    // The engine's interface has no layout of its own to find its class through.
    Orvex::ManagedTypeArgument<ISerializationCallbackReceiver>::s_Class =
        FindEngineClass(ISerializationCallbackReceiver::kClassName);
    // Comes after the interface's class has been set above, because Implements below needs to find
    // it.
    auto definition = Game::DefineClass<T, MaskableGraphic>(image, kUINamespace, "Image");
    // The name m_Frame lets data saved under it load into m_Sprite. The override sprite and the
    // alpha threshold are registered as plain fields, unlike the serialized settings.
    definition
        .Attribute(AddComponentMenu(String("UI/Image"), 10))
        .Implements<ICanvasRaycastFilter>()
        .Implements<ISerializationCallbackReceiver>()
        .Implements<ILayoutElement>()
        .SerializedField<&T::m_Sprite>("m_Sprite")
        .FormerlySerializedAs("m_Frame")
        .SerializedField<&T::m_Type>("m_Type")
        .SerializedField<&T::m_PreserveAspect>("m_PreserveAspect")
        .SerializedField<&T::m_FillCenter>("m_FillCenter")
        .SerializedField<&T::m_FillMethod>("m_FillMethod")
        .SerializedField<&T::m_FillAmount>("m_FillAmount")
        .SerializedField<&T::m_FillClockwise>("m_FillClockwise")
        .SerializedField<&T::m_FillOrigin>("m_FillOrigin")
        .Field<&T::m_OverrideSprite>("m_OverrideSprite")
        .Field<&T::m_EventAlphaThreshold>("m_EventAlphaThreshold")
        .Constructor<&T::Construct>()
        .Method<static_cast<Sprite (T::*)()>(&T::sprite)>("get_sprite")
        .Method<static_cast<void (T::*)(Sprite)>(&T::sprite)>("set_sprite")
        .Method<static_cast<Sprite (T::*)()>(&T::overrideSprite)>("get_overrideSprite")
        .Method<static_cast<void (T::*)(Sprite)>(&T::overrideSprite)>("set_overrideSprite")
        .Method<static_cast<bool (T::*)()>(&T::preserveAspect)>("get_preserveAspect")
        .Method<static_cast<void (T::*)(bool)>(&T::preserveAspect)>("set_preserveAspect")
        .Method<static_cast<bool (T::*)()>(&T::fillCenter)>("get_fillCenter")
        .Method<static_cast<void (T::*)(bool)>(&T::fillCenter)>("set_fillCenter")
        .Method<static_cast<float (T::*)()>(&T::fillAmount)>("get_fillAmount")
        .Method<static_cast<void (T::*)(float)>(&T::fillAmount)>("set_fillAmount")
        .Method<static_cast<bool (T::*)()>(&T::fillClockwise)>("get_fillClockwise")
        .Method<static_cast<void (T::*)(bool)>(&T::fillClockwise)>("set_fillClockwise")
        .Method<static_cast<int32_t (T::*)()>(&T::fillOrigin)>("get_fillOrigin")
        .Method<static_cast<void (T::*)(int32_t)>(&T::fillOrigin)>("set_fillOrigin")
        .Method<static_cast<float (T::*)()>(&T::eventAlphaThreshold)>("get_eventAlphaThreshold")
        .Method<static_cast<void (T::*)(float)>(&T::eventAlphaThreshold)>("set_eventAlphaThreshold")
        .Method<&T::hasBorder>("get_hasBorder")
        .Method<&T::pixelsPerUnit>("get_pixelsPerUnit")
        .Override<&T::mainTexture>("get_mainTexture")
        .Override<&T::OnFillVBO>("OnFillVBO")
        .Override<&T::SetNativeSize>("SetNativeSize")
        .Virtual<&T::OnBeforeSerialize>("OnBeforeSerialize")
        .Virtual<&T::OnAfterDeserialize>("OnAfterDeserialize");
    DefineLayoutElementSlots<T>(definition);
    definition.Virtual<&T::IsRaycastLocationValid>("IsRaycastLocationValid");
}

} // namespace OrvexEngine::UI
