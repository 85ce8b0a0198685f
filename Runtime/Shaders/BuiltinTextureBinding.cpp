/*
 * Binds the built-in textures to the device's texture slots and links each one to its texel-size
 * vector. The table in BindBuiltinTextures is indexed by slot number, so its order must match the
 * device's parameter order.
 */
#include "Runtime/Shaders/BuiltinTextureBinding.h"

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/TexEnv.h"

#include <string>

namespace Orvex {

void BindBuiltinTextures() {
    const BuiltinTextures& builtins = GetBuiltinTextures();
    // In the device's slot order.
    Texture* const slots[kBuiltinTextureParamCount] = {
        builtins.white, builtins.black,         builtins.red,   builtins.gray,  builtins.gray,
        builtins.grayscaleRamp, builtins.grayscaleRamp, builtins.bump, builtins.black, builtins.black,
        builtins.black, builtins.black,         builtins.ditherMask, builtins.randomRotation,
    };
    BuiltinParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    for (int32_t slot = 0; slot < kBuiltinTextureParamCount; ++slot) {
        TexEnv* environment = values.GetTexEnv(slot);
        // A slot lacking either side is skipped, which leaves its environment as it was.
        if (environment == nullptr || slots[slot] == nullptr)
            continue;
        // The vector's name is the texture's name plus the suffix: "white" gives
        // "white_TexelSize".
        const std::string vectorName = std::string(GetBuiltinTextureParamName(slot)) + "_TexelSize";
        int32_t vector = -1;
        FindBuiltinVectorParamIndex(vectorName.c_str(), vector);
        environment->SetTextureObject(slots[slot], nullptr, vector);
    }
}

} // namespace Orvex
