// Assets/ui/UIQuadBuffer.cpp
#include "Assets/ui/UIQuadBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace Game {

// Vertices go bottom left, top left, top right, bottom right. Append relies on corners 0 and 2
// being opposite, and MakeTriangles on the order around the edge, so all three must change
// together.
void UIQuadBuffer::AddQuad(const UIRect& rect, const UIRect& uv, Orvex::Color32Layout color,
                           const UIRect* clip, bool turned) {
    UIRect drawn = rect;
    UIRect mapped = uv;
    if (clip != nullptr) {
        drawn = rect.Intersect(*clip);
        if (drawn.IsEmpty())
            return;
        // u follows x, or y for a turned quad; v the other.
        const float across = turned ? rect.Height() : rect.Width();
        const float along = turned ? rect.Width() : rect.Height();
        // Texture units per unit of length; a side of no length gives 0 instead of a division by
        // zero. A rect from 0 to 10 with u from 0 to 1, cut at x 4, has 0.1 per unit and starts at
        // u 0.4.
        const float uPer = across > 0 ? uv.Width() / across : 0;
        const float vPer = along > 0 ? uv.Height() / along : 0;
        // How much the clip took from each end of u and v. For a turned quad, a cut at the bottom
        // eats into low u and a cut at the left into low v.
        const float uLow = turned ? drawn.minY - rect.minY : drawn.minX - rect.minX;
        const float uHigh = turned ? rect.maxY - drawn.maxY : rect.maxX - drawn.maxX;
        const float vLow = turned ? drawn.minX - rect.minX : drawn.minY - rect.minY;
        const float vHigh = turned ? rect.maxX - drawn.maxX : rect.maxY - drawn.maxY;
        mapped = {uv.minX + uLow * uPer, uv.minY + vLow * vPer, uv.maxX - uHigh * uPer, uv.maxY - vHigh * vPer};
    }
    m_Positions.push_back({drawn.minX, drawn.minY, 0});
    m_Positions.push_back({drawn.minX, drawn.maxY, 0});
    m_Positions.push_back({drawn.maxX, drawn.maxY, 0});
    m_Positions.push_back({drawn.maxX, drawn.minY, 0});
    // Kept as an index, since it must still hold after the pushes below, which may move the
    // vector's storage.
    const size_t first = m_UVs.size();
    m_UVs.push_back({mapped.minX, mapped.minY});
    m_UVs.push_back({mapped.minX, mapped.maxY});
    m_UVs.push_back({mapped.maxX, mapped.maxY});
    m_UVs.push_back({mapped.maxX, mapped.minY});
    // A turned quad's u runs up its left edge and its v along its bottom.
    if (turned)
        std::swap(m_UVs[first + 1], m_UVs[first + 3]);
    for (int corner = 0; corner < 4; ++corner)
        m_Colors.push_back(color);
}

void UIQuadBuffer::Append(const UIQuadBuffer& other, float offsetX, float offsetY, float alpha,
                          const UIRect* clip, float scaleX, float scaleY, float turnCos, float turnSin,
                          bool dropClear) {
    // The exact comparison is meant for the default 1 and 0: those take the straight path, where
    // quads can be cut to the clip. Any other turn goes through AppendTurned.
    const bool turnedWidget = turnCos != 1 || turnSin != 0;
    // Scale, then turn, then offset: x' = a x + b y + e, y' = c x + d y + f.
    const float place[6] = {turnCos * scaleX, -turnSin * scaleY, turnSin * scaleX,
                            turnCos * scaleY, offsetX,            offsetY};
    // The other buffer must not be this one, as its count is read again on each pass while this
    // one grows.
    for (size_t quad = 0; quad < other.QuadCount(); ++quad) {
        if (turnedWidget) {
            AppendTurned(other, quad, place, alpha, clip, dropClear);
            continue;
        }
        const size_t first = quad * 4;
        // Two opposite corners describe the whole quad, and the first corner's colour stands for
        // all four. That holds for quads made by AddQuad, which are upright rectangles of one
        // colour.
        const Orvex::Vector3Layout& low = other.m_Positions[first];
        const Orvex::Vector3Layout& high = other.m_Positions[first + 2];
        // The swap for turned quads touches only corners 1 and 3, so corners 0 and 2 give the low
        // and high texture coordinates either way.
        const Orvex::Vector2Layout& uvLow = other.m_UVs[first];
        const Orvex::Vector2Layout& uvHigh = other.m_UVs[first + 2];
        Orvex::Color32Layout color = other.m_Colors[first];
        // The factor is expected within 0 to 1, which keeps the result in a byte: 255 at 0.5 gives
        // 128. The test for clear quads comes after rounding, so a faint quad that rounds to 0
        // goes too.
        color.a = static_cast<uint8_t>(std::lround(color.a * alpha));
        if (dropClear && color.a == 0)
            continue;
        // A turned quad's top left corner has the u of its top right.
        const bool turned = other.m_UVs[first + 1].x != uvLow.x;
        AddQuad({low.x * scaleX + offsetX, low.y * scaleY + offsetY, high.x * scaleX + offsetX,
                 high.y * scaleY + offsetY},
                {uvLow.x, uvLow.y, uvHigh.x, uvHigh.y}, color, clip, turned);
    }
}

