#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

Matrix4x4f Numbered() {
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m_Data[i] = static_cast<float>(i + 1);
    return matrix;
}

TEST(GfxDeviceIds, TextureIdsStartAtElevenAndStayUniqueAcrossThreads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto createInFreshProcess = [] {
        bool ok = GfxDevice::CreateTextureID() == 11 && GfxDevice::CreateTextureID() == 12 &&
                  GfxDevice::CreateRenderSurfaceID() == 1;
        std::vector<TextureID> first(5000), second(5000);
        std::thread a([&] { std::generate(first.begin(), first.end(), &GfxDevice::CreateTextureID); });
        std::thread b([&] { std::generate(second.begin(), second.end(), &GfxDevice::CreateTextureID); });
        a.join();
        b.join();
        std::set<TextureID> all(first.begin(), first.end());
        all.insert(second.begin(), second.end());
        ok = ok && all.size() == 10000 && *all.begin() == 13 && *all.rbegin() == 10012;
        std::exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(createInFreshProcess(), testing::ExitedWithCode(0), "");
}

TEST(GfxDeviceIds, NativeTextureMapKeepsTheLastHandleAndRefusesReservedIds) {
    ConsoleCapture console;
    GfxDeviceNull device;
    const TextureID id = GfxDevice::CreateTextureID();
    EXPECT_EQ(GfxDevice::GetNativeTextureNameBase(id), 0);
    device.RegisterNativeTexture(id, 5);
    device.RegisterNativeTexture(id, 7);
    EXPECT_EQ(GfxDevice::GetNativeTextureNameBase(id), 7);
    device.RegisterNativeTexture(id, 0);
    EXPECT_EQ(GfxDevice::GetNativeTextureNameBase(id), 0);
    // The map's empty and deleted keys would corrupt it if entered.
    device.RegisterNativeTexture(-1, 3);
    device.RegisterNativeTexture(-2, 3);
    EXPECT_EQ(GfxDevice::GetNativeTextureNameBase(-1), 0);
    EXPECT_EQ(GfxDevice::GetNativeTextureNameBase(-2), 0);
    EXPECT_NE(console.GetText().find("Texture ids -1 and -2 cannot name a native texture"),
              std::string::npos);
}

TEST(GfxDevice, InvertingProjectionFlipsClipYOnceAndRestoresExactly) {
    GfxDeviceNull device;
    device.SetProjectionMatrix(Numbered());
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    values.GetVector(BuiltinParamValues::kProjectionParams).x = 1.0f;
    device.SetInvertProjection(true);
    device.SetInvertProjection(true);
    Matrix4x4f expected = Numbered();
    expected.Get(1, 1) = -expected.Get(1, 1);
    expected.Get(1, 3) = -expected.Get(1, 3);
    const Matrix4x4f& projection = values.GetMatrix(BuiltinParamValues::kMatrixProjection);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(projection.m_Data[i], expected.m_Data[i]) << i;
    EXPECT_EQ(values.GetVector(BuiltinParamValues::kProjectionParams).x, -1.0f);

    device.SetInvertProjection(false);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(projection.m_Data[i], Numbered().m_Data[i]) << i;
    EXPECT_EQ(values.GetVector(BuiltinParamValues::kProjectionParams).x, 1.0f);
}

TEST(GfxDevice, AdjustsProjectionOnlyForTopLeftTextureOrigin) {
    for (bool invert : {false, true}) {
        Matrix4x4f matrix = Numbered();
        GfxDevice::AdjustProjectionForDevice(matrix, true, invert);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(matrix.m_Data[i], Numbered().m_Data[i]);
    }
    Matrix4x4f matrix = Numbered();
    GfxDevice::AdjustProjectionForDevice(matrix, false, true);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(matrix.Get(1, column), -Numbered().Get(1, column));
        EXPECT_EQ(matrix.Get(2, column), 0.5f * Numbered().Get(2, column) + 0.5f * Numbered().Get(3, column));
        EXPECT_EQ(matrix.Get(0, column), Numbered().Get(0, column));
    }
}

