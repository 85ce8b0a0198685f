// Tools/ContentBuilder/Meshes/MeshBuilder.h
#pragma once
// Meshes the content builder writes into serialized files: stored raw (level 0) or compressed at
// levels 1 to 3, which the file writer applies as it writes each mesh.
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class Mesh;

// An axis-aligned box around the centre: four vertices a face with outward normals and texture
// coordinates, two triangles a face. The caller owns the produced mesh.
Mesh* ProduceBoxMesh(const char* name, const Vector3f& halfSize, uint8_t compressionLevel,
                     const Vector3f& centre = Vector3f(0, 0, 0));

} // namespace Orvex
