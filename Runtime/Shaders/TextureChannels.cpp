/*
 * Binds at most one vertex channel for a texture by its generation mode; by default texture 2
 * reads the first coordinate set into target 5 + 2 = 7.
 */
#include "Runtime/Shaders/TextureChannels.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"

namespace ShaderLang {

void BindTexGenChannel(Orvex::VertexChannelBindings& bindings, int32_t texGen, int32_t textureIndex) {
    switch (texGen) {
    case 1:
    case 4:
    case 5:
        bindings.Bind(Orvex::kShaderChannelNormal, kTargetNormal);
        break;
    case 2:
        break;
    default:
        bindings.Bind(Orvex::kShaderChannelTexCoord0, kTargetTexCoord0 + textureIndex);
        break;
    }
}

} // namespace ShaderLang
