// Scripts draw textures through OrvexEngine.Graphics and immediate geometry and save and restore the
// device matrices through OrvexEngine.GL;
// a recording device stands for the GPU where the call order is all that matters, the real OpenGL
// ES device (Mesa, headless) where the pixels drawn do.
#include "OrvexEngine/EventClass.h"
#include "OrvexEngine/GUIClass.h"
#include "OrvexEngine/Interop/GLCalls.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramFactory.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace GLBindingsTests {
namespace {

// The initialiser runs before main, so the environment is registered by the time the tests start.
// The pointer gives the Add call a place at namespace scope.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"GLBindingsTests.cpp"});

// The engine assembly loaded as the player loads it, so that the engine's exceptions are found.
class GLScriptTest : public testing::Test {
protected:
    // The assembly names are set and the manager stands in its context slot before OnLoaded runs,
    // so that whatever loading looks up is already in place.
    GLScriptTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
    }
    // The body runs before m_Scripting is destroyed, so the context slot never points at a dead
    // manager and the next test starts with neither a device nor a manager.
    ~GLScriptTest() override {
        SetGfxDevice(nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Calls a static member, hence the null instance. Value arguments go in as addresses, which is
    // why the tests keep even constants such as the mode in local variables that outlive the call.
    static ScriptResult GL(const char* member, std::initializer_list<void*> arguments = {}) {
        const ManagedClass* gl =
            ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "GL");
        return CallMember(*gl, nullptr, member, arguments);
    }

    ScriptAssemblyManager m_Scripting;
};

class GLBindingsTest : public GLScriptTest {
protected:
    // The record is cleared after the device is installed, so the tests can compare the whole list
    // of calls and see only what their own script calls caused.
    GLBindingsTest() {
        SetGfxDevice(&m_Device);
        m_Device.ClearCalls();
    }

    // An identity matrix with x in row 0, column 3. Reading Get(0, 3) back is then enough to tell
    // which matrix the device holds.
    static Matrix4x4f Translation(float x) {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        matrix.Get(0, 3) = x;
        return matrix;
    }

    RecordingGfxDevice m_Device;
};

TEST_F(GLBindingsTest, ATriangleGoesToTheDeviceBetweenBeginAndEnd) {
    // Script mode 4 reaches the device as ImmediateBegin(0);
    // BeginMapsTheFourModesAndRaisesOnAnyOther covers the other modes.
    int32_t mode = 4;
    GL("Begin", {&mode});
    // The coordinate is given once, before the vertices, and is recorded once; the two values
    // arrive with a third of 0.
    float u = 0.5f, v = 1.0f;
    GL("TexCoord2", {&u, &v});
    for (float x : {0.0f, 1.0f, 2.0f}) {
        float y = 3.0f, z = 4.0f;
        GL("Vertex3", {&x, &y, &z});
    }
    GL("End");
    // The whole list is compared, so an extra, missing or reordered device call fails the test.
    EXPECT_EQ(m_Device.GetCalls(), (std::vector<std::string>{
                                       "ImmediateBegin(0)",
                                       "ImmediateTexCoordAll(0.5 1 0)",
                                       "ImmediateVertex(0.000000 3.000000 4.000000)",
                                       "ImmediateVertex(1.000000 3.000000 4.000000)",
                                       "ImmediateVertex(2.000000 3.000000 4.000000)",
                                       "ImmediateEnd",
                                   }));
}

// An 8 x 8 offscreen target of the ES 2.0 device, which draws immediate geometry, cleared to black.
class GLBindingsGLESTest : public GLScriptTest {
protected:
    // With the unit square over 8 pixels, the centre of pixel i lies at (i + 0.5) / 8, which the
    // pixel checks below rely on.
    static constexpr int kSize = 8;

