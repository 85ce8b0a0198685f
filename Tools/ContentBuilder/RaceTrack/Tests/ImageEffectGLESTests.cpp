// The race cameras' image effects with the builder's shaders on the real OpenGL ES 2.0 device
// (Mesa, headless): a camera clears its frame to a colour, its effect component draws it to the
// screen, and the screen read back shows the motion blur's trail and the colour grading; a device
// or a mode the effect cannot run switches it off and the camera shows its frame as it is.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/car/MotionBlur.h"
#include "Assets/race/track/ColorCorrectionCurves.h"
#include "Assets/race/track/PostEffectsBase.h"
#include "Assets/race/track/TrackScripts.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Camera/BlitCopyShaderSource.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/DepthTextureShaderSources.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
namespace {

// The scripts, and the process's pool of temporary textures the cameras and effects draw through;
// each test empties it while its device still holds the textures. At the end every finalizer runs,
// as the program's shutdown runs them: the collector scans conservatively, so a stale word can keep
// a dead wrapper (the last case's curves) to the end, and the leak checker, which does not look into
// the collector's heap, would report the native state its finalizer frees.
class ScriptsEnvironment : public testing::Environment {
public:
    // Runs once for the whole program, before the first test. The one pool made here serves all
    // the tests, so a case must not leave textures of its own device in it.
    void SetUp() override {
        RegisterRaceTrackScripts();
        Orvex::CreateTemporaryRenderTexturePool();
    }
    void TearDown() override {
        // The finalizers come before the pool goes, so native state they free can still reach it.
        Orvex::ManagedHeap::FinalizeAll();
        Orvex::DestroyTemporaryRenderTexturePool();
    }
};

// GoogleTest owns these environments, sets them up in the order they are registered and tears them
// down in reverse. The engine scene therefore has to be registered first: it is up before the
// scripts are registered, and still up when their finalizers run.
[[maybe_unused]] testing::Environment* const g_Scene =
    testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
[[maybe_unused]] testing::Environment* const g_Scripts = testing::AddGlobalTestEnvironment(new ScriptsEnvironment);

// Width and height of the square screen in pixels. DrawFrame reads pixel (8, 8), which also lies
// inside the 12 x 12 viewport that the resize case sets.
constexpr int32_t kSize = 16;

// Messages logged since the end of the fixture's SetUp. It is a global because the log hook is a
// plain function with no object to write to.
std::vector<std::string> g_Logged;

// Stores the text as a string of its own, so the entry does not depend on how long the caller's
// buffer lives.
void KeepLogged(const char* message, const char*, Orvex::LogType) {
    g_Logged.emplace_back(message);
}

// An opaque surface in one colour, as the depth textures' replacement finds it.
constexpr const char* kOpaqueShaderText =
    "Shader \"Test/Opaque\" {\n  SubShader {\n    Tags { \"RenderType\"=\"Opaque\" }\n    Pass {\n"
    "      Program \"vp\" { SubProgram { \"!!GLES\n"
    "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(0.2, 0.6, 0.4, 1.0); }\n#endif\n\" } }\n"
    "    }\n  }\n}\n";

// The copy shader the blits need, the cameras' depth shader, and the builder's effect shaders,
// parsed for this device.
class EffectShaders : public Orvex::BuiltinShaderServices {
public:
    // The order matters: the language services and the parser must be in place before the first
    // MakeShader. The object offers itself as the source of builtin shaders only at the end, when
    // its shaders exist.
    EffectShaders() {
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        m_Copy = RaceTrackShaders::MakeShader(Orvex::kBlitCopyShaderSource);
        m_MotionBlur = RaceTrackShaders::MakeShader(RaceTrackShaders::MotionBlurShaderText());
        m_Grading = RaceTrackShaders::MakeShader(RaceTrackShaders::ColorCorrectionShaderText());
        m_GradingDepth = RaceTrackShaders::MakeShader(RaceTrackShaders::ColorCorrectionDepthShaderText());
        m_Depth = RaceTrackShaders::MakeShader(Orvex::kCameraDepthTextureShaderSource);
        m_DepthNormals = RaceTrackShaders::MakeShader(std::string(Orvex::GetCameraDepthNormalTextureShaderText()));
        m_Opaque = RaceTrackShaders::MakeShader(kOpaqueShaderText);
        m_Selective = RaceTrackShaders::MakeShader(RaceTrackShaders::ColorCorrectionSelectiveShaderText());
        Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(this);
    }
    // Undoes the constructor. It first withdraws as the shader source, so nothing can ask it for a
    // shader that is going away, then drops the blit material ahead of the shaders. The language
    // services leave last, in the reverse of the order they were installed.
    ~EffectShaders() override {
        Orvex::InstallModuleInterface<Orvex::BuiltinShaderServices>(nullptr);
        Orvex::CleanupBlitMaterial();
        // A shader that did not parse is null here: GoogleTest still calls TearDown after a fatal
        // failure in SetUp, so this destructor also runs on a partly filled set.
        for (Orvex::Shader* shader :
             {m_Copy, m_MotionBlur, m_Grading, m_GradingDepth, m_Selective, m_Depth, m_DepthNormals, m_Opaque})
            if (shader != nullptr)
                Orvex::DestroySingleObject(shader);
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
    }
    // The registry holds this object's address and the destructor destroys the shaders, so a copy
    // would destroy them a second time.
    EffectShaders(const EffectShaders&) = delete;
    EffectShaders& operator=(const EffectShaders&) = delete;

