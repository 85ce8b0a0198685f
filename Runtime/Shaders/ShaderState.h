// Runtime/Shaders/ShaderState.h
#pragma once
// The render state of one pass: fixed-function values, the values from which the device's blend,
// depth, raster and stencil state objects are made (literals or material properties), and the
// pass's programs of six stages. State objects are made once per combination of property values
// and reused; applying the state sets everything on the device in a fixed order.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Shaders/ShaderValues.h"

#include <cstdint>
#include <vector>

namespace Orvex {
class Shader;
}

namespace ShaderLang {

class PassProgram;
class Program;
class PropertySheet;

// Lets applied passes set their stencil state; the light pre-pass loop clears it around its base
// pass. Process-wide, on by default.
bool IsPassStencilEnabled();
void SetPassStencilEnabled(bool enabled);

class ShaderState {
public:
    static constexpr int32_t kProgramSlots = 6;
    static constexpr int32_t kVertexSlot = 1;
    static constexpr int32_t kFragmentSlot = 2;
    // Entries past the conversion's own are bounded; the oldest other one makes room.
    static constexpr size_t kMaxStateEntries = 64;

    struct StencilOps {
        FloatVal comparison = MakeFloatVal(8.0f);
        FloatVal pass = MakeFloatVal(0.0f);
        FloatVal fail = MakeFloatVal(0.0f);
        FloatVal zFail = MakeFloatVal(0.0f);

        bool IsLiteralDefault() const;
    };
    // Device state objects for one key; the key is a hash, so the property values it stands for are
    // kept and compared too.
    struct StateEntry {
        int32_t key = 0;
        std::vector<float> values;
        const Orvex::BlendState* blend = nullptr;
        const Orvex::DepthState* depth = nullptr;
        const Orvex::RasterState* raster = nullptr;
        const Orvex::StencilState* stencil = nullptr;
    };
    // The descriptions the values give with a sheet.
    struct Descriptions {
        Orvex::BlendState blend;
        Orvex::DepthState depth;
        Orvex::RasterState raster;
        Orvex::StencilState stencil;
    };

    ShaderState() = default;
    ShaderState(const ShaderState&) = delete;
    ShaderState& operator=(const ShaderState&) = delete;
    ~ShaderState();

    // Stores a supported program with one more reference and answers the mesh channels it reads; an
    // unsupported one marks the state failed. None answers 0.
    uint32_t SetProgram(int32_t stage, Program* program, Orvex::Shader* shader);
    void ReleasePrograms();
    Program* GetProgram(int32_t stage) const { return programs[stage]; }

    Descriptions BuildDescriptions(const PropertySheet* sheet) const;
    // Makes sure an entry for the key and the sheet's values exists.
    void PrepareDeviceStates(int32_t key, const PropertySheet* sheet);
    // Gathers the ordinary property ids the state values read and adds new ones to the shader's list.
    void CollectStateProperties(const PropertySheet* defaults, std::vector<int32_t>& shaderProperties);
    bool IsSupported() const;
    bool UsesShadowPrograms() const;
    // The variants for the global keyword set; the error shader's first-pass programs where a
    // combined program has no vertex variant.
    void FindPrograms(Orvex::Shader* shader, PassProgram* out[kProgramSlots]) const;
    // Sets the state on the device; answers the vertex variant's channel bindings, or null.
    const Orvex::VertexChannelBindings* Apply(int32_t key, const PropertySheet* sheet, Orvex::Shader* shader);

    const std::vector<StateEntry>& GetStateEntries() const { return stateObjects; }
    const std::vector<int32_t>& GetStateProperties() const { return stateProperties; }

    // The record as the pass conversion fills it.
    std::vector<StateEntry> stateObjects;
    FloatVal alphaTestRef = MakeFloatVal(0.0f);
    FloatVal shininess = MakeFloatVal(0.0f);
    VectorVal color;
    VectorVal diffuse;
    VectorVal ambient;
    VectorVal specular;
    VectorVal emission;
    FloatVal stencilRef = MakeFloatVal(0.0f);
    bool lighting = false;
    bool separateSpecular = false;
    FloatVal fogStart = MakeFloatVal(0.0f);
    FloatVal fogEnd = MakeFloatVal(1.0f);
    FloatVal fogDensity = MakeFloatVal(1.0f);
    VectorVal fogColor;
    // 0 off, 1 linear, 2 exp, 3 exp2, -1 the scene's.
    int32_t fogMode = 0;
    // 0 none, 1 emission, 2 ambient and diffuse.
    int32_t colorMaterial = 0;
    Program* programs[kProgramSlots] = {};
    bool programFailed = false;
    std::vector<int32_t> stateProperties;
    bool hasGlobalStateProperty = false;
    FloatVal blendSrc = MakeFloatVal(0.0f);
    FloatVal blendDst = MakeFloatVal(0.0f);
    FloatVal blendSrcAlpha = MakeFloatVal(0.0f);
    FloatVal blendDstAlpha = MakeFloatVal(0.0f);
    FloatVal blendOp = MakeFloatVal(0.0f);
    FloatVal blendOpAlpha = MakeFloatVal(0.0f);
    FloatVal colorMask = MakeFloatVal(0.0f);
    FloatVal alphaTestFunc = MakeFloatVal(0.0f);
    FloatVal alphaToMask = MakeFloatVal(0.0f);
    FloatVal zWrite = MakeFloatVal(0.0f);
    FloatVal zTest = MakeFloatVal(0.0f);
    FloatVal cullMode = MakeFloatVal(0.0f);
    FloatVal offsetUnits = MakeFloatVal(0.0f);
    FloatVal offsetFactor = MakeFloatVal(0.0f);
    FloatVal stencilReadMask = MakeFloatVal(255.0f);
    FloatVal stencilWriteMask = MakeFloatVal(255.0f);
    StencilOps stencilOps;
    StencilOps stencilOpsFront;
    StencilOps stencilOpsBack;

private:
    std::vector<const FloatVal*> StateValues() const;
    std::vector<float> ReadStateProperties(const PropertySheet* sheet) const;
    const StateEntry* FindEntry(int32_t key, const std::vector<float>& values) const;
    bool HasKey(int32_t key) const;
    void ApplyPrograms(PassProgram* const variants[kProgramSlots], const PropertySheet* sheet);
};

// Float to integer as the state descriptions need it: truncated, saturated at the int32 limits,
// NaN 0.
int32_t SaturateToInt(float value);

} // namespace ShaderLang