    // This is in SetUp and not in a constructor because the ASSERT macros return from the
    // function; a fatal failure here skips the test body but still runs TearDown. The context has
    // to be current before the device is created, as OpenGL calls act on the current context.
    void SetUp() override {
        m_Context = EglContext::CreateOffscreen(2, kSize, kSize);
        ASSERT_NE(m_Context, nullptr);
        ASSERT_TRUE(m_Context->MakeCurrent());
        m_GLES = CreateGfxDeviceGLES(2, GLESDeviceContextHooks());
        ASSERT_NE(m_GLES, nullptr);
        SetGfxDevice(m_GLES.get());
        SetGpuProgramConstructor(GpuProgramFamily::GLSLES, &CreateGlslGpuProgramGLES);
        // The viewport covers the whole target. Clearing with an alpha of 1 gives the bytes 0, 0,
        // 0, 255 that the test compares as black.
        m_GLES->SetViewport(0, 0, kSize, kSize);
        m_GLES->Clear(GfxDevice::kClearColor | GfxDevice::kClearDepth, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f,
                      0);
    }
    // Undoes SetUp in reverse. The device goes while its context is still current, since OpenGL
    // objects can only be deleted through a current context. It also runs after a failed SetUp,
    // where resetting an empty m_GLES does nothing.
    void TearDown() override {
        SetGpuProgramConstructor(GpuProgramFamily::GLSLES, nullptr);
        SetGfxDevice(nullptr);
        m_GLES.reset();
        EglContext::ClearCurrent();
    }
    // Reads a single pixel back as RGBA bytes. A failed capture is reported by the EXPECT here,
    // because the zeros left in the array differ from opaque black and would satisfy a check that
    // the pixel is not black.
    std::array<uint8_t, 4> Pixel(int x, int y) {
        std::array<uint8_t, 4> rgba{};
        EXPECT_TRUE(m_GLES->CaptureScreenshot(x, y, 1, 1, rgba.data()));
        return rgba;
    }

