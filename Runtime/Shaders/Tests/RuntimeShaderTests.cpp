/*
 * Follows shaders from their passes and tags up to the choice of a sub-shader. The helpers build
 * passes and sub-shaders by hand; PostLoad then derives light modes, queue, LOD choice and the
 * sub-shader for each rendering path, and has to run again after a change to see it. Merging a
 * fallback appends another asset's sub-shaders, and resolving dependencies drops those the device
 * cannot run. The support tests set device capabilities first, because the same pass is kept,
 * removed or fatal to its sub-shader depending on them.
 */
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RenderQueue.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <climits>

namespace Orvex {
namespace {

using namespace ShaderLang;

// Both name and value are stored as tag ids, and setting a tag again replaces its value.
void Tag(ShaderTagMap& tags, const char* name, const char* value) {
    tags[GetShaderTagID(name)] = GetShaderTagID(value);
}

// A pass with the light mode given as its LIGHTMODE tag (none for nullptr).
Pass* MakePass(const char* lightMode, const char* name = "P") {
    // The new pass carries one reference, which the caller must release or hand on to a
    // sub-shader.
    Pass* pass = new Pass(kPassNormal);
    pass->SetName(name);
    if (lightMode != nullptr)
        Tag(pass->GetTags(), "LIGHTMODE", lightMode);
    return pass;
}

// AddPass takes over the reference each pass was created with, so nothing is released here. A
// nullptr in the list makes a pass without a LIGHTMODE tag.
std::unique_ptr<SubShader> MakeSubShader(std::initializer_list<const char*> lightModes, int32_t lod = 0) {
    auto subShader = std::make_unique<SubShader>();
    subShader->lod = lod;
    for (const char* mode : lightModes)
        subShader->AddPass(MakePass(mode));
    return subShader;
}

using ShaderObjects = ShaderTest;

TEST_F(ShaderObjects, TagIdsFollowFirstUseAndIgnoreCase) {
    EXPECT_EQ(GetShaderTagID("Queue"), 0);
    EXPECT_EQ(GetShaderTagID("QUEUE"), 0);
    EXPECT_EQ(GetShaderTagID("Transparent"), 1);
    EXPECT_STREQ(GetShaderTagName(0), "Queue") << "the first spelling is kept";
    EXPECT_STREQ(GetShaderTagName(7), "<unknown tag>");
    ShutdownShaderTags();
    // A second shutdown in a row must do no harm. Afterwards numbering starts again at 0, so ids
    // obtained before it no longer mean the same tag.
    ShutdownShaderTags();
    EXPECT_STREQ(GetShaderTagName(0), "<unknown tag>");
    EXPECT_EQ(GetShaderTagID("true"), 0);
}

TEST(RenderQueueNames, ParseWithOffsetsAndRefuseWhatDoesNotFit) {
    struct Case {
        const char* text;
        bool parses;
        int32_t queue;
    };
    // The offset is added to the base of the named queue: 2000 + 1, 3000 - 10, 4000 + 5. A sign
    // without digits is refused, but letters after the digits are ignored. Overlay+2147483647
    // fails on the sum, while -2147483649 is out of range by itself, although adding 2000 would
    // bring it back into 32 bits.
    const Case cases[] = {
        {"Geometry+1", true, 2001},
        {"Transparent-10", true, 2990},
        {"Overlay+5", true, 4005},
        {"AlphaTest", true, 2450},
        {"background", true, 1000},
        {"Geometry+", false, 0},
        {"Opaque", false, 0},
        {"Geometry 7x", true, 2007},
        {"Geometry+99999999999", false, 0},
        {"Overlay+2147483647", false, 0},
        {"Geometry-2147483649", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case yields, which shows that a refused text leaves the caller's
        // queue untouched.
        int32_t queue = -5;
        EXPECT_EQ(ParseRenderQueue(c.text, queue), c.parses) << c.text;
        EXPECT_EQ(queue, c.parses ? c.queue : -5) << c.text;
    }
}

TEST_F(ShaderObjects, LightModeComesFromTagOrLighting) {
    struct Case {
        const char* tag;
        bool lighting;
        int32_t mode;
    };
    // Lighting decides only when there is no tag. An unknown tag such as "Pixel" gives the ALWAYS
    // mode even with lighting on, and is the one case that logs a message.
    const Case cases[] = {
        {"forwardbase", false, kPassForwardBase},
        {"ShadowCollector", false, kPassShadowCollector},
        {nullptr, false, kPassAlways},
        {nullptr, true, kPassVertex},
        {"Pixel", true, kPassAlways},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        Pass* pass = MakePass(c.tag);
        pass->GetState().lighting = c.lighting;
        EXPECT_EQ(pass->UpdateLightMode(), c.mode);
        EXPECT_EQ(pass->GetLightMode(), c.mode);
        EXPECT_EQ(console.GetText().find("Invalid lightMode: Pixel") != std::string::npos,
                  c.tag != nullptr && std::string(c.tag) == "Pixel");
        pass->Release();
    }
    Pass* pass = MakePass("Vertex");
    Tag(pass->GetTags(), "RequireOptions", "softvegetation");
    pass->UpdateLightMode();
    // The word joins the mode, 1 for Vertex, with bit 16, which the softvegetation option sets.
    EXPECT_EQ(pass->GetLightModeWord(), (1u << 16) | 1u);
    pass->Release();
}

TEST_F(ShaderObjects, PathsGoToTheFirstSubShaderServingThemUnlessAnEarlierPathHidesThem) {
    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    shader.subShaders.push_back(MakeSubShader({"Vertex"}));
    shader.PostLoad();
    // Index 0 is the vertex-lit path, 1 the lightmapped one and 2 forward; the value is the
    // position of the sub-shader serving it.
    EXPECT_EQ(shader.pathSubShader[2], 0);
    EXPECT_EQ(shader.pathSubShader[0], 1);

    RuntimeShader swapped;
    swapped.subShaders.push_back(MakeSubShader({"Vertex"}));
    swapped.subShaders.push_back(MakeSubShader({"ForwardBase", "VertexLM"}));
    swapped.PostLoad();
    EXPECT_EQ(swapped.pathSubShader[0], 0);
    // Sub-shader 1 has a forward pass, but the vertex-lit path was already found in the earlier
    // sub-shader 0, so forward is hidden and gets -1.
    EXPECT_EQ(swapped.pathSubShader[2], -1);
    EXPECT_EQ(swapped.pathSubShader[1], 1) << "the lightmapped path is never hidden";
}

TEST_F(ShaderObjects, SubShadersAboveTheLodLimitAreSkipped) {
    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}, 300));
    shader.subShaders.push_back(MakeSubShader({nullptr}, 100));
    // Skips the sub-shader of LOD 300 and leaves the one of 100.
    shader.maximumLOD = 200;
    shader.PostLoad();
    EXPECT_EQ(shader.activeSubShader, 1);
    // 5 is bit 0 plus bit 2, the same numbers as the vertex-lit and forward paths.
    EXPECT_EQ(shader.GetSubShader(1).lightModeFlags, 5) << "ALWAYS passes serve vertex-lit and forward";
    EXPECT_EQ(shader.pathSubShader[2], 1);

