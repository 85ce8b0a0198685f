// OrvexEngine/Matrix4x4Class.h
// OrvexEngine.Matrix4x4: a column-major 4x4 single-precision matrix acting on column vectors;
// element access, products and texts on the script side, inversion, transposition, TRS and the
// projections in the engine.
#pragma once

namespace Orvex {

class ManagedImage;

// Completes the value type the assembly declared, after the vectors and quaternions.
void DefineMatrix4x4Members(ManagedImage& image);

} // namespace Orvex
