#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassProgram.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderCameraServices.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderPropertyHash.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/Tests/ShaderTestEnvironment.h"
#include "Runtime/Shaders/TexEnv.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using namespace ShaderLang;

// Releases the pass at the end of the test.
struct PassRef {
    Pass* pass;
    explicit PassRef(PassKind kind = kPassNormal) : pass(new Pass(kind)) {}
    ~PassRef() { pass->Release(); }
    Pass* operator->() const { return pass; }
};

// The first registration of every class takes only the class wrappers registered before it: the
// render texture's and the shader's go in together, whichever case comes first.
void RegisterPassClasses() {
    // Runs once for the process, however many cases call it.
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterRenderTextureClassCallbacks();
        EnsureShaderClassRegistered();
    });
}

class PassApplication : public ShaderTest {
protected:
    void SetUp() override {
        // Comes before the base set-up, so that these classes are registered first whatever the
        // base does.
        RegisterPassClasses();
        ShaderTest::SetUp();
    }
    // A program of one supported variant for the stage, stored in the pass.
    void GiveProgram(Pass& pass, int32_t stage) {
        Program* program = new Program(1, stage);
        program->AddPassProgram(new PassProgram("metal_vs main", m_Errors), 0, 0);
        // SetProgram answers the mesh channels the program reads, and the pass has to add them to
        // its own.
        pass.AddProgramChannels(pass.GetState().SetProgram(stage, program, nullptr));
        // The state holds a reference of its own by now; this gives up the one from new and leaves
        // the state as owner.
        program->Release();
    }

    ShaderErrors m_Errors;
};

// Compares the whole call list, so a missing, extra or reordered device call fails the test. The
// state gets distinct values to make each one recognisable in the log.
TEST_F(PassApplication, ANormalPassSetsItsStateInOrder) {
    PassRef pass;
    ShaderState& state = pass->GetState();
    state.blendSrc = MakeFloatVal(5.0f);
    state.blendDst = MakeFloatVal(10.0f);
    state.blendSrcAlpha = MakeFloatVal(1.0f);
    state.blendDstAlpha = MakeFloatVal(0.0f);
    state.alphaTestRef = MakeFloatVal(0.5f);
    state.zWrite = MakeFloatVal(0.0f);
    state.zTest = MakeFloatVal(4.0f);
    state.cullMode = MakeFloatVal(1.0f);
    state.stencilOps.pass = MakeFloatVal(2.0f);
    state.stencilRef = MakeFloatVal(7.0f);
    state.lighting = true;
    // With a property id the colour comes from the sheet as a whole vector and the literal
    // components are ignored.
    state.color.id = PropertyID("_Color");
    pass->GetTextureStages().resize(2);
    pass->GetTextureStages()[0].textureProperty = PropertyID("_MainTex");
    pass->GetTextureStages()[1].textureProperty = PropertyID("_Detail");
    GiveProgram(*pass.pass, ShaderState::kVertexSlot);
    // Makes the state objects for key 0, the key the pass is applied with below.
    state.PrepareDeviceStates(0, GetGlobalPropertySheet());
    ASSERT_TRUE(pass->Validate(nullptr));

    PropertySheet* sheet = new PropertySheet();
    sheet->SetVectorXYZW(PropertyID("_Color"), 0.25f, 0.5f, 0.75f, 1.0f);
    // Drops the calls made by the set-up above, so that the list starts with the apply itself.
    m_Device->ClearCalls();
    const VertexChannelBindings* bindings = pass->ApplyPass(0, sheet, nullptr);
    // The shader mask has one digit per program slot, and the 1 at index 1 is the vertex slot. The
    // blend line carries the factors 5 10 1 0 and then the alpha reference 0.5, the depth line
    // zWrite 0 and zTest 4, and the stencil line ends with the reference 7. The colour is the
    // sheet's, not a literal of the state.
    EXPECT_EQ(m_Device->GetCalls(), (std::vector<std::string>{
                                        "DisableFog",
                                        "CreateGpuProgramThreadable(set 0)",
                                        "SetShadersThreadable(010000)",
                                        "SetFixedFunctionLightingFlags(1 0 0)",
                                        "SetMaterial(0 0 0)",
                                        "SetColor(0.25 0.5 0.75 1)",
                                        "SetBlendState(5 10 1 0 0.5)",
                                        "SetDepthState(0 4)",
                                        "SetRasterState(1)",
                                        "SetStencilState(1 7)",
                                        "SetTextureCombiners(set set)",
                                    }));
    ASSERT_NE(bindings, nullptr);
    // Compares addresses: the answer must be the variant's own bindings object, not an equal copy.
    EXPECT_EQ(bindings, &state.GetProgram(ShaderState::kVertexSlot)->GetVariant(0)->GetChannelBindings());

    m_Device->ClearCalls();
    // The second apply differs in two ways: a fragment program is active, and the program variant
    // was already created by the first one.
    m_Device->SetFragmentActive(true);
    pass->ApplyPass(0, sheet, nullptr);
    EXPECT_TRUE(m_Device->CallsStartingWith({"SetTextureCombiners", "CreateGpuProgramThreadable"}).empty())
        << "combiners stay untouched under a fragment program; the fog variant is made once";
    sheet->Release();
}