    shader.maximumLOD = 50;
    shader.PostLoad();
    // The active index falls back to 0 even though LOD 50 admits neither sub-shader, so only the
    // paths, all -1, tell that nothing can be drawn.
    EXPECT_EQ(shader.activeSubShader, 0);
    for (int32_t path : shader.pathSubShader)
        EXPECT_EQ(path, -1);
}

TEST_F(ShaderObjects, QueueAndIgnoreProjectorComeFromTheActiveSubShader) {
    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    Tag(shader.GetSubShader(0).tags, "Queue", "Overlay+5");
    Tag(shader.GetSubShader(0).tags, "IgnoreProjector", "TRUE");
    Tag(shader.GetSubShader(1).tags, "Queue", "Geometry+");
    shader.PostLoad();
    EXPECT_EQ(shader.renderQueue, 4005);
    EXPECT_TRUE(shader.ignoreProjector);
    EXPECT_EQ(shader.GetRenderQueue(0), 4005);

    ConsoleCapture console;
    // With the first sub-shader gone, the one with the unreadable queue becomes active. The shader
    // falls back to 2000 while the sub-shader itself keeps -1, so the two values can differ.
    shader.subShaders.erase(shader.subShaders.begin());
    shader.PostLoad();
    EXPECT_EQ(shader.renderQueue, 2000);
    EXPECT_EQ(shader.GetSubShader(0).queue, -1);
    EXPECT_NE(console.GetText().find("Undefined Queue: 'Geometry+'"), std::string::npos);
    EXPECT_FALSE(shader.ignoreProjector);
}

