// Assets/ui/UIQuadBuffer.cpp
#include "Assets/ui/UIQuadBuffer.h"

#include <cmath>

namespace Game {

void UIQuadBuffer::AddQuad(const UIRect& rect, const UIRect& uv, Orvex::Color32Layout color,
                           const UIRect* clip) {
    UIRect drawn = rect;
    UIRect mapped = uv;
    if (clip != nullptr) {
        drawn = rect.Intersect(*clip);
        if (drawn.IsEmpty())
            return;
        const float uPerX = rect.Width() > 0 ? uv.Width() / rect.Width() : 0;
        const float vPerY = rect.Height() > 0 ? uv.Height() / rect.Height() : 0;
        mapped = {uv.minX + (drawn.minX - rect.minX) * uPerX, uv.minY + (drawn.minY - rect.minY) * vPerY,
                  uv.maxX - (rect.maxX - drawn.maxX) * uPerX, uv.maxY - (rect.maxY - drawn.maxY) * vPerY};
    }
    m_Positions.push_back({drawn.minX, drawn.minY, 0});
    m_Positions.push_back({drawn.minX, drawn.maxY, 0});
    m_Positions.push_back({drawn.maxX, drawn.maxY, 0});
    m_Positions.push_back({drawn.maxX, drawn.minY, 0});
    m_UVs.push_back({mapped.minX, mapped.minY});
    m_UVs.push_back({mapped.minX, mapped.maxY});
    m_UVs.push_back({mapped.maxX, mapped.maxY});
    m_UVs.push_back({mapped.maxX, mapped.minY});
    for (int corner = 0; corner < 4; ++corner)
        m_Colors.push_back(color);
}

void UIQuadBuffer::Append(const UIQuadBuffer& other, float offsetX, float offsetY, float alpha,
                          const UIRect* clip) {
    for (size_t quad = 0; quad < other.QuadCount(); ++quad) {
        const size_t first = quad * 4;
        const Orvex::Vector3Layout& low = other.m_Positions[first];
        const Orvex::Vector3Layout& high = other.m_Positions[first + 2];
        const Orvex::Vector2Layout& uvLow = other.m_UVs[first];
        const Orvex::Vector2Layout& uvHigh = other.m_UVs[first + 2];
        Orvex::Color32Layout color = other.m_Colors[first];
        color.a = static_cast<uint8_t>(std::lround(color.a * alpha));
        AddQuad({low.x + offsetX, low.y + offsetY, high.x + offsetX, high.y + offsetY},
                {uvLow.x, uvLow.y, uvHigh.x, uvHigh.y}, color, clip);
    }
}

void UIQuadBuffer::Clear() {
    m_Positions.clear();
    m_UVs.clear();
    m_Colors.clear();
}

std::vector<int32_t> UIQuadBuffer::MakeTriangles() const {
    std::vector<int32_t> triangles;
    triangles.reserve(QuadCount() * 6);
    for (int32_t first = 0; first < static_cast<int32_t>(m_Positions.size()); first += 4)
        for (int32_t corner : {0, 1, 2, 2, 3, 0})
            triangles.push_back(first + corner);
    return triangles;
}

} // namespace Game
