// Assets/ui/Tests/UIBackdropGLESTests.cpp
// A modal pop-up over a screen, drawn by the real OpenGL ES 2.0 device on Mesa (headless): what
// the device draws is counted, and every pixel of a frame that draws the screen's copy is compared
// with the frame drawn whole. A program of its own: its renderers hear their objects move to another
// layer, as the player's do, which the kit's other tests run without.
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestScreen.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui/UIBackdrop.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace Game::UITests {
namespace {

using Orvex::GLESTestPixel;
using OrvexEngine::ScriptBehaviour;

constexpr int32_t kSize = 64;

void DefineKitClasses(Orvex::ManagedImage& image) {
    DefineUIClasses(image, kKitTestNamespace);
}

// The renderers' message handlers, as the engine's start-up registers them, so that a renderer
// follows its object to another layer.
class BackdropEnvironment : public Orvex::EngineSceneEnvironment {
public:
    BackdropEnvironment() : EngineSceneEnvironment(false, &Orvex::Renderer::InitializeClass) {}
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterKitTestImages(&DefineKitClasses);
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new BackdropEnvironment);

class UIBackdropGLES : public Orvex::GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame = std::make_unique<UIFrameCamera>(kSize, 0.0f, 0.0f);
        m_Screen = std::make_unique<UITestScreen>();
        // The atlas's "white" sprite, its bottom-left 16 x 16 texels.
        const OrvexEngine::Texture2D atlas = m_Screen->AtlasTexture();
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                atlas.SetPixel(x, y, {1, 1, 1, 1});
        atlas.Apply();
        ScriptBehaviour(m_Screen->m_Panel).gameObject().layer(kUILayer);
    }

    void TearDown() override {
        UIBackdrop::Release();
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        m_Screen.reset();
        TearDownScreen();
    }

    UISprite* AddWhite(void* parent, float x, int32_t depth, Orvex::ColorLayout color) {
        UISprite* sprite = m_Screen->AddSprite(parent, x, 0, depth, "white");
        sprite->color = color;
        return sprite;
    }

    // A screen of four sprites over its dark grey ground (or none) under a pop-up at a deeper panel:
    // a half-black dim over the whole window and a green sprite on it.
    struct PopupScreen {
        UISprite* red;
        UIPanel* popup;
        UISprite* dim;
    };
    PopupScreen ShowPopupOverAScreen(bool ground = true) {
        UIPanel* screen = m_Screen->m_Panel;
        screen->depth = 1;
        if (ground) {
            UISprite* whole = AddWhite(screen, 0, -1, {0.25f, 0.25f, 0.25f, 1});
            whole->width = kSize;
            whole->height = kSize;
        }
        UISprite* red = AddWhite(screen, -20, 0, {1, 0, 0, 1});
        AddWhite(screen, 20, 1, {0, 0, 1, 1});
        AddWhite(screen, 0, 2, {1, 1, 0, 1})->height = 8;
        AddWhite(screen, 0, 3, {0, 1, 1, 1})->width = 4;
        UIPanel* popup = m_Screen->Add<UIPanel>("Popup", {"UIPanel"}, nullptr, 0, 0);
        ScriptBehaviour(popup).gameObject().layer(kUILayer);
        popup->depth = 10;
        UISprite* dim = AddWhite(popup, 0, 0, {0, 0, 0, 0.5f});
        dim->width = kSize;
        dim->height = kSize;
        AddWhite(popup, 0, 20, {0, 1, 0, 1})->height = 4;
        return {red, popup, dim};
    }

    // The frame's vertices, as the device counted them.
    uint32_t FrameVertices() {
        m_Device->GetFrameStats().ResetCounters();
        m_Frame->DrawFrame(m_Screen->m_Scene);
        m_Device->SetRenderTargets(m_BackColor, nullptr);
        return m_Device->GetFrameStats().GetDraw().vertices;
    }

    static std::vector<GLESTestPixel> ReadFrame() {
        std::vector<GLESTestPixel> pixels;
        for (int32_t y = 0; y < kSize; ++y)
            for (int32_t x = 0; x < kSize; ++x)
                pixels.push_back(Orvex::ReadFramebufferPixel(x, y));
        return pixels;
    }

    // Every pixel within 2 of the other frame's in each colour channel.
    static void ExpectFrame(const std::vector<GLESTestPixel>& expected, const char* what) {
        ExpectSameFrame(ReadFrame(), expected, what);
    }

    static void ExpectSameFrame(const std::vector<GLESTestPixel>& pixels, const std::vector<GLESTestPixel>& expected,
                                const char* what) {
        int32_t differing = 0;
        for (size_t at = 0; at < pixels.size(); ++at)
            for (size_t channel = 0; channel < 3; ++channel)
                if (std::abs(pixels[at][channel] - expected[at][channel]) > 2 && differing++ == 0)
                    ADD_FAILURE() << what << ": pixel (" << at % kSize << ", " << at / kSize << ") channel "
                                  << channel << " is " << static_cast<int>(pixels[at][channel]) << " for "
                                  << static_cast<int>(expected[at][channel]);
        EXPECT_EQ(differing, 0) << what;
    }

    // A frame drawn whole, the frame that keeps the copy, then a frame of the copy's quad and what
    // stands over it (nothing, for a screen standing still whole), pixel for pixel as the whole.
    void ExpectTheCopyDrawnAsTheWhole(uint32_t vertices = 4) {
        FrameVertices();
        const std::vector<GLESTestPixel> whole = ReadFrame();
        FrameVertices();
        ASSERT_TRUE(UIBackdrop::IsShown());
        EXPECT_EQ(FrameVertices(), vertices) << "the copy's quad and what stands over it";
        ExpectFrame(whole, "a frame of the copy");
    }

    std::unique_ptr<UIFrameCamera> m_Frame;
    std::unique_ptr<UITestScreen> m_Screen;
};

