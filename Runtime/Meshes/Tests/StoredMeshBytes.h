// Runtime/Meshes/Tests/StoredMeshBytes.h
#pragma once
// A mesh's stored form assembled by hand, field by field, so tests can state exactly what a file
// holds (and hold what no writer would write).
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Object;

class StoredBytes {
public:
    StoredBytes& U8(uint8_t value);
    StoredBytes& U16(uint16_t value);
    StoredBytes& U32(uint32_t value);
    StoredBytes& F32(float value);
    StoredBytes& Raw(const std::vector<uint8_t>& bytes);
    StoredBytes& Align();
    size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

struct StoredSubMesh {
    uint32_t firstByte = 0, indexCount = 0;
    int32_t topology = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
};

struct StoredChannel {
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;
};

// One packed vector: float form when it has a range and start.
struct StoredPackedVector {
    uint32_t numItems = 0;
    float range = 0, start = 0;
    std::vector<uint8_t> data;
    uint8_t bitSize = 0;
};

struct StoredMesh {
    std::string name = "Fixture";
    std::vector<StoredSubMesh> subMeshes = {StoredSubMesh()};
    // Blend shapes as (first, count) frames, vertex records by the index they move, channels by
    // (first frame, frame count).
    std::vector<std::pair<uint32_t, uint32_t>> shapes;
    std::vector<uint32_t> shapeVertexIndices;
    std::vector<std::pair<int32_t, int32_t>> shapeChannels;
    uint32_t fullWeights = 0;
    std::vector<std::vector<float>> bindPoses; // 16 floats each, row by row
    uint8_t meshCompression = 0, streamCompression = 0;
    bool readable = true;
    std::vector<uint16_t> indices;
    // Skin records: weight and bone of the first influence.
    std::vector<std::pair<float, int32_t>> skin;
    uint32_t currentChannels = 0, vertexCount = 0;
    std::vector<StoredChannel> channels = std::vector<StoredChannel>(6);
    std::vector<uint32_t> streamMasks = std::vector<uint32_t>(4, 0);
    std::vector<uint8_t> vertexBytes;
    // The eleven vectors of the compressed form, in stored order.
    std::vector<StoredPackedVector> compressed = std::vector<StoredPackedVector>(11);
    int32_t usageFlags = 0;

    // A triangle of float positions (0, 0, 0), (1, 0, 0), (0, 1, 0) with indices 0, 1, 2.
    static StoredMesh Triangle();
    // The triangle with the stream compression given and, after each position, a four-component
    // normal of that format and those bytes.
    static StoredMesh TriangleWithNormals(uint8_t streamCompression, uint8_t format,
                                          const StoredBytes& normal);
    void Bytes(DynamicArray<uint8_t>& out) const;
    // Reads the bytes into the object through the read pass.
    bool ReadInto(Object& object) const;
};

} // namespace Orvex
