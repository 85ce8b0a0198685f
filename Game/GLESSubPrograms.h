// Game/GLESSubPrograms.h
#pragma once
#include <string>
#include <string_view>

namespace Orvex {

// The demo's GLSL program as one SubProgram for each OpenGL ES device, so its shaders run on both.
// The program is GLSL ES 1.00 with VERTEX and FRAGMENT sections and no double quotes; the 3.0
// device compiles version-100 programs as they are.
std::string GLESSubPrograms(std::string_view program);

// The fragment section of a program whose vertex section computes `v_color`: that colour as it is.
inline constexpr const char* kVertexColourFragment = "#ifdef FRAGMENT\n"
                                                     "varying lowp vec4 v_color;\n"
                                                     "void main() { gl_FragColor = v_color; }\n"
                                                     "#endif\n";

} // namespace Orvex
