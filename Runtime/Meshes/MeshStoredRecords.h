// Runtime/Meshes/MeshStoredRecords.h
#pragma once
// The mesh's skin, bind-pose and blend-shape records in the form files store them.
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/SharedNameString.h"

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

// One frame: a run of blend-shape vertex records. Stored in 10 bytes, field by field.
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

// A named run of frames; names are shared handles, as the engine's object names are.
struct MeshBlendShapeChannel {
    SharedNameString name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0, frameCount = 0;
    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class T>
    void Transfer(T& transfer) {
        EngineString text(name.c_str());
        transfer.Transfer(text, "name");
        if (transfer.IsReading())
            name.Assign(text.c_str(), kMemGeometry);
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

// A bind pose: held by columns, stored row by row as "e00" to "e33".
struct StoredMatrix : Matrix4x4f {
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class T>
    void Transfer(T& transfer) {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                transfer.Transfer(Get(row, column), kNames[row * 4 + column]);
    }
};

// A vertex's four bone weights and indices, stored weights first.
struct StoredBoneInfluence : BoneInfluence {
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

static_assert(sizeof(StoredMatrix) == sizeof(Matrix4x4f) && sizeof(StoredBoneInfluence) == sizeof(BoneInfluence),
              "the stored records add no fields");

} // namespace Orvex
