// Runtime/Meshes/MeshCollisionData.h
#pragma once

namespace Orvex {

class Mesh;

// A mesh's shared collision meshes, cooked by physics once for every collider that needs no scale;
// a background load may cook them on the loading thread and finish them on the main thread.
class MeshCollisionData {
public:
    MeshCollisionData() = default;
    ~MeshCollisionData() { Release(); }
    MeshCollisionData(const MeshCollisionData&) = delete;
    MeshCollisionData& operator=(const MeshCollisionData&) = delete;

    void* GetTriangleMesh(Mesh& mesh);
    void* GetConvexMesh(Mesh& mesh);
    // The mesh's positions or indices changed after a collision mesh was made.
    void MarkDirty();
    bool IsDirty() const { return m_Dirty; }
    void Release();
    // Loading thread: cooks the kinds the mesh's usage flags ask for into streams.
    void PrepareThreaded(Mesh& mesh);
    // Main thread: the cooked streams become collision meshes.
    void FinishLoading(int awakeMode);

    // Whether a field holds a cooked stream still waiting for FinishLoading.
    bool HasPendingStreams() const { return m_ConvexIsStream || m_TriangleIsStream; }
    bool HasConvex() const { return m_Convex != nullptr; }
    bool HasTriangle() const { return m_Triangle != nullptr; }

    static constexpr int kUsageConvex = 2;
    static constexpr int kUsageTriangle = 4;

private:
    void* m_Convex = nullptr;
    void* m_Triangle = nullptr;
    bool m_Dirty = false;
    bool m_ConvexIsStream = false;
    bool m_TriangleIsStream = false;
};

} // namespace Orvex