// A pop-up over a screen, both standing still: the frames draw both once into the backdrop's texture
// and then that texture's one quad, with the pixels of the frame drawn whole; once the pop-up goes,
// the screen draws itself again.
TEST_F(UIBackdropGLES, APopupOverAStillScreenDrawsItsCopyAndThePopupAlonePixelForPixel) {
    const PopupScreen shown = ShowPopupOverAScreen();
    EXPECT_EQ(FrameVertices(), 28u) << "the screen's five quads and the pop-up's two, all drawn";
    EXPECT_FALSE(UIBackdrop::IsShown()) << "a screen first seen is drawn whole";
    const std::vector<GLESTestPixel> whole = ReadFrame();
    m_Frame->ExpectPixel(-20, 0, {128, 0, 0, 255}, "the red under the dim");
    m_Frame->ExpectPixel(0, 0, {0, 255, 0, 255}, "the pop-up's green");

    const uint32_t drawnBefore = UIBackdrop::GetCacheDrawCount();
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown()) << "a screen still for a frame is kept";
    EXPECT_EQ(UIBackdrop::GetCacheDrawCount(), drawnBefore + 1);
    ExpectFrame(whole, "the frame that keeps the screen");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(FrameVertices(), 4u) << "the copy's quad alone";
        ExpectFrame(whole, "a frame of the copy");
    }
    EXPECT_EQ(UIBackdrop::GetCacheDrawCount(), drawnBefore + 1) << "the screen drawn into the copy once";

    ScriptBehaviour(shown.popup).gameObject().SetActive(false);
    EXPECT_EQ(FrameVertices(), 20u) << "the screen's five quads once the pop-up went";
    EXPECT_FALSE(UIBackdrop::IsShown());
    m_Frame->ExpectPixel(-20, 0, {255, 0, 0, 255}, "the red without the dim");
}

