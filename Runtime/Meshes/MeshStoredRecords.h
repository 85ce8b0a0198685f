// Runtime/Meshes/MeshStoredRecords.h
#pragma once
// The records of a mesh's stored form that the least form of the mesh carries through files
// without using them: blend shapes, bind poses, skin, the vertex layout and the compressed form.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct BlendShapeVertex {
    Vector3f vertex, normal, tangent;
    uint32_t index = 0;
    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

struct MeshBlendShape {
    uint32_t firstVertex = 0, vertexCount = 0;
    bool hasNormals = false, hasTangents = false;
    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
    }
};

struct MeshBlendShapeChannel {
    EngineString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0, frameCount = 0;
    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

struct BlendShapeData {
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;
    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};

// Row by row, "e00" to "e33".
struct StoredMatrix {
    float e[16] = {};
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class T>
    void Transfer(T& transfer) {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(e[i], kNames[i]);
    }
};

struct BoneInfluence {
    float weight[4] = {};
    int32_t boneIndex[4] = {};
    static const char* GetTypeString() { return "BoneInfluence"; }
    template <class T>
    void Transfer(T& transfer) {
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(boneIndex[i], kBones[i]);
    }
};

struct ChannelInfo {
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;
    static const char* GetTypeString() { return "ChannelInfo"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

struct StreamInfo {
    uint32_t channelMask = 0, offset = 0;
    uint8_t stride = 0, dividerOp = 0;
    uint16_t frequency = 0;
    static const char* GetTypeString() { return "StreamInfo"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

// A packed vector of the compressed form; the least form writes and reads it empty.
struct PackedBitVector {
    uint32_t numItems = 0;
    float range = 0, start = 0;
    std::vector<uint8_t> data;
    uint8_t bitSize = 0;
    bool isFloat = true;
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class T>
    void Transfer(T& transfer) {
        transfer.Transfer(numItems, "m_NumItems");
        if (isFloat) {
            transfer.Transfer(range, "m_Range");
            transfer.Transfer(start, "m_Start");
        }
        transfer.Transfer(data, "m_Data");
        transfer.Align();
        transfer.Transfer(bitSize, "m_BitSize");
        transfer.Align();
    }
};

struct CompressedMesh {
    PackedBitVector vectors[11];
    CompressedMesh() {
        for (int i = 5; i < 11; ++i)
            vectors[i].isFloat = false;
    }
    static const char* GetTypeString() { return "CompressedMesh"; }
    template <class T>
    void Transfer(T& transfer) {
        static const char* const kNames[11] = {
            "m_Vertices",    "m_UV",           "m_BindPoses",   "m_Normals",   "m_Tangents", "m_Weights",
            "m_NormalSigns", "m_TangentSigns", "m_BoneIndices", "m_Triangles", "m_Colors"};
        for (int i = 0; i < 11; ++i)
            transfer.Transfer(vectors[i], kNames[i]);
    }
};

} // namespace Orvex
