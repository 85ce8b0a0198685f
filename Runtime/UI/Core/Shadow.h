// Runtime/UI/Core/Shadow.h
#pragma once
// A copy of the graphic's vertices drawn offset beneath them in one colour; the outline draws four
// such copies, one towards each diagonal.
#include "OrvexEngine/Api/Color.h"
#include "Runtime/UI/Core/BaseVertexEffect.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct Shadow : BaseVertexEffect {
    Orvex::ColorLayout m_EffectColor;
    Orvex::Vector2Layout m_EffectDistance;
    bool m_UseGraphicAlpha;

    void Construct();
    Orvex::ColorLayout effectColor() { return m_EffectColor; }
    void effectColor(Orvex::ColorLayout value);
    Orvex::Vector2Layout effectDistance() { return m_EffectDistance; }
    // Each component within -600..600.
    void effectDistance(Orvex::Vector2Layout value);
    bool useGraphicAlpha() { return m_UseGraphicAlpha; }
    void useGraphicAlpha(bool value);

    // The range becomes the shadow; an unchanged copy of it goes to the end of the list.
    void ApplyShadow(VertexList* verts, Orvex::Color32Layout color, int32_t start, int32_t end, float x, float y);
    void ModifyVertices(VertexList* verts);
    // The four diagonal shadows, then the vertices as they were.
    void ModifyOutline(VertexList* verts);
};

// A shadow towards each of the four diagonals.
struct Outline : Shadow {
    void ModifyVertices(VertexList* verts) { ModifyOutline(verts); }
};

// Copies each vertex's position into its second texture coordinate.
struct PositionAsUV1 : BaseVertexEffect {
    void ModifyVertices(VertexList* verts);
};

} // namespace OrvexEngine::UI
