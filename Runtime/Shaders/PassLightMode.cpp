/*
 * Maps light modes to their tag names and back through one table, so the two directions cannot
 * disagree.
 */
#include "Runtime/Shaders/PassLightMode.h"

#include "Runtime/Core/Utilities/StringUtility.h"

namespace ShaderLang {

namespace {

// The mode is the index, so the order must follow PassLightMode; a name left out would leave a
// null entry for StrICmp.
const char* const kLightModeNames[kPassLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

} // namespace

const char* GetPassLightModeName(int32_t mode) {
    return mode >= 0 && mode < kPassLightModeCount ? kLightModeNames[mode] : "";
}

int32_t FindPassLightMode(const char* text) {
    for (int32_t mode = 0; mode < kPassLightModeCount; ++mode)
        if (Orvex::StrICmp(text, kLightModeNames[mode]) == 0)
            return mode;
    return -1;
}

} // namespace ShaderLang
