/*
 * Builds runtime shaders from source text and checks the sub-shaders, passes, properties, programs
 * and messages that come out. Tests on a single text call Build, which runs the builder directly
 * and collects its errors. Tests in which shaders refer to one another create real Shader objects
 * with NewShaders, whose script mapper lets Fallback and UsePass find them by name, and then set
 * the texts, with the shaders referred to first. The fixture selects the renderer and installs the
 * language services before each test, and afterwards destroys what the test created.
 */
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderState.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// Given both to UseRenderer and to the builder, so that device and build agree. Under it programs
// that begin with "!!GLES3" can run, while those that begin with "!!GLES" count as unsupported.
constexpr int32_t kRendererGLES30 = 11;

// A pass whose only program is written for another renderer, so it cannot run here.
const char* const kUnsupportedPass = "Pass { Program \"vp\" { SubProgram { \"!!GLES void main() {}\" } } }";

// Keeps the objects made by a test in m_Objects until TearDown, and the errors of the latest
// direct build in m_Errors.
class ShaderBuildTest : public ShaderTest {
protected:
    // The shader class is registered first because NewShaders later produces shaders by their
    // class id.
    void SetUp() override {
        EnsureShaderClassRegistered();
        ShaderTest::SetUp();
        UseRenderer(kRendererGLES30);
        ShaderLanguageServices::Install(true);
    }
    void TearDown() override {
        ShaderLanguageServices::Install(false);
        // The mapper is one of the objects destroyed below, so its slot is cleared first;
        // otherwise the context would keep a pointer to a destroyed mapper.
        SetManagerInContext(kScriptMapperSlot, nullptr);
        // Newest first: NewShaders adds a mapper after the shaders it lists, so the mapper goes
        // before them.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            DestroySingleObject(*object);
        Shader::UnloadQueuedShaderLang();
        Shader::CleanupErrorForm();
        Shader::SetErrorShader(nullptr);
        ShaderTest::TearDown();
    }

    // Shaders registered under their names, in ascending instance ids; texts are set afterwards.
    std::vector<Shader*> NewShaders(const std::vector<std::string>& names) {
        std::vector<Shader*> shaders;
        std::vector<std::pair<Shader*, std::string>> entries;
        for (const std::string& name : names) {
            auto* shader =
                static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            m_Objects.push_back(shader);
            shaders.push_back(shader);
            // The name comes from the list and not from the shader's text, so a shader can be
            // looked up before it has a text.
            entries.emplace_back(shader, name);
        }
        ScriptMapper* mapper = MakeScriptMapper(entries);
        m_Objects.push_back(mapper);
        // A later mapper may take over this slot; this one still stays in m_Objects and is
        // destroyed with the rest.
        SetManagerInContext(kScriptMapperSlot, mapper);
        return shaders;
    }

    // Returns null when no runtime shader could be built. The error list starts empty on each
    // call, so Messages() tells of the latest build only, whereas m_Dependencies is not reset
    // here. The parse tree lives in a local and is gone on return, so tests can look only at the
    // runtime form.
    std::unique_ptr<RuntimeShader> Build(const std::string& text) {
        m_Errors = ShaderErrors();
        std::unique_ptr<ParserShader> parsed;
        return ShaderBuild::BuildRuntimeShader(text.data(), text.size(), m_Dependencies, false, parsed,
                                               m_Errors, kRendererGLES30, nullptr);
    }

    // Line numbers are left out, so an expected text holds wherever in the source the error lies.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const ShaderError& error : m_Errors.GetShaderErrors())
            messages.push_back(error.message + (error.warning ? " (warning)" : ""));
        return messages;
    }

    // Tests give each shader its own LOD, so this list shows which shaders the sub-shaders came
    // from and in what order.
    static std::vector<int32_t> Lods(const RuntimeShader& form) {
        std::vector<int32_t> lods;
        for (const auto& subShader : form.subShaders)
            lods.push_back(subShader->lod);
        return lods;
    }

    // TearDown destroys these in reverse order, so an object created by a test has to be added
    // here, after the objects it refers to.
    std::vector<Object*> m_Objects;
    ShaderDependencyList m_Dependencies;
    ShaderErrors m_Errors;
};

using Texts = std::vector<std::string>;

// Both texts yield null. Without a Fallback the failure is announced by a warning; "Fallback Off"
// states that having no replacement is intended, and the list stays empty.
TEST_F(ShaderBuildTest, ShaderWithoutARunnableSubShaderYieldsNone) {
    EXPECT_EQ(Build(std::string("Shader \"S\" { SubShader { ") + kUnsupportedPass + " } }"), nullptr);
    EXPECT_EQ(Messages(), (Texts{"No subshaders can run on this graphics card (warning)"}));
    EXPECT_EQ(Build(std::string("Shader \"S\" { SubShader { ") + kUnsupportedPass + " } Fallback Off }"),
              nullptr);
    EXPECT_EQ(Messages(), Texts{});
}

