// Runtime/NavMesh/Carving/CarveMesh.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/NavMesh/Carving/CarveHull.h"

#include <cstdint>

namespace Orvex {

struct dtMeshTile;

// One polygon of a carve mesh; neighbour words are 0 for none, else the polygon's index + 1.
struct CarvePolygon {
    static constexpr int32_t kMaxVertices = 6;

    uint16_t neighbours[kMaxVertices];
    uint16_t vertices[kMaxVertices];
    uint8_t vertexCount;
    uint8_t carved;
};

// One tile's ground polygons, relative to the tile centre, while obstacles' hulls are cut out of
// them: every vertex lies on a grid of step q, so pieces cut from different polygons share
// vertices exactly and are welded and merged by exact comparison.
class CarveMesh {
public:
    static constexpr int32_t kMaxVertices = 65535;
    static constexpr int32_t kWeldBuckets = 4096;

    // The grid step is 1 / (float)(int)(1 / gridValue).
    explicit CarveMesh(float gridValue);
    CarveMesh(const CarveMesh&) = delete;
    CarveMesh& operator=(const CarveMesh&) = delete;

    void Reserve(int32_t vertexCount, int32_t polygonCount);
    // The welded vertex of the snapped point; false once the 16-bit indices are used up.
    bool AddVertex(const Vector3f& point, uint16_t& index);
    bool AppendVertex(const Vector3f& point);
    bool AddPolygon(const Vector3f* points, int32_t count, int32_t source, bool carved);
    void AddTilePolygon(const uint16_t* vertices, int32_t count, int32_t source);
    int32_t GetPolygonVertices(const CarvePolygon& polygon, Vector3f* points) const;
    bool LoadTile(const dtMeshTile* tile, const Vector3f& centre);
    // True when a hull cut at least one polygon.
    bool Carve(const CarveHull* hulls, int32_t hullCount);
    void Finish();

    float GetGridStep() const { return m_GridStep; }
    // Set when more vertices were asked for than 16-bit indices hold; the mesh is then unusable.
    bool HasTooManyVertices() const { return m_TooManyVertices; }
    int32_t GetRequestedVertexCount() const { return m_RequestedVertexCount; }
    const DynamicArray<CarvePolygon>& GetPolygons() const { return m_Polygons; }
    const DynamicArray<Vector3f>& GetVertices() const { return m_Vertices; }
    const DynamicArray<int32_t>& GetSources() const { return m_Sources; }

private:
    Vector3f Snap(const Vector3f& p) const;
    uint32_t BucketOf(const Vector3f& snapped) const;
    bool PushVertex(const Vector3f& snapped, uint32_t bucket);
    void CompactVertices();
    void BuildNeighbours();

    DynamicArray<CarvePolygon> m_Polygons;
    DynamicArray<Vector3f> m_Vertices;
    DynamicArray<int32_t> m_Sources;
    DynamicArray<uint16_t> m_WeldBuckets;
    DynamicArray<uint16_t> m_WeldChain;
    float m_GridStep;
    bool m_TooManyVertices = false;
    int32_t m_RequestedVertexCount = 0;
};

} // namespace Orvex