TEST(GfxDevice, WorldMatrixTypeSplitsIntoScaleKindAndMirror) {
    RecordingGfxDevice device;
    device.ClearCalls();
    device.SetWorldMatrixAndType(Numbered(), 6);
    device.SetWorldMatrixAndType(Numbered(), 3);
    ASSERT_EQ(device.GetCalls().size(), 4u);
    EXPECT_EQ(device.GetCalls()[0].rfind("SetWorldMatrix(1 2 3", 0), 0u);
    EXPECT_EQ(device.GetCalls()[1], "SetTransformType(2 1)");
    EXPECT_EQ(device.GetCalls()[3], "SetTransformType(3 0)");
}

TEST(GfxDevice, RenderTargetSizeIsLimitedByTheCapabilities) {
    GfxDeviceNull device;
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(128, 128));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(129, 128));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(128, 129));
}

TEST(GfxDevice, RenderTargetsKeepEachColourTargetAndForgetDestroyedSurfaces) {
    // The base never looks inside a surface, so any distinct addresses serve as handles.
    int32_t storage[4] = {};
    const auto handle = [&](int i) { return reinterpret_cast<RenderSurfaceHandle>(&storage[i]); };
    RecordingGfxDevice device;
    const RenderSurfaceHandle colors[3] = {handle(0), handle(1), handle(2)};
    device.ClearCalls();
    device.SetRenderTargetsWithFlags(3, colors, handle(3), 1, 4, 0xFF);
    EXPECT_EQ(device.GetCalls(), std::vector<std::string>{"SetRenderTargets(3 set 1 4)"});
    EXPECT_EQ(device.GetActiveRenderColorSurface(2), handle(2));
    EXPECT_EQ(device.GetActiveRenderColorSurface(3), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(-1), nullptr);
    EXPECT_EQ(device.GetActiveRenderDepthSurface(), handle(3));

    RenderSurfaceHandle destroyed = handle(1);
    device.DestroyRenderSurface(destroyed);
    EXPECT_EQ(destroyed, nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(1), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), handle(0));
    // One colour target is the short form; the rest are no longer bound.
    device.SetRenderTargets(handle(2), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), handle(2));
    EXPECT_EQ(device.GetActiveRenderColorSurface(1), nullptr);
}

TEST(GfxDevice, KeepsTheViewportAndComposesTheWorldViewMatrix) {
    GfxDeviceNull device;
    device.SetViewport(1, 2, 30, 40);
    int32_t viewport[4] = {};
    device.GetViewport(viewport);
    EXPECT_EQ(std::vector<int32_t>(viewport, viewport + 4), (std::vector<int32_t>{1, 2, 30, 40}));

    Matrix4x4f view;
    view.SetIdentity();
    view.Get(0, 0) = 2.0f;
    device.SetViewMatrix(view);
    Matrix4x4f world;
    world.SetIdentity();
    world.Get(0, 3) = 5.0f;
    device.SetWorldMatrix(world);
    Matrix4x4f worldView;
    device.GetWorldViewMatrix(worldView);
    // The view scales the world's translation: view · world, not world · view.
    EXPECT_FLOAT_EQ(worldView.Get(0, 3), 10.0f);
    EXPECT_FLOAT_EQ(worldView.Get(0, 0), 2.0f);
}

TEST(GfxDevice, UnsupportedResourcesAnswerNothing) {
    GfxDeviceNull device;
    ComputeConstantBufferHandle buffers[3] = {7, 7, 7};
    device.CreateComputeConstantBuffers(3, nullptr, buffers);
    EXPECT_EQ(std::vector<ComputeConstantBufferHandle>(buffers, buffers + 3),
              (std::vector<ComputeConstantBufferHandle>{0, 0, 0}));
    int32_t pair[2] = {0, 0};
    const int32_t query[6] = {};
    device.QueryValuePair(query, pair);
    EXPECT_EQ(pair[0] + pair[1], 2);
    TextureCombiners* combiners = reinterpret_cast<TextureCombiners*>(&pair[0]);
    device.DeleteTextureCombiners(combiners);
    EXPECT_EQ(combiners, nullptr);
    EXPECT_EQ(device.CreateGPUSkinningInfo(), nullptr);
    EXPECT_TRUE(device.ShouldPresentAtFrameEnd());
}

