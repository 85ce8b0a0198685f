/*
 * Builds the byte image of a serialized mesh and feeds it to the object reader. StoredBytes
 * appends little-endian values and returns itself, so fields chain in stored order. Triangle and
 * TriangleWithNormals fill in a small mesh, Bytes writes its fields one after another, and
 * ReadInto passes the result to ReadObjectFromVector. There are no field tags, so the order,
 * widths and padding in Bytes must match what the reader expects.
 */
#include "Runtime/Meshes/Tests/StoredMeshBytes.h"

#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <cstring>

namespace Orvex {

StoredBytes& StoredBytes::U8(uint8_t value) {
    m_Bytes.push_back(value);
    return *this;
}

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12. U32 builds on this, so
// it follows the same order.
StoredBytes& StoredBytes::U16(uint16_t value) {
    return U8(uint8_t(value)).U8(uint8_t(value >> 8));
}

StoredBytes& StoredBytes::U32(uint32_t value) {
    return U16(uint16_t(value)).U16(uint16_t(value >> 16));
}

// Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is stored as 00
// 00 80 3F.
StoredBytes& StoredBytes::F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return U32(bits);
}

// Adds neither a length nor padding; callers write the count before it and call Align after it
// where needed. The argument must not be this object's own buffer, as a vector can't insert a
// range of itself.
StoredBytes& StoredBytes::Raw(const std::vector<uint8_t>& bytes) {
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

// Pads with zeros to a multiple of 4 counted from the start of the buffer, not of the last field:
// 5 bytes become 8, and 8 stay 8.
StoredBytes& StoredBytes::Align() {
    while (m_Bytes.size() % 4 != 0)
        m_Bytes.push_back(0);
    return *this;
}

StoredMesh StoredMesh::Triangle() {
    StoredMesh mesh;
    // In order: first byte, index count, topology, first vertex, vertex count.
    mesh.subMeshes[0] = {0, 3, 0, 0, 3};
    mesh.indices = {0, 1, 2};
    mesh.currentChannels = 1;
    mesh.vertexCount = 3;
    // Stream 0, offset 0, format 0, three components: 12 bytes per vertex and 36 in all.
    mesh.channels[0] = {0, 0, 0, 3};
    mesh.streamMasks[0] = 1;
    StoredBytes positions;
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f})
        positions.F32(value);
    mesh.vertexBytes = positions.Get();
    return mesh;
}

StoredMesh StoredMesh::TriangleWithNormals(uint8_t streamCompression, uint8_t format,
                                           const StoredBytes& normal) {
    StoredMesh mesh = Triangle();
    mesh.streamCompression = streamCompression;
    mesh.currentChannels = 0x3;
    // Offset 12 puts the normal straight after the three position floats.
    mesh.channels[1] = {0, 12, format, 4};
    mesh.streamMasks[0] = 0x3;
    StoredBytes vertices;
    for (int v = 0; v < 3; ++v) {
        // Cuts out vertex v's 12 position bytes and puts the same normal after each. A 4-byte
        // normal gives a stride of 16 and 48 bytes in total.
        vertices.Raw(
            std::vector<uint8_t>(mesh.vertexBytes.begin() + 12 * v, mesh.vertexBytes.begin() + 12 * (v + 1)));
        vertices.Raw(normal.Get());
    }
    mesh.vertexBytes = vertices.Get();
    return mesh;
}

// Most counts come from the vectors' sizes, but vertexCount, currentChannels and each numItems are
// written as given, so a test can make them disagree with the data.
void StoredMesh::Bytes(DynamicArray<uint8_t>& bytes) const {
    StoredBytes out;
    out.U32(uint32_t(name.size())).Raw(std::vector<uint8_t>(name.begin(), name.end())).Align();
    out.U32(uint32_t(subMeshes.size()));
    for (const StoredSubMesh& s : subMeshes) {
        out.U32(s.firstByte).U32(s.indexCount).U32(uint32_t(s.topology)).U32(s.firstVertex).U32(s.vertexCount);
        for (int i = 0; i < 6; ++i)
            out.F32(0);
    }
    out.U32(uint32_t(shapeVertexIndices.size()));
    for (uint32_t index : shapeVertexIndices) {
        for (int i = 0; i < 9; ++i)
            out.F32(0);
        out.U32(index);
    }
    out.U32(uint32_t(shapes.size()));
    for (const auto& [first, count] : shapes)
        out.U32(first).U32(count).U8(0).U8(0);
    out.U32(uint32_t(shapeChannels.size()));
    // Each channel gets the one-letter name "c", padded to 4 bytes, and a name hash of 0.
    for (const auto& [frame, frames] : shapeChannels)
        out.U32(1).U8(static_cast<uint8_t>('c')).Align().U32(0).U32(uint32_t(frame)).U32(uint32_t(frames));
    out.U32(fullWeights);
    for (uint32_t i = 0; i < fullWeights; ++i)
        out.F32(100);
    out.U32(uint32_t(bindPoses.size()));
    for (const std::vector<float>& pose : bindPoses)
        for (float value : pose)
            out.F32(value);
    out.U32(0).U32(0);
    out.U8(meshCompression).U8(streamCompression).U8(readable).U8(0).U8(0).Align();
    // The index buffer's length is in bytes, not indices: three indices give 6, and the Align that
    // follows adds 2 bytes of padding.
    out.U32(uint32_t(indices.size() * 2));
    for (uint16_t index : indices)
        out.U16(index);
    out.Align().U32(uint32_t(skin.size()));
    // Influences two to four get weight 0 and bone 0; all four weights come before the four bones.
    for (const auto& [weight, bone] : skin)
        out.F32(weight).F32(0).F32(0).F32(0).U32(uint32_t(bone)).U32(0).U32(0).U32(0);
    out.U32(currentChannels).U32(vertexCount).U32(uint32_t(channels.size()));
    for (const StoredChannel& c : channels)
        out.U8(c.stream).U8(c.offset).U8(c.format).U8(c.dimension);
    out.U32(uint32_t(streamMasks.size()));
    for (uint32_t mask : streamMasks)
        out.U32(mask).U32(0xDEAD).U8(0x77).U8(0).U16(0);
    out.U32(uint32_t(vertexBytes.size())).Raw(vertexBytes).Align();
    for (size_t v = 0; v < compressed.size(); ++v) {
        const StoredPackedVector& vector = compressed[v];
        out.U32(vector.numItems);
        // Only the first five vectors have a range and a start in the stored form; for the other
        // six these fields are ignored even when set.
        if (v < 5)
            out.F32(vector.range).F32(vector.start);
        out.U32(uint32_t(vector.data.size())).Raw(vector.data).Align().U8(vector.bitSize).Align();
    }
    for (int i = 0; i < 6; ++i)
        out.F32(0.5f);
    out.U32(uint32_t(usageFlags));
    // Skipping initialisation is fine because the copy below overwrites every byte.
    bytes.resize_uninitialized(out.Size());
    std::memcpy(bytes.data(), out.Get().data(), out.Size());
}

bool StoredMesh::ReadInto(Object& object) const {
    DynamicArray<uint8_t> bytes;
    Bytes(bytes);
    return ReadObjectFromVector(object, bytes, 0);
}

} // namespace Orvex