// The broken pass has a fragment program but no vertex program, so the programs must come from the
// first pass of the error shader, and the broken shader must be queued for unloading.
TEST_F(PassApplication, ACombinedProgramWithoutItsVertexVariantDrawsWithTheErrorShader) {
    EnsureShaderClassRegistered();
    auto errorForm = std::make_unique<RuntimeShader>();
    errorForm->subShaders.push_back(std::make_unique<SubShader>());
    // No PassRef here: AddPass below takes over the reference from new, and the sub-shader
    // releases it.
    Pass* errorPass = new Pass(kPassNormal);
    GiveProgram(*errorPass, ShaderState::kVertexSlot);
    errorForm->subShaders[0]->AddPass(errorPass);
    auto* errorShader =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    errorShader->SetRuntimeShader(std::move(errorForm), "Hidden/Error");
    Shader::SetErrorShader(errorShader);
    auto* broken =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));

    PassRef pass;
    GiveProgram(*pass.pass, ShaderState::kFragmentSlot);
    pass->GetState().PrepareDeviceStates(0, nullptr);
    const VertexChannelBindings* bindings = pass->ApplyPass(0, nullptr, broken);
    // The digit at index 1 is the error pass's vertex program. The pass's own fragment program
    // would have set index 2, giving 001000.
    EXPECT_EQ(m_Device->CallsStartingWith({"SetShadersThreadable"}),
              std::vector<std::string>{"SetShadersThreadable(010000)"});
    EXPECT_EQ(
        bindings,
        &errorPass->GetState().GetProgram(ShaderState::kVertexSlot)->GetVariant(0)->GetChannelBindings());
    EXPECT_EQ(Shader::GetQueuedUnloads(), std::vector<int32_t>{broken->GetInstanceID()});

    // The queue is emptied while the broken shader still exists, and the error shader is unset
    // before it is destroyed, so neither place keeps naming a dead object.
    Shader::UnloadQueuedShaderLang();
    DestroySingleObject(broken);
    Shader::SetErrorShader(nullptr);
    DestroySingleObject(errorShader);
}

