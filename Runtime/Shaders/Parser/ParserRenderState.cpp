/*
 * Gives a render state its starting values and copies the fields of one block between two states.
 * A value is either a number or a property id to be read later; the defaults use numbers except
 * for fog, which points at global properties. The Copy methods touch only their own group, so
 * other settings of the receiving state survive.
 */
#include "Runtime/Shaders/Parser/ParserRenderState.h"

#include "Runtime/GfxDevice/FastPropertyName.h"

namespace ShaderLang {

namespace {

constexpr float kCompareLEqual = 4.0f;
constexpr float kCompareAlways = 8.0f;
constexpr float kCullBack = 2.0f;
constexpr float kAllColorChannels = 15.0f;
constexpr float kFullStencilMask = 255.0f;

// Component 3 is alpha, hence opaque.
VectorVal OpaqueBlack() {
    VectorVal value{};
    value.components[3].value = 1.0f;
    return value;
}

// Init fills the id from the name, which makes this a reference to a property and not a constant.
FloatVal PropertyValue(const char* name) {
    FloatVal value{};
    Orvex::FastPropertyName::Init(value.id, name);
    return value;
}

} // namespace

// Fields not assigned here, such as blendOp, stencilRef and channelBindings, keep what they hold,
// so the full default state results only on a freshly made record.
void ParserRenderState::SetDefaults() {
    zTest = MakeFloatVal(kCompareLEqual);
    zWrite = MakeFloatVal(1.0f);
    cull = MakeFloatVal(kCullBack);
    // The alpha factors are set along with the colour factors, so both start as one and zero.
    blendSrc = blendSrcAlpha = MakeFloatVal(1.0f);
    blendDst = blendDstAlpha = MakeFloatVal(0.0f);
    colorMask = MakeFloatVal(kAllColorChannels);
    color = materialDiffuse = materialAmbient = materialSpecular = materialEmission = OpaqueBlack();
    stencilComp = stencilCompFront = stencilCompBack = MakeFloatVal(kCompareAlways);
    stencilReadMask = stencilWriteMask = MakeFloatVal(kFullStencilMask);
    fogStart = PropertyValue("orvex_FogStart");
    fogEnd = PropertyValue("orvex_FogEnd");
    fogDensity = PropertyValue("orvex_FogDensity");
    // The id belongs to the vector as a whole, so the colour is read as one property and not as
    // four floats.
    fogColor = VectorVal{};
    Orvex::FastPropertyName::Init(fogColor.id, "orvex_FogColor");
    fogMode = -1;
    gpuProgramId = -1;
}

// Lighting, separateSpecular and colorMaterial are not part of this group and stay as the receiver
// has them.
void ParserRenderState::CopyMaterialFrom(const ParserRenderState& other) {
    shininess = other.shininess;
    materialDiffuse = other.materialDiffuse;
    materialAmbient = other.materialAmbient;
    materialSpecular = other.materialSpecular;
    materialEmission = other.materialEmission;
}

void ParserRenderState::CopyFogFrom(const ParserRenderState& other) {
    fogStart = other.fogStart;
    fogEnd = other.fogEnd;
    fogDensity = other.fogDensity;
    fogColor = other.fogColor;
    fogMode = other.fogMode;
}

// Covers three sets of four values (common, front, back) plus the two masks and the reference. A
// stencil field added to the struct must be added here too, or its value is lost in the copy.
void ParserRenderState::CopyStencilFrom(const ParserRenderState& other) {
    stencilPass = other.stencilPass;
    stencilFail = other.stencilFail;
    stencilZFail = other.stencilZFail;
    stencilComp = other.stencilComp;
    stencilPassFront = other.stencilPassFront;
    stencilFailFront = other.stencilFailFront;
    stencilZFailFront = other.stencilZFailFront;
    stencilCompFront = other.stencilCompFront;
    stencilPassBack = other.stencilPassBack;
    stencilFailBack = other.stencilFailBack;
    stencilZFailBack = other.stencilZFailBack;
    stencilCompBack = other.stencilCompBack;
    stencilReadMask = other.stencilReadMask;
    stencilWriteMask = other.stencilWriteMask;
    stencilRef = other.stencilRef;
}

} // namespace ShaderLang