    // Declared before m_GLES, so it is destroyed after it.
    std::unique_ptr<EglContext> m_Context;
    std::unique_ptr<GfxDeviceGLES> m_GLES;
};

TEST_F(GLBindingsGLESTest, ATriangleGivenBetweenBeginAndEndIsDrawnOnTheDevice) {
    // Under the unit orthographic view, the triangle below the diagonal from (0, 1) to (1, 0).
    GL("LoadOrtho");
    int32_t mode = 4;
    GL("Begin", {&mode});
    // Each corner is copied into plain floats because the call takes the addresses of modifiable
    // variables.
    for (const std::array<float, 2> corner : {std::array<float, 2>{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}) {
        float x = corner[0], y = corner[1], z = 0.0f;
        GL("Vertex3", {&x, &y, &z});
    }
    const ScriptResult result = GL("End");
    EXPECT_EQ(result.exception, nullptr);
    constexpr std::array<uint8_t, 4> kBlack = {0, 0, 0, 255};
    // Under the unit view a pixel is inside when the x and y of its centre add up to less than 1.
    // Pixel (1, 1) gives 0.1875 + 0.1875 = 0.375 and pixel (6, 0) gives 0.8125 + 0.0625 = 0.875,
    // both inside; pixel (6, 6) gives 1.625, outside.
    EXPECT_NE(Pixel(1, 1), kBlack) << "inside the triangle";
    EXPECT_NE(Pixel(kSize - 2, 0), kBlack) << "inside, near its right corner";
    EXPECT_EQ(Pixel(kSize - 2, kSize - 2), kBlack) << "above the diagonal";
    // The three vertices between one Begin and one End make a single draw call.
    EXPECT_EQ(m_GLES->GetFrameStats().GetDraw().calls, 1u);
    EXPECT_EQ(m_GLES->GetFrameStats().GetDraw().triangles, 1u);
}

// The shader language for a one-pass shader, with a material of it and a texture, all destroyed with
// the test.
class DrawTextureBindingsTest : public GLBindingsTest {
protected:
    // The shader language is set up before the shader exists, because SetScript parses source
    // text. The checks are EXPECT and not ASSERT, as a constructor can't return early with a fatal
    // failure.
    DrawTextureBindingsTest() {
        m_Device.HandOutTextureCombiners();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_TRUE(m_Shader->SetScript("Shader \"Test\" { SubShader { Pass { ZTest Always } } }"));
        m_Material = Material::CreateMaterial(*m_Shader, 0);
        m_Texture = static_cast<RenderTexture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Texture->SetSize(16, 8);
    }
    // The material goes before the shader it was made from, and both go before the shader language
    // is taken down. The recording device belongs to the base fixture and is still alive here.
    ~DrawTextureBindingsTest() override {
        DestroyObjectHighLevel(m_Texture, true);
        DestroyObjectHighLevel(m_Material, true);
        DestroyObjectHighLevel(m_Shader, true);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }

    // The script method takes one argument, the address of the whole argument struct. A test can
    // therefore change a few fields and call again with the same struct.
    static ScriptResult DrawTexture(InternalDrawTextureArgumentsLayout& arguments) {
        const ManagedClass* graphics =
            ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Graphics");
        return CallMember(*graphics, nullptr, "DrawTexture", {&arguments});
    }
    // The cast checks nothing: the result is the managed object that stands for the engine object,
    // viewed through its native layout.
    static EngineObjectLayout* WrapperOf(Object* object) {
        return reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(object));
    }
    // The static cast holds because the device in this fixture is the recording one.
    RecordingDynamicVBO& VBO() { return static_cast<RecordingDynamicVBO&>(*m_Device.GetDynamicVBO()); }

    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    RenderTexture* m_Texture = nullptr;
};

TEST_F(DrawTextureBindingsTest, TheTextureIsDrawnIntoTheScreenRectangleWithTheMaterialAndTint) {
    // Value initialisation sets the borders to 0, so the first call draws a plain quad of 4
    // vertices.
    InternalDrawTextureArgumentsLayout arguments{};
    arguments.screenRect = RectLayout{10.0f, 20.0f, 30.0f, 40.0f};
    arguments.texture = WrapperOf(m_Texture);
    arguments.sourceRect = RectLayout{0.25f, 0.5f, 0.5f, 0.25f};
    arguments.color = Color32Layout{0x10, 0x20, 0x40, 0x80};
    arguments.mat = WrapperOf(m_Material);
    EXPECT_EQ(DrawTexture(arguments).exception, nullptr);
    // Fatal, because the copy below reads the first vertex and needs one to be there.
    ASSERT_EQ(VBO().m_Draws, 1) << "one quad a pass";
    ASSERT_EQ(VBO().m_ReleasedVertices, 4u);
    // Vertices of x, y, z, colour bytes, u, v; GUI space has y downwards, so the first is bottom left.
    struct Vertex {
        float x, y, z;
        std::array<uint8_t, 4> color;
        float u, v;
    };
    // The struct has no padding: 12 bytes of position, 4 of colour and 8 of texture coordinates
    // make the 24 bytes of one vertex.
    Vertex first{};
    std::memcpy(&first, VBO().m_Vertices.data(), sizeof(first));
    EXPECT_EQ(first.x, 10.0f);
    // The bottom edge is y + height = 20 + 40 = 60, and it takes the lower v of the source
    // rectangle, 0.5.
    EXPECT_EQ(first.y, 60.0f);
    EXPECT_EQ(first.u, 0.25f);
    EXPECT_EQ(first.v, 0.5f);
    EXPECT_EQ(first.color, (std::array<uint8_t, 4>{0x10, 0x20, 0x40, 0x80}));

    // Borders make the nine-slice grid of 16 vertices.
    arguments.leftBorder = arguments.rightBorder = arguments.topBorder = arguments.bottomBorder = 2;
    DrawTexture(arguments);
    // The vertex count is that of the latest draw, 16 and not 4 + 16, while m_Draws adds up over
    // the calls.
    EXPECT_EQ(VBO().m_ReleasedVertices, 16u);
    EXPECT_EQ(VBO().m_Draws, 2);

    // A destroyed texture arrives as none.
    arguments.texture = nullptr;
    ConsoleCapture console;
    EXPECT_EQ(DrawTexture(arguments).exception, nullptr);
    EXPECT_EQ(CountOf(console, "DrawGUITexture: texture is null"), 1);
    // Still 2: the refused call logged its message without raising or drawing.
    EXPECT_EQ(VBO().m_Draws, 2);
}

// A script's Graphics.Blit through a material: one quad a pass into the screen, none for a pass
// the material lacks or for no material, each refusal logged.
TEST_F(DrawTextureBindingsTest, AScriptsBlitDrawsTheMaterialsPassesAndRefusesAMissingPassOrMaterial) {
    const ManagedClass* graphics =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Graphics");
    // Object references are passed as the pointers themselves, while the int pass index below is
    // passed by its address. The null destination stands for the screen.
    EngineObjectLayout* source = WrapperOf(m_Texture);
    EngineObjectLayout* screen = nullptr;
    EngineObjectLayout* material = WrapperOf(m_Material);
    EngineObjectLayout* none = nullptr;
    // Counts the recorded calls that begin with ImmediateBegin; rfind from position 0 matches only
    // at the start of the string. The record isn't cleared in this test, so the count covers the
    // three blits together.
    const auto quads = [this] {
        const std::vector<std::string>& calls = m_Device.GetCalls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const std::string& call) { return call.rfind("ImmediateBegin", 0) == 0; });
    };
    ConsoleCapture console;
    EXPECT_EQ(CallMember(*graphics, nullptr, "Blit", {source, screen, material}).exception, nullptr);
    EXPECT_EQ(quads(), 1);
    // The shader has one pass, so 0 is the only valid index and 5 is refused.
    int32_t pass = 5;
    EXPECT_EQ(CallMember(*graphics, nullptr, "Blit", {source, screen, material, &pass}).exception, nullptr);
    EXPECT_EQ(CountOf(console, "Invalid pass number for Graphics.Blit"), 1);
    EXPECT_EQ(CallMember(*graphics, nullptr, "Blit", {source, screen, none}).exception, nullptr);
    EXPECT_EQ(CountOf(console, "Graphics.Blit: material is null"), 1);
    // The two refused blits added no quad to the one from the first call.
    EXPECT_EQ(quads(), 1);
}

