// Extraction and welding of a 65,535-vertex mesh with a third of its vertices repeated, against a
// weld over std::unordered_map of the same positions; and the cooking stream's small stores of a
// large mesh against std::vector.
#include "Runtime/Dynamics/Benchmarks/DynamicsBenchmarkClasses.h"
#include "Runtime/Dynamics/CollisionMeshCooking.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Serialize/WeldVertices.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace Orvex {

namespace {

// Keeps each index and each remap entry within 16 bits, the highest being 65,534, and divides by
// three into 21,845 whole triangles.
constexpr size_t kWeldVertexCount = 65535;

// Two thirds distinct positions on a grid; every third vertex repeats an earlier one. The indices
// run over all vertices, three to a triangle.
struct WeldInput {
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;

    WeldInput() {
        // A fixed seed makes the input the same in every run.
        uint32_t seed = 12345;
        for (size_t i = 0; i < kWeldVertexCount; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // First true at i = 2, when two positions already exist, so the modulo never divides
            // by zero. The copy is exact to the bit, as WeldWithMap's key requires.
            if (i % 3 == 2) {
                positions.push_back(positions[seed % positions.size()]);
                continue;
            }
            // n equals i, so x alone makes each of these positions unique: i = 4 gives x = 1 and z
            // = -0.5. That leaves 43,690 distinct positions.
            const auto n = float(positions.size());
            positions.emplace_back(n * 0.25f, float(seed % 97) * 0.5f, -n * 0.125f);
        }
        for (size_t i = 0; i < kWeldVertexCount; ++i)
            indices.push_back(uint16_t(i));
    }
};

// Built on the first call and then shared, read-only, by the benchmarks.
const WeldInput& Input() {
    static const WeldInput input;
    return input;
}

// Gives each iteration a fresh copy, since a weld changes its arrays in place. The copy is timed
// in both weld benchmarks alike. Elements are copied as raw bytes, so they must be trivially
// copyable and of the same type on both sides.
template <class Array, class Source>
void Load(Array& array, const Source& source) {
    array.resize_uninitialized(source.size());
    std::memcpy(array.data(), source.data(), source.size() * sizeof(source[0]));
}

void BM_WeldVertices(benchmark::State& state) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    for (auto _ : state) {
        Load(positions, Input().positions);
        Load(indices, Input().indices);
        benchmark::DoNotOptimize(WeldVertices(positions, indices, remap));
    }
    // Reports the size left by the last iteration, to be compared with the map version's counter.
    state.counters["kept"] = double(positions.size());
}

// Holds the bits of the three floats, so equality is exact: 0.0 and -0.0 would count as different
// positions.
struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash {
    size_t operator()(const PositionKey& k) const {
        return (size_t(k.x) * 73856093u) ^ (size_t(k.y) * 19349663u) ^ (size_t(k.z) * 83492791u);
    }
};

// The same weld over the standard map: first occurrences kept in order, indices rewritten.
bool WeldWithMap(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices,
                 DynamicArray<uint16_t>& remap) {
    std::unordered_map<PositionKey, uint16_t, PositionKeyHash> kept;
    // Room for the worst case, in which nothing repeats, so the map never rehashes during the
    // weld.
    kept.reserve(positions.size());
    remap.resize_uninitialized(positions.size());
    size_t count = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        PositionKey key;
        std::memcpy(&key, &positions[i], sizeof key);
        // emplace leaves an existing entry alone, so a repeat gets the index of its first
        // occurrence. Positions A, B, A, C give the remap 0, 1, 0, 2.
        const auto [it, inserted] = kept.emplace(key, uint16_t(count));
        remap[i] = it->second;
        // Compacts in place: count never exceeds i, so a write cannot reach a position that is
        // still to be read.
        if (inserted)
            positions[count++] = positions[i];
    }
    // Nothing repeated, so positions and indices are already right and remap is the identity.
    if (count == positions.size())
        return false;
    positions.resize_uninitialized(count);
    // remap is indexed by the old vertex numbers, so each index must be below the size the
    // positions had before the weld.
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}

void BM_WeldWithUnorderedMap(benchmark::State& state) {
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    for (auto _ : state) {
        Load(positions, Input().positions);
        Load(indices, Input().indices);
        benchmark::DoNotOptimize(WeldWithMap(positions, indices, remap));
    }
    state.counters["kept"] = double(positions.size());
}
BENCHMARK(BM_WeldVertices);
BENCHMARK(BM_WeldWithUnorderedMap);

void BM_ExtractCollisionMeshData(benchmark::State& state) {
    // Has to come before Produce, which needs the Mesh class registered.
    RegisterDynamicsBenchmarkClasses();
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetVertices(Input().positions);
    mesh->SetIndices(0, Input().indices, kPrimitiveTriangles);
    // Kept outside the loop, so later iterations can reuse the arrays from earlier ones.
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExtractCollisionMeshData(*mesh, positions, indices, remap));
    DestroySingleObject(mesh);
}
BENCHMARK(BM_ExtractCollisionMeshData);

// A large cooked triangle mesh's stores: three floats a vertex, three words a triangle.
constexpr uint32_t kStoredVertices = 65535;
// 131,070 triangles exceed the 16-bit range, so the stored words wrap: i = 65,536 stores 0, 1, 2.
// Only the number of bytes matters to the measurement.
constexpr uint32_t kStoredTriangles = 2 * 65535;

void BM_MemoryStreamSmallStores(benchmark::State& state) {
    for (auto _ : state) {
        // A new stream in every iteration makes its growth from empty part of the cost, as with
        // the vector below.
        MemoryStream stream;
        for (uint32_t i = 0; i < kStoredVertices; ++i)
            stream.storeFloat(float(i)).storeFloat(1.0f).storeFloat(2.0f);
        for (uint32_t i = 0; i < kStoredTriangles; ++i)
            stream.storeWord(uint16_t(i)).storeWord(uint16_t(i + 1)).storeWord(uint16_t(i + 2));
        benchmark::DoNotOptimize(stream.GetData());
    }
    // 65,535 x 12 and 131,070 x 6 are 786,420 bytes each, 1,572,840 an iteration.
    state.SetBytesProcessed(int64_t(state.iterations()) * (kStoredVertices * 12 + kStoredTriangles * 6));
}

// Grows by the value's size and copies the bytes in, which works at any offset, aligned or not.
template <class T>
void Append(std::vector<uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

void BM_VectorSmallStores(benchmark::State& state) {
    for (auto _ : state) {
        // No reserve, so reallocation as the vector grows is measured too.
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < kStoredVertices; ++i) {
            Append(bytes, float(i));
            Append(bytes, 1.0f);
            Append(bytes, 2.0f);
        }
        for (uint32_t i = 0; i < kStoredTriangles; ++i) {
            Append(bytes, uint16_t(i));
            Append(bytes, uint16_t(i + 1));
            Append(bytes, uint16_t(i + 2));
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (kStoredVertices * 12 + kStoredTriangles * 6));
}
BENCHMARK(BM_MemoryStreamSmallStores);
BENCHMARK(BM_VectorSmallStores);

} // namespace
} // namespace Orvex