// A change under the pop-up shows in its frame: the screen is drawn whole while it changes, as a
// tween's run changes it, and kept again once it stood still for a frame.
TEST_F(UIBackdropGLES, AChangeUnderAPopupShowsAtOnceAndIsKeptOnceStill) {
    const PopupScreen shown = ShowPopupOverAScreen();
    FrameVertices();
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown());
    const uint32_t drawnBefore = UIBackdrop::GetCacheDrawCount();
    for (const uint8_t green : {50, 100, 150}) {
        shown.red->color = {1, green / 255.0f, 0, 1};
        EXPECT_EQ(FrameVertices(), 28u) << "the screen drawn whole while it changes";
        EXPECT_FALSE(UIBackdrop::IsShown());
        m_Frame->ExpectPixel(-20, 0, {128, static_cast<uint8_t>(green / 2), 0, 255}, "the changed red under the dim");
    }
    EXPECT_EQ(UIBackdrop::GetCacheDrawCount(), drawnBefore) << "nothing kept while the screen changes";
    FrameVertices();
    EXPECT_TRUE(UIBackdrop::IsShown()) << "kept again after a still frame";
    EXPECT_EQ(FrameVertices(), 4u);
    m_Frame->ExpectPixel(-20, 0, {128, 75, 0, 255}, "the last colour in the copy");
}

// The game's UI camera draws every layer: while the copy stands it leaves out the layer the panels
// under the pop-up stand on, and draws every layer again once the pop-up goes.
TEST_F(UIBackdropGLES, ACameraOfEveryLayerDrawsTheCopyAndEveryLayerAgainOnceThePopupGoes) {
    Orvex::Camera* camera = Orvex::GetRenderManager().GetOnscreenCameras().at(0);
    camera->SetCullingMask(~0u);
    const PopupScreen shown = ShowPopupOverAScreen();
    ExpectTheCopyDrawnAsTheWhole();
    ScriptBehaviour(shown.popup).gameObject().SetActive(false);
    EXPECT_EQ(FrameVertices(), 20u) << "the screen's five quads once the pop-up went";
    EXPECT_EQ(camera->GetCullingMask(), ~0u);
}

// A pop-up that keeps drawing (a button of it lit each frame) stands over the copy of what is under
// it. A copy costs a whole screen to draw: under a pop-up that draws something before its dim, which
// the copy then cannot hold, a screen of a few widgets, with no ground of its own over the view, is
// drawn as it is; under a pop-up whose dim comes first, it goes into the copy with the dim, which
// costs that view anyway, and the pop-up's batch draws without its dim.
TEST_F(UIBackdropGLES, APopupOverAFewWidgetsDrawsThemAsTheyAreUnlessItsDimCanHoldThem) {
    UIPanel* popup = ShowPopupOverAScreen(false).popup;
    UISprite* lit = AddWhite(popup, 30, -1, {0, 0, 1, 1});
    float blue = 1;
    const auto light = [&] { lit->color = {0, 0, blue -= 0.1f, 1}; };
    for (int frame = 0; frame < 3; ++frame) {
        light();
        EXPECT_EQ(FrameVertices(), 28u) << "the screen's four quads and the pop-up's three";
    }
    EXPECT_FALSE(UIBackdrop::IsShown());
    lit->depth = 21;
    for (int frame = 0; frame < 2; ++frame) {
        light();
        FrameVertices();
    }
    ASSERT_TRUE(UIBackdrop::IsShown());
    light();
    EXPECT_EQ(FrameVertices(), 12u) << "the copy's quad and the pop-up's two others";
    m_Frame->ExpectPixel(-20, 0, {128, 0, 0, 255}, "the red under one dim");
    m_Frame->ExpectPixel(30, 0, {0, 0, 102, 255}, "the lit sprite");
}

// The pop-up drawing again over the copy draws its dim no second time: the copy holds it still.
// Its dim changed (faded deeper) is drawn again into the copy.
TEST_F(UIBackdropGLES, APopupDrawingAgainOverTheCopyDimsTheScreenOnce) {
    const PopupScreen shown = ShowPopupOverAScreen();
    UISprite* green = AddWhite(shown.popup, 10, 21, {0, 1, 0, 1});
    FrameVertices();
    for (const float blue : {0.25f, 0.5f, 0.75f}) {
        green->color = {0, 1, blue, 1};
        FrameVertices();
        ASSERT_TRUE(UIBackdrop::IsShown());
        m_Frame->ExpectPixel(-20, 0, {128, 0, 0, 255}, "the red under one dim");
    }
    const uint32_t drawnBefore = UIBackdrop::GetCacheDrawCount();
    green->color = {0, 1, 1, 1};
    EXPECT_EQ(FrameVertices(), 12u) << "the copy's quad and the pop-up's two sprites";
    m_Frame->ExpectPixel(-20, 0, {128, 0, 0, 255}, "the red under one dim");
    EXPECT_EQ(UIBackdrop::GetCacheDrawCount(), drawnBefore) << "the copy kept while the pop-up draws";

    shown.dim->color = {0, 0, 0, 0.75f};
    EXPECT_EQ(FrameVertices(), 32u) << "the screen and the pop-up drawn whole once its dim changed";
    EXPECT_FALSE(UIBackdrop::IsShown());
    m_Frame->ExpectPixel(-20, 0, {64, 0, 0, 255}, "the red under the deeper dim");
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown());
    EXPECT_EQ(FrameVertices(), 4u) << "the still screen and pop-up as one copy";
    m_Frame->ExpectPixel(-20, 0, {64, 0, 0, 255}, "the red under the deeper dim in the copy");
}

