#include "Game/DemoRenderLoop.h"

#include "Game/GLESSubPrograms.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/TextureBinding.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderBuild.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex {

namespace {

// A shader of one pass whose GLSL program passes positions straight through, so the quad needs no
// matrices.
std::string QuadShaderText() {
    return "Shader \"Demo/Orange\" {\n"
           "  SubShader {\n"
           "    Pass {\n"
           "      ZTest Always ZWrite Off Cull Off\n"
           "      Program \"vp\" { " +
           GLESSubPrograms("#ifdef VERTEX\n"
                           "attribute vec4 _glesVertex;\n"
                           "void main() { gl_Position = _glesVertex; }\n"
                           "#endif\n"
                           "#ifdef FRAGMENT\n"
                           "void main() { gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0); }\n"
                           "#endif\n") +
           "}\n"
           "    }\n"
           "  }\n"
           "}\n";
}

// The two quads side by side, each 0.8 wide and 1 high in clip space.
constexpr float kQuadHalfHeight = 0.5f;
constexpr float kQuadInner = 0.1f;
constexpr float kQuadOuter = 0.9f;
constexpr int32_t kTexture2D = 2;
// A binding's flags: a 2D texture with its identity matrix.
constexpr uint16_t kIdentity2DBinding = kTexture2D | 0x100;
// texture * previous, for colour and for alpha.
constexpr uint32_t kModulateColor = 0x01010100;
constexpr uint32_t kModulateAlpha = 0x01050104;
constexpr int32_t kLinearFog = 1;
// The fixed-function quad's depth at its inner and outer edge, -0.5 and 0.5.
constexpr float kFogDepth = 0.5f;

// Position, normal and texture coordinate, in the dynamic buffer's packed channel order.
struct LitVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

void SetFixedFunctionLook(GfxDevice& device) {
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    device.SetProjectionMatrix(identity);
    device.SetFixedFunctionLightingFlags(true, false, 0);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    device.SetMaterial(ambient, diffuse, black, black, 0.0f);
    const float sceneAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.SetAmbient(sceneAmbient);
    // Straight at the quad's face.
    VertexLightDesc light;
    light.type = 1;
    light.position[2] = -1.0f;
    std::fill(std::begin(light.color), std::end(light.color), 1.0f);
    device.SetLight(0, light);
    device.DisableLights(1);
    // From a quarter of the colour giving way to the fog at the quad's inner edge to three quarters
    // at its outer edge.
    FogParams fog;
    fog.mode = kLinearFog;
    fog.start = -1.0f;
    fog.end = 1.0f;
    const float fogColor[4] = {0.2f, 0.2f, 0.6f, 1.0f};
    std::copy(std::begin(fogColor), std::end(fogColor), fog.color);
    device.EnableFog(fog);
}

float Fraction(float position, int32_t extent) {
    return extent > 0 ? std::clamp(position / static_cast<float>(extent), 0.0f, 1.0f) : 0.0f;
}

// No GPU program: the device draws with its fixed-function state.
void UseNoProgram(GfxThreadableDevice& device) {
    GpuProgram* programs[GfxDevice::kShaderStageCount] = {};
    const GpuProgramParameters* tables[GfxDevice::kShaderStageCount] = {};
    const uint8_t* values[GfxDevice::kShaderStageCount] = {};
    device.SetShadersThreadable(nullptr, programs, tables, values);
}

// The newest loop alive. The shader's programs live in engine memory, which is gone once the runtime
// has cleaned up: the loop lets its shader go during that clean-up rather than at process exit. Its
// scene's objects must go while the object model still stands: a later order cleans up earlier.
DemoRenderLoop* s_LiveLoop = nullptr;

void ReleaseLiveLoopProgram() {
    if (s_LiveLoop != nullptr)
        s_LiveLoop->ReleaseProgram();
}

constexpr int32_t kAfterTheObjectModel = 1;
RegisterRuntimeInitializeAndCleanup s_ProgramCleanup(nullptr, &ReleaseLiveLoopProgram, kAfterTheObjectModel);

} // namespace

DemoRenderLoop::DemoRenderLoop() : DemoRenderLoop(AppendPathName(GetDataPath(), DemoPicture::kFileName)) {}

DemoRenderLoop::DemoRenderLoop(std::string picturePath) : m_Picture(std::move(picturePath)) {
    s_LiveLoop = this;
}

DemoRenderLoop::~DemoRenderLoop() {
    if (s_LiveLoop == this)
        s_LiveLoop = nullptr;
}

void DemoRenderLoop::RenderCameras() {
    const ScreenManager& screen = GetScreenManager();
    float red = 0.1f;
    float green = 0.2f;
    if (const InputManager* input = GetInputManager()) {
        red = Fraction(input->GetMousePositionX(), screen.GetWidth());
        green = Fraction(input->GetMousePositionY(), screen.GetHeight());
    }
    GfxDevice& device = GetGfxDevice();
    // The off-screen cameras leave their last texture active: the picture goes to the back buffer.
    RenderTexture::SetActive(nullptr);
    device.Clear(GfxDevice::kClearAll, ColorRGBAf(red, green, 0.5f, 1.0f), 1.0f, 0);
    DrawQuad(device);
    m_Scene.Render(device);
}

