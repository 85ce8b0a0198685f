// Runtime/Meshes/NewMeshObject.h
#pragma once
// A runtime mesh made from code (batch meshes, text meshes, terrain trees): produced under the label
// with a fresh instance ID, reset and woken with the load mode, as a loaded mesh would be.
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstdint>

namespace Orvex {

class Mesh;

Mesh* NewMeshObject(int32_t mode, MemLabelId label);

} // namespace Orvex
