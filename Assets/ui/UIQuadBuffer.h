// Assets/ui/UIQuadBuffer.h
#pragma once
// The quads of one draw: positions, texture coordinates and vertex colours, four vertices a quad,
// with the two triangles of each, as they go into a dynamic mesh.
#include "Assets/ui/UIRect.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>
#include <vector>

namespace Game {

class UIQuadBuffer {
public:
    // Cut to the clip; a quad wholly outside it adds nothing. Texture coordinates follow the cut.
    // A turned quad's u runs along its height and its v along its width, as a glyph stored turned.
    void AddQuad(const UIRect& rect, const UIRect& uv, Orvex::Color32Layout color,
                 const UIRect* clip = nullptr, bool turned = false);
    // Appends the other's quads, scaled about their origin, turned about it by the angle whose
    // cosine and sine are given, then offset, and scaled in alpha; cut to the clip. A turned quad is
    // no longer a rectangle of the clip's axes, so it is kept or left out whole: left out only when
    // it lies wholly outside the clip. With dropClear, a quad left at alpha 0 in every corner is
    // left out too, for a material whose blend makes it draw nothing.
    void Append(const UIQuadBuffer& other, float offsetX, float offsetY, float alpha, const UIRect* clip,
                float scaleX = 1, float scaleY = 1, float turnCos = 1, float turnSin = 0, bool dropClear = false);
    // Appends the other's quads from first up to end as they are.
    void AppendQuads(const UIQuadBuffer& other, size_t first, size_t end);
    // Moves the quads from first up to end along x.
    void MoveQuads(size_t first, size_t end, float offsetX);
    void Clear();
    // The same quads, byte for byte.
    bool operator==(const UIQuadBuffer& other) const;

    size_t QuadCount() const { return m_Positions.size() / 4; }
    const std::vector<Orvex::Vector3Layout>& GetPositions() const { return m_Positions; }
    const std::vector<Orvex::Vector2Layout>& GetUVs() const { return m_UVs; }
    const std::vector<Orvex::Color32Layout>& GetColors() const { return m_Colors; }
    // Two triangles a quad, counter-clockwise from the bottom left.
    std::vector<int32_t> MakeTriangles() const;

private:
    void AppendTurned(const UIQuadBuffer& other, size_t quad, const float (&place)[6], float alpha,
                      const UIRect* clip, bool dropClear);

    std::vector<Orvex::Vector3Layout> m_Positions;
    std::vector<Orvex::Vector2Layout> m_UVs;
    std::vector<Orvex::Color32Layout> m_Colors;
};

} // namespace Game
