// Assets/ui/Tests/UIScreenGLESTests.cpp
// Screens drawn by the real OpenGL ES 2.0 device on Mesa (headless): a UI camera sees the panels'
// hidden mesh renderers, and a frame read back shows the atlas sprites' texels, the label's
// glyphs in their tag colours, panels in depth order and their alpha.
#include "Assets/kit/ManagedRef.h"
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestScreen.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace Game::UITests {
namespace {

using Orvex::GLESTestPixel;
using OrvexEngine::ScriptBehaviour;

constexpr int32_t kSize = 64;

// The atlas's texels: "button" red on its left half and blue on its right, "white" white, and
// magenta around them, which a quad sampling outside its sprite would show.
constexpr GLESTestPixel kButtonLeft{200, 40, 40, 255};
constexpr GLESTestPixel kButtonRight{40, 40, 200, 255};
constexpr GLESTestPixel kBlack{0, 0, 0, 255};

Orvex::ColorLayout ColorOf(const GLESTestPixel& pixel) {
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

// The grid font over an all-white texture, so that each glyph shows its vertex colour.
class WhiteGlyphSource : public GridGlyphSource {
public:
    OrvexEngine::Material GetMaterial() const override { return m_Material.Get(); }
    ManagedRef<OrvexEngine::Material> m_Material;
};

// The grid font whose request of a character it lacks rebuilds the atlas, as a font's does: what it
// held stays, at the next row's places.
class RebuildingGlyphSource : public WhiteGlyphSource {
public:
    void RequestCharactersInTexture(std::u16string_view text, int32_t size, int32_t style) override {
        const bool lacking = std::any_of(text.begin(), text.end(), [this](char16_t c) { return CellOf(c) < 0; });
        if (m_RebuildOnRequest && lacking) {
            Rebuild();
            WhiteGlyphSource::RequestCharactersInTexture(m_Held, size, style);
        }
        m_Held.append(text);
        WhiteGlyphSource::RequestCharactersInTexture(text, size, style);
    }
    bool m_RebuildOnRequest = false;

private:
    std::u16string m_Held;
};

class UIScreenGLES : public Orvex::GLES2ScreenTest {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame = std::make_unique<UIFrameCamera>(kSize, 0.0f, 0.0f);
        m_Screen = std::make_unique<UITestScreen>();
        PaintAtlas();
        MakeFont();
        ScriptBehaviour(m_Screen->m_Panel).gameObject().layer(kUILayer);
    }

    void TearDown() override {
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        const OrvexEngine::Material font = m_Font.m_Material.Get();
        m_Font.m_Material.Reset();
        if (font) {
            OrvexEngine::Object::DestroyImmediate(font.mainTexture());
            OrvexEngine::Object::DestroyImmediate(font);
        }
        m_Screen.reset();
        TearDownScreen();
    }

    void PaintAtlas() {
        const OrvexEngine::Texture2D atlas = m_Screen->AtlasTexture();
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 64; ++x) {
                // Rows count from the bottom: "button" is the top 8 rows, "white" the bottom 16.
                GLESTestPixel texel{255, 0, 255, 255};
                if (y >= 24 && x >= 16 && x < 48)
                    texel = x < 32 ? kButtonLeft : kButtonRight;
                else if (y < 16 && x < 16)
                    texel = {255, 255, 255, 255};
                atlas.SetPixel(x, y, ColorOf(texel));
            }
        atlas.Apply();
    }

    void MakeFont() {
        const OrvexEngine::Texture2D texture = OrvexEngine::Texture2D::New(16, 16);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                texture.SetPixel(x, y, {1, 1, 1, 1});
        texture.Apply();
        const OrvexEngine::Material material = OrvexEngine::Material::New(m_Screen->m_Shader.GetShader());
        material.mainTexture(texture);
        m_Font.m_Material.Reset(material);
        UIGlyphSource::Install(&m_Font);
    }

    void DrawFrame() {
        m_Frame->DrawFrame(m_Screen->m_Scene);
        m_Device->SetRenderTargets(m_BackColor, nullptr);
    }

    // The pixel of the world point (x, y): the screen's centre is the origin.
    void ExpectPixel(int32_t x, int32_t y, const GLESTestPixel& expected, const char* what) const {
        m_Frame->ExpectPixel(x, y, expected, what);
    }

    // Which of the font's rows a glyph's pixel shows; the filtering blends in a little of the next.
    static std::string Row(int32_t x, int32_t y) {
        const GLESTestPixel pixel = Orvex::ReadFramebufferPixel(x + kSize / 2, y + kSize / 2);
        if (pixel[0] > 200 && pixel[1] < 50)
            return "red";
        if (pixel[1] > 200 && pixel[0] < 50)
            return "green";
        return "neither: " + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]);
    }

    // A panel on the UI layer at the depth, below the parent panel or at the root.
    UIPanel* AddPanel(const char* name, int32_t depth, void* parent = nullptr) {
        UIPanel* panel = m_Screen->Add<UIPanel>(name, {"UIPanel"}, parent, 0, 0);
        ScriptBehaviour(panel).gameObject().layer(kUILayer);
        panel->depth = depth;
        return panel;
    }

    UISprite* AddWhite(void* parent, float x, int32_t depth, Orvex::ColorLayout color) {
        UISprite* sprite = m_Screen->AddSprite(parent, x, 0, depth, "white");
        sprite->color = color;
        return sprite;
    }

    std::unique_ptr<UIFrameCamera> m_Frame;
    std::unique_ptr<UITestScreen> m_Screen;
    RebuildingGlyphSource m_Font;
};

