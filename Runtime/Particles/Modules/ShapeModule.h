// Runtime/Particles/Modules/ShapeModule.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Meshes/MeshUserNode.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemSettings.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

class Mesh;
class ParticleBuffer;

enum ShapeType : int32_t {
    kShapeSphere,
    kShapeSphereShell,
    kShapeHemisphere,
    kShapeHemisphereShell,
    kShapeCone,
    kShapeBox,
    kShapeMesh,
    kShapeConeShell,
    kShapeConeVolume,
    kShapeConeVolumeShell,
};
enum PlacementMode : int32_t { kPlacementVertex, kPlacementEdge, kPlacementTriangle };

// Where a new particle starts relative to its emitter and which way it moves: spheres, half
// spheres, cones, a box, or a mesh's vertices, edges or triangles.
class ShapeModule : public ParticleSystemModule {
public:
    struct MeshVertex {
        Vector3f position;
        Vector3f normal;
        ColorRGBA32 color;
    };
    struct MeshTriangle {
        float area;
        uint16_t indices[3];
    };

    // The owner is the particle system the mesh's messages reach.
    explicit ShapeModule(Object* owner);
    ~ShapeModule() override;
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    static const char* GetTypeString() { return "ShapeModule"; }

    void CheckConsistency();
    void ResetSeed(const ParticleSystemSettings& settings) { m_Random.SetSeed(ChooseParticleSeed(settings.randomSeed)); }
    void AfterLoad(const ParticleSystemSettings& settings);
    // The mesh's data changed: the caches are made again from it.
    void RebuildMeshCache();
    // The mesh is going away: mesh emission stops until the next load.
    void DidDeleteMesh();
    // Places the particles from first to the end of the buffer; only the 3×3 part of the emission
    // matrix applies.
    void Start(const Vector3f& worldScale, ParticleBuffer& particles, const Matrix4x4f& emission, size_t first);
    // The shape's share of the procedural bounds, given the start distances along a direction.
    void CalculateProceduralBounds(Vector3f& minimum, Vector3f& maximum, const Vector3f& worldScale,
                                   float minDistance, float maxDistance) const;

    size_t GetCachedVertexCount() const { return m_Vertices.size(); }
    size_t GetCachedTriangleCount() const { return m_Triangles.size(); }
    const MeshTriangle& GetCachedTriangle(size_t i) const { return m_Triangles[i]; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferBase(transfer);
        transfer.Transfer(m_Type, "type");
        transfer.Transfer(m_Radius, "radius");
        transfer.Transfer(m_Angle, "angle");
        transfer.Transfer(m_Length, "length");
        transfer.Transfer(m_BoxX, "boxX");
        transfer.Transfer(m_BoxY, "boxY");
        transfer.Transfer(m_BoxZ, "boxZ");
        transfer.Transfer(m_PlacementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_RandomDirection, "randomDirection");
        transfer.Align();
    }

    int32_t m_Type = kShapeCone;
    float m_Radius = 1.0f;
    float m_Angle = 25.0f;
    float m_Length = 5.0f;
    float m_BoxX = 1.0f, m_BoxY = 1.0f, m_BoxZ = 1.0f;
    int32_t m_PlacementMode = kPlacementVertex;
    PPtr<Mesh> m_Mesh;
    bool m_RandomDirection = false;

private:
    struct Sample {
        Vector3f position;
        Vector3f direction;
    };
    void ApplyShapeSample(const Matrix4x4f& emission, const Vector3f& worldScale, ParticleBuffer& particles,
                          size_t i, const Sample& sample, bool randomDirection);
    Sample SampleAnalytic(float sinAngle, float cosAngle);
    Sample SampleMesh(ColorRGBA32& color);
    void ClearMeshCache();
    void LeaveMesh();
    float Angle() { return 6.2831853f * (1.0f - m_Random.GetFloat()); }
    void DiscPoint(float& x, float& y);
    void RingPoint(float& x, float& y);

    Mesh* m_ResolvedMesh = nullptr;
    DynamicArray<MeshVertex> m_Vertices;
    DynamicArray<MeshTriangle> m_Triangles;
    MeshUserNode m_MeshNode;
    float m_TotalArea = 0.0f;
    ParticleRandom m_Random;
};

} // namespace Orvex
