// Runtime/NavMesh/Crowd/Tests/CrowdTestScene.cpp
#include "Runtime/NavMesh/Crowd/Tests/CrowdTestScene.h"

#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"

namespace Orvex {

// Builds a grid mesh and binds a crowd to it, then turns plain (x, z) pairs into the handles and
// snapped points the crowd takes. sendTo goes through polyAt, which searches with the member's own
// filter, so the member has to exist first. If the mesh fails to load, the crowd stays unbound.
CrowdTestScene::CrowdTestScene(int32_t tiles, int32_t cells, float tileSize, int32_t searchIterations)
    : mesh(LoadGridMesh(tiles, tiles, cells, tileSize)) {
    crowd.setJobScheduler(nullptr);
    if (mesh != nullptr && crowd.setup(4, searchIterations))
        crowd.bindNavMesh(mesh.get(), 0.5f);
}

int32_t CrowdTestScene::addMember(float x, float z, const CrowdMemberParams& params) {
    const float position[3] = {x, 0.0f, z};
    int32_t handle = -1;
    crowd.createMember(handle, position, params);
    return handle;
}

dtPolyHandle CrowdTestScene::polyAt(int32_t handle, float x, float z, float* nearest) {
    const float target[3] = {x, 0.0f, z};
    const float extents[3] = {1.0f, 1.0f, 1.0f};
    // Stays 0 when no polygon is found, which sendTo reports as false.
    dtPolyHandle poly = 0;
    crowd.mainQuery()->findNearestPoly(target, extents, &crowd.memberFilter(handle), &poly, nearest);
    return poly;
}

bool CrowdTestScene::sendTo(int32_t handle, float x, float z) {
    float nearest[3];
    const dtPolyHandle poly = polyAt(handle, x, z, nearest);
    return poly != 0 && crowd.requestDestination(handle, poly, nearest);
}

} // namespace Orvex