// A renderer of the layer that is no panel's batch keeps its place among the panels: a screen
// standing still with it is not drawn as one copy.
TEST_F(UIBackdropGLES, AStillScreenBesideAnotherRendererOfItsLayerIsNotCopiedWhole) {
    ShowPopupOverAScreen();
    const OrvexEngine::GameObject other("Other");
    other.layer(kUILayer);
    other.AddComponent<OrvexEngine::MeshRenderer>();
    for (int frame = 0; frame < 3; ++frame)
        FrameVertices();
    EXPECT_EQ(FrameVertices(), 8u) << "the copy of the screen under the dim, and the pop-up's green";
    OrvexEngine::Object::DestroyImmediate(other);
}

// A screen without a ground of its own whose widgets fill the view side by side costs the copy's
// whole view to draw: it is kept, and drawn as it was.
TEST_F(UIBackdropGLES, APopupOverWidgetsFillingTheViewTogetherKeepsTheirCopy) {
    ShowPopupOverAScreen(false);
    for (const float x : {-kSize / 4.0f, kSize / 4.0f}) {
        UISprite* half = AddWhite(m_Screen->m_Panel, x, -1, {0.25f, 0.5f, 0.25f, 1});
        half->width = kSize / 2;
        half->height = kSize;
    }
    ExpectTheCopyDrawnAsTheWhole();
}

// Widgets drawn over each other fill more than the bounds they reach together: the copy stands for
// them over those bounds alone, the camera's ground around it, as the frame drawn whole shows it.
TEST_F(UIBackdropGLES, APopupOverWidgetsOverEachOtherKeepsTheirCopyWithinTheirBounds) {
    ShowPopupOverAScreen(false);
    for (const int32_t depth : {-2, -1}) {
        UISprite* square = AddWhite(m_Screen->m_Panel, 0, depth, {0.25f, 0.5f, 0.25f, 1});
        square->width = 24;
        square->height = 24;
    }
    ExpectTheCopyDrawnAsTheWhole();
}

// A screen moved whole under the pop-up, its batches unchanged, is drawn where it moves to, its
// ground (wider than the view, as a phone's wider screens have it) still covering the view.
TEST_F(UIBackdropGLES, AScreenMovedUnderAPopupIsDrawnWhereItMoves) {
    ShowPopupOverAScreen();
    UISprite* wide = AddWhite(m_Screen->m_Panel, 0, -2, {0.25f, 0.25f, 0.25f, 1});
    wide->width = kSize * 2;
    wide->height = kSize;
    FrameVertices();
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown());
    const OrvexEngine::Transform screen = ScriptBehaviour(m_Screen->m_Panel).transform();
    for (const float x : {4.0f, 8.0f}) {
        screen.position({x, 0, 0});
        EXPECT_EQ(FrameVertices(), 32u) << "the screen drawn as it moves";
        EXPECT_FALSE(UIBackdrop::IsShown());
        m_Frame->ExpectPixel(static_cast<int32_t>(x) - 20, 0, {128, 0, 0, 255}, "the red where the screen moved it");
    }
}

// A pop-up closed in the frame its screen changes under it, as the garage's fuel view opens under
// the help window: that frame and the next show the screen as it now stands, nothing of the pop-up
// or of what the copy held, pixel for pixel as a frame drawn without a copy.
struct ChangeUnder {
    const char* what;
    // Made in the frame the pop-up goes, with the screen's hidden view: a light ground, a dark
    // sprite on it.
    void (*make)(UITestScreen& screen, UISprite* red, OrvexEngine::GameObject view);
};

