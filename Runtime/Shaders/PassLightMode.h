// Runtime/Shaders/PassLightMode.h
#pragma once
#include <cstdint>

namespace ShaderLang {

// The rendering step a pass serves, from its "LIGHTMODE" tag.
enum PassLightMode : int32_t {
    kPassAlways = 0,
    kPassVertex,
    kPassVertexLM,
    kPassVertexLMRGBM,
    kPassForwardBase,
    kPassForwardAdd,
    kPassPrePassBase,
    kPassPrePassFinal,
    kPassShadowCaster,
    kPassShadowCollector,
    kPassLightModeCount,
};

// "ALWAYS" to "SHADOWCOLLECTOR".
const char* GetPassLightModeName(int32_t mode);
// The mode whose name equals the text ignoring ASCII case, -1 when none.
int32_t FindPassLightMode(const char* text);

} // namespace ShaderLang
