/*
 * Keeps a list of point paths that callers replace path by path or have filled from a sprite's
 * outline through the GfxDeviceUpcalls interface.
 */
#include "Runtime/GfxDevice/Polygon2D.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"

namespace Orvex {

void Polygon2D::SetDefaultSquare() {
    m_Paths.assign(1, Path{{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}});
}

void Polygon2D::SetPathCount(int32_t count) {
    // A negative count is taken as 0; cast directly to size_t it would ask for a huge list.
    m_Paths.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void Polygon2D::SetPath(int32_t index, const Path& points) {
    if (index == 0 && m_Paths.empty())
        m_Paths.emplace_back();
    if (index < 0 || index >= GetPathCount()) {
        ReportError(0, "Failed setting path. Index is out of bounds.");
        return;
    }
    m_Paths[static_cast<size_t>(index)] = points;
}

void Polygon2D::GenerateFromSprite(const Sprite* sprite, Point offset, float detail, uint8_t alphaTolerance,
                                   bool holeDetection) {
    // Cleared first, so a call that writes no outline leaves no paths at all, neither the earlier
    // ones nor the square.
    m_Paths.clear();
    GetModuleInterface<GfxDeviceUpcalls>().GenerateSpriteOutline(sprite, detail, alphaTolerance,
                                                                 holeDetection, *this);
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    for (Path& path : m_Paths)
        for (Point& point : path) {
            point.x += offset.x;
            point.y += offset.y;
        }
}

} // namespace Orvex
