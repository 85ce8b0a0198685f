// The immediate-mode GUI's repaint on the real ES 2.0 device on Mesa, with the clip shaders and the
// built-in font the content builder writes into the program's data: a button's background and a
// label's text land on the pixels the GUI's coordinates (y downwards) name, and a clip cuts off what
// lies outside it.
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ScriptBindings/FontServicesBindings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Parser/ShaderLanguageServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kScreen = 64;
// U+2588, a block the whole height of the line.
constexpr uint16_t kFullBlock = 0x2588;

std::vector<std::string> g_Errors;

// Keeps the text of errors and drops every other log type. The tests end by comparing the list
// with an empty one, so a failure prints the messages themselves.
void RecordError(const char* message, const char*, LogType type) {
    if (type == LogType::Error)
        g_Errors.emplace_back(message);
}

// Class registration is global to the process, so the flag lets it run for the first test only.
// The per-class callbacks are registered before the classes are initialised, and the message
// handlers are finalised last, once the class callbacks have run.
void RegisterGUIRepaintGLESClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterTextureClassCallbacks();
        RegisterTexture2DClassCallbacks();
        RegisterShaderClassCallbacks();
        RegisterMaterialClassCallbacks();
        RegisterFontClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        FinalizeMessageHandlers();
    });
}

class GUIRepaintGLES : public GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        RegisterGUIRepaintGLESClasses();
        SetUpScreen(kScreen);
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        ShaderLang::ShaderLanguageServices::Install(true);
        TextureImageServices::Install();
        // Cleared and hooked before the built-in resources load, so that an error during loading
        // counts against the test as well.
        g_Errors.clear();
        SetLogEntryHook(&RecordError);
        // The global manager points at a member of the fixture, so TearDown has to clear it before
        // the fixture goes.
        SetPersistentManager(&m_Persistent);
        // The remap has to be in place before InitializeBuiltinResources, which then finds the
        // library's name leading to the file on disk.
        m_Persistent.SetPathRemap("library/orvex default resources", ORVEX_BUILTIN_RESOURCES);
        InitializeBuiltinResources();
        InstallFontServices();
        // The window is exactly as large as the screen, so one GUI unit is one pixel and the tests
        // can use the same numbers for both.
        m_Window.SetWindowRect(Rectf{0.0f, 0.0f, kScreen, kScreen});
        InstallModuleInterface<RenderLoopServices>(&m_Window);
        // Opaque black is the background that kBlack stands for; a pixel the GUI leaves alone
        // keeps it.
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f,
                        0);
        m_Red = MakeSolidTexture(255, 0, 0);
        // The style holds the texture's instance ID and not a pointer, so m_Red must stay alive
        // for as long as the style is drawn.
        m_Style.m_Normal.m_Background = m_Red->GetInstanceID();
        m_Style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f);
    }

    void TearDown() override {
        DestroySingleObject(m_Red);
        // The built-in shaders loaded for the GUI's materials go with them.
        std::vector<Shader*> shaders;
        // A test that never drew with one of these materials may leave it null. The shader is
        // noted before its material is destroyed, because it is reached through the material; the
        // shaders themselves go only after all the materials.
        for (Material* material :
             {GetGUIBlitMaterial(), GetGUIBlendMaterial(), GetGUITextMaterial(), GUITexture::GetBuiltinMaterial()})
            if (material != nullptr && material->GetShader() != nullptr) {
                shaders.push_back(material->GetShader());
                DestroySingleObject(material);
            }
        GUITexture::CleanupClass();
        ReleaseGUIDrawingResources();
        // The error shader is taken out of its global slot before it is destroyed, so the slot
        // never points at a dead object.
        shaders.push_back(Shader::GetErrorShader());
        Shader::SetErrorShader(nullptr);
        for (Shader* shader : shaders)
            if (shader != nullptr)
                DestroySingleObject(shader);
        TextMeshCache::Destroy();
        if (Font* font = Font::GetDefaultFont()) {
            // The material, the atlas and the shader are all looked up through the font, so they
            // are collected before the first of them is destroyed. Any of them may be null and is
            // then skipped.
            Object* owned[] = {PPtr<Material>::Resolve(font->m_DefaultMaterial.GetInstanceID()),
                               font->GetAtlasTexture(), font};
            Shader* shader = owned[0] != nullptr ? static_cast<Material*>(owned[0])->GetShader() : nullptr;
            for (Object* object : owned)
                if (object != nullptr)
                    DestroySingleObject(object);
            if (shader != nullptr)
                DestroySingleObject(shader);
        }
        // m_Window is a member of the fixture, so the registry must let go of it before the
        // fixture is destroyed.
        InstallModuleInterface<RenderLoopServices>(nullptr);
        SetLogEntryHook(nullptr);
        // The next case's built-in table takes the instance IDs of its own persistent manager.
        DestroyLoadedBuiltinResources();
        SetPersistentManager(nullptr);
        // The shader services come down in the reverse of the order SetUp brought them up, after
        // the shaders that were made with them.
        ShaderLang::ShaderLanguageServices::Install(false);
        ShaderLang::CleanupShaderLang();
        ShaderLang::RemoveShaderLangServices();
        TearDownScreen();
    }

    static Texture2D* MakeSolidTexture(uint8_t r, uint8_t g, uint8_t b) {
        Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
        EXPECT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
        uint8_t* texels = texture->GetRawImageData();
        // 4 by 4 texels of four bytes each: sixteen copies fill 64 bytes, the last at offset 60.
        // Alpha is 255, so the colour reads back unchanged even if it is blended.
        for (int32_t i = 0; i < 16; ++i) {
            const uint8_t texel[4] = {r, g, b, 255};
            std::memcpy(texels + i * 4, texel, 4);
        }
        texture->Apply(false, false);
        return texture;
    }

    // One repaint of one script, its body given the GUI state.
    template <class Body>
    void Repaint(const Body& body) {
        GUIState& gui = GetGUIState();
        InputEvent event;
        event.type = InputEvent::kRepaint;
        gui.SetEvent(event);
        // The clip opens before the script's GUI and closes after it, so the body runs inside
        // both. A body that pushes a clip of its own must pop it before it returns.
        GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        gui.BeginOnGUI(m_Script);
        body(gui);
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
    }

    // A pixel at the GUI's (x, y): rows count from the top.
    static GLESTestPixel At(int32_t x, int32_t y) { return ReadFramebufferPixel(x, kScreen - 1 - y); }

    PathNamePersistentManager m_Persistent;
    RenderLoopServices m_Window;
    ObjectGUIState m_Script;
    GUIStyle m_Style;
    Texture2D* m_Red = nullptr;
};