TEST_F(ShaderObjects, FirstTagValueWinsAcrossSubShaders) {
    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}, 500));
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    Tag(shader.GetSubShader(0).tags, "RenderType", "Opaque");
    Tag(shader.GetSubShader(1).tags, "RenderType", "Transparent");
    // Rules out the sub-shader of LOD 500, so the second one, of LOD 0, is the active one.
    SetGlobalMaximumLOD(100);
    shader.PostLoad();
    // With false the sub-shaders are searched in order whatever their LOD, and the first value
    // wins; with true the skipped one does not count.
    EXPECT_EQ(shader.GetTag(GetShaderTagID("RenderType"), false), GetShaderTagID("Opaque"));
    EXPECT_EQ(shader.GetTag(GetShaderTagID("RenderType"), true), GetShaderTagID("Transparent"));
    EXPECT_EQ(shader.GetTag(GetShaderTagID("Missing"), false), -1);
}

TEST_F(ShaderObjects, ShadowPassIndicesAndCastingFlagFollowTags) {
    auto subShader = MakeSubShader({"ForwardBase", "shadowcaster", "ShadowCollector", "ForwardAdd"});
    // Only the value "true", in any case, turns casting off, so "yes" leaves it on. SHADOWSUPPORT
    // on the forward-add pass works by being present, with any value.
    Tag(subShader->tags, "ForceNoShadowCasting", "yes");
    Tag(subShader->passes[3]->GetTags(), "SHADOWSUPPORT", "whatever");
    subShader->ComputeFlags();
    EXPECT_EQ(subShader->shadowCasterPass, 1);
    EXPECT_EQ(subShader->shadowCollectorPass, 2);
    EXPECT_TRUE(subShader->castsShadows);
    EXPECT_TRUE(subShader->hasForwardAddPass);
    EXPECT_TRUE(subShader->forwardAddShadows);
    Tag(subShader->tags, "Other", "x");
    // The flags are computed values, so the changed tag has no effect until ComputeFlags runs
    // again.
    subShader->tags[GetShaderTagID("ForceNoShadowCasting")] = GetShaderTagID("True");
    subShader->ComputeFlags();
    EXPECT_FALSE(subShader->castsShadows);
}

// Shader assets found by name for fallbacks and dependencies.
class ShaderAssets : public ShaderTest {
protected:
    void SetUp() override {
        // The class has to be registered before MakeShaderAsset can produce a Shader by its class
        // id.
        EnsureShaderClassRegistered();
        ShaderTest::SetUp();
    }
    // Takes over the form and returns an asset that the fixture keeps until TearDown. The mapper
    // is rebuilt each time so that the new name can be found at once.
    Shader& MakeShaderAsset(const char* name, std::unique_ptr<RuntimeShader> form) {
        Shader* shader =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetRuntimeShader(std::move(form), name);
        m_Shaders.push_back(shader);
        RegisterShaders();
        return *shader;
    }
    // The global script mapper knows every shader made so far.
    void RegisterShaders() {
        std::vector<std::pair<Shader*, std::string>> entries;
        for (Shader* shader : m_Shaders)
            entries.emplace_back(shader, shader->GetShaderName());
        // The slot is emptied before the old mapper is destroyed, so the context never points to a
        // dead manager.
        SetManagerInContext(kScriptMapperSlot, nullptr);
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        m_Mapper = MakeScriptMapper(entries);
        SetManagerInContext(kScriptMapperSlot, m_Mapper);
    }
    void TearDown() override {
        // Undone in the reverse order of use: the slot first, then the mapper that refers to the
        // shaders, then the shaders, and the base fixture last.
        SetManagerInContext(kScriptMapperSlot, nullptr);
        if (m_Mapper != nullptr)
            DestroySingleObject(m_Mapper);
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        ShaderTest::TearDown();
    }