    // Answers for two names and gives null for any other. The name becomes a string first so that
    // the comparison is by characters and not by address.
    Orvex::Shader* LoadBuiltinShader(const char* name) override {
        const std::string wanted = name;
        return wanted == "Hidden/BlitCopy" ? m_Copy : wanted == "Hidden/Camera-DepthTexture" ? m_Depth : nullptr;
    }
    bool AllParsed() const {
        return m_Copy && m_MotionBlur && m_Grading && m_GradingDepth && m_Selective && m_Depth && m_DepthNormals &&
               m_Opaque;
    }
    // Wraps a native shader in the handle that script fields take, creating its managed object on
    // first use. The shader still belongs to this class, so handles must not be used after it is
    // gone.
    static OrvexEngine::Shader HandleOf(Orvex::Shader* shader) {
        return OrvexEngine::Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(shader)));
    }

    Orvex::Shader* m_Copy = nullptr;
    Orvex::Shader* m_MotionBlur = nullptr;
    Orvex::Shader* m_Grading = nullptr;
    Orvex::Shader* m_GradingDepth = nullptr;
    Orvex::Shader* m_Selective = nullptr;
    Orvex::Shader* m_Depth = nullptr;
    Orvex::Shader* m_DepthNormals = nullptr;
    Orvex::Shader* m_Opaque = nullptr;
};