TEST_F(UIScreenGLES, AFrameShowsTheAtlasSpritesTexelsAndTheLabelsGlyphsInTheirColours) {
    // 32 x 8 around (10, 5): x -6 to 26, y 1 to 9.
    m_Screen->AddSprite(m_Screen->m_Panel, 10, 5, 0);
    // 100 x 20 around (40, -20): its glyphs, 8 wide, run from x = -10 along the band y -26 to -10.
    UILabel* label = m_Screen->AddLabel(m_Screen->m_Panel, "[ffbc00]3[-][ffffff]wins[-]", true);
    ScriptBehaviour(label).transform().position({40, -20, 0});
    DrawFrame();
    ExpectPixel(-2, 5, kButtonLeft, "the sprite's left half");
    ExpectPixel(22, 5, kButtonRight, "the sprite's right half");
    ExpectPixel(-12, 5, kBlack, "left of the sprite");
    ExpectPixel(10, 13, kBlack, "above the sprite");
    ExpectPixel(-6, -18, {255, 188, 0, 255}, "the 3");
    ExpectPixel(2, -18, {255, 255, 255, 255}, "the w");
    ExpectPixel(26, -18, {255, 255, 255, 255}, "the s");
    ExpectPixel(-14, -18, kBlack, "left of the label");
    EXPECT_EQ(Orvex::GetGLError(), 0u);

    label->markup = false;
    label->text = OrvexEngine::String("[ff0000]");
    DrawFrame();
    ExpectPixel(-6, -18, {255, 255, 255, 255}, "the bracket, in the label's white");
}

// A label of a later panel rebuilds the atlas in the frame after the earlier panel laid its label:
// that frame draws both at the rebuilt atlas's places. The font's rows are coloured apart: the
// first atlas's glyphs sample red, the rebuilt one's green.
TEST_F(UIScreenGLES, ALabelLaidBeforeTheAtlasIsRebuiltInItsFrameDrawsAtTheRebuiltPlaces) {
    const OrvexEngine::Texture white = m_Font.m_Material.Get().mainTexture();
    const OrvexEngine::Texture2D rows = OrvexEngine::Texture2D::New(16, 16);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            rows.SetPixel(x, y, y == 0 ? Orvex::ColorLayout{1, 0, 0, 1} : Orvex::ColorLayout{0, 1, 0, 1});
    rows.Apply();
    m_Font.m_Material.Get().mainTexture(rows);
    OrvexEngine::Object::DestroyImmediate(white);
    UILabel* back = m_Screen->AddLabel(m_Screen->m_Panel, "A", false);
    ScriptBehaviour(back).transform().position({40, -20, 0});
    DrawFrame();
    EXPECT_EQ(Row(-6, -18), "red") << "the label in the first atlas";

    UIPanel* front = AddPanel("Front", 1);
    UILabel* later = m_Screen->AddLabel(front, "B", false);
    ScriptBehaviour(later).transform().position({40, 20, 0});
    m_Font.m_RebuildOnRequest = true;
    DrawFrame();
    EXPECT_EQ(Row(-6, -18), "green") << "the earlier label at its rebuilt place";
    EXPECT_EQ(Row(-6, 22), "green") << "the later label";
}

