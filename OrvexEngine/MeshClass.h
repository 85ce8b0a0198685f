// OrvexEngine/MeshClass.h
// OrvexEngine.Mesh in the engine assembly: meshes scripts make and fill with generated geometry,
// each member one internal call.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

struct MeshLayout : EngineObjectLayout {
    static void Internal_Create(EngineObjectLayout* mono);
    // "new Mesh()": an empty, readable mesh.
    void Construct() { Internal_Create(this); }
    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }
    void SetVertices(ManagedArray* vertices);
    void SetNormals(ManagedArray* normals);
    void SetTangents(ManagedArray* tangents);
    ManagedArray* GetUV();
    void SetUV(ManagedArray* uv);
    void SetColors32(ManagedArray* colors);
    void RecalculateBounds();
    // Makes one sub-mesh first, whether the indices are then accepted or not.
    void SetTriangles(ManagedArray* triangles);
    int32_t GetVertexCount();
    void MarkDynamic();
};

// After the object hierarchy and the value types.
void DefineMeshClass(ManagedImage& image);

} // namespace Orvex
