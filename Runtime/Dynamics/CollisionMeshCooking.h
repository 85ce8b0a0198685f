// Runtime/Dynamics/CollisionMeshCooking.h
#pragma once
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class Mesh;
class MemoryStream;

// A mesh's positions and triangle indices for collision, welded; remap maps its vertices to theirs.
// Fails (reporting a mesh that is not accessible or not made of triangles) when there are none.
bool ExtractCollisionMeshData(Mesh& mesh, DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices,
                              DynamicArray<uint16_t>& remap);

// The mesh cooked into the stream as a hull or a triangle mesh, with a scale baked in unless the
// scale type (Transform's classification) is 0.
bool CookCollisionMesh(Mesh& mesh, bool convex, const Matrix3x3f& scale, int scaleType, MemoryStream& stream);

// A new stream with the mesh cooked unscaled into it; null when cooking fails. The caller deletes it.
MemoryStream* CookCollisionMeshToStream(Mesh& mesh, bool convex);

// The kit's convex or triangle mesh cooked from the mesh; null when cooking or creation fails.
void* CreateKitCollisionMesh(Mesh& mesh, bool convex, const Matrix3x3f& scale, int scaleType);

// The kit mesh of that kind read from a cooked stream, from its start.
void* CreateKitMeshFromStream(bool convex, MemoryStream& stream);
void ReleaseKitMesh(bool convex, void* kitMesh);

} // namespace Orvex
