// OrvexEngine/MeshFilterClass.h
// OrvexEngine.MeshFilter in the engine assembly: the mesh a filter hands its renderer, shared or the
// filter's own copy.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;

struct MeshFilterLayout : EngineObjectLayout {
    // The filter's own copy, made on the first read and kept as its mesh.
    EngineObjectLayout* GetMesh();
    // None for a null or destroyed mesh.
    void SetMesh(EngineObjectLayout* mesh);
    // Never copies.
    EngineObjectLayout* GetSharedMesh();
};

// After the mesh class.
void DefineMeshFilterClass(ManagedImage& image);

} // namespace Orvex