// The text after #error is valid, yet the error alone prevents a form. A fallback to the shader's
// own name is only warned about: the form is built and its fallback name is emptied, so the shader
// does not fall back on itself.
TEST_F(ShaderBuildTest, ParseErrorsStopTheBuildButWarningsDoNot) {
    EXPECT_EQ(Build("#error stop\nShader \"S\" { SubShader { Pass { } } }"), nullptr);
    const std::unique_ptr<RuntimeShader> form =
        Build("Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->fallbackName, "");
    EXPECT_EQ(Messages(), (Texts{"can't fallback to the same shader name 'S' (warning)"}));
}

// A color written with three components gets an alpha of 1, so (1, 0.5, 0) reads back as 1, 0.5,
// 0, 1. A Range property is stored as a plain float, and a 2D property gets a texture environment.
TEST_F(ShaderBuildTest, DefaultPropertiesComeFromTheDeclarations) {
    const std::unique_ptr<RuntimeShader> form =
        Build("Shader \"P\" { Properties { _Color (\"C\", Color) = (1, 0.5, 0) _R (\"R\", Range(0, 2)) = 1.5 "
              "_MainTex (\"T\", 2D) = \"white\" {} } SubShader { Pass { } } }");
    ASSERT_NE(form, nullptr);
    const PropertySheet& sheet = *form->GetDefaultProperties();
    const float* color = sheet.GetOwnVector(PropertyID("_Color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(std::vector<float>(color, color + 4), (std::vector<float>{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_TRUE(sheet.IsColorProperty(PropertyID("_Color")));
    ASSERT_NE(sheet.GetOwnFloat(PropertyID("_R")), nullptr);
    EXPECT_EQ(*sheet.GetOwnFloat(PropertyID("_R")), 1.5f);
    EXPECT_NE(sheet.FindTexEnv(PropertyID("_MainTex")), nullptr);
}

// The text holds six references, but _C serves both Color and Diffuse and counts once, which
// leaves five names. The size adds 16 for _C, 4 each for _S and _Cut, 80 for the texture _MainTex
// and 64 for the matrix _Mat, 168 in all; counting _C twice would give 184.
TEST_F(ShaderBuildTest, PassReadsEachPropertyOnceWithItsWeight) {
    const std::unique_ptr<RuntimeShader> form =
        Build("Shader \"S\" { SubShader { Pass { Color [_C] Material { Diffuse [_C] Shininess [_S] } "
              "AlphaTest Greater [_Cut] SetTexture [_MainTex] { matrix [_Mat] } } } }");
    ASSERT_NE(form, nullptr);
    Pass& pass = *form->subShaders[0]->passes[0];
    EXPECT_EQ(pass.GetReadProperties().valueSize, 16u + 4u + 4u + 80u + 64u);
    EXPECT_EQ(pass.GetReadProperties().names.size(), 5u);
    EXPECT_EQ(form->subShaders[0]->usedProperties.size(), 5u);
    // Counting a shared name once must not take it from its second user: Diffuse still refers to
    // _C.
    EXPECT_EQ(pass.GetState().diffuse.id, PropertyID("_C"));
    ASSERT_EQ(pass.GetTextureStages().size(), 1u);
    EXPECT_EQ(pass.GetTextureStages()[0].matrixProperty, PropertyID("_Mat"));
}

// Equal becomes 3, Replace 2, Invert 5 and IncrSat 3. The pass, fail and zFail values all differ,
// so a mix-up among these three fields would show.
TEST_F(ShaderBuildTest, StencilGroupsAreReorderedForThePassState) {
    const std::unique_ptr<RuntimeShader> form = Build("Shader \"S\" { SubShader { Pass { Stencil { Comp "
                                                      "Equal Pass Replace Fail Invert ZFail IncrSat } } } }");
    ASSERT_NE(form, nullptr);
    const ShaderState::StencilOps& ops = form->subShaders[0]->passes[0]->GetState().stencilOps;
    EXPECT_EQ(std::vector<float>({ops.comparison.value, ops.pass.value, ops.fail.value, ops.zFail.value}),
              (std::vector<float>{3.0f, 2.0f, 5.0f, 3.0f}));
}

// The program's header suits the renderer, so the texture index 999 is the only obstacle. The pass
// has no other variant, hence the sub-shader fails and the build returns null. "Fallback Off"
// keeps the warning about missing sub-shaders away, which leaves just the parameter message.
TEST_F(ShaderBuildTest, ProgramParametersOutsideTheDeviceMakeTheVariantUnsupported) {
    const std::string text =
        "Shader \"S\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!GLES3 void main() {}\" "
        "SetTexture 999 [_T] 2D } } } } Fallback Off }";
    EXPECT_EQ(Build(text), nullptr);
    EXPECT_EQ(Messages(), (Texts{"Program parameters out of the device's range"}));
}

// "$Globals" is bound to 3 and later to 5, and the later binding counts. "Other" is bound but
// never declared with ConstBuffer, so it makes no buffer and the list has two entries. "Unbound"
// is declared without a binding and keeps the index -1.
TEST_F(ShaderBuildTest, ConstantBuffersTakeTheirLastBindingAndVectorsTheDeviceLimit) {
    const std::string program =
        "Shader \"S\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!GLES3 void main() {}\" "
        "Vector 0 [_A] Vector 1 [_B] ConstBuffer \"$Globals\" 20 Vector 2 [_C] "
        "BindCB \"$Globals\" 3 BindCB \"Other\" 4 BindCB \"$Globals\" 5 "
        "ConstBuffer \"Unbound\" 16 } } } } Fallback Off }";
    std::unique_ptr<RuntimeShader> form = Build(program);
    ASSERT_NE(form, nullptr) << ::testing::PrintToString(Messages());
    const PassProgram* variant =
        form->subShaders[0]->passes[0]->GetState().programs[ShaderState::kVertexSlot]->GetVariant(0);
    const auto& buffers = variant->GetParameters(0)->GetConstantBuffers();
    ASSERT_EQ(buffers.size(), 2u);
    // The declared size of 20 is rounded up to 32.
    EXPECT_EQ(buffers[0].size, 32);
    EXPECT_EQ(buffers[0].bindIndex, 5);
    EXPECT_EQ(buffers[1].bindIndex, -1);

    // Three vectors over a limit of two: the variant cannot run, and with it the sub-shader.
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    const int32_t limit = caps.maxVectorParameters;
    caps.maxVectorParameters = 2;
    // The assignment destroys the first form, so variant and buffers must not be used from here
    // on.
    form = Build(program);
    // The caps are shared with later tests, so the limit is restored before the result is checked.
    caps.maxVectorParameters = limit;
    EXPECT_EQ(form, nullptr);
}

// An ordinary pass that cannot run costs the sub-shader its place, but a shadow caster is only set
// aside. Both passes stay in the list, the caster last, and passCount is 1 because it leaves the
// caster out. The names read back in upper case.
TEST_F(ShaderBuildTest, UnsupportedShadowPassMovesBehindTheDrawnPasses) {
    const std::unique_ptr<RuntimeShader> form =
        Build("Shader \"S\" { SubShader { Pass { Name \"Caster\" Tags { LightMode = ShadowCaster } "
              "Program \"vp\" { SubProgram { \"!!GLES void main() {}\" } } } Pass { Name \"Drawn\" } } }");
    ASSERT_NE(form, nullptr);
    const SubShader& subShader = *form->subShaders[0];
    ASSERT_EQ(subShader.passes.size(), 2u);
    EXPECT_EQ(subShader.passCount, 1);
    EXPECT_EQ(subShader.passes[0]->GetName(), "DRAWN");
    EXPECT_EQ(subShader.passes[1]->GetName(), "CASTER");
}

// The texts are set from the end of the chain, so each fallback has its text when the shader
// naming it gets its own. A's form also holds C's sub-shader, although A names only B; its
// dependency list still has a single entry, as C is reached through B.
TEST_F(ShaderBuildTest, FallbackChainsAppendInChainOrder) {
    const std::vector<Shader*> shaders = NewShaders({"A", "B", "C"});
    shaders[2]->SetScript("Shader \"C\" { SubShader { LOD 3 Pass { } } }");
    shaders[1]->SetScript("Shader \"B\" { SubShader { LOD 2 Pass { } } Fallback \"C\" }");
    shaders[0]->SetScript("Shader \"A\" { SubShader { LOD 1 Pass { } } Fallback \"B\" }");
    ASSERT_NE(shaders[0]->GetRuntimeShader(), nullptr);
    EXPECT_EQ(Lods(*shaders[0]->GetRuntimeShader()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(shaders[0]->GetDependencies().size(), 1u);
}

// The last slash parts the shader name "Folder/Shader" from the pass name "PASS". Pass names are
// kept in upper case, so the pass declared as "pass" matches. The second sub-shader also has a
// PASS, but the first one is searched.
TEST_F(ShaderBuildTest, UsePassCopiesTheNamedPassOfTheFirstSubShader) {
    const std::vector<Shader*> shaders = NewShaders({"Folder/Shader", "User", "Lower"});
    shaders[0]->SetScript(
        "Shader \"Folder/Shader\" { SubShader { Pass { Name \"other\" } Pass { Name \"pass\" } } "
        "SubShader { Pass { Name \"PASS\" } } }");
    shaders[1]->SetScript("Shader \"User\" { SubShader { UsePass \"Folder/Shader/PASS\" } }");
    const RuntimeShader* source = shaders[0]->GetRuntimeShader();
    const RuntimeShader* user = shaders[1]->GetRuntimeShader();
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->subShaders.size(), 1u);
    ASSERT_EQ(user->subShaders[0]->passes.size(), 1u);
    // Both forms hold the very same pass object, not a duplicate with equal contents.
    EXPECT_EQ(user->subShaders[0]->passes[0], source->subShaders[0]->passes[1]);
    // The name in UsePass is compared as written, so "pass" does not match the stored "PASS" and
    // the text is rejected.
    EXPECT_FALSE(shaders[2]->SetScript("Shader \"Lower\" { SubShader { UsePass \"Folder/Shader/pass\" } }"));
}

// While Self is being built, a lookup of Self finds nothing, so its UsePass fails instead of
// recursing without end. Loop falls back on the failed Self and still gets a runtime shader, since
// its own sub-shader can run.
TEST_F(ShaderBuildTest, ShaderReachingItselfCountsAsNotFound) {
    const std::vector<Shader*> shaders = NewShaders({"Self", "Loop"});
    EXPECT_FALSE(shaders[0]->SetScript("Shader \"Self\" { SubShader { UsePass \"Self/P\" } }"));
    shaders[1]->SetScript("Shader \"Loop\" { SubShader { Pass { } } Fallback \"Self\" }");
    ASSERT_NE(shaders[1]->GetRuntimeShader(), nullptr);
}

// The shader with the 300-character name is registered and has a pass P, so only the length of the
// shader part makes the lookup fail.
TEST_F(ShaderBuildTest, UsePassWithAnOverlongShaderPartFindsNothing) {
    const std::string name(300, 'n');
    const std::vector<Shader*> shaders = NewShaders({name, "User"});
    shaders[0]->SetScript("Shader \"" + name + "\" { SubShader { Pass { Name \"P\" } } }");
    m_Errors = ShaderErrors();
    EXPECT_FALSE(shaders[1]->SetScript("Shader \"User\" { SubShader { UsePass \"" + name + "/P\" } }"));
}

// The chain has eight shaders more than builds may nest. Built from its tail it never nests, and
// the head collects every sub-shader. RecreateAll then makes each build start the next one inside
// itself, and the chain is cut at kMaxNestedBuilds sub-shaders.
TEST_F(ShaderBuildTest, NestedBuildsStopAtTheirLimit) {
    const int32_t count = ShaderLanguageServices::kMaxNestedBuilds + 8;
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back("Chain" + std::to_string(i));
    const std::vector<Shader*> created = NewShaders(names);
    // The chain follows the order in which re-parsing visits the shaders, so that each re-parse finds
    // its fallback still pending and builds it inside its own build.
    DynamicArray<int32_t> order;
    Object::FindAllObjectIDsOfType(Shader::kClassID, &order, false);
    // The id list may also name shaders that this test did not create, so only its own are taken
    // over, in the order of the list.
    std::vector<Shader*> chain;
    for (int32_t id : order)
        for (Shader* shader : created)
            if (shader->GetInstanceID() == id)
                chain.push_back(shader);
    ASSERT_EQ(chain.size(), created.size());
    std::vector<std::pair<Shader*, std::string>> entries;
    for (int32_t i = 0; i < count; ++i)
        entries.emplace_back(chain[static_cast<size_t>(i)], names[static_cast<size_t>(i)]);
    // Names are handed out afresh along the visiting order, so chain[i] answers to the i-th name.
    // This mapper replaces the one NewShaders had set.
    ScriptMapper* mapper = MakeScriptMapper(entries);
    m_Objects.push_back(mapper);
    SetManagerInContext(kScriptMapperSlot, mapper);
    // Last shader first: each fallback is already built when the shader before it refers to it, so
    // no build runs inside another yet.
    for (int32_t i = count - 1; i >= 0; --i) {
        const std::string fallback =
            i + 1 < count ? " Fallback \"" + names[static_cast<size_t>(i + 1)] + "\"" : "";
        chain[static_cast<size_t>(i)]->SetScript("Shader \"" + names[static_cast<size_t>(i)] +
                                                 "\" { SubShader { LOD " + std::to_string(i) + " Pass { } }" +
                                                 fallback + " }");
    }
    ASSERT_EQ(chain[0]->GetRuntimeShader()->subShaders.size(), static_cast<size_t>(count));
    Shader::RecreateAll();
    ASSERT_NE(chain[0]->GetRuntimeShader(), nullptr);
    EXPECT_EQ(chain[0]->GetRuntimeShader()->subShaders.size(),
              static_cast<size_t>(ShaderLanguageServices::kMaxNestedBuilds));
}

} // namespace
} // namespace Orvex
