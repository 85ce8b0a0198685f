// Runtime/NavMesh/Tests/HeightMeshQueryThreadTests.cpp
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/HeightMeshQuery.h"
#include "Runtime/NavMesh/Tests/NavMeshTestObjects.h"
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Checks that one height source can be asked from several jobs at the same time. The test builds a
// one-tile navmesh over a fixed-height terrain and submits eight jobs, which all share the source
// and the tile. Each job counts its correct answers in its own record, so the counter needs no
// lock, and the test reads the counters only after the group has finished.
struct HeightJob {
    const HeightMeshQuery* source;
    const dtMeshTile* tile;
    int answered = 0;
};

void* askHeights(void* userData) {
    auto* job = static_cast<HeightJob*>(userData);
    for (int i = 0; i < 500; ++i) {
        const float position[3] = {0.5f + float(i % 3) * 0.1f, 0.3f, 1.5f};
        float height = 0.0f;
        // Exact comparison works because the terrain returns 0.5 plus the heightmap's y of 0, with
        // no rounding.
        if (navSucceeded(job->source->getHeight(job->tile, &job->tile->polys[0], position, &height)) &&
            height == 0.5f)
            ++job->answered;
    }
    return nullptr;
}

// The crowd's jobs ask heights at once: the source and the terrain lookup only read.
TEST(HeightMeshQueryThreads, AnswersFromSeveralJobsAtOnce) {
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = 4.0f;
    const std::vector<uint8_t> set =
        WriteNavMeshSet(params, {{NavMeshSetTileHandle(params, 0), WriteNavMeshTile(MakeGridTile(0, 0, 2, 4.0f))}});
    NavMesh* terrainData = NewNavMeshAsset({});
    NavMesh* mesh = NewNavMeshAsset(set);
    // The heightmap refers to the terrain data by the same instance id that the fixed terrain
    // below is given; it refuses any other id.
    const HeightmapData heightmap{Vector3f(0, 0, 0), PPtr<Object>(terrainData->GetInstanceID())};
    mesh->SetHeightmaps(&heightmap, 1);
    mesh->CreateRuntimeData();
    ASSERT_NE(mesh->GetHeightSource(), nullptr);
    FixedHeightTerrain terrain(terrainData->GetInstanceID(), 0.5f);
    SetITerrainManager(&terrain);

    JobScheduler scheduler(4, JobScheduler::kGroupCount, -1);
    constexpr int kJobs = 8;
    HeightJob jobs[kJobs];
    const int32_t group = scheduler.BeginGroup(kJobs);
    for (HeightJob& job : jobs) {
        job.source = mesh->GetHeightSource();
        job.tile = mesh->GetNavMesh()->tileAtIndex(0);
        ASSERT_TRUE(scheduler.SubmitJob(group, &askHeights, &job, nullptr));
    }
    // The jobs point into the array on this stack frame, so the group must be done before the
    // array is read or goes away.
    scheduler.WaitForGroup(group);
    for (const HeightJob& job : jobs)
        EXPECT_EQ(job.answered, 500);
    // The terrain is a local, so the global pointer to it is cleared before it is destroyed.
    SetITerrainManager(nullptr);
    DestroySingleObject(mesh);
    DestroySingleObject(terrainData);
}

} // namespace
} // namespace Orvex