TEST(RecordingGfxDevice, RecordsTheOperationsOfTheBackEnds) {
    RecordingGfxDevice device;
    device.ClearCalls();
    const uint8_t texels[16] = {};
    device.UploadTexture2D(11, 2, texels, 16, 2, 2, 4, 1, 0, 0, 0, 1);
    device.SetTextureParams(11, 2, 1, 0, 4, true, 1);
    device.SetTextureName(11, "Grass");
    device.DeleteTexture(11);
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {};
    const GpuProgramParameters* parameters[GfxDevice::kShaderStageCount] = {};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {};
    std::unique_ptr<GpuProgram> program = std::make_unique<GpuProgram>();
    programs[1] = program.get();
    device.SetShadersThreadable(nullptr, programs, parameters, values);
    EXPECT_EQ(device.CreateGpuProgramThreadable(nullptr, 2), nullptr);
    device.PresentDeviceFrame(nullptr);
    EXPECT_EQ(device.GetCalls(), (std::vector<std::string>{
                                     "UploadTexture2D(11 2 16 2 2 4 1 0 0 0 1)",
                                     "SetTextureParams(11 2 1 0 4 1 1)",
                                     "SetTextureName(11 Grass)",
                                     "DeleteTexture(11)",
                                     "SetShadersThreadable(010000)",
                                     "CreateGpuProgramThreadable(null 2)",
                                     "PresentDeviceFrame(null)",
                                     "PresentFrame",
                                 }));
}

TEST(RecordingGfxDevice, RecordsFixedFunctionLightAndImmediateCommandsAndKeepsTheirState) {
    RecordingGfxDevice device;
    device.ClearCalls();
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.SetFixedFunctionLightingFlags(true, false, 2);
    device.SetMaterial(red, grey, red, grey, 0.25f);
    device.SetAmbient(grey);
    device.DisableLights(2);
    device.SetUserBackfaceFlip(true);
    device.SetSRGBWrite(false);
    device.SetWireframe(true);
    device.ImmediateColor(1.0f, 0.5f, 0.25f, 1.0f);
    device.ImmediateTexCoordAll(0.5f, 1.0f, 0.0f);
    device.ImmediateTexCoord(3, 1.0f, 0.0f, 0.0f);
    ConsoleCapture console;
    device.ImmediateTexCoord(8, 1.0f, 0.0f, 0.0f);
    device.SetRunsOnRenderThread(true);
    EXPECT_EQ(device.RegisterNativeTextureThreadable(12, 99), 0);
    device.DeleteShaderPassProgram(nullptr);
    device.ReloadResources();
    EXPECT_EQ(device.GetCalls(), (std::vector<std::string>{
                                     "SetFixedFunctionLightingFlags(1 0 2)",
                                     "SetMaterial(1 0 0 1, 0.5 0.5 0.5 1, 1 0 0 1, 0.5 0.5 0.5 1, 0.25)",
                                     "SetAmbient(0.5 0.5 0.5 1)",
                                     "DisableLights(2)",
                                     "SetUserBackfaceFlip(1)",
                                     "SetSRGBWrite(0)",
                                     "SetWireframe(1)",
                                     "ImmediateColor(1 0.5 0.25 1)",
                                     "ImmediateTexCoordAll(0.5 1 0)",
                                     "ImmediateTexCoord(3 1 0 0)",
                                     "SetRunsOnRenderThread(1)",
                                     "RegisterNativeTextureThreadable(12 99)",
                                     "DeleteShaderPassProgram(null)",
                                     "ReloadResources",
                                 }));
    EXPECT_NE(console.GetText().find("Invalid unit for texcoord"), std::string::npos);
    EXPECT_TRUE(device.GetWireframe());
    const ShaderVector4& ambient = device.GetBuiltinParamValues().GetVector(BuiltinParamValues::kAmbient);
    EXPECT_EQ(ambient.x, 0.5f);
    EXPECT_EQ(ambient.w, 1.0f);
}