    std::vector<Shader*> m_Shaders;
    ScriptMapper* m_Mapper = nullptr;
};

TEST_F(ShaderAssets, FallbackSubShadersAreAppendedAsCopiesSharingPasses) {
    auto fallbackForm = std::make_unique<RuntimeShader>();
    fallbackForm->subShaders.push_back(MakeSubShader({"Vertex"}));
    // The plain pointer stays valid after the form is moved into the asset, because only ownership
    // moves and the pass stays where it is.
    Pass* shared = fallbackForm->subShaders[0]->passes[0];
    MakeShaderAsset("Legacy/Diffuse", std::move(fallbackForm));

    RuntimeShader shader;
    shader.subShaders.push_back(MakeSubShader({"ForwardBase"}));
    shader.fallbackName = "Legacy/Diffuse";
    ShaderDependencyList dependencies;
    shader.MergeFallback(dependencies, false);
    ASSERT_EQ(shader.subShaders.size(), 2u);
    EXPECT_EQ(shader.GetSubShader(1).passes[0], shared);
    // One reference belongs to the fallback's own sub-shader and one to the appended copy, so
    // either can go first.
    EXPECT_EQ(shared->GetRefCount(), 2);
    ASSERT_EQ(dependencies.size(), 1u);
    EXPECT_EQ(dependencies[0].GetInstanceID(), m_Shaders[0]->GetInstanceID());

    ConsoleCapture console;
    SetCurrentShaderName("Mine");
    RuntimeShader searchOnly;
    searchOnly.fallbackName = "Other";
    searchOnly.dependencies.push_back({"Helper", "Hidden/Helper"});
    // With true as the last argument, names that cannot be found are reported under the current
    // shader's name. The whole log is compared below, so an additional message would fail the test
    // too.
    searchOnly.MergeFallback(dependencies, true);
    searchOnly.ResolveDependencies(dependencies, true);
    EXPECT_EQ(console.GetText(), "Shader 'Mine': fallback shader 'Other' not found\n"
                                 "Shader 'Mine': dependency 'Helper' shader 'Hidden/Helper' not found\n");
    EXPECT_EQ(GetCurrentShaderName(), "Mine");
}

TEST_F(ShaderObjects, UnsupportedSubShadersAreRemovedKeepingTheOrderOfTheRest) {
    // These passes have no shader programs, so without fixed function they would be rejected for
    // that reason and not for their blending.
    GetGfxDeviceCaps().hasFixedFunction = true;
    RuntimeShader shader;
    for (int32_t lod : {100, 200, 300, 400})
        shader.subShaders.push_back(MakeSubShader({"ForwardBase"}, lod));
    m_Device->SetCombinersFail(false);
    // Sub-shaders 1 and 3 subtract, which this device cannot.
    GetGfxDeviceCaps().hasBlendSubtract = false;
    for (int32_t index : {1, 3})
        shader.GetSubShader(index).passes[0]->GetState().blendOp = MakeFloatVal(1.0f);
    ShaderDependencyList dependencies;
    ConsoleCapture console;
    // Besides looking up dependencies, this call removes the unsupported sub-shaders. Of the LODs
    // 100 to 400 the second and fourth go, leaving 100 and 300 in their order.
    shader.ResolveDependencies(dependencies, false);
    ASSERT_EQ(shader.subShaders.size(), 2u);
    EXPECT_EQ(shader.GetSubShader(0).lod, 100);
    EXPECT_EQ(shader.GetSubShader(1).lod, 300);
    EXPECT_EQ(shader.GetSubShader(0).channels, 1u) << "a fixed-function pass binds the vertex";
}

