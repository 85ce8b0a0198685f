// Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h
#pragma once
// A crowd bound to a grid navmesh, for the crowd's tests and benchmarks.
#include "Runtime/NavMesh/Core/Tests/NavMeshTestMeshes.h"
#include "Runtime/NavMesh/Crowd/CrowdSimulation.h"

namespace Orvex {

struct CrowdTestScene {
    // `tiles` × `tiles` tiles of `cells` × `cells` cells, each tile `tileSize` a side.
    CrowdTestScene(int32_t tiles, int32_t cells, float tileSize, int32_t searchIterations = 100);

    // A member at (x, z), answering its handle (-1 when refused).
    int32_t addMember(float x, float z, const CrowdMemberParams& params = CrowdMemberParams());
    // The polygon under (x, z) for the member's filter, with the point on it.
    dtPolyHandle polyAt(int32_t handle, float x, float z, float* nearest);
    // Requests (x, z) on the mesh as the member's destination.
    bool sendTo(int32_t handle, float x, float z);

    NavMeshPtr mesh;
    CrowdSimulation crowd;
};

} // namespace Orvex