TEST(GfxDevice, SettingTheViewFillsTheViewProjectionAndResetsTheWorld) {
    GfxDeviceNull device;
    Matrix4x4f projection;
    projection.SetIdentity();
    projection.Get(0, 0) = 2.0f;
    device.SetProjectionMatrix(projection);
    device.SetWorldMatrix(Numbered());
    Matrix4x4f view;
    view.SetIdentity();
    view.Get(0, 3) = 5.0f;
    device.SetViewMatrix(view);
    // Projection times view: x scaled by 2 after the move by 5.
    const Matrix4x4f& viewProjection =
        device.GetBuiltinParamValues().GetMatrix(BuiltinParamValues::kMatrixViewProjection);
    EXPECT_EQ(viewProjection.Get(0, 0), 2.0f);
    EXPECT_EQ(viewProjection.Get(0, 3), 10.0f);
    EXPECT_EQ(viewProjection.Get(1, 1), 1.0f);
    EXPECT_TRUE(device.GetWorldMatrix().IsIdentity(1e-6f));
}

TEST(GfxDevice, RecordingOperationsAreRefusedByARealDevice) {
    ConsoleCapture console;
    GfxDeviceNull device;
    device.RecordSetBlendState();
    device.RecordEnableFog();
    const std::string text = console.GetText();
    size_t count = 0;
    for (size_t at = text.find("GfxDevice does not support recording"); at != std::string::npos;
         at = text.find("GfxDevice does not support recording", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

TEST(GfxDevice, FogStartsUnsetSoTheFirstChangeApplies) {
    GfxDeviceNull device;
    EXPECT_EQ(device.GetFogParams().mode, -1);
    FogParams fog;
    fog.mode = 1;
    fog.density = 0.5f;
    device.EnableFog(fog);
    device.DisableFog();
    EXPECT_EQ(device.GetFogParams().mode, 0);
    EXPECT_EQ(device.GetFogParams().density, 0.0f);
}

TEST(GfxDevice, StatesAreSharedPerDescription) {
    GfxDeviceNull device;
    BlendState additive;
    additive.dstColor = 1;
    EXPECT_EQ(device.CreateBlendState(additive), device.CreateBlendState(additive));
    EXPECT_NE(device.CreateBlendState(additive), device.CreateBlendState(BlendState()));
    RasterState noCull;
    noCull.cullMode = 0;
    EXPECT_EQ(device.CreateRasterState(noCull), device.CreateRasterState(noCull));
    EXPECT_NE(device.CreateRasterState(noCull), device.CreateRasterState(RasterState()));
    EXPECT_EQ(device.CreateStencilState(StencilState()), device.CreateStencilState(StencilState()));
}

TEST(GfxDevice, TextureUnitsBindTheirTransformOnlyBelowEight) {
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    device.ClearCalls();
    GfxTextureBinding binding;
    binding.textureID = 21;
    binding.mipBias = 0.5f;
    binding.flags = 2 | (3 << 4) | 0x100;
    binding.matrix.SetIdentity();
    GfxDevice::ApplyTexEnvOnUnit(7, 1, binding);
    GfxDevice::ApplyTexEnvOnUnit(8, 2, binding);
    SetGfxDevice(nullptr);
    ASSERT_EQ(device.GetCalls().size(), 3u);
    EXPECT_EQ(device.GetCalls()[0], "SetTexture(2 7 1 21 2 0.5)");
    EXPECT_EQ(device.GetCalls()[1].rfind("SetTextureTransform(7 2 3 1 1 0 0 0", 0), 0u);
    EXPECT_EQ(device.GetCalls()[2], "SetTexture(2 8 2 21 2 0.5)");
}

TEST(GfxDevice, DisabledLightsAreBlackAndPointDownTheViewAxis) {
    GfxDeviceNull device;
    VertexLightDesc light;
    light.color[0] = 1.0f;
    light.type = 1;
    device.SetupVertexLight(0, light);
    device.SetupVertexLight(1, light);
    device.DisableLights(1);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(0).x, 1.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(1), ShaderVector4{});
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(9), (ShaderVector4{0, 0, 1, 0}));
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(15), (ShaderVector4{0, 0, 1, 0}));
}