void UIQuadBuffer::AppendTurned(const UIQuadBuffer& other, size_t quad, const float (&place)[6], float alpha,
                                const UIRect* clip, bool dropClear) {
    const size_t first = quad * 4;
    // Every corner must round to 0, since this path carries a colour for each corner.
    if (dropClear && std::all_of(other.m_Colors.begin() + static_cast<std::ptrdiff_t>(first),
                                 other.m_Colors.begin() + static_cast<std::ptrdiff_t>(first + 4),
                                 [alpha](const Orvex::Color32Layout& color) { return std::lround(color.a * alpha) == 0; }))
        return;
    Orvex::Vector3Layout corners[4];
    for (size_t corner = 0; corner < 4; ++corner) {
        const Orvex::Vector3Layout& at = other.m_Positions[first + corner];
        // With a quarter turn (cosine 0, sine 1), scale 1 and no offset, the point (2, 0) lands on
        // (0, 2).
        corners[corner] = {place[0] * at.x + place[1] * at.y + place[4], place[2] * at.x + place[3] * at.y + place[5], 0};
    }
    if (clip != nullptr) {
        // The test uses the box around the turned corners, so a quad whose box overlaps the clip
        // is kept even if the quad itself misses it. A box that only touches the clip's edge
        // counts as outside.
        UIRect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Orvex::Vector3Layout& corner : corners)
            bounds = {std::min(bounds.minX, corner.x), std::min(bounds.minY, corner.y), std::max(bounds.maxX, corner.x),
                      std::max(bounds.maxY, corner.y)};
        if (bounds.Intersect(*clip).IsEmpty())
            return;
    }
    // Nothing is pushed until both tests have passed, so the three vectors stay equal in length.
    for (size_t corner = 0; corner < 4; ++corner) {
        m_Positions.push_back(corners[corner]);
        m_UVs.push_back(other.m_UVs[first + corner]);
        Orvex::Color32Layout color = other.m_Colors[first + corner];
        color.a = static_cast<uint8_t>(std::lround(color.a * alpha));
        m_Colors.push_back(color);
    }
}

// Bounds count quads, four vertices each, and must lie within the other buffer. It has to be a
// different buffer, as a vector cannot insert a range of its own elements.
void UIQuadBuffer::AppendQuads(const UIQuadBuffer& other, size_t first, size_t end) {
    const auto from = static_cast<std::ptrdiff_t>(first * 4);
    const auto to = static_cast<std::ptrdiff_t>(end * 4);
    m_Positions.insert(m_Positions.end(), other.m_Positions.begin() + from, other.m_Positions.begin() + to);
    m_UVs.insert(m_UVs.end(), other.m_UVs.begin() + from, other.m_UVs.begin() + to);
    m_Colors.insert(m_Colors.end(), other.m_Colors.begin() + from, other.m_Colors.begin() + to);
}

namespace {

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // Empty vectors may hand out a null pointer, which memcmp must not be given. Comparing bytes
    // makes 0 and -0 differ.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

bool UIQuadBuffer::operator==(const UIQuadBuffer& other) const {
    return SameBytes(m_Positions, other.m_Positions) && SameBytes(m_UVs, other.m_UVs) &&
           SameBytes(m_Colors, other.m_Colors);
}

void UIQuadBuffer::MoveQuads(size_t first, size_t end, float offsetX) {
    // Only positions move; texture coordinates and colours stay with their vertices.
    for (size_t vertex = first * 4; vertex < end * 4; ++vertex)
        m_Positions[vertex].x += offsetX;
}

void UIQuadBuffer::Clear() {
    m_Positions.clear();
    m_UVs.clear();
    m_Colors.clear();
}

std::vector<int32_t> UIQuadBuffer::MakeTriangles() const {
    std::vector<int32_t> triangles;
    triangles.reserve(QuadCount() * 6);
    // The second quad starts at vertex 4 and gives 4, 5, 6 and 6, 7, 4, sharing the diagonal
    // between its bottom left and top right.
    for (int32_t first = 0; first < static_cast<int32_t>(m_Positions.size()); first += 4)
        for (int32_t corner : {0, 1, 2, 2, 3, 0})
            triangles.push_back(first + corner);
    return triangles;
}

} // namespace Game
