// Runtime/NavMesh/Fuzz/NavMeshFuzzer.cpp
// A stored navmesh asset read and built as a loaded scene builds it, then queried: the nearest
// polygon, its height, a sliced path with its corners, and a ray.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <cstdarg>
#include <cstring>

namespace {

using namespace Orvex;

// Refusals are expected by the thousand; printing them would only slow the search.
int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    // Feeds arbitrary bytes through the asset reader and then exercises the path queries on
    // whatever mesh comes out. libFuzzer calls the initializer once, which starts the runtime and
    // class registry and silences the log through this hook, and then the input function for each
    // byte string. An input that cannot be read as a mesh, or yields no query, ends early without
    // being an error.
    return 0;
}

// Each step uses the results of the one before, and statuses are mostly ignored on purpose of
// coverage: a search that finds no polygon leaves its handle to be passed on, so the later calls
// meet such input too.
void queryMesh(dtNavMeshQuery& query) {
    const dtQueryFilter filter;
    const float centre[3] = {1.0f, 0.0f, 1.0f}, far[3] = {7.0f, 0.0f, 3.0f}, extents[3] = {8.0f, 8.0f, 8.0f};
    dtPolyHandle start = 0, goal = 0;
    float startPos[3], goalPos[3];
    query.findNearestPoly(centre, extents, &filter, &start, startPos);
    query.findNearestPoly(far, extents, &filter, &goal, goalPos);
    float height;
    query.polyHeight(start, startPos, &height);
    // Iterations are capped at 4096 to bound the time per input. The search is ended in either
    // case, and the array sizes passed along match the buffers.
    if (navInProgress(query.beginPathSearch(start, goal, startPos, goalPos, &filter)))
        query.continuePathSearch(4096, nullptr);
    dtPolyHandle path[64];
    int32_t count = 0;
    query.endPathSearch(path, &count, 64);
    float points[3 * 16];
    uint8_t flags[16];
    dtPolyHandle handles[16];
    int32_t pointCount = 0;
    query.computeStraightPath(startPos, goalPos, path, count, points, flags, handles, &pointCount, 16);
    float t, hit[3], normal[3];
    dtPolyHandle visited[16];
    int32_t visitedCount = 0;
    query.castRay(start, startPos, goalPos, &filter, &t, hit, normal, visited, &visitedCount, 16);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardConsoleText);
    RegisterNavMeshClassCallbacks();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(size))
        return 0;
    // An empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    // A new mesh for each input keeps its state from carrying over to the next, so a result can be
    // repeated from its bytes alone.
    NavMesh mesh(kMemBaseObject, kCreateObjectDefault);
    if (ReadObjectFromVector(mesh, bytes, 0)) {
        mesh.CreateRuntimeData();
        if (mesh.GetQuery() != nullptr)
            queryMesh(*mesh.GetQuery());
    }
    return 0;
}