TEST(GfxDevice, StagesReadTheEmptyLocationsUntilProgramsAreSet) {
    GfxDeviceNull device;
    for (int32_t stage = 0; stage < GfxDevice::kShaderStageCount; ++stage)
        EXPECT_EQ(device.GetStageBuiltinLocations(stage).matrices[0].location, -1);
    BuiltinInstanceLocations program;
    program.matrices[0].location = 3;
    device.SetStageBuiltinLocations(1, &program);
    EXPECT_EQ(device.GetStageBuiltinLocations(1).matrices[0].location, 3);
    device.SetStageBuiltinLocations(1, nullptr);
    EXPECT_EQ(device.GetStageBuiltinLocations(1).matrices[0].location, -1);
}

// Counts the built-in texture environments a device asks the shader system for.
class TexEnvCounter : public GfxShaderServices {
public:
    TexEnv* CreateBuiltinTexEnv(int32_t index) override {
        ++m_Made;
        return reinterpret_cast<TexEnv*>(&m_Slots[index]);
    }
    void DestroyBuiltinTexEnv(TexEnv*) override { ++m_Destroyed; }
    void DestroyPassProgram(void* pass) override { m_DestroyedPass = pass; }

    int m_Made = 0;
    int m_Destroyed = 0;
    void* m_DestroyedPass = nullptr;
    char m_Slots[kBuiltinTextureParamCount] = {};
};

TEST(GfxDevice, BuiltinTextureEnvironmentsLiveWithTheDevice) {
    TexEnvCounter shaders;
    InstallModuleInterface<GfxShaderServices>(&shaders);
    {
        GfxDeviceNull device;
        EXPECT_EQ(shaders.m_Made, kBuiltinTextureParamCount);
        EXPECT_EQ(device.GetBuiltinParamValues().GetTexEnv(7),
                  reinterpret_cast<TexEnv*>(&shaders.m_Slots[7]));
        int pass = 0;
        device.DeleteShaderPassProgram(&pass);
        EXPECT_EQ(shaders.m_DestroyedPass, &pass);
    }
    InstallModuleInterface<GfxShaderServices>(nullptr);
    EXPECT_EQ(shaders.m_Destroyed, kBuiltinTextureParamCount);
}

TEST(GfxDevice, ScissorAndTexCoordUnitsAreChecked) {
    ConsoleCapture console;
    GfxDeviceNull device;
    EXPECT_FALSE(device.IsScissorEnabled());
    device.SetScissorRect(1, 2, 3, 4);
    int32_t rect[4] = {};
    device.GetScissorRect(rect);
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(rect[3], 4);
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());
    device.ImmediateTexCoord(7, 0, 0, 0);
    EXPECT_EQ(console.GetText().find("Invalid unit for texcoord"), std::string::npos);
    device.ImmediateTexCoord(8, 0, 0, 0);
    EXPECT_NE(console.GetText().find("Invalid unit for texcoord"), std::string::npos);
}

TEST(GfxDeviceCaps, DefaultsDescribeTheLeastDevice) {
    const GfxDeviceCaps caps;
    EXPECT_TRUE(caps.rendererString.empty());
    EXPECT_EQ(caps.shaderLevel, 20);
    EXPECT_EQ(caps.maxRenderTextureSize, 128);
    EXPECT_EQ(caps.maxTextureSize, 256);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[7]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[9]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[8]);
}

ShaderVector4 Vec(float x, float y, float z, float w) {
    return {x, y, z, w};
}