// The built-in GUI shaders are all the test's shader.
struct TestShaderAsBuiltin : BuiltinShaderServices {
    Shader* shader = nullptr;
    Shader* LoadBuiltinShader(const char*) override { return shader; }
};

// A script's GUI.DrawTexture of a 200 by 100 image into a 100 by 100 square at (0, 0), by scale mode:
// where its first (bottom left) vertex lands and which texture coordinate it takes.
TEST_F(DrawTextureBindingsTest, AScriptsTextureIsPlacedByItsScaleModeOnlyInARepaint) {
    TestShaderAsBuiltin builtins;
    builtins.shader = m_Shader;
    // Installed before the first draw, so that the GUI materials made on demand use the test's
    // shader. The services are a local variable and have to be uninstalled before the test
    // returns.
    InstallModuleInterface<BuiltinShaderServices>(&builtins);
    struct Vertex {
        float x, y, z;
        std::array<uint8_t, 4> color;
        float u, v;
    };
    // Event type 7 is a repaint, the only one that draws. The vertex is compared only where drawn
    // is true.
    struct Case {
        int32_t scaleMode;
        int32_t eventType;
        bool drawn;
        Vertex first;
    };
    const std::array<uint8_t, 4> white{255, 255, 255, 255};
    // The image is twice as wide as high. Scaled to fit it becomes 100 by 50, centred from y = 25
    // to 75, so its bottom is at 75. Cropped, half of its width shows, so u starts at (1 - 0.5) /
    // 2 = 0.25. Mode 3 is none of the three and draws nothing, even in a repaint.
    const Case cases[] = {
        {GUIMembers::kStretchToFill, 7, true, {0.0f, 100.0f, 0.0f, white, 0.0f, 0.0f}},
        {GUIMembers::kScaleToFit, 7, true, {0.0f, 75.0f, 0.0f, white, 0.0f, 0.0f}},
        {GUIMembers::kScaleAndCrop, 7, true, {0.0f, 100.0f, 0.0f, white, 0.25f, 0.0f}},
        {3, 7, false, {}},
        {GUIMembers::kStretchToFill, 8, false, {}},
        {GUIMembers::kStretchToFill, 0, false, {}},
    };
    // Replaces the fixture's 16 by 8, so that the expected numbers come out round.
    m_Texture->SetSize(200, 100);
    EventMembers::MakeMasterEventCurrent();
    for (const Case& c : cases) {
        GetGUIState().GetCurrentEvent().type = c.eventType;
        // The draw counter runs on across the cases, so each case compares the difference.
        const int32_t drawsBefore = VBO().m_Draws;
        const int32_t idBefore = GetGUIUtilityState().nextUniqueID;
        ConsoleCapture console;
        GUIMembers::DrawTexture(RectLayout{0.0f, 0.0f, 100.0f, 100.0f}, WrapperOf(m_Texture), c.scaleMode, true, 0.0f);
        EXPECT_EQ(console.GetText(), "") << c.scaleMode << " in " << c.eventType;
        // The counter must not move: an image that took an ID would shift the IDs of the controls
        // after it.
        EXPECT_EQ(GetGUIUtilityState().nextUniqueID, idBefore) << "no control ID";
        ASSERT_EQ(VBO().m_Draws - drawsBefore, c.drawn ? 1 : 0) << c.scaleMode << " in " << c.eventType;
        // Nothing was drawn, so there is no new vertex to compare.
        if (!c.drawn)
            continue;
        Vertex first{};
        std::memcpy(&first, VBO().m_Vertices.data(), sizeof(first));
        EXPECT_EQ(first.x, c.first.x) << c.scaleMode;
        EXPECT_EQ(first.y, c.first.y) << c.scaleMode;
        EXPECT_EQ(first.u, c.first.u) << c.scaleMode;
        EXPECT_EQ(first.v, c.first.v) << c.scaleMode;
        EXPECT_EQ(first.color, white);
    }
    // The last case left the type at 0; the null texture is tried in a repaint, where a real one
    // would be drawn.
    GetGUIState().GetCurrentEvent().type = 7;
    ConsoleCapture console;
    GUIMembers::DrawTexture(RectLayout{0.0f, 0.0f, 100.0f, 100.0f}, nullptr);
    EXPECT_EQ(CountOf(console, "null texture passed to GUI.DrawTexture"), 1);
    // The materials the test's shader made go before it.
    ReleaseGUIDrawingResources();
    DestroySingleObject(GUITexture::GetBuiltinMaterial());
    GUITexture::CleanupClass();
    // Drops the pointer to the local services before they go out of scope.
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
}