TEST_F(ShaderObjects, WithoutFixedFunctionUnsupportedPassesGoAndOnlyShadowPassesMayRemain) {
    GetGfxDeviceCaps().hasFixedFunction = false;
    SetCurrentShaderName("S");
    {
        ConsoleCapture console;
        auto subShader = MakeSubShader({"ForwardBase", "ForwardBase"});
        // Both passes go, with two lines each, and then one line says that none are left, which
        // makes the sub-shader unsupported.
        EXPECT_FALSE(IsSubShaderSupported(*subShader, nullptr));
        EXPECT_EQ(console.GetText(), "WARNING: Shader Unsupported: 'S' - Pass 'P' has no shader programs "
                                     "(Fixed-Function not supported)\n"
                                     "WARNING: Shader Unsupported: 'S' - Pass 'P' removed.\n"
                                     "WARNING: Shader Unsupported: 'S' - Pass 'P' has no shader programs "
                                     "(Fixed-Function not supported)\n"
                                     "WARNING: Shader Unsupported: 'S' - Pass 'P' removed.\n"
                                     "WARNING: Shader Unsupported: 'S' - All passes removed\n");
    }
    auto withShadowPass = MakeSubShader({"ForwardBase", "ShadowCaster"});
    EXPECT_TRUE(IsSubShaderSupported(*withShadowPass, nullptr));
    EXPECT_TRUE(withShadowPass->onlyShadowPassesLeft);
    EXPECT_EQ(withShadowPass->passes.size(), 1u) << "a shadow pass stays in the list";
    // The shadow pass is still in the list but not in passCount, so the two numbers must not be
    // used for one another.
    EXPECT_EQ(withShadowPass->passCount, 0);
}

TEST_F(ShaderObjects, WithFixedFunctionAFailingPassRejectsTheSubShaderButLightmapRGBMPassesGoSilently) {
    GetGfxDeviceCaps().hasFixedFunction = true;
    m_Device->SetCombinersFail(true);
    ConsoleCapture console;
    auto rgbm = MakeSubShader({"VertexLMRGBM"});
    // A failing VertexLMRGBM pass is dropped and the sub-shader still counts as supported, even
    // with no pass left; the failing Vertex pass below rejects its whole sub-shader.
    EXPECT_TRUE(IsSubShaderSupported(*rgbm, nullptr));
    EXPECT_TRUE(rgbm->passes.empty());
    auto normal = MakeSubShader({"Vertex"});
    EXPECT_FALSE(IsSubShaderSupported(*normal, nullptr));
    // Both failures log the combiner message, but no line tells of a removed pass.
    EXPECT_EQ(console.GetText(), "WARNING: Shader Unsupported: '' - Invalid texture combiner\n"
                                 "WARNING: Shader Unsupported: '' - Invalid texture combiner\n");
}

TEST_F(ShaderObjects, GrabPassesNeedRenderTexturesAndThePermission) {
    struct Case {
        bool renderTextures;
        int32_t npotRenderTextures;
        bool allowsGrabPass;
        bool valid;
    };
    // The first case meets all three conditions, and each of the others breaks exactly one, so no
    // condition can stand in for another.
    const Case cases[] = {
        {true, 1, true, true}, {false, 1, true, false}, {true, 0, true, false}, {true, 1, false, false}};
    Pass* grab = new Pass(kPassGrab);
    for (const Case& c : cases) {
        GfxDeviceCaps& caps = GetGfxDeviceCaps();
        caps.hasRenderTextures = c.renderTextures;
        caps.npotRenderTextures = c.npotRenderTextures;
        caps.allowsGrabPass = c.allowsGrabPass;
        // One pass is validated under all four settings, so the verdict has to follow the current
        // capabilities and not an earlier result.
        EXPECT_EQ(grab->Validate(nullptr), c.valid)
            << c.renderTextures << " " << c.npotRenderTextures << " " << c.allowsGrabPass;
    }
    grab->Release();
}

TEST_F(ShaderObjects, NewMaterialSheetsCopyTheDefaults) {
    RuntimeShader shader;
    PropertySheet* defaults = new PropertySheet();
    defaults->SetFloat(PropertyID("_Shininess"), 0.5f);
    shader.SetDefaultProperties(defaults);
    // The shader must hold a reference of its own, because the defaults are read again below after
    // this one is given up.
    defaults->Release();
    PropertySheet* sheet = shader.CreatePropertySheet();
    int32_t source = -1;
    EXPECT_EQ(*sheet->GetFloat(PropertyID("_Shininess"), source), 0.5f);
    // The own source proves that the value was copied into the new sheet and not found by falling
    // back. The caller owns that sheet and releases it.
    EXPECT_EQ(source, kSourceOwn);
    sheet->Release();
}

} // namespace
} // namespace Orvex
