// Runtime/NavMesh/Core/Benchmarks/NavMeshQueryBenchmarks.cpp
// Path queries (sliced search to the end, then the corners) between 1,000 random pairs on a
// 16 x 16-tile grid navmesh, against a plain A* over the same polygon adjacency with the same unit
// costs and estimate (a standard-library heap, centre-to-centre steps); and box queries with and
// without the tiles' trees, against a brute-force test of every polygon's bounds.
#include "Runtime/NavMesh/Core/dtNavMesh.h"
#include "Runtime/NavMesh/Core/dtNavMeshQuery.h"
#include "Runtime/NavMesh/Core/dtQueryCallback.h"
#include "Runtime/NavMesh/Core/dtQueryFilter.h"
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <queue>
#include <random>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace {

// Times three ways of finding paths or polygons on a grid navmesh that is written and loaded in
// memory. Each benchmark builds its own mesh before its timed loop, and fixed random seeds give
// the compared runs the same pairs or boxes. PathFixture also flattens the mesh's links into plain
// arrays for the baseline search. Each benchmark reports its items in queries, so the rates can be
// compared directly.
constexpr int32_t kTiles = 16;
// With 4 x 4 cells a tile has 16 polygons of 1 unit a side. The grid is 16 * 4 = 64 units wide and
// holds 256 * 16 = 4096 polygons.
constexpr int32_t kCells = 4;
constexpr float kTileSize = 4.0f;
constexpr int kPairs = 1000;

// The caller owns the mesh and frees it with deleteNavMesh.
dtNavMesh* buildGrid(bool boundsTree) {
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = kTileSize;
    params.tileCapacity = kTiles * kTiles;
    params.polysPerTile = kCells * kCells;
    std::vector<NavMeshSetEntry> entries;
    for (int32_t ty = 0; ty < kTiles; ++ty) {
        for (int32_t tx = 0; tx < kTiles; ++tx) {
            NavTileSource tile = MakeGridTile(tx, ty, kCells, kTileSize);
            tile.boundsTree = boundsTree;
            // The number of entries so far serves as the tile's index, so the tile at (tx, ty)
            // gets ty * 16 + tx; (2, 1) becomes 18.
            entries.push_back({NavMeshSetTileHandle(params, uint32_t(entries.size())), WriteNavMeshTile(tile)});
        }
    }
    const std::vector<uint8_t> set = WriteNavMeshSet(params, entries);
    dtNavMesh* mesh = newNavMesh();
    mesh->loadMeshSet(set.data(), int32_t(set.size()));
    return mesh;
}

struct Pair {
    dtPolyHandle start, goal;
    float startPos[3], goalPos[3];
};

// The mesh, its query, the random pairs, and the adjacency of the plain search.
struct PathFixture {
    // Members are built in the order they are declared, so mesh must stay declared before query,
    // which is made from it.
    PathFixture() : mesh(buildGrid(true)), query(newNavMeshQuery(mesh, 4096)) {
        // The fixed seed gives each fixture the same pairs, so the two path benchmarks answer the
        // same questions.
        std::mt19937 random(7);
        // The range of 0.1 to 63.9 keeps the points off the outer border of the grid.
        std::uniform_real_distribution<float> coordinate(0.1f, kTiles * kTileSize - 0.1f);
        const float extents[3] = {0.5f, 1.0f, 0.5f};
        for (int i = 0; i < kPairs; ++i) {
            Pair pair{};
            // A braced list is evaluated from left to right, so x is drawn before z and the
            // sequence does not depend on the compiler.
            const float a[3] = {coordinate(random), 0.0f, coordinate(random)};
            const float b[3] = {coordinate(random), 0.0f, coordinate(random)};
            query->findNearestPoly(a, extents, &filter, &pair.start, pair.startPos);
            query->findNearestPoly(b, extents, &filter, &pair.goal, pair.goalPos);
            pairs.push_back(pair);
        }
        buildAdjacency();
    }
    ~PathFixture() {
        // The query works on the mesh and must go before it.
        deleteNavMeshQuery(query);
        deleteNavMesh(mesh);
    }