TEST_F(GLBindingsTest, BeginMapsTheFourModesAndRaisesOnAnyOther) {
    struct Case {
        int32_t mode;
        const char* started;
    };
    // The script's numbers have gaps, and each value in and around the gaps has to raise instead
    // of falling through to a neighbour. A null started marks such a refused mode.
    const Case cases[] = {{1, "ImmediateBegin(3)"},
                          {4, "ImmediateBegin(0)"},
                          {5, "ImmediateBegin(1)"},
                          {7, "ImmediateBegin(2)"},
                          {0, nullptr},
                          {2, nullptr},
                          {3, nullptr},
                          {6, nullptr},
                          {-1, nullptr}};
    for (const Case& c : cases) {
        // Cleared for each case, so the record holds one entry for a valid mode and none for a
        // refused one.
        m_Device.ClearCalls();
        int32_t mode = c.mode;
        const ScriptResult result = GL("Begin", {&mode});
        if (c.started != nullptr) {
            EXPECT_EQ(result.exception, nullptr) << c.mode;
            EXPECT_EQ(m_Device.GetCalls(), std::vector<std::string>{c.started}) << c.mode;
        } else {
            EXPECT_EQ(result.ExceptionClass(), "OrvexException") << c.mode;
            EXPECT_EQ(result.ExceptionMessage(), "Invalid mode for GL.Begin") << c.mode;
            // The mode is refused before the device hears of it.
            EXPECT_TRUE(m_Device.GetCalls().empty()) << c.mode;
        }
    }
}