void ExpectNear(const ShaderVector4& actual, const ShaderVector4& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

TEST(GfxDeviceVertexLights, TurnLightsIntoViewSpaceVectors) {
    GfxDeviceNull device;
    BuiltinParamValues& values = device.GetBuiltinParamValues();
    Matrix4x4f view;
    view.SetIdentity();
    device.SetViewMatrix(view);

    VertexLightDesc directional;
    directional.position[2] = 1.0f;
    directional.type = 1;
    directional.range = 3.0f;
    directional.quadAtten = 0.25f;
    directional.color[0] = 0.5f;
    device.SetupVertexLight(0, directional);
    ExpectNear(values.GetVector(0), Vec(0.5f, 0, 0, 0));
    ExpectNear(values.GetVector(8), Vec(0, 0, -1, 0));
    ExpectNear(values.GetVector(16), Vec(0, 0, 1, 0));
    ExpectNear(values.GetVector(24), Vec(-1, 1, 0.25f, 9));

    view.SetTranslate(Vector3f(0, 0, -5));
    device.SetViewMatrix(view);
    VertexLightDesc point;
    point.position[0] = 1;
    point.position[1] = 2;
    point.position[2] = 3;
    device.SetupVertexLight(1, point);
    ExpectNear(values.GetVector(9), Vec(1, 2, -2, 1));

    VertexLightDesc spot = point;
    spot.spotAngle = 90.0f;
    spot.spotDirection[1] = 1.0f;
    device.SetupVertexLight(2, spot);
    const double cos45 = std::cos(M_PI / 4), cos22 = std::cos(M_PI / 8);
    EXPECT_NEAR(values.GetVector(26).x, 0.7071f, 1e-4f);
    EXPECT_NEAR(values.GetVector(26).y, 1.0 / (cos22 - cos45), 1e-3);
    EXPECT_NEAR(values.GetVector(26).y, 4.6131f, 1e-3f);
    ExpectNear(values.GetVector(18), Vec(0, -1, 0, 0));
}

std::vector<Vector3f> EmittedVertices(const RecordingGfxDevice& device) {
    std::vector<Vector3f> vertices;
    for (const std::string& call : device.GetCalls()) {
        Vector3f v;
        if (std::sscanf(call.c_str(), "ImmediateVertex(%f %f %f)", &v.x, &v.y, &v.z) == 3)
            vertices.push_back(v);
    }
    return vertices;
}

TEST(GfxDeviceImmediateShapes, CubeHasSixQuadsOnItsFaces) {
    RecordingGfxDevice device;
    device.ClearCalls();
    device.DrawImmediateShape(0, 0, 0, 1, 0);
    EXPECT_EQ(device.GetCalls().front(), "ImmediateBegin(2)");
    EXPECT_EQ(device.GetCalls()[1], "ImmediateNormal(0 0 0)");
    EXPECT_EQ(device.GetCalls().back(), "ImmediateEnd");
    const std::vector<Vector3f> vertices = EmittedVertices(device);
    ASSERT_EQ(vertices.size(), 24u);
    for (size_t quad = 0; quad < 6; ++quad) {
        // Each quad lies on one face: one coordinate is the same ±1 at all four corners.
        bool onFace = false;
        for (int axis = 0; axis < 3; ++axis) {
            const float value = vertices[quad * 4][axis];
            bool shared = std::fabs(value) == 1.0f;
            for (size_t corner = 1; corner < 4; ++corner)
                shared = shared && vertices[quad * 4 + corner][axis] == value;
            onFace = onFace || shared;
        }
        EXPECT_TRUE(onFace) << "quad " << quad;
    }
}

TEST(GfxDeviceImmediateShapes, SphereIsADodecahedronAroundTheCentre) {
    RecordingGfxDevice device;
    device.ClearCalls();
    device.DrawImmediateShape(1, 2, 3, 2, 1);
    EXPECT_EQ(device.GetCalls().front(), "ImmediateBegin(0)");
    const std::vector<Vector3f> vertices = EmittedVertices(device);
    ASSERT_EQ(vertices.size(), 108u);
    for (const Vector3f& v : vertices) {
        const float distance =
            std::sqrt((v.x - 1) * (v.x - 1) + (v.y - 2) * (v.y - 2) + (v.z - 3) * (v.z - 3));
        EXPECT_NEAR(distance, 2 * 1.258408f, 2 * 1.258408f * 1e-3f);
    }
}

TEST(GfxDeviceImmediateShapes, UnknownShapeDrawsNothing) {
    ConsoleCapture console;
    RecordingGfxDevice device;
    device.ClearCalls();
    device.DrawImmediateShape(0, 0, 0, 1, 2);
    EXPECT_TRUE(device.GetCalls().empty());
    EXPECT_NE(console.GetText().find("Unknown ImmediateShape"), std::string::npos);
}

} // namespace
} // namespace Orvex