class ImageEffectGLES : public Orvex::GLES2ScreenTest {
protected:
    // Builds from the bottom up: device and screen, then the engine's services, then the shaders,
    // which are parsed for that device, then the scripts' scene and the camera. TearDown relies on
    // this order when it takes things apart.
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        Orvex::TextureImageServices::Install();
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(&Orvex::GetRenderManager());
        Orvex::InstallModuleInterface<Orvex::RenderTextureCameraServices>(&Orvex::GetCameraRenderTextureServices());
        Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{0.0f, 0.0f, kSize, kSize});
        m_Shaders.emplace();
        ASSERT_TRUE(m_Shaders->AllParsed());
        // The capabilities are global and some cases switch one off, so they are copied here for
        // TearDown to restore.
        m_SavedCaps = Orvex::GetGfxDeviceCaps();
        m_Scene.emplace(kRaceTrackAssemblyName, "");
        MakeCamera();
        // The hook is set last and the list emptied first, so a case sees only messages from its
        // own steps and not those of the set-up.
        g_Logged.clear();
        Orvex::SetLogEntryHook(&KeepLogged);
    }

    void TearDown() override {
        Orvex::SetLogEntryHook(nullptr);
        // The saved copy holds just the base class's values, so only that part of the global
        // object is assigned. This also restores flags that a case changed and left.
        static_cast<Orvex::GfxDeviceCapsValues&>(Orvex::GetGfxDeviceCaps()) = m_SavedCaps;
        // The camera carries the effect scripts, so it goes while their scene, the shaders and the
        // device are all still there. It is null if SetUp stopped before making it.
        if (m_Camera != nullptr)
            Orvex::DestroyObjectHighLevel(m_Camera, true);
        m_Scene.reset();
        Orvex::GetTemporaryRenderTexturePool()->ReleaseAll();
        m_Shaders.reset();
        // The render manager outlives the test, so it must not keep a pointer to the destroyed
        // camera or the old window size.
        Orvex::GetRenderManager().SetCurrentCamera(nullptr);
        Orvex::GetRenderManager().SetWindowRect(Orvex::Rectf{});
        Orvex::InstallModuleInterface<Orvex::RenderTextureCameraServices>(nullptr);
        Orvex::InstallModuleInterface<Orvex::RenderLoopServices>(nullptr);
        Orvex::InstallModuleInterface<Orvex::GfxImageServices>(nullptr);
        TearDownScreen();
    }

    // A camera that sees nothing and clears its frame to the background colour.
    void MakeCamera() {
        // Builds the object natively, not through a script. The transform is attached before the
        // camera, and the object is activated once it has both. With culling mask 0 no renderer is
        // drawn, so the pixel an effect receives is exactly the background colour.
        m_Camera = static_cast<Orvex::GameObject*>(Orvex::Object::Produce(
            Orvex::GameObject::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        std::string error;
        m_Camera->ProduceAndAttachComponent(Orvex::Transform::kClassID, error);
        m_EngineCamera =
            static_cast<Orvex::Camera*>(m_Camera->ProduceAndAttachComponent(Orvex::Camera::kClassID, error));
        ASSERT_NE(m_EngineCamera, nullptr) << error;
        m_Camera->Activate();
        m_EngineCamera->SetCullingMask(0);
        m_EngineCamera->SetClearFlags(Orvex::Camera::kClearSolidColor);
    }

    // Effect must be the C++ type of the script named by className in that assembly: the cast
    // checks nothing, and a wrong pair would read fields at the wrong places.
    template <typename Effect>
    Effect* AddEffect(const char* className, const char* assembly) {
        return reinterpret_cast<Effect*>(m_Scene->AddScripts(*m_Camera, {className}, "", assembly));
    }

    // The scripts' frame, in which a new effect starts, then the camera's render of the colour.
    Orvex::GLESTestPixel DrawFrame(float r, float g, float b) {
        // The script frame has to come before the render, because a new effect checks its shader
        // and the device there and may switch itself off. Fields set before this call are thus
        // seen at its start.
        m_EngineCamera->SetBackgroundColor(Orvex::ColorRGBAf(r, g, b, 1.0f));
        m_Scene->RunFrame();
        Orvex::GetRenderManager().RenderCameras();
        // Drawing an effect can leave another target bound, so the back buffer is bound again
        // before the read. It stays bound afterwards, which lets a caller read further pixels of
        // the same frame.
        m_Device->SetRenderTargets(m_BackColor, nullptr);
        return Orvex::ReadFramebufferPixel(kSize / 2, kSize / 2);
    }

    // Compares red, green and blue within 2 of 255 levels, which leaves room for rounding in 8-bit
    // targets. Alpha is not compared. The bytes are promoted to int before subtracting, so a
    // negative difference does not wrap.
    static void ExpectNear(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected, const char* what) {
        for (size_t channel = 0; channel < 3; ++channel)
            EXPECT_LE(std::abs(pixel[channel] - expected[channel]), 2)
                << what << " channel " << channel << ": " << int(pixel[channel]) << " for " << int(expected[channel]);
    }

    // Looks for a part of a line, so a case can leave out the text around it, such as an object's
    // name.
    bool Logged(const std::string& text) const {
        for (const std::string& line : g_Logged)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // Optional, so that it can be made after the device exists and destroyed before the device
    // goes, which a plain member could not do.
    std::optional<EffectShaders> m_Shaders;
    std::optional<KitScene> m_Scene;
    Orvex::GfxDeviceCapsValues m_SavedCaps;
    Orvex::GameObject* m_Camera = nullptr;
    Orvex::Camera* m_EngineCamera = nullptr;
};

class MotionBlurGLES : public ImageEffectGLES {
protected:
    // The shader is set before any frame runs. Without it the blur would switch itself off in its
    // first script frame, as the last blur case shows.
    MotionBlur* AddBlur(float amount) {
        MotionBlur* blur = AddEffect<MotionBlur>("MotionBlur", kRaceCarAssemblyName);
        blur->shader = EffectShaders::HandleOf(m_Shaders->m_MotionBlur);
        blur->blurAmount = amount;
        return blur;
    }
};

// The first frame fills the trail with red; the blue frame after it keeps blurAmount of the red.
TEST_F(MotionBlurGLES, ANewFrameOverTheTrailKeepsTheClampedBlurAmountOfIt) {
    // The amount set on the script, and the share of the trail expected to remain once it is
    // clamped.
    struct Case {
        float amount;
        float kept;
    };
    // One amount above the range, one below it and one inside: 1 is cut to 0.92, -1 is raised to
    // 0, and 0.6 stays.
    for (const Case c : {Case{1.0f, 0.92f}, Case{-1.0f, 0.0f}, Case{0.6f, 0.6f}}) {
        MotionBlur* blur = AddBlur(c.amount);
        ExpectNear(DrawFrame(1, 0, 0), {255, 0, 0, 255}, "the first frame");
        // For 0.92, 255 x 0.92 = 234.6 rounds to 235 of red, leaving 20 of blue. For 0.6 it is 153
        // and 102, and for 0 the frame is pure blue.
        const uint8_t red = uint8_t(std::lround(255.0f * c.kept));
        ExpectNear(DrawFrame(0, 0, 1), {red, 0, uint8_t(255 - red), 255}, "blue over the trail");
        // The clamp is written back to the script's own field, not just applied while drawing.
        EXPECT_FLOAT_EQ(blur->blurAmount, c.kept) << c.amount;
        // Removed at once, so that the next round's blur is the camera's only effect and starts
        // with no trail.
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(blur));
    }
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

TEST_F(MotionBlurGLES, AResizedFrameRestartsTheTrailFromItself) {
    AddBlur(0.9f);
    DrawFrame(1, 0, 0);
    // The frame shrinks from 16 x 16 to 12 x 12. A trail carried over at 0.9 would leave about 229
    // of red in the pixel, so pure blue proves it was started afresh.
    m_EngineCamera->SetNormalizedViewportRect(Orvex::Rectf(0.0f, 0.0f, 0.75f, 0.75f));
    ExpectNear(DrawFrame(0, 0, 1), {0, 0, 255, 255}, "the first frame of the new size");
}

TEST_F(MotionBlurGLES, ADeviceWithoutRenderTexturesSwitchesTheBlurOffAndTheCameraShowsItsFrame) {
    MotionBlur* blur = AddBlur(0.9f);
    // The flag is off only for the script frame in which the blur starts. It is restored before
    // drawing, so what keeps the blur away afterwards is its own disabled state.
    Orvex::GetGfxDeviceCaps().hasRenderTextures = false;
    m_Scene->RunFrame();
    Orvex::GetGfxDeviceCaps().hasRenderTextures = m_SavedCaps.hasRenderTextures;
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(blur).enabled());
    // A red frame comes first so that a blur still running would show: it would leave red in the
    // blue frame that follows.
    DrawFrame(1, 0, 0);
    ExpectNear(DrawFrame(0, 0, 1), {0, 0, 255, 255}, "the unblurred frame");
}

TEST_F(MotionBlurGLES, AMissingShaderSwitchesTheBlurOff) {
    MotionBlur* blur = AddEffect<MotionBlur>("MotionBlur", kRaceCarAssemblyName);
    m_Scene->RunFrame();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(blur).enabled());
}