void DemoRenderLoop::NotifyInvisibleRenderers() {
    GetRenderManager().NotifyInvisibleRenderers();
}

void DemoRenderLoop::UpdateAllRenderers() {
    GetRenderManager().UpdateAllRenderers();
}

void DemoRenderLoop::RenderOffscreenCameras() {
    GetRenderManager().RenderOffscreenCameras();
}

void DemoRenderLoop::RetargetCamerasToBackBuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth) {
    GetRenderManager().RetargetCamerasToBackBuffer(color, depth);
}

void DemoRenderLoop::UpdateCameraPixelRects() {
    GetRenderManager().SetWindowRect(GetWindowRect());
}

void DemoRenderLoop::DrawQuad(GfxDevice& device) {
    DynamicVBO* vbo = device.GetDynamicVBO();
    ShaderLang::Pass* pass = vbo != nullptr ? PassFor(device) : nullptr;
    const VertexChannelBindings* passBindings =
        pass != nullptr ? pass->ApplyPass(0, nullptr, nullptr) : nullptr;
    if (passBindings == nullptr)
        return;

    constexpr float h = kQuadHalfHeight;
    const float positions[4][3] = {
        {-kQuadOuter, -h, 0.0f}, {-kQuadInner, -h, 0.0f}, {-kQuadInner, h, 0.0f}, {-kQuadOuter, h, 0.0f}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo->GetChunk(1u << kShaderChannelVertex, 4, 6, DynamicVBO::kTriangles, &vertexMemory, &indexMemory))
        return;
    std::memcpy(vertexMemory, positions, sizeof(positions));
    std::memcpy(indexMemory, indices, sizeof(indices));
    vbo->ReleaseChunk(4, 6);
    vbo->DrawChunk(*passBindings);
    DrawFixedFunctionQuad(device, *vbo);
}

void DemoRenderLoop::DrawFixedFunctionQuad(GfxDevice& device, DynamicVBO& vbo) {
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    ShaderLang::TextureBinding stage;
    stage.colorCombiner = kModulateColor;
    stage.alphaCombiner = kModulateAlpha;
    // Made for the frame's draw only, so that no device object outlives a change of device.
    TextureCombiners* combiners = device.CreateTextureCombiners(1, &stage, nullptr, true, false);
    if (threadable == nullptr || combiners == nullptr)
        return;
    UseNoProgram(*threadable);
    SetFixedFunctionLook(device);
    GfxTextureBinding binding;
    binding.textureID = m_Picture.TextureIDFor(device);
    binding.flags = kIdentity2DBinding;
    binding.matrix.SetIdentity();
    const ColorRGBAf constant(0.0f, 0.0f, 0.0f, 0.0f);
    threadable->SetTextureCombinersThreadable(combiners, &binding, &constant);

    // Deeper to the right, so that the fog thickens across the quad.
    constexpr float h = kQuadHalfHeight;
    const LitVertex vertices[4] = {{{kQuadInner, -h, -kFogDepth}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f}},
                                   {{kQuadOuter, -h, kFogDepth}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f}},
                                   {{kQuadOuter, h, kFogDepth}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f}},
                                   {{kQuadInner, h, -kFogDepth}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f}}};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t channels =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (vbo.GetChunk(channels, 4, 6, DynamicVBO::kTriangles, &vertexMemory, &indexMemory)) {
        std::memcpy(vertexMemory, vertices, sizeof(vertices));
        std::memcpy(indexMemory, indices, sizeof(indices));
        vbo.ReleaseChunk(4, 6);
        VertexChannelBindings bindings;
        bindings.Bind(kShaderChannelVertex, 1);
        bindings.Bind(kShaderChannelNormal, 3);
        bindings.Bind(kShaderChannelTexCoord0, 5);
        vbo.DrawChunk(bindings);
    }
    device.DisableFog();
    device.SetFixedFunctionLightingFlags(false, false, 0);
    device.DeleteTextureCombiners(combiners);
}

void DemoRenderLoop::ReleaseProgram() {
    m_Scene.Release();
    m_Shader.reset();
    m_ShaderDevice = nullptr;
    m_Picture.Release();
}

ShaderLang::Pass* DemoRenderLoop::PassFor(GfxDevice& device) {
    if (m_ShaderDevice != &device) {
        // An earlier device's programs go in the context current now, the main display's, which
        // every device of the shell draws in.
        m_Shader.reset();
        ShaderLang::ShaderDependencyList dependencies;
        std::unique_ptr<ShaderLang::ParserShader> parsed;
        ShaderErrors errors;
        const std::string text = QuadShaderText();
        m_Shader = ShaderLang::ShaderBuild::BuildRuntimeShader(text.data(), text.size(), dependencies, false,
                                                               parsed, errors, device.GetRenderer(), nullptr);
        m_ShaderDevice = &device;
    }
    if (m_Shader == nullptr)
        return nullptr;
    const std::vector<ShaderLang::Pass*>& passes = m_Shader->GetActiveSubShader().passes;
    return passes.empty() ? nullptr : passes.front();
}

} // namespace Orvex
