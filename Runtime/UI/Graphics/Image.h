// Runtime/UI/Graphics/Image.h
#pragma once
// A canvas graphic showing a sprite: stretched, nine-sliced with fixed borders, tiled inside a frame
// of repeated border strips, or partly uncovered by a band or a radial wedge; it reports the
// sprite's size to the layout, can size its rectangle to the sprite and refuse hits on clear pixels.
#include "OrvexEngine/Api/Sprite.h"
#include "Runtime/UI/Core/MaskableGraphic.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct Image : MaskableGraphic {
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Sprite m_Sprite;
    // A Type, stored as its number; another number draws nothing.
    int32_t m_Type;
    bool m_PreserveAspect;
    bool m_FillCenter;
    // A FillMethod, stored as its number.
    int32_t m_FillMethod;
    float m_FillAmount;
    bool m_FillClockwise;
    // Read through the origin enumeration of the fill method.
    int32_t m_FillOrigin;
    Sprite m_OverrideSprite;
    float m_EventAlphaThreshold;

    void Construct();
    Sprite sprite() { return m_Sprite; }
    void sprite(Sprite value);
    // The override while it is a live object, else the image's own sprite.
    Sprite overrideSprite();
    void overrideSprite(Sprite value);
    Type type() { return static_cast<Type>(m_Type); }
    void type(Type value);
    bool preserveAspect() { return m_PreserveAspect; }
    void preserveAspect(bool value);
    bool fillCenter() { return m_FillCenter; }
    void fillCenter(bool value);
    FillMethod fillMethod() { return static_cast<FillMethod>(m_FillMethod); }
    // A new method starts again from its first origin.
    void fillMethod(FillMethod value);
    float fillAmount() { return m_FillAmount; }
    void fillAmount(float value);
    bool fillClockwise() { return m_FillClockwise; }
    void fillClockwise(bool value);
    int32_t fillOrigin() { return m_FillOrigin; }
    void fillOrigin(int32_t value);
    float eventAlphaThreshold() { return m_EventAlphaThreshold; }
    void eventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }

    Texture mainTexture();
    bool hasBorder();
    // Sprite pixels per unit of the rectangle: the own sprite's against the canvas's reference.
    float pixelsPerUnit();

    void OnBeforeSerialize() {}
    // Brings a loaded fill origin and amount into range, marking nothing dirty.
    void OnAfterDeserialize();
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float minWidth() { return 0.0F; }
    float preferredWidth();
    float flexibleWidth() { return -1.0F; }
    float minHeight() { return 0.0F; }
    float preferredHeight();
    float flexibleHeight() { return -1.0F; }
    int32_t layoutPriority() { return 0; }

    void SetNativeSize();
    void OnFillVBO(VertexList* vbo);
    // Whether the point hits an opaque enough pixel of the sprite; true whenever there is no
    // readable pixel to judge by.
    bool IsRaycastLocationValid(Orvex::Vector2Layout screenPoint, Camera eventCamera);

private:
    // The sprite's full size on one axis (0 width, 1 height), in rectangle units.
    float PreferredSize(int axis);
    // Left, bottom, right and top of the area the sprite's stored pixels cover.
    Orvex::Vector4Layout GetDrawingDimensions(bool shouldPreserveAspect);
    void GenerateSimpleSprite(VertexList* vbo, bool preserveAspect);
    void GenerateSlicedSprite(VertexList* vbo);
    void GenerateTiledSprite(VertexList* vbo);
    void GenerateFilledSprite(VertexList* vbo, bool preserveAspect);
    // A point measured from the rectangle's lower-left corner, on the own sprite's pixels.
    Orvex::Vector2Layout MapCoordinate(Orvex::Vector2Layout local, Orvex::RectLayout rect);
    // The alpha test at a point of the sprite; true, logged, where its texture cannot be read.
    bool AlphaAtLeastThreshold(Texture2D texture, float u, float v);
};

void DefineImage(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