TEST_F(UIScreenGLES, DeeperPanelsAndWidgetsDrawOverShallowerOnesWithTheirAlpha) {
    UIPanel* back = m_Screen->m_Panel;
    back->depth = 1;
    UIPanel* front = AddPanel("Front", 2);
    // Each 16 wide: the front panel's green at x -4 to 12 over the back's red at -8 to 8, and
    // within the back panel blue at -12 to 4, nearer than its red by widget depth.
    AddWhite(back, 0, 1, {1, 0, 0, 1});
    AddWhite(back, -4, 3, {0, 0, 1, 1});
    AddWhite(front, 4, 0, {0, 1, 0, 1});
    DrawFrame();
    ExpectPixel(6, 0, {0, 255, 0, 255}, "the front panel over the back one");
    ExpectPixel(-6, 0, {0, 0, 255, 255}, "the deeper widget over the shallower");
    ExpectPixel(-11, 0, {0, 0, 255, 255}, "the blue alone");

    back->depth = 3;
    DrawFrame();
    ExpectPixel(6, 0, {255, 0, 0, 255}, "once the back panel is the deeper one");

    // 0.5 under 0.5 blends the front's green at a quarter over black.
    front->alpha = 0.5f;
    UIPanel* inner = AddPanel("Inner", 4, front);
    inner->alpha = 0.5f;
    AddWhite(inner, 20, 0, {0, 1, 0, 1});
    DrawFrame();
    ExpectPixel(24, 0, {0, 64, 0, 255}, "a quarter of the green");
}

// A panel switched off draws nothing until it is switched on again, as a list behind another tab.
TEST_F(UIScreenGLES, ADisabledPanelDrawsNothingUntilItIsEnabledAgain) {
    UIPanel* back = m_Screen->m_Panel;
    back->depth = 1;
    UIPanel* list = AddPanel("List", 2);
    AddWhite(back, 0, 0, {1, 0, 0, 1});
    AddWhite(list, 0, 0, {0, 1, 0, 1});
    DrawFrame();
    ExpectPixel(0, 0, {0, 255, 0, 255}, "the list over the screen");
    ScriptBehaviour(list).enabled(false);
    DrawFrame();
    ExpectPixel(0, 0, {255, 0, 0, 255}, "the screen once the list is off");
    ScriptBehaviour(list).enabled(true);
    DrawFrame();
    ExpectPixel(0, 0, {0, 255, 0, 255}, "the list on again");
}

// A pop-up over a screen whose cover of the whole window has faded out (a flash, a fade) draws no
// vertex of it: the screen under it shows as before, and the frame draws the screen's quad alone.
TEST_F(UIScreenGLES, ACoverFadedOutOverAScreenDrawsNothingOfItself) {
    UIPanel* screen = m_Screen->m_Panel;
    screen->depth = 1;
    AddWhite(screen, 0, 0, {1, 0, 0, 1});
    UIPanel* popup = AddPanel("Popup", 2);
    UISprite* cover = AddWhite(popup, 0, 0, {1, 1, 1, 0});
    cover->width = kSize;
    cover->height = kSize;
    const auto frameVertices = [this] {
        m_Device->GetFrameStats().ResetCounters();
        DrawFrame();
        return m_Device->GetFrameStats().GetDraw().vertices;
    };
    EXPECT_EQ(frameVertices(), 4u) << "the screen's quad alone";
    ExpectPixel(0, 0, {255, 0, 0, 255}, "the screen under the faded cover");
    ExpectPixel(20, 20, kBlack, "the window beside the screen");

    cover->color = {1, 1, 1, 0.5f};
    EXPECT_EQ(frameVertices(), 8u) << "the cover's quad once it shows";
    ExpectPixel(20, 20, {128, 128, 128, 255}, "half the cover's white");
}

// The wheel and every widget turned by its transform, or by a parent's, draw turned: a quarter turn
// to the left stands the 32 x 8 button on end, its left half below and its right half above.
TEST_F(UIScreenGLES, AWidgetDrawsTurnedByItsTransformsRotationAndItsParents) {
    for (const bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "turned by its parent" : "turned itself");
        void* holder = m_Screen->Add<UIWidget>("Holder", {"UIWidget"}, m_Screen->m_Panel, 0, 0);
        UISprite* sprite = m_Screen->AddSprite(holder, 0, 0, 0);
        const OrvexEngine::Transform turned =
            byParent ? ScriptBehaviour(sprite).transform().parent() : ScriptBehaviour(sprite).transform();
        turned.localEulerAngles({0, 0, 90});
        DrawFrame();
        ExpectPixel(0, -12, kButtonLeft, "the left half, turned below");
        ExpectPixel(0, 12, kButtonRight, "the right half, turned above");
        ExpectPixel(12, 0, kBlack, "where the unturned right half was");
        // Turned back, it lies as it was made.
        turned.localEulerAngles({0, 0, 0});
        DrawFrame();
        ExpectPixel(12, 0, kButtonRight, "the right half, unturned");
        ExpectPixel(0, 12, kBlack, "above the unturned button");
        OrvexEngine::Object::DestroyImmediate(ScriptBehaviour(sprite).transform().parent().gameObject());
    }
}

} // namespace
} // namespace Game::UITests
