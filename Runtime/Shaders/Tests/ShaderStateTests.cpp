/*
 * Follows a pass's render state from its raw values to the calls the device receives. A value is
 * either a constant or a property read from a sheet. BuildDescriptions clamps the values,
 * PrepareDeviceStates turns the result into device state objects stored under a key, and Apply
 * finds the entry for its key and sends it on. The tests read back the descriptions, the stored
 * entries or the device's recorded calls. Capabilities, the global sheet and the stencil switch
 * are shared and not part of a ShaderState.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderCameraServices.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace Orvex {
namespace {

using namespace ShaderLang;

using PassState = ShaderTest;

TEST_F(PassState, GeneralStencilOperationsServeTheFacesTheCullLeaves) {
    struct Case {
        float cull;
        bool front;
        bool back;
    };
    // Cull 1 leaves the back faces, 2 leaves the front faces and 0 leaves both. The general
    // operations go to whichever faces are left.
    const Case cases[] = {{1.0f, false, true}, {2.0f, true, false}, {0.0f, true, true}};
    for (const Case& c : cases) {
        ShaderState state;
        state.cullMode = MakeFloatVal(c.cull);
        state.stencilOps.pass = MakeFloatVal(2.0f);
        state.stencilOps.comparison = MakeFloatVal(3.0f);
        const StencilState stencil = state.BuildDescriptions(nullptr).stencil;
        EXPECT_TRUE(stencil.enabled);
        // A culled face keeps the defaults: operation 0 and a comparison that always passes.
        EXPECT_EQ(stencil.frontPass, c.front ? 2 : 0) << c.cull;
        EXPECT_EQ(stencil.frontCompare, c.front ? 3 : kFuncAlways) << c.cull;
        EXPECT_EQ(stencil.backPass, c.back ? 2 : 0) << c.cull;
    }
    ShaderState untouched;
    EXPECT_FALSE(untouched.BuildDescriptions(nullptr).stencil.enabled);
    // One operation on one face is enough to enable the stencil, while the front face stays at its
    // default.
    untouched.stencilOpsBack.fail = MakeFloatVal(5.0f);
    const StencilState backOnly = untouched.BuildDescriptions(nullptr).stencil;
    EXPECT_TRUE(backOnly.enabled);
    EXPECT_EQ(backOnly.backFail, 5);
    EXPECT_EQ(backOnly.frontFail, 0);
}

TEST_F(PassState, ValuesAreClampedAndSaturated) {
    PropertySheet* sheet = new PropertySheet();
    sheet->SetFloat(PropertyID("_ZTest"), 12.0f);
    sheet->SetFloat(PropertyID("_Src"), -3.0f);
    sheet->SetFloat(PropertyID("_Units"), 1e10f);
    sheet->SetFloat(PropertyID("_Mask"), NAN);
    ShaderState state;
    // The property ID takes precedence over the constant: the sheet has "_ZTest" as 12, so the 0
    // given here is not used and 12 is clamped to the highest comparison.
    state.zTest = MakeFloatVal(0.0f, PropertyID("_ZTest"));
    state.blendSrc = MakeFloatVal(0.0f, PropertyID("_Src"));
    state.offsetUnits = MakeFloatVal(0.0f, PropertyID("_Units"));
    state.stencilReadMask = MakeFloatVal(0.0f, PropertyID("_Mask"));
    state.stencilWriteMask = MakeFloatVal(511.0f);
    state.offsetFactor = MakeFloatVal(1.5f);
    state.blendOp = MakeFloatVal(25.0f);
    const ShaderState::Descriptions d = state.BuildDescriptions(sheet);
    EXPECT_EQ(d.depth.depthFunc, kFuncAlways);
    EXPECT_EQ(d.blend.srcColor, 0);
    EXPECT_EQ(d.blend.colorOp, 20);
    // 1e10 does not fit an int, so it saturates at INT_MAX before being stored as a float again.
    EXPECT_EQ(d.raster.depthBias, static_cast<float>(INT_MAX));
    EXPECT_EQ(d.raster.slopeScaledDepthBias, 1.5f);
    EXPECT_EQ(d.stencil.readMask, 0) << "NaN gives 0";
    EXPECT_EQ(d.stencil.writeMask, 255);
    state.offsetUnits = MakeFloatVal(2.7f);
    // The units lose their fraction, 2.7 becoming 2, whereas the slope factor above keeps its 1.5.
    EXPECT_EQ(state.BuildDescriptions(sheet).raster.depthBias, 2.0f);
    sheet->Release();

    struct Case {
        float value;
        int32_t saturated;
    };
    // Fractions are cut toward zero, so -2.9 gives -2. Values beyond the int range stop at its
    // ends, because a plain cast of them would be undefined in C++.
    const Case cases[] = {{2.9f, 2},       {-2.9f, -2},      {NAN, 0},
                          {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {INFINITY, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(SaturateToInt(c.value), c.saturated) << c.value;
}

TEST_F(PassState, EqualDescriptionsShareOneDeviceStateObject) {
    ShaderState first;
    ShaderState second;
    for (ShaderState* state : {&first, &second}) {
        state->zWrite = MakeFloatVal(1.0f);
        state->zTest = MakeFloatVal(4.0f);
        state->PrepareDeviceStates(0, nullptr);
        // Preparing the same key again finds the existing entry and adds none.
        state->PrepareDeviceStates(0, nullptr);
        EXPECT_EQ(state->GetStateEntries().size(), 1u);
    }
    // Each ShaderState has its own entry, but both entries refer to the same device objects.
    EXPECT_EQ(first.GetStateEntries()[0].depth, second.GetStateEntries()[0].depth);
    EXPECT_EQ(first.GetStateEntries()[0].blend, second.GetStateEntries()[0].blend);
}

TEST_F(PassState, UnsupportedBlendingNeedsTheCapability) {
    struct Case {
        float src, dst, op;
        // A pointer to member lets each row name the one capability that the loop switches off and
        // on.
        bool GfxDeviceCapsValues::*capability;
    };
    const Case cases[] = {
        {3, 0, 0, &GfxDeviceCapsValues::hasBlendColorFactors},
        {1, 4, 0, &GfxDeviceCapsValues::hasBlendColorFactors},
        {1, 0, 2, &GfxDeviceCapsValues::hasBlendSubtract},
        {1, 0, 4, &GfxDeviceCapsValues::hasBlendMinMax},
        {1, 0, 7, &GfxDeviceCapsValues::hasBlendLogicOps},
    };
    for (const Case& c : cases) {
        ShaderState state;
        // Color and alpha get equal values, so separate alpha blending plays no part in these
        // cases.
        state.blendSrc = state.blendSrcAlpha = MakeFloatVal(c.src);
        state.blendDst = state.blendDstAlpha = MakeFloatVal(c.dst);
        state.blendOp = state.blendOpAlpha = MakeFloatVal(c.op);
        state.PrepareDeviceStates(0, nullptr);
        // Switched after the states were prepared: IsSupported reads the capabilities when it is
        // called, so the answer changes without preparing again.
        GetGfxDeviceCaps().*c.capability = false;
        EXPECT_FALSE(state.IsSupported()) << c.src << " " << c.dst << " " << c.op;
        GetGfxDeviceCaps().*c.capability = true;
        EXPECT_TRUE(state.IsSupported()) << c.src << " " << c.dst << " " << c.op;
    }
    ShaderState separate;
    // Color and alpha factors differ here, which is what requires separate alpha blending.
    separate.blendSrc = MakeFloatVal(5.0f);
    separate.blendSrcAlpha = MakeFloatVal(1.0f);
    GetGfxDeviceCaps().hasSeparateAlphaBlend = false;
    EXPECT_FALSE(separate.IsSupported());
}

TEST_F(PassState, StatePropertiesAreCollectedOnceAndMarkGlobalReads) {
    PropertySheet* defaults = new PropertySheet();
    defaults->SetFloat(PropertyID("_Cull"), 2.0f);
    ShaderState state;
    state.cullMode = MakeFloatVal(0.0f, PropertyID("_Cull"));
    // The same property feeds two values, yet it must be listed once.
    state.stencilOps.pass = MakeFloatVal(0.0f, PropertyID("_Cull"));
    std::vector<int32_t> shaderList = {PropertyID("_Cull")};
    state.CollectStateProperties(defaults, shaderList);
    EXPECT_EQ(state.GetStateProperties(), std::vector<int32_t>{PropertyID("_Cull")});
    EXPECT_FALSE(state.hasGlobalStateProperty);
    // The defaults do not have this property, so its value has to come from the global sheet. That
    // sets the flag, and the ID is appended to the shader's list.
    state.zTest = MakeFloatVal(0.0f, PropertyID("_GlobalZ"));
    state.CollectStateProperties(defaults, shaderList);
    EXPECT_TRUE(state.hasGlobalStateProperty);
    EXPECT_EQ(shaderList, (std::vector<int32_t>{PropertyID("_Cull"), PropertyID("_GlobalZ")}));
    defaults->Release();
}

// The scene's fog for passes whose fog mode is global.
class SceneFog : public ShaderCameraServices {
public:
    // Installed for exactly as long as the object lives, so the registry is not left with a
    // pointer to a dead local.
    SceneFog() { InstallModuleInterface<ShaderCameraServices>(this); }
    ~SceneFog() override { InstallModuleInterface<ShaderCameraServices>(nullptr); }
    int32_t GetSceneFogMode() override { return mode; }
    int32_t mode = 0;
};

TEST_F(PassState, GlobalFogFollowsTheSceneWhenApplied) {
    SceneFog scene;
    ShaderState state;
    state.fogMode = -1;
    state.fogEnd = MakeFloatVal(50.0f);
    state.Apply(0, nullptr, nullptr);
    // Changed between two calls with nothing prepared again: the scene's mode is read on each
    // Apply. Mode 0 disables fog, and mode 2 enables it with the state's own end of 50.
    scene.mode = 2;
    state.Apply(0, nullptr, nullptr);
    EXPECT_EQ(m_Device->CallsStartingWith({"DisableFog", "EnableFog"}),
              (std::vector<std::string>{"DisableFog", "EnableFog(2 0 50 1)"}));
}

TEST_F(PassState, AKeyWithoutEntryUsesTheConversionEntryAndACollidingKeyGetsItsOwn) {
    const int32_t zTest = PropertyID("_ZT");
    GetGlobalPropertySheet()->SetFloat(zTest, 3.0f);
    ShaderState state;
    state.zTest = MakeFloatVal(0.0f, zTest);
    PropertySheet* defaults = new PropertySheet();
    defaults->SetFloat(zTest, 3.0f);
    std::vector<int32_t> shaderList;
    state.CollectStateProperties(defaults, shaderList);
    // Fills the entry of key 0 from the global sheet, where the depth test is 3. This is the
    // conversion entry that unknown keys fall back to.
    state.PrepareDeviceStates(0, GetGlobalPropertySheet());

    PropertySheet* material = new PropertySheet();
    material->SetFloat(zTest, 6.0f);
    // Nothing was prepared for key 77, so the device gets the conversion entry's 3 and not the
    // material's 6.
    state.Apply(77, material, nullptr);
    // The same key once stood for other values: it must not hand out their state.
    state.PrepareDeviceStates(78, defaults);
    // The entry under key 78 was built with 3 while the material now gives 6. The values are
    // compared as well as the key, so a state with 6 is sent.
    state.Apply(78, material, nullptr);
    EXPECT_EQ(m_Device->CallsStartingWith({"SetDepthState"}),
              (std::vector<std::string>{"SetDepthState(0 3)", "SetDepthState(0 6)"}));
    material->Release();
    defaults->Release();
}

TEST_F(PassState, StencilReferenceIsClampedAndTheStencilCanBeWithheld) {
    ShaderState state;
    state.stencilRef = MakeFloatVal(300.0f);
    state.Apply(0, nullptr, nullptr);
    state.stencilRef = MakeFloatVal(-4.0f);
    state.Apply(0, nullptr, nullptr);
    // The third Apply sends no stencil state at all, which is why two calls are expected and not
    // three.
    SetPassStencilEnabled(false);
    state.Apply(0, nullptr, nullptr);
    // The switch is not part of the ShaderState, so it is turned back on before the test ends.
    SetPassStencilEnabled(true);
    EXPECT_EQ(m_Device->CallsStartingWith({"SetStencilState"}),
              (std::vector<std::string>{"SetStencilState(0 255)", "SetStencilState(0 0)"}));
}

} // namespace
} // namespace Orvex
