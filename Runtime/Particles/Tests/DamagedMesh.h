// Runtime/Particles/Tests/DamagedMesh.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class Mesh;

// Reads into `read` the mesh as a file would hold it with one of its stored indices changed, without
// the load's own check of its indices: the way a damaged file reaches a mesh's users. `indices` are
// the mesh's own, found in its bytes; false when they are not there or the read fails.
bool ReadMeshWithIndex(Mesh& mesh, const std::vector<uint16_t>& indices, size_t position, uint16_t value, Mesh& read);

} // namespace Orvex
