#include "Runtime/Meshes/MeshCollisionData.h"

#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Meshes/Mesh.h"

namespace Orvex {

namespace {

constexpr int kKindTriangle = 0;
constexpr int kKindConvex = 1;
// The awake mode's bits: just loaded from a file, and loaded on the loading thread.
constexpr int kAwakeFromFile = 1;
constexpr int kAwakeThreaded = 2;

void* Create(Mesh& mesh, int kind) {
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->CookAndCreateKitMesh(mesh, kind) : nullptr;
}

// A cooked stream becomes the collision mesh of its kind, and goes.
void Finish(void*& field, bool& isStream, int kind) {
    if (!isStream)
        return;
    isStream = false;
    IPhysics* physics = GetIPhysics();
    void* stream = field;
    field = physics != nullptr ? physics->CreateKitMesh(kind, stream) : nullptr;
    if (physics != nullptr)
        physics->ReleaseCookedStream(stream);
}

} // namespace

// A collider may ask before the mesh's own main-thread step has turned a cooked stream into its
// collision mesh; the stream is finished then, never handed out as a mesh.
void* MeshCollisionData::GetTriangleMesh(Mesh& mesh) {
    Finish(m_Triangle, m_TriangleIsStream, kKindTriangle);
    if (m_Triangle == nullptr)
        m_Triangle = Create(mesh, kKindTriangle);
    return m_Triangle;
}

void* MeshCollisionData::GetConvexMesh(Mesh& mesh) {
    Finish(m_Convex, m_ConvexIsStream, kKindConvex);
    if (m_Convex == nullptr)
        m_Convex = Create(mesh, kKindConvex);
    return m_Convex;
}

void MeshCollisionData::MarkDirty() {
    if (m_Convex != nullptr || m_Triangle != nullptr)
        m_Dirty = true;
}

void MeshCollisionData::Release() {
    IPhysics* physics = GetIPhysics();
    if (physics != nullptr && m_Triangle != nullptr) {
        if (m_TriangleIsStream)
            physics->ReleaseCookedStream(m_Triangle);
        else
            physics->ReleaseTriangleMesh(m_Triangle);
    }
    if (physics != nullptr && m_Convex != nullptr) {
        if (m_ConvexIsStream)
            physics->ReleaseCookedStream(m_Convex);
        else
            physics->ReleaseConvexMesh(m_Convex);
    }
    m_Triangle = m_Convex = nullptr;
    m_TriangleIsStream = m_ConvexIsStream = false;
}

void MeshCollisionData::PrepareThreaded(Mesh& mesh) {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    const int usage = mesh.GetMeshUsageFlags();
    if ((usage & kUsageTriangle) != 0 && m_Triangle == nullptr) {
        m_Triangle = physics->CookMeshIntoNewStream(mesh, kKindTriangle);
        m_TriangleIsStream = m_Triangle != nullptr;
    }
    if ((usage & kUsageConvex) != 0 && m_Convex == nullptr) {
        m_Convex = physics->CookMeshIntoNewStream(mesh, kKindConvex);
        m_ConvexIsStream = m_Convex != nullptr;
    }
}

void MeshCollisionData::FinishLoading(int awakeMode) {
    if ((m_Convex != nullptr || m_Triangle != nullptr) && (awakeMode & kAwakeFromFile) == 0)
        m_Dirty = true;
    // A load on the main thread that cooked streams finishes them too, or they would never be used.
    if ((awakeMode & kAwakeThreaded) == 0 && !HasPendingStreams())
        return;
    Finish(m_Triangle, m_TriangleIsStream, kKindTriangle);
    Finish(m_Convex, m_ConvexIsStream, kKindConvex);
}

} // namespace Orvex