class ColorCorrectionGLES : public ImageEffectGLES {
protected:
    // Made by the script and not saved with a scene, they outlive it.
    void TearDown() override {
        // Must run before the base TearDown, which destroys the camera and the script whose fields
        // are read here. Cases that add no grading leave the pointer null, and fields the script
        // never filled are skipped.
        if (m_Grading != nullptr)
            for (const OrvexEngine::Object made :
                 {OrvexEngine::Object(m_Grading->rgbChannelTex), OrvexEngine::Object(m_Grading->rgbDepthChannelTex),
                  OrvexEngine::Object(m_Grading->zCurveTex), OrvexEngine::Object(m_Grading->ccMaterial),
                  OrvexEngine::Object(m_Grading->ccDepthMaterial), OrvexEngine::Object(m_Grading->selectiveCcMaterial)})
                if (made)
                    OrvexEngine::Object::DestroyImmediate(made);
        // The quad leaves the renderer scene before it is deleted, so the scene keeps no dangling
        // pointer. Its material follows, since the quad refers to it.
        if (m_Quad != nullptr)
            Orvex::LeaveRendererScene(*m_Quad);
        m_Quad.reset();
        if (m_QuadMaterial != nullptr)
            Orvex::DestroySingleObject(m_QuadMaterial);
        ImageEffectGLES::TearDown();
    }