    // Gives each polygon a node number in a first pass over all tiles and turns links into node
    // numbers in a second. One pass would not do, since a link can lead to a tile that has no
    // numbers yet. Each slot must hold a tile, as the header is read without a test.
    void buildAdjacency() {
        for (int32_t slot = 0; slot < mesh->slotCount(); ++slot) {
            const dtMeshTile* tile = mesh->tileAtIndex(slot);
            const dtPolyHandle base = mesh->tileHandleOf(tile);
            for (int32_t p = 0; p < tile->header->polyCount; ++p) {
                // The number is the count of centres from earlier tiles plus p: polygon 3 of the
                // second tile becomes 48 / 3 + 3 = 19. The centres of this tile are added in a
                // later loop, because adding them here would shift that base for each p.
                index[base | dtPolyHandle(p)] = int32_t(centres.size() / 3) + p;
                handles.push_back(base | dtPolyHandle(p));
            }
            for (int32_t p = 0; p < tile->header->polyCount; ++p) {
                const TilePolygon& poly = tile->polys[p];
                // The centre is the mean of the polygon's vertices.
                float centre[3] = {};
                for (int k = 0; k < poly.vertCount; ++k)
                    for (int a = 0; a < 3; ++a)
                        centre[a] += tile->verts[poly.verts[k] * 3 + a] / float(poly.vertCount);
                centres.insert(centres.end(), centre, centre + 3);
            }
        }
        neighbours.resize(centres.size() / 3);
        for (int32_t slot = 0; slot < mesh->slotCount(); ++slot) {
            const dtMeshTile* tile = mesh->tileAtIndex(slot);
            const dtPolyHandle base = mesh->tileHandleOf(tile);
            for (int32_t p = 0; p < tile->header->polyCount; ++p)
                for (uint32_t l = tile->polys[p].firstLink; l != kNullLink; l = tile->links[l].next)
                    neighbours[size_t(index[base | dtPolyHandle(p)])].push_back(index[tile->links[l].target]);
        }
        // The searches share these arrays. Since seen starts at 0 and the first search runs as
        // generation 1, no node counts as visited at first.
        cost.assign(neighbours.size(), 0.0f);
        parent.assign(neighbours.size(), -1);
        seen.assign(neighbours.size(), 0);
    }

    // Measures from the node's centre to any point, so it also gives the step between two
    // neighbouring centres.
    float distance(int32_t node, const float* to) const {
        const float* c = &centres[size_t(node) * 3];
        return std::sqrt((c[0] - to[0]) * (c[0] - to[0]) + (c[1] - to[1]) * (c[1] - to[1]) +
                         (c[2] - to[2]) * (c[2] - to[2]));
    }

    // The query's own estimate: 0.999 times the distance from the goal to the polygon's closest point.
    float estimate(int32_t node, const float* goal) const {
        float closest[3];
        query->nearestPointOnPoly(handles[size_t(node)], goal, closest);
        return 0.999f * std::sqrt((closest[0] - goal[0]) * (closest[0] - goal[0]) +
                                  (closest[1] - goal[1]) * (closest[1] - goal[1]) +
                                  (closest[2] - goal[2]) * (closest[2] - goal[2]));
    }

    // A* over polygon centres with unit area costs and the query's estimate.
    int32_t plainSearch(const Pair& pair) {
        // A new generation makes all costs and parents of the last search stale at once, without
        // clearing 4096 entries per pair.
        ++generation;
        // Both handles must be polygons numbered by buildAdjacency, because operator[] would add
        // an unknown handle as node 0.
        const int32_t start = index[pair.start], goal = index[pair.goal];
        using Entry = std::pair<float, int32_t>;
        // std::greater puts the smallest total on top; equal totals are taken in order of node
        // number.
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        cost[size_t(start)] = 0.0f;
        parent[size_t(start)] = -1;
        seen[size_t(start)] = generation;
        open.emplace(estimate(start, pair.goalPos), start);
        while (!open.empty()) {
            const int32_t node = open.top().second;
            open.pop();
            // The search ends when the goal is taken out, not when it is first reached, since a
            // cheaper way to it may still be waiting in the heap.
            if (node == goal)
                break;
            for (int32_t next : neighbours[size_t(node)]) {
                const float step = cost[size_t(node)] + distance(next, &centres[size_t(node) * 3]);
                // A cost counts only if it was written in this generation. An equal cost is no
                // improvement, which also stops an outdated heap entry from doing harm: its node
                // already has the lower cost, so its neighbours gain nothing.
                if (seen[size_t(next)] == generation && step >= cost[size_t(next)])
                    continue;
                seen[size_t(next)] = generation;
                cost[size_t(next)] = step;
                parent[size_t(next)] = node;
                // A cheaper way adds a second entry, because the heap cannot change one it already
                // holds.
                open.emplace(step + estimate(next, pair.goalPos), next);
            }
        }
        // Counts the polygons from the goal back to the start, whose parent is -1. A goal that was
        // not reached has an old generation and gives 0; a start that is also the goal gives 1.
        int32_t length = 0;
        for (int32_t node = goal; node != -1 && seen[size_t(node)] == generation; node = parent[size_t(node)])
            ++length;
        return length;
    }

    dtNavMesh* mesh;
    dtNavMeshQuery* query;
    dtQueryFilter filter;
    std::vector<Pair> pairs;
    // Polygon handle to node number; handles holds the way back.
    std::unordered_map<dtPolyHandle, int32_t> index;
    std::vector<dtPolyHandle> handles;
    // Three floats per node, in node order.
    std::vector<float> centres;
    std::vector<std::vector<int32_t>> neighbours;
    std::vector<float> cost;
    std::vector<int32_t> parent;
    // The generation that last wrote the node's cost and parent.
    std::vector<uint32_t> seen;
    uint32_t generation = 0;
};