// Reads the bindings as a table from target to mesh channel: target 1 is the position, 3 the
// normal, and texture stage n has target 5 + n.
TEST_F(PassApplication, FixedFunctionPassesBindTheChannelsTheirStagesRead) {
    PropertySheet* sheet = new PropertySheet();
    sheet->SetTexture(PropertyID("_Sphere"), nullptr);
    // This stage generates its coordinates, so it needs none from the mesh: target 5 stays unbound
    // as stage 0 of the first pass, target 6 as stage 1 of the second.
    sheet->FindTexEnv(PropertyID("_Sphere"))->SetTexGen(1);
    PassRef pass;
    pass->GetState().lighting = true;
    pass->GetTextureStages().resize(2);
    pass->GetTextureStages()[0].textureProperty = PropertyID("_Sphere");
    pass->GetTextureStages()[1].textureProperty = PropertyID("_Plain");
    const uint32_t channels = pass->PrepareChannels(sheet);
    const VertexChannelBindings& bindings = pass->GetChannelBindings();
    EXPECT_EQ(bindings.targetSources[1], kShaderChannelVertex);
    EXPECT_EQ(bindings.targetSources[3], kShaderChannelNormal);
    EXPECT_EQ(bindings.targetSources[6], kShaderChannelTexCoord0);
    EXPECT_EQ(bindings.targetSources[5], VertexChannelBindings::kUnbound);
    // The answered mask has exactly one bit for each of the three mesh channels bound above.
    EXPECT_EQ(channels,
              (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0));

    PassRef bound;
    // A source bound to target 4 stands for the texture stages in general. PrepareChannels moves
    // it to the stages that read coordinates, here target 5, and leaves 4 itself unbound.
    bound->GetChannelBindings().Bind(kShaderChannelTexCoord1, 4);
    bound->GetTextureStages().resize(2);
    bound->GetTextureStages()[0].textureProperty = PropertyID("_Plain2");
    bound->GetTextureStages()[1].textureProperty = PropertyID("_Sphere");
    sheet->SetTexture(PropertyID("_Plain2"), nullptr);
    bound->PrepareChannels(sheet);
    EXPECT_EQ(bound->GetChannelBindings().targetSources[5], kShaderChannelTexCoord1);
    EXPECT_EQ(bound->GetChannelBindings().targetSources[6], VertexChannelBindings::kUnbound);
    EXPECT_EQ(bound->GetChannelBindings().targetSources[4], VertexChannelBindings::kUnbound);
    EXPECT_EQ(bound->GetChannelBindings().targetSources[1], kShaderChannelVertex);

    // Stages whose textures the material's sheet lacks, one in the global sheet, one named nowhere
    // yet: both read the mesh's coordinates.
    PropertySheet* global = GetGlobalPropertySheet();
    ASSERT_NE(global, nullptr);
    global->SetTexture(PropertyID("_GlobalOnly"), nullptr);
    PassRef elsewhere;
    elsewhere->GetChannelBindings().Bind(kShaderChannelTexCoord0, 4);
    elsewhere->GetTextureStages().resize(2);
    elsewhere->GetTextureStages()[0].textureProperty = PropertyID("_GlobalOnly");
    elsewhere->GetTextureStages()[1].textureProperty = PropertyID("_Nowhere");
    elsewhere->PrepareChannels(sheet);
    EXPECT_EQ(elsewhere->GetChannelBindings().targetSources[5], kShaderChannelTexCoord0);
    EXPECT_EQ(elsewhere->GetChannelBindings().targetSources[6], kShaderChannelTexCoord0);
    sheet->Release();
}

// Equal inputs must give equal hashes, while another key, another pass or another property value
// must change them.
TEST_F(PassApplication, ParameterHashesCoverTheWholePassAddressAndTheKeywords) {
    PassRef first;
    PassRef second;
    GiveProgram(*first.pass, ShaderState::kVertexSlot);
    GiveProgram(*second.pass, ShaderState::kVertexSlot);
    const uint32_t hash = first->ComputeParameterHash(1, nullptr);
    EXPECT_EQ(first->ComputeParameterHash(1, nullptr), hash);
    EXPECT_NE(first->ComputeParameterHash(2, nullptr), hash);
    EXPECT_NE(first->ComputeParameterHash(1ull << 40, nullptr), hash);
    // Both passes were filled in the same way, so the hash has to depend on which pass it is and
    // not just on its contents.
    EXPECT_NE(second->ComputeParameterHash(1, nullptr), hash);

    PropertySheet* sheet = new PropertySheet();
    EXPECT_EQ(ComputeFloatPropertiesHash({}, sheet), 0u);
    // The sheet itself has no _Cutoff, so the change of the global value below is the one thing
    // that can alter the hash.
    const uint32_t before = ComputeFloatPropertiesHash({PropertyID("_Cutoff")}, sheet);
    GetGlobalPropertySheet()->SetFloat(PropertyID("_Cutoff"), 0.5f);
    EXPECT_NE(ComputeFloatPropertiesHash({PropertyID("_Cutoff")}, sheet), before) << "global values count";
    sheet->Release();
}

// A current camera, and the pool's render textures over surfaces of the recording device, for grab
// passes.
class GrabServices : public ShaderCameraServices {
public:
    explicit GrabServices(RecordingGfxDevice& device) {
        RegisterRenderTextureTestClasses();
        device.HandOutRenderSurfaces();
        GetGfxDeviceCaps().supportsRenderTextureFormat[0] = true;
        // Grab passes find the camera through this interface, so it must be installed before one
        // is applied.
        InstallModuleInterface<ShaderCameraServices>(this);
    }
    // The destructor body runs before the members are destroyed, so the interface is withdrawn
    // while the pool still exists.
    ~GrabServices() override { InstallModuleInterface<ShaderCameraServices>(nullptr); }
    bool HasCurrentCamera() override { return camera; }
    void GetScreenViewportSize(float& width, float& height) override {
        // Fractional on purpose: 99.6 by 50.2 must round to a 100 by 50 texture, where truncation
        // would give 99.
        width = 99.6f;
        height = 50.2f;
    }
    void GetRenderRectangleInPixels(int32_t rect[4]) override {
        rect[0] = rect[1] = 0;
        rect[2] = 100;
        rect[3] = 50;
    }