void PrintTo(const ChangeUnder& change, std::ostream* out) {
    *out << change.what;
}

class UIBackdropGLESClosing : public UIBackdropGLES, public testing::WithParamInterface<ChangeUnder> {};

TEST_P(UIBackdropGLESClosing, APopupClosedAsItsScreenChangesLeavesNothingOfTheCopy) {
    const PopupScreen shown = ShowPopupOverAScreen();
    UISprite* ground = AddWhite(m_Screen->m_Panel, 0, 4, {0.75f, 0.75f, 1, 1});
    ground->width = 24;
    ground->height = 24;
    AddWhite(ground, 0, 5, {0.1f, 0.1f, 0.1f, 1})->width = 6;
    const OrvexEngine::GameObject view = ScriptBehaviour(ground).gameObject();
    view.SetActive(false);
    FrameVertices();
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown());
    ASSERT_EQ(FrameVertices(), 4u) << "the still screen and pop-up as one copy";

    ScriptBehaviour(shown.popup).gameObject().SetActive(false);
    GetParam().make(*m_Screen, shown.red, view);
    FrameVertices();
    const std::vector<GLESTestPixel> closed = ReadFrame();
    FrameVertices();
    const std::vector<GLESTestPixel> after = ReadFrame();
    UIBackdrop::Hide();
    FrameVertices();
    ASSERT_FALSE(UIBackdrop::IsShown());
    const std::vector<GLESTestPixel> drawn = ReadFrame();
    ExpectSameFrame(closed, drawn, "the frame the pop-up closed in");
    ExpectSameFrame(after, drawn, "the frame after");
}

const ChangeUnder kChangesUnder[] = {
    {"AViewOfTheScreensPanelShown", [](UITestScreen&, UISprite*, OrvexEngine::GameObject view) { view.SetActive(true); }},
    {"AViewOfAPanelOfItsOwnShown",
     [](UITestScreen& screen, UISprite*, OrvexEngine::GameObject view) {
         UIPanel* own = screen.Add<UIPanel>("View", {"UIPanel"}, nullptr, 0, 0);
         ScriptBehaviour(own).gameObject().layer(kUILayer);
         own->depth = 2;
         view.transform().parent(ScriptBehaviour(own).transform());
         view.SetActive(true);
     }},
    {"AWidgetOfTheScreenGone",
     [](UITestScreen&, UISprite* red, OrvexEngine::GameObject) { ScriptBehaviour(red).gameObject().SetActive(false); }},
    {"AWidgetOfTheScreenRecoloured", [](UITestScreen&, UISprite* red, OrvexEngine::GameObject) { red->color = {1, 0, 1, 1}; }},
};

INSTANTIATE_TEST_SUITE_P(Changes, UIBackdropGLESClosing, testing::ValuesIn(kChangesUnder),
                         [](const testing::TestParamInfo<ChangeUnder>& info) { return info.param.what; });

// Content unloaded object by object frees a panel without its OnDisable or OnDestroy: once the
// collector has run its finalizer, the frames read nothing of it, and its batches go with it.
TEST_F(UIBackdropGLES, APopupFinalizedWithoutItsMessagesIsReadNoMore) {
    UIPanel* popup = ShowPopupOverAScreen().popup;
    FrameVertices();
    FrameVertices();
    ASSERT_TRUE(UIBackdrop::IsShown());
    const OrvexEngine::GameObject object = ScriptBehaviour(popup).gameObject();
    // The finalizer the collector runs on the panel's memory.
    popup->Finalize();
    FrameVertices();
    EXPECT_FALSE(UIBackdrop::IsShown()) << "no copy kept under a pop-up that went";
    OrvexEngine::Object::DestroyImmediate(object);
    EXPECT_EQ(FrameVertices(), 24u) << "the screen's five quads drawn into the copy, and the copy's quad";
    m_Frame->ExpectPixel(-20, 0, {255, 0, 0, 255}, "the red without the dim");
}

} // namespace
} // namespace Game::UITests