constexpr GLESTestPixel kBlack = {0, 0, 0, 255};
constexpr GLESTestPixel kRed = {255, 0, 0, 255};

// The rectangle covers x from 8 up to but not including 48 and y from 4 up to but not including
// 24, so (8, 4) and (47, 23) are its corner pixels. At(47, 23) reads framebuffer row 64 - 1 - 23 =
// 40. The black pixels lie just beyond each of the four sides.
TEST_F(GUIRepaintGLES, AButtonsBackgroundFillsItsRectangleCountedFromTheTop) {
    const GUIContent empty;
    Repaint([&](GUIState& gui) { DoButton(gui, Rectf{8.0f, 4.0f, 40.0f, 20.0f}, empty, m_Style); });
    EXPECT_EQ(At(8, 4), kRed);
    EXPECT_EQ(At(47, 23), kRed);
    EXPECT_EQ(At(7, 10), kBlack);
    EXPECT_EQ(At(20, 3), kBlack);
    EXPECT_EQ(At(20, 24), kBlack) << "the button ends at GUI row 23";
    EXPECT_EQ(At(48, 10), kBlack);
    EXPECT_EQ(g_Errors, std::vector<std::string>{});
}

TEST_F(GUIRepaintGLES, AClipCutsOffWhatLiesOutsideItAndMovesWhatIsInside) {
    const GUIContent empty;
    Repaint([&](GUIState& gui) {
        // A clip at (16, 8), 16 wide: the button at its local (-8, 0) starts at screen x 8 and is
        // visible only from 16 to 31.
        GUIClip::Push(gui.m_Clip, gui.GetCurrentEvent(), Rectf{16.0f, 8.0f, 16.0f, 40.0f}, {}, {}, false);
        // On the screen the button covers x 8 to 47 and y 8 to 15. Pixels 12 and 34 are therefore
        // within the button and black only because of the clip.
        DoButton(gui, Rectf{-8.0f, 0.0f, 40.0f, 8.0f}, empty, m_Style);
        GUIClip::Pop(gui.m_Clip, gui.GetCurrentEvent());
    });
    EXPECT_EQ(At(17, 10), kRed);
    EXPECT_EQ(At(30, 10), kRed);
    EXPECT_EQ(At(12, 10), kBlack) << "left of the clip";
    EXPECT_EQ(At(34, 10), kBlack) << "right of the clip";
    // This checks the shift rather than the cut: a button left at its local position would cover
    // rows 0 to 7 and x up to 31, and would paint this pixel red.
    EXPECT_EQ(At(20, 6), kBlack) << "above the clip";
    EXPECT_EQ(g_Errors, std::vector<std::string>{});
}

