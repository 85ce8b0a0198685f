// OrvexEngine/ShaderClass.h
// OrvexEngine.Shader in the engine assembly: shaders found by name, whether the device runs them,
// and the process-wide IDs of property names.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct ShaderLayout : EngineObjectLayout {
    // Null when no shader has the name.
    static EngineObjectLayout* Find(ManagedString* name);
    // -1 for a null name.
    static int32_t PropertyToID(ManagedString* name);
    bool GetIsSupported();
};

// After the object hierarchy.
void DefineShaderClass(ManagedImage& image);

} // namespace Orvex