    // Only the red curve varies between cases; green and blue pass through, so a change in them
    // points to another step. The depth variant's shader is not set here, and a case that uses it
    // must set it.
    ColorCorrectionCurves* AddGrading(OrvexEngine::AnimationCurve red) {
        auto* grading = AddEffect<ColorCorrectionCurves>("ColorCorrectionCurves", kRaceTrackAssemblyName);
        m_Grading = grading;
        grading->redChannel = red;
        grading->greenChannel = Identity();
        grading->blueChannel = Identity();
        grading->simpleColorCorrectionCurvesShader = EffectShaders::HandleOf(m_Shaders->m_Grading);
        grading->colorCorrectionSelectiveShader = EffectShaders::HandleOf(m_Shaders->m_Selective);
        return grading;
    }
    static OrvexEngine::AnimationCurve Identity() { return OrvexEngine::AnimationCurve::Linear(0, 0, 1, 1); }

    // Goes from the script's handle to the native texture and on to the device's own, so it reads
    // what was really uploaded and not a copy in memory.
    Orvex::GLESTestPixel Texel(OrvexEngine::Texture2D lookup, int32_t x, int32_t row) const {
        const auto* texture = static_cast<const Orvex::Texture2D*>(Orvex::ScriptingObjectToObject(
            Orvex::AsScripting(lookup.ToManagedObject()), Orvex::Texture2D::kClassID));
        return Orvex::ReadTexturePixel(
            m_Device->GetNativeTexture(static_cast<Orvex::TextureID>(texture->GetTextureID())), x, row);
    }

    // An opaque quad in the frame's middle, 5 units away, that the camera now sees.
    void ShowQuad() {
        m_QuadMaterial = Orvex::Material::CreateMaterial(*m_Shaders->m_Opaque, 0);
        m_Quad = std::make_unique<Orvex::TestRenderer>(Orvex::Vector3f(0.0f, 0.0f, 5.0f), 1.0f);
        m_Quad->AddMaterial(Orvex::PPtr<Orvex::Material>(m_QuadMaterial->GetInstanceID()));
        Orvex::JoinRendererScene(*m_Quad);
        // Undoes the empty mask from MakeCamera, without which the quad would not be drawn. With
        // the far plane at 11, the quad at distance 5 has a linear depth of 5/11, the number the
        // depth case counts on.
        m_EngineCamera->SetCullingMask(~0u);
        m_EngineCamera->SetNear(1.0f);
        m_EngineCamera->SetFar(11.0f);
    }

    // Kept so that TearDown can find the textures and materials the script made.
    ColorCorrectionCurves* m_Grading = nullptr;
    std::unique_ptr<Orvex::TestRenderer> m_Quad;
    Orvex::Material* m_QuadMaterial = nullptr;
};

TEST_F(ColorCorrectionGLES, IdentityCurvesFillEachRowWithItsLevelAndLeaveTheFrameAsItIs) {
    ColorCorrectionCurves* grading = AddGrading(Identity());
    // 0.2, 0.6 and 0.4 of 255 are 51, 153 and 102, the same levels that went in.
    ExpectNear(DrawFrame(0.2f, 0.6f, 0.4f), {51, 153, 102, 255}, "the graded frame");
    // Rows 0 to 2 hold one curve each, with the input level as the column. Both ends are checked
    // along with their neighbours, where an off-by-one in filling the row would show. These values
    // must match exactly.
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t x : {0, 1, 100, 254, 255})
            EXPECT_EQ(Texel(grading->rgbChannelTex, x, row), (Orvex::GLESTestPixel{uint8_t(x), uint8_t(x), uint8_t(x), 255}))
                << "row " << row << " column " << x;
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

TEST_F(ColorCorrectionGLES, ACurveMapsItsChannelAndSaturationMixesTowardsGrey) {
    ColorCorrectionCurves* grading = AddGrading(OrvexEngine::AnimationCurve::Linear(0, 1, 1, 0));
    // The falling line maps red 0.2 to 0.8, which is 204.
    ExpectNear(DrawFrame(0.2f, 0.6f, 0.4f), {204, 153, 102, 255}, "red inverted");
    // Changed after the effect has started: the next frame must pick it up without a restart.
    grading->saturation = 0.0f;
    // 0.22 x 0.8 + 0.707 x 0.6 + 0.071 x 0.4 = 0.6286.
    ExpectNear(DrawFrame(0.2f, 0.6f, 0.4f), {160, 160, 160, 255}, "grey");
}

TEST_F(ColorCorrectionGLES, TheSelectivePassReplacesTheChosenColourOnly) {
    ColorCorrectionCurves* grading = AddGrading(Identity());
    grading->selectiveCc = true;
    grading->selectiveFromColor = {1.0f, 0.0f, 0.0f, 1.0f};
    grading->selectiveToColor = {0.0f, 1.0f, 0.0f, 1.0f};
    ExpectNear(DrawFrame(1, 0, 0), {0, 255, 0, 255}, "red replaced");
    // The same effect draws a second frame in a colour far from the chosen one, which must come
    // through unchanged.
    ExpectNear(DrawFrame(0, 0, 1), {0, 0, 255, 255}, "blue kept");
}

