/*
 * Creates meshes through the object system and records what they send to the graphics device.
 * MakeMesh registers the classes on first use and then produces a mesh, which its handle later
 * returns to the object system. A MeshTestDevice installs itself on construction and hands out
 * MeshRecordingVBO buffers that log uploads and draws.
 */
#include "Runtime/Meshes/Tests/MeshTestSupport.h"

#include "Runtime/ObjectModel/Managers/CoreClassList.h"

#include <mutex>

namespace Orvex {

void MeshDeleter::operator()(Mesh* mesh) const {
    // Meshes come from Object::Produce, so they are destroyed through the object system instead of
    // with delete.
    DestroySingleObject(mesh);
}

MeshHandle MakeMesh() {
    static std::once_flag once;
    // Class setup has to finish before the first Produce, and registration has to come before
    // initialization. Later calls skip the block.
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
    });
    return MeshHandle(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault)));
}

MeshHandle MakeMeshOfThreeSubMeshes() {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->SetSubMeshCount(3);
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    mesh->SetIndices(1, {1, 2}, kPrimitiveLines);
    mesh->SetIndices(2, {1, 3, 2, 0}, kPrimitiveTriangleStrip);
    return mesh;
}

void MeshRecordingVBO::UpdateVertexData(const VertexBufferData& data) {
    RecordingVBO::UpdateVertexData(data);
    m_LastVertices = data;
    ++m_VertexUploads;
}

void MeshRecordingVBO::UpdateIndexData(const IndexBufferData& data) {
    // Copies the indices, so tests can inspect them after the caller's array is gone; each upload
    // replaces the previous one.
    m_Indices.assign(data.indices, data.indices + data.count);
    ++m_IndexUploads;
}

void MeshRecordingVBO::DrawVBO(const VertexChannelBindings&, uint32_t firstIndexByte, uint32_t indexCount,
                               int32_t topology, uint32_t firstVertex, uint32_t vertexCount) {
    m_IndexedDraws.push_back({firstIndexByte, indexCount, topology, firstVertex, vertexCount});
}

MeshTestDevice::MeshTestDevice() {
    SetGfxDevice(this);
}

MeshTestDevice::~MeshTestDevice() {
    // Leaves no device installed, so a mesh that needs the device during its release must go
    // first.
    SetGfxDevice(nullptr);
}

VBO* MeshTestDevice::CreateVBO() {
    auto* buffer = new MeshRecordingVBO();
    RegisterVBO(*buffer);
    ++m_CreatedBuffers;
    return buffer;
}

void MeshTestDevice::DeleteVBO(VBO* buffer) {
    // Adds 1 for a real buffer and 0 for null, which is still passed on to the base class.
    m_DeletedBuffers += buffer != nullptr;
    RecordingGfxDevice::DeleteVBO(buffer);
}

} // namespace Orvex