    // Answered by HasCurrentCamera; a case clears it to play the situation without a camera.
    bool camera = true;
    ScopedTemporaryPool pool;
};

// The named pass is applied twice and grabs once, the unnamed one is applied twice and grabs
// twice, which makes the three grabs expected below.
TEST_F(PassApplication, NamedGrabTexturesAreGrabbedOncePerCameraAndTheDefaultEveryTime) {
    GrabServices services(*m_Device);
    // Taken before the first grab, as the level the memory must return to at the end.
    const int64_t memoryBefore = RenderTexture::GetTotalMemorySize();
    PassRef named(kPassGrab);
    named->SetGrabTextureName(PropertyID("_Refraction"));
    PassRef unnamed(kPassGrab);
    EXPECT_EQ(named->ApplyPass(0, nullptr, nullptr), nullptr);
    named->ApplyPass(0, nullptr, nullptr);
    unnamed->ApplyPass(0, nullptr, nullptr);
    // Remembered to show that the second default grab gets the same texture again and not another
    // one.
    const int32_t firstDefault = GetGlobalPropertySheet()->FindTexEnv(PropertyID("_GrabTexture"))->GetTextureID();
    unnamed->ApplyPass(0, nullptr, nullptr);
    // Three grabs of the viewport into textures of its rounded size; the second default grab takes
    // back the first default texture, returned to the pool just before.
    EXPECT_EQ(m_Device->CallsStartingWith({"GrabIntoRenderTexture"}),
              std::vector<std::string>(3, "GrabIntoRenderTexture(set set 0 0 100 50)"));
    // Three grabs need two textures: one for the name and one shared by both default grabs.
    EXPECT_EQ(services.pool->GetCreatedCount(), 2);
    const TexEnv* environment = GetGlobalPropertySheet()->FindTexEnv(PropertyID("_GrabTexture"));
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->GetTextureID(), firstDefault);
    EXPECT_EQ(environment->GetTexGen(), 3);
    EXPECT_EQ(environment->GetMatrix().m_Data[5], -0.5f) << "the Metal device's texture origin is at the top";
    EXPECT_EQ(environment->GetMatrix().m_Data[12], 0.5f);
    // The prefix holds the texture's id and size, so a single match means its colour surface was
    // made once and reused by the second grab.
    const std::string created = "CreateRenderColorSurface(" + std::to_string(firstDefault) + " 100 50 ";
    EXPECT_EQ(m_Device->CallsStartingWith({created}).size(), 1u);

    // Releasing hands the textures to the pool, and the collection then frees what the pool holds;
    // the memory total drops back after both steps.
    ReleaseGrabTextures();
    services.pool->GarbageCollect(0);
    EXPECT_EQ(RenderTexture::GetTotalMemorySize(), memoryBefore) << "both textures went back to the pool";

    // Without clearing, the three earlier grabs would still be in the log and the check for none
    // would fail.
    m_Device->ClearCalls();
    services.camera = false;
    unnamed->ApplyPass(0, nullptr, nullptr);
    EXPECT_TRUE(m_Device->CallsStartingWith({"GrabIntoRenderTexture"}).empty())
        << "nothing is grabbed without a current camera";
}

TEST_F(PassApplication, OpenGLDevicesGrabWithTheBottomLeftOrigin) {
    // The renderer is switched before the services are built on the device and before the grab
    // writes its matrix.
    UseRenderer(11);
    GrabServices services(*m_Device);
    PassRef grab(kPassGrab);
    grab->ApplyPass(0, nullptr, nullptr);
    // The Y scale is positive here, against -0.5 on the Metal device in the case above.
    EXPECT_EQ(GetGlobalPropertySheet()->FindTexEnv(PropertyID("_GrabTexture"))->GetMatrix().m_Data[5], 0.5f);
    ForgetGrabTextures();
}

} // namespace
} // namespace Orvex