TEST_F(GUIRepaintGLES, ALabelDrawsItsTextInTheStatesColourInTheBuiltinFont) {
    GUIStyle style;
    style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f);
    GUIContent block;
    block.text = {kFullBlock};
    const Rectf where{20.0f, 20.0f, 30.0f, 30.0f};
    Repaint([&](GUIState& gui) { DoLabel(gui, where, block, style); });
    // The style names no font, so the one found here is the fallback.
    ASSERT_NE(style.GetCurrentFont(), nullptr);
    // The block hangs from the upper left corner of the label.
    int32_t lit = 0;
    // Counts strongly green pixels over the label's 30 by 30 area. The low red limit keeps white
    // or yellow from passing as the text colour, and the modest threshold leaves the glyph's exact
    // size to the font.
    for (int32_t y = 20; y < 50; ++y)
        for (int32_t x = 20; x < 50; ++x)
            lit += At(x, y)[1] > 200 && At(x, y)[0] < 30 ? 1 : 0;
    EXPECT_GT(lit, 40) << "green text inside the label";
    EXPECT_EQ(At(21, 22)[1] > 200, true);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{60, 60}, std::pair{16, 25}})
        EXPECT_EQ(At(x, y), kBlack) << x << ", " << y;
    EXPECT_EQ(g_Errors, std::vector<std::string>{});
}

// A label too narrow for its block: clipped text stops at the label's edge, overflowing text goes on.
TEST_F(GUIRepaintGLES, ClippedTextStopsAtTheLabelsEdge) {
    GUIContent block;
    block.text = {kFullBlock, kFullBlock};
    for (const int32_t clipping : {0, 1}) {
        // Both passes draw in the same place, so without this clear the overflowing text of the
        // first pass would still be at x 20 when the second looks for black there.
        m_Device->Clear(GfxDeviceGLES20::kClearColor | GfxDeviceGLES20::kClearDepth, ColorRGBAf(0, 0, 0, 1), 1.0f,
                        0);
        GUIStyle style;
        style.m_Normal.m_TextColor = ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f);
        style.m_TextClipping = clipping;
        // The label spans x 10 to 15. Pixel 12 is inside it and green either way; pixel 20 lies
        // beyond the edge, where only the overflowing text of clipping 0 reaches.
        Repaint([&](GUIState& gui) { DoLabel(gui, Rectf{10.0f, 10.0f, 6.0f, 30.0f}, block, style); });
        EXPECT_GT(At(12, 14)[1], 200) << "inside, clipping " << clipping;
        EXPECT_EQ(At(20, 14)[1] > 200, clipping == 0) << "beyond the edge, clipping " << clipping;
    }
    EXPECT_EQ(g_Errors, std::vector<std::string>{});
}

} // namespace
} // namespace Orvex
