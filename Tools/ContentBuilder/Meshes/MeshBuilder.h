// Tools/ContentBuilder/Meshes/MeshBuilder.h
#pragma once
// Meshes the content builder writes into serialized files: stored raw (level 0) or compressed at
// levels 1 to 3, which the file writer applies as it writes each mesh. Every mesh carries
// positions, outward normals and texture coordinates, its triangles wound counter-clockwise seen
// from outside. The caller owns each produced mesh.
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>

namespace Orvex {

class Mesh;

// An axis-aligned box around the centre: four vertices a face, two triangles a face.
Mesh* ProduceBoxMesh(const char* name, const Vector3f& halfSize, uint8_t compressionLevel,
                     const Vector3f& centre = Vector3f(0, 0, 0));

// A sphere of radius 0.5 round the origin, in latitude rings.
Mesh* ProduceSphereMesh(const char* name, uint8_t compressionLevel);

// A capsule along Y, radius 0.5 and height 2: two half spheres joined by a side.
Mesh* ProduceCapsuleMesh(const char* name, uint8_t compressionLevel);

// A cylinder along Y, radius 0.5 and height 2, with flat caps.
Mesh* ProduceCylinderMesh(const char* name, uint8_t compressionLevel);

// A 10 × 10 plane in XZ facing +Y, ten cells a side.
Mesh* ProducePlaneMesh(const char* name, uint8_t compressionLevel);

// A 1 × 1 quad in XY facing −Z.
Mesh* ProduceQuadMesh(const char* name, uint8_t compressionLevel);

// The light volumes, flat-shaded: an icosahedron and a once-subdivided icosphere round the origin
// whose faces lie at distance 1 or more, so that each holds the unit sphere, and a pyramid from its
// apex at the origin to a base of corners (±1, ±1, 1) along +Z.
Mesh* ProduceIcosahedronMesh(const char* name, uint8_t compressionLevel);
Mesh* ProduceIcosphereMesh(const char* name, uint8_t compressionLevel);
Mesh* ProducePyramidMesh(const char* name, uint8_t compressionLevel);

} // namespace Orvex
