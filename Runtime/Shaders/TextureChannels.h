// Runtime/Shaders/TextureChannels.h
#pragma once
#include <cstdint>

namespace Orvex {
struct VertexChannelBindings;
}

namespace ShaderLang {

// Vertex inputs a pass binds: 1 position, 2 colour, 3 normal, 4 every stage's coordinates (only
// BindChannels sets it), 5 + i texture coordinates of stage i.
enum ChannelTarget : int32_t {
    kTargetVertex = 1,
    kTargetColor = 2,
    kTargetNormal = 3,
    kTargetAllTexCoords = 4,
    kTargetTexCoord0 = 5,
};

// What texture i reads by its generation mode: sphere and cube generation the normal, object-linear
// nothing, anything else (none, eye-linear, -1 for a missing property) its texture coordinates.
void BindTexGenChannel(Orvex::VertexChannelBindings& bindings, int32_t texGen, int32_t textureIndex);

} // namespace ShaderLang