void BM_NavMeshPathQuery(benchmark::State& state) {
    PathFixture f;
    dtPolyHandle path[256];
    float points[3 * 64];
    int32_t count = 0, pointCount = 0;
    for (auto _ : state) {
        for (const Pair& pair : f.pairs) {
            f.query->beginPathSearch(pair.start, pair.goal, pair.startPos, pair.goalPos, &f.filter);
            // A budget of about a million steps lets the sliced search finish in one call on 4096
            // polygons.
            f.query->continuePathSearch(1 << 20, nullptr);
            f.query->endPathSearch(path, &count, 256);
            f.query->computeStraightPath(pair.startPos, pair.goalPos, path, count, points, nullptr, nullptr,
                                         &pointCount, 64);
            // Keeps the compiler from dropping work whose result is not used.
            benchmark::DoNotOptimize(pointCount);
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_NavMeshPathQuery)->Unit(benchmark::kMillisecond);

// Finds and counts the polygons of the path only; unlike the query benchmark it works out no
// corners.
void BM_PlainAStarBaseline(benchmark::State& state) {
    PathFixture f;
    for (auto _ : state)
        for (const Pair& pair : f.pairs)
            benchmark::DoNotOptimize(f.plainSearch(pair));
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_PlainAStarBaseline)->Unit(benchmark::kMillisecond);

class CountingCallback : public dtQueryCallback {
public:
    // Adds up batch sizes without looking at the polygons, so the time measured is almost wholly
    // that of the visit.
    void visitBatch(const dtMeshTile*, const dtPolyHandle*, const TilePolygon* const*, int batch) override {
        count += batch;
    }
    int64_t count = 0;
};

// Both the mesh visits and the brute-force test take their boxes from here, and the fixed seed
// makes them the same ones.
std::vector<float> randomBoxCentres() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(0.0f, kTiles * kTileSize);
    std::vector<float> centres;
    for (int i = 0; i < kPairs; ++i)
        centres.insert(centres.end(), {coordinate(random), 0.0f, coordinate(random)});
    return centres;
}

// Half sizes, so a box is 4 units wide. Away from the border and off the cell lines it meets 5 x 5
// = 25 polygons.
const float kBoxExtents[3] = {2.0f, 1.0f, 2.0f};

void visitBoxes(benchmark::State& state, bool boundsTree) {
    // Built per run: the engine's memory is gone by the time function statics would be freed.
    dtNavMesh* mesh = buildGrid(boundsTree);
    const std::vector<float> centres = randomBoxCentres();
    for (auto _ : state) {
        // A fresh callback per pass keeps the count from running on through the iterations.
        CountingCallback callback;
        for (size_t i = 0; i < centres.size(); i += 3)
            mesh->visitPolysInBox(&centres[i], kBoxExtents, callback);
        benchmark::DoNotOptimize(callback.count);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
    deleteNavMesh(mesh);
}

void BM_VisitPolysInBoxWithTree(benchmark::State& state) { visitBoxes(state, true); }
BENCHMARK(BM_VisitPolysInBoxWithTree);
void BM_VisitPolysInBoxWithoutTree(benchmark::State& state) { visitBoxes(state, false); }
BENCHMARK(BM_VisitPolysInBoxWithoutTree);

// Every polygon's bounds, precomputed, tested against each box.
void BM_BruteForceBoundsBaseline(benchmark::State& state) {
    // Only the fixture's mesh is used here.
    const PathFixture f;
    std::vector<float> bounds;
    for (int32_t slot = 0; slot < f.mesh->slotCount(); ++slot) {
        const dtMeshTile* tile = f.mesh->tileAtIndex(slot);
        for (int32_t p = 0; p < tile->header->polyCount; ++p) {
            // Starts inside out, so that the first vertex sets both ends.
            float low[3] = {1e30f, 1e30f, 1e30f}, high[3] = {-1e30f, -1e30f, -1e30f};
            for (int k = 0; k < tile->polys[p].vertCount; ++k)
                for (int a = 0; a < 3; ++a) {
                    const float v = tile->verts[tile->polys[p].verts[k] * 3 + a];
                    low[a] = std::fmin(low[a], v);
                    high[a] = std::fmax(high[a], v);
                }
            // Six floats per polygon, the low corner and then the high one; the loop below steps
            // by 6 and relies on this order.
            bounds.insert(bounds.end(), {low[0], low[1], low[2], high[0], high[1], high[2]});
        }
    }
    const std::vector<float> centres = randomBoxCentres();
    for (auto _ : state) {
        int64_t count = 0;
        for (size_t i = 0; i < centres.size(); i += 3) {
            const float* c = &centres[i];
            for (size_t b = 0; b < bounds.size(); b += 6) {
                const float* box = &bounds[b];
                // The whole test adds 0 or 1. Bounds that only touch the box count as a hit.
                count += box[0] <= c[0] + kBoxExtents[0] && box[3] >= c[0] - kBoxExtents[0] &&
                         box[1] <= c[1] + kBoxExtents[1] && box[4] >= c[1] - kBoxExtents[1] &&
                         box[2] <= c[2] + kBoxExtents[2] && box[5] >= c[2] - kBoxExtents[2];
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_BruteForceBoundsBaseline);

} // namespace
} // namespace Orvex
