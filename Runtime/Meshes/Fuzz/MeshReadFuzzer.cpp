// Reads arbitrary bytes as a mesh, raw or compressed, then loads, edits, uploads and writes it back;
// every outcome must be a mesh whose parts agree or a reported refusal, never a fault or an
// allocation the bytes cannot back. The first byte chooses the form: the bytes alone, or the bytes
// laid over a valid raw or compressed mesh so that most inputs get past the first fields.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace Orvex;

// Reports are expected by the thousand; printing them would only slow the search.
int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

Mesh* ProduceMesh() {
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
}

// A skinned box with normals, texture coordinates and two sub-meshes, stored at the level.
void WriteTemplate(uint8_t level, std::vector<uint8_t>& out) {
    Mesh* mesh = ProduceMesh();
    std::vector<Vector3f> positions;
    for (int i = 0; i < 8; ++i)
        positions.emplace_back(float(i & 1), float((i >> 1) & 1), float(i >> 2));
    mesh->SetVertices(positions);
    const Vector3f normals[8] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    mesh->SetNormals(normals, 8);
    const Vector2f uvs[8] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}};
    mesh->SetUv(0, uvs, 8);
    mesh->SetSubMeshCount(2);
    mesh->SetIndices(0, {0, 1, 2, 1, 3, 2}, kPrimitiveTriangles);
    mesh->SetIndices(1, {4, 5, 6, 7}, kPrimitiveTriangleStrip);
    BoneInfluence skin[8] = {};
    for (int i = 0; i < 8; ++i)
        skin[i] = {{0.5f, 0.25f, 0.25f, 0}, {0, 1, 2, 0}};
    mesh->SetBoneWeights(skin, 8);
    mesh->SetMeshCompression(level);
    DynamicArray<uint8_t> bytes;
    WriteObjectToVector(*mesh, bytes, 0);
    out.assign(bytes.begin(), bytes.end());
    DestroySingleObject(mesh);
}

std::vector<uint8_t> g_Templates[2];

void Exercise(Mesh& mesh) {
    mesh.OnLoaded(1);
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    mesh.RecalculateBounds();
    mesh.GetBoneWeights(1);
    mesh.GetBoneWeights(2);
    mesh.GetMaxBoneIndex();
    mesh.GetCachedBoneBounds();
    mesh.GetSharedVBO(0x3F);
    DynamicArray<uint8_t> written;
    WriteObjectToVector(mesh, written, 0);
    Mesh* again = ProduceMesh();
    ReadObjectFromVector(*again, written, 0);
    again->OnLoaded(1);
    DestroySingleObject(again);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardConsoleText);
    RegisterMeshClassCallbacks();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    WriteTemplate(0, g_Templates[0]);
    WriteTemplate(2, g_Templates[1]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t form = data[0] % 3;
    std::vector<uint8_t> input(data + 1, data + size);
    if (form != 0) {
        // Byte pairs of the input name a position in the template and the bits to flip there.
        std::vector<uint8_t> image = g_Templates[form - 1];
        for (size_t i = 0; i + 1 < input.size(); i += 2)
            image[(size_t(input[i]) * 7 + i) % image.size()] ^= input[i + 1];
        input.swap(image);
    }
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(input.size()))
        return 0;
    if (!input.empty())
        std::memcpy(bytes.data(), input.data(), input.size());
    Mesh* mesh = ProduceMesh();
    ReadObjectFromVector(*mesh, bytes, (data[0] & 0x80) ? uint32_t{kTransferInMemoryCopy} : 0u);
    Exercise(*mesh);
    DestroySingleObject(mesh);
    return 0;
}