// The camera's depth texture says how far each pixel lies: the quad at 5 of 11 takes the far curves
// by the depth curve's 5/11, the background at the far plane by all of it.
TEST_F(ColorCorrectionGLES, TheDepthVariantMixesTheFarCurvesInByTheDepthCurve) {
    ColorCorrectionCurves* grading = AddGrading(Identity());
    grading->useDepthCorrection = true;
    grading->colorCorrectionCurvesShader = EffectShaders::HandleOf(m_Shaders->m_GradingDepth);
    grading->zCurve = Identity();
    // The far curve inverts red, so 0.2 becomes 0.8 where it applies fully, while the near curve
    // leaves it at 0.2. Green and blue are the same in both sets and cannot move with depth.
    grading->depthRedChannel = OrvexEngine::AnimationCurve::Linear(0, 1, 1, 0);
    grading->depthGreenChannel = Identity();
    grading->depthBlueChannel = Identity();
    ShowQuad();
    DrawFrame(0.2f, 0.6f, 0.4f); // asks the camera for its depth texture, drawn from the next frame
    const Orvex::GLESTestPixel quad = DrawFrame(0.2f, 0.6f, 0.4f);
    // Still the frame DrawFrame just drew, read near the corner, outside the quad.
    const Orvex::GLESTestPixel background = Orvex::ReadFramebufferPixel(1, 1);
    // Bit 1 is the depth texture. The test never sets it before this point, so the effect must
    // have asked for it.
    EXPECT_NE(m_EngineCamera->GetDepthTextureMode() & 1u, 0u);
    // 0.2 + 0.6 x 5 / 11 of red; 0.8 at the far plane.
    ExpectNear(quad, {121, 153, 102, 255}, "the quad");
    ExpectNear(background, {204, 153, 102, 255}, "the background");
    // The normals' shader draws too, with its programs compiled.
    m_EngineCamera->SetDepthTextureMode(3);
    g_Logged.clear();
    ExpectNear(DrawFrame(0.2f, 0.6f, 0.4f), {121, 153, 102, 255}, "the quad beside the normals");
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g_Logged.empty()) << g_Logged.front();
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

TEST_F(ColorCorrectionGLES, TheDepthModeWithoutDepthTexturesSwitchesTheGradingOffWithItsWarning) {
    ColorCorrectionCurves* grading = AddGrading(OrvexEngine::AnimationCurve::Linear(0, 1, 1, 0));
    // The red curve is inverted so that the result tells the two outcomes apart: 204 of red if the
    // grading still ran, 51 if the frame passes untouched. The capability switched off below is
    // restored by TearDown.
    grading->mode = int32_t(ColorCorrectionMode::Advanced);
    Orvex::GetGfxDeviceCaps().hasDepthTextures = false;
    ExpectNear(DrawFrame(0.2f, 0.6f, 0.4f), {51, 153, 102, 255}, "the frame as it is");
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(grading).enabled());
    EXPECT_TRUE(Logged("has been disabled as it's not supported on the current platform.")) << g_Logged.size();
}

TEST_F(ColorCorrectionGLES, AMissingShaderSwitchesTheGradingOffAndSaysWhere) {
    ColorCorrectionCurves* grading = AddGrading(Identity());
    // Replaces the shader AddGrading set with an empty handle, leaving everything else as in a
    // working grading.
    grading->simpleColorCorrectionCurvesShader = OrvexEngine::Shader();
    m_Scene->RunFrame();
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(grading).enabled());
    EXPECT_TRUE(Logged("Missing shader in ")) << g_Logged.size();
}

TEST_F(ImageEffectGLES, AnEffectWithoutItsOwnResourceCheckSaysSo) {
    // Adds the base class itself, which has no check of its own to override the default.
    // MakeCamera gives the object no name, which accounts for the two spaces in the expected
    // message.
    AddEffect<PostEffectsBase>("PostEffectsBase", kRaceTrackAssemblyName);
    m_Scene->RunFrame();
    EXPECT_TRUE(Logged("CheckResources () for  (PostEffectsBase) should be overwritten.")) << g_Logged.size();
}

} // namespace
} // namespace Game
