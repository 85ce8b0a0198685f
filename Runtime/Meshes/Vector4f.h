// Runtime/Meshes/Vector4f.h
#pragma once

namespace Orvex {

// Four floats: a vertex's tangent, its direction in xyz and the bitangent's sign in w.
struct Vector4f {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
};

} // namespace Orvex