TEST_F(GLBindingsTest, PopRestoresThePushedMatricesAndOverflowAndUnderflowOnlyLog) {
    // The projection is 1 when pushed and 2 when popped, and the view is changed only after the
    // push. Getting 1 and 0 back shows that both were saved and restored.
    m_Device.SetProjectionMatrix(Translation(1.0f));
    GL("PushMatrix");
    m_Device.SetProjectionMatrix(Translation(2.0f));
    m_Device.SetViewMatrix(Translation(3.0f));
    GL("PopMatrix");
    EXPECT_EQ(m_Device.GetProjectionMatrix().Get(0, 3), 1.0f);
    EXPECT_EQ(m_Device.GetViewMatrix().Get(0, 3), 0.0f);

    {
        ConsoleCapture console;
        // Fifteen pushes fit. The sixteenth logs three times, once for each stack, and adds no
        // level, so the fifteen pops below empty the stacks exactly.
        for (int push = 0; push < 15; ++push)
            GL("PushMatrix");
        EXPECT_EQ(CountOf(console, "Matrix stack full depth reached"), 0);
        GL("PushMatrix");
        EXPECT_EQ(CountOf(console, "Matrix stack full depth reached"), 3);
        for (int pop = 0; pop < 15; ++pop)
            GL("PopMatrix");
        EXPECT_EQ(CountOf(console, "Matrix stack empty"), 0);
    }

    // With no push outstanding the pop logs once a stack and sets the matrices from the bottom slot:
    // the latest push made at depth 1, here the projection of translation 1.
    m_Device.SetProjectionMatrix(Translation(5.0f));
    ConsoleCapture console;
    const ScriptResult result = GL("PopMatrix");
    EXPECT_EQ(result.exception, nullptr);
    EXPECT_EQ(CountOf(console, "Matrix stack empty"), 3);
    // The first pop had restored translation 1 before the fifteen pushes, so the first of them
    // wrote 1 into the bottom slot. Translation 5 was set later and never pushed, and is lost
    // here.
    EXPECT_EQ(m_Device.GetProjectionMatrix().Get(0, 3), 1.0f);
}

TEST_F(GLBindingsTest, LoadOrthoMapsTheUnitSquareOntoTheViewport) {
    // The view starts away from identity, so the check below shows that LoadOrtho resets the view
    // as well as the projection.
    m_Device.SetViewMatrix(Translation(3.0f));
    GL("LoadOrtho");
    EXPECT_EQ(m_Device.GetViewMatrix().Get(0, 3), 0.0f);
    const Matrix4x4f& projection = m_Device.GetProjectionMatrix();
    // x = 0 lands on clip -1 and x = 1 on clip +1.
    EXPECT_FLOAT_EQ(projection.Get(0, 0) * 0.0f + projection.Get(0, 3), -1.0f);
    // The two checks together fix the x row: an offset of -1 and a scale of 2, so 2 * 0 - 1 = -1
    // and 2 * 1 - 1 = 1.
    EXPECT_FLOAT_EQ(projection.Get(0, 0) * 1.0f + projection.Get(0, 3), 1.0f);
}

TEST_F(GLBindingsTest, GizmosAcceptTheirCallsAndDrawNothing) {
    const ManagedClass* gizmos =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Gizmos");
    Vector3Layout from{0, 0, 0}, to{1, 2, 3};
    ColorLayout red{1, 0, 0, 1};
    EXPECT_EQ(CallMember(*gizmos, nullptr, "DrawLine", {&from, &to}).exception, nullptr);
    // The icon's name is null here, and the call still has to return without an exception.
    EXPECT_EQ(CallMember(*gizmos, nullptr, "DrawIcon", {&from, nullptr}).exception, nullptr);
    EXPECT_EQ(CallMember(*gizmos, nullptr, "set_color", {&red}).exception, nullptr);
    EXPECT_TRUE(m_Device.GetCalls().empty());
}

} // namespace
} // namespace GLBindingsTests
} // namespace Orvex
