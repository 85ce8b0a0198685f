// Assets/ui/Tests/UISceneTests.cpp
// Screens built of widget components on engine game objects: panels fill their dynamic meshes
// from atlas sprites and labels, fade and clip them, and labels take localised texts.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UIControlTestClasses.h"
#include "Assets/ui/Tests/UITestScreen.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace Game::UITests {
namespace {

using OrvexEngine::ScriptBehaviour;

// Builds small screens, steps their panels with Refill or LateUpdate, and reads the result at two
// levels: the batches of quads, and the meshes, objects and materials of the draw calls. A global
// environment registers the managed classes, defined here, before the tests run. Batches are found
// by an integer key, the atlas's or the font's. Four vertices make a quad, so index 4 x n in
// positions, UVs or colours is the first corner of quad n. Positions are relative to the panel,
// and a sprite is centred on its place.
void DefineUITestClasses(Orvex::ManagedImage& image) {
    DefineUIClasses(image, kKitTestNamespace);
    DefineControlTestClasses(image);
}

class UIEnvironment : public Orvex::EngineSceneEnvironment {
public:
    // The base environment comes up first, and the message handlers are finalised after the
    // collider class has registered its own. The images come last, given the function that defines
    // the classes in them.
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        // The colliders' message handlers, as the engine's start-up registers them, so that they
        // follow the transforms that screens move.
        Orvex::Collider::InitializeClass();
        Orvex::FinalizeMessageHandlers();
        RegisterKitTestImages(&DefineUITestClasses);
    }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here does. Registering
// it from a static initialiser gets it in before the tests are run.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new UIEnvironment);

using UIScreen = UITestScreen;

// Gives the first batch with this key, or null when there is none; a material that takes turns
// with another has further batches that this does not reach. The pointer leads into the panel's
// own list, so read it before the panel fills again.
const UIDrawBatch* BatchOf(UIPanel& panel, int32_t key) {
    for (const UIDrawBatch& batch : panel.GetBatches())
        if (batch.material == key)
            return &batch;
    return nullptr;
}

TEST(UIScreen, APanelFillsOneMeshForTheAtlasAndOneForTheFont) {
    UIScreen screen;
    UISprite* sprite = screen.AddSprite(screen.m_Panel, 10, 5, 0);
    EXPECT_EQ(sprite->width, 32) << "pixel-perfect to the sprite's texels";
    EXPECT_EQ(sprite->height, 8);
    screen.AddLabel(screen.m_Panel, "[ffbc00]3[-][ffffff]wins[-]", true);
    // Capture starts after the screen is built, so the text compared below comes from the refill
    // alone.
    Orvex::ConsoleCapture console;
    screen.m_Panel->Refill();
    EXPECT_EQ(console.GetText(), "") << "a refill logs nothing";

    OrvexEngine::Mesh atlasMesh = screen.m_Panel->GetMesh(screen.AtlasID());
    ASSERT_TRUE(atlasMesh);
    EXPECT_EQ(atlasMesh.vertexCount(), 4);
    auto* uv = static_cast<ArrayOf<Orvex::Vector2Layout>*>(atlasMesh.uv());
    ASSERT_EQ(Orvex::ManagedArrayGetLength(uv), 4);
    // The first corner is the bottom left: u is 16 / 64 = 0.25, and v counts from the bottom, so 8
    // texels down from the top of 32 is 1 - 8 / 32 = 0.75.
    EXPECT_EQ(uv->begin()[0].x, 0.25f);
    EXPECT_EQ(uv->begin()[0].y, 0.75f);
    const UIDrawBatch* sprites = BatchOf(*screen.m_Panel, screen.AtlasID());
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->quads.GetPositions()[0].x, 10 - 16) << "placed at the sprite's offset in the panel";
    const Orvex::Color32Layout color = sprites->quads.GetColors()[0];
    // The sum reaches 1020 only when all four channels are 255, so one comparison covers them.
    EXPECT_EQ(color.r + color.g + color.b + color.a, 4 * 255) << "widgets and panels made in code start white";

    const UIDrawBatch* glyphs = BatchOf(*screen.m_Panel, GridGlyphSource::kTextureID);
    ASSERT_NE(glyphs, nullptr);
    // The markup draws 3 and wins, five glyphs, which is also why the font's mesh has 20 vertices.
    ASSERT_EQ(glyphs->quads.QuadCount(), 5u);
    EXPECT_EQ(glyphs->quads.GetColors()[0].b, 0) << "3 in (255, 188, 0)";
    EXPECT_EQ(glyphs->quads.GetColors()[0].g, 188);
    EXPECT_EQ(glyphs->quads.GetColors()[4].b, 255) << "wins in white";
    EXPECT_EQ(screen.m_Panel->GetMesh(GridGlyphSource::kTextureID).vertexCount(), 20);
}

// The button sprite, 32 x 8 texels at (16, 0) of the 64 x 32 atlas, framed 2 texels deep and
// stretched to 100 x 40: its corners stay 2 wide, its middle takes the rest.
TEST(UIScreen, AFramedSpriteKeepsItsEdgeAtItsTexelsSizeWhenStretched) {
    UIScreen screen;
    // The border belongs to the atlas's sprite, not to the widget, so it has to be set before the
    // panel fills.
    screen.m_Atlas->sprites->begin()[0]->border = 2;
    UISprite* sprite = screen.AddSprite(screen.m_Panel, 0, 0, 0);
    sprite->width = 100;
    sprite->height = 40;
    screen.m_Panel->Refill();
    const UIDrawBatch* sprites = BatchOf(*screen.m_Panel, screen.AtlasID());
    ASSERT_NE(sprites, nullptr);
    // Three columns by three rows: quad 0 is the bottom left corner, quad 4 the middle and quad 8
    // the top right corner.
    ASSERT_EQ(sprites->quads.QuadCount(), 9u);
    const auto& positions = sprites->quads.GetPositions();
    const auto& uvs = sprites->quads.GetUVs();
    struct Case {
        size_t vertex;
        float x, y, u, v;
    };
    // Vertices counter-clockwise from each quad's bottom left: the first corner's, the middle's.
    const Case cases[] = {{0, -50, -20, 16 / 64.0f, 0.75f},
                          {2, -48, -18, 18 / 64.0f, 0.75f + 2 / 32.0f},
                          {4 * 4, -48, -18, 18 / 64.0f, 0.75f + 2 / 32.0f},
                          {4 * 4 + 2, 48, 18, 46 / 64.0f, 1 - 2 / 32.0f},
                          {8 * 4 + 2, 50, 20, 48 / 64.0f, 1}};
    // The middle's far corner, vertex 18, shows both rules: x is 50 - 2 = 48 on the screen, while
    // u is (48 - 2) / 64 in the atlas. The edge keeps 2 units in both, and only the middle
    // stretches.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(positions[c.vertex].x, c.x) << c.vertex;
        EXPECT_FLOAT_EQ(positions[c.vertex].y, c.y) << c.vertex;
        EXPECT_FLOAT_EQ(uvs[c.vertex].x, c.u) << c.vertex;
        EXPECT_FLOAT_EQ(uvs[c.vertex].y, c.v) << c.vertex;
    }
}

TEST(UIScreen, EachBatchIsDrawnByAHiddenChildOnThePanelsLayerWithItsOwnQueuedMaterial) {
    UIScreen screen;
    const OrvexEngine::GameObject panel = ScriptBehaviour(screen.m_Panel).gameObject();
    // Set before the refill, so that the drawing child made there can take the panel's layer.
    panel.layer(5);
    // A panel without a parent, so it adds nothing to the first panel's child count checked at the
    // end.
    UIPanel* front = screen.Add<UIPanel>("Front", {"UIPanel"}, nullptr, 0, 0);
    front->depth = 2;
    screen.AddSprite(screen.m_Panel, 0, 0, 0);
    screen.AddSprite(front, 0, 0, 0);
    screen.AddLabel(screen.m_Panel, "hi", true);
    screen.m_Panel->Refill();
    front->Refill();

    const UIDrawCall* call = screen.m_Panel->GetDrawCall(screen.AtlasID());
    ASSERT_NE(call, nullptr);
    const OrvexEngine::GameObject child = call->GetObject();
    ASSERT_TRUE(child);
    EXPECT_EQ(child.transform().parent(), panel.transform());
    EXPECT_EQ(child.layer(), 5);
    EXPECT_EQ(child.GetComponent<OrvexEngine::MeshFilter>().sharedMesh(), call->GetMesh());
    const OrvexEngine::Material drawn = child.GetComponent<OrvexEngine::MeshRenderer>().sharedMaterial();
    EXPECT_EQ(drawn, call->GetMaterial());
    EXPECT_NE(drawn, screen.m_Atlas->spriteMaterial) << "the panel's own copy";
    EXPECT_EQ(drawn.mainTexture(), screen.m_Atlas->GetTexture());
    EXPECT_EQ(drawn.renderQueue(), 3000);
    // A depth of 2 moves the queue by 20 from 3000, which is ten queues to a depth.
    EXPECT_EQ(front->GetDrawCall(screen.AtlasID())->GetMaterial().renderQueue(), 3020)
        << "after every batch of the shallower panel";
    // The label still gets its batch and its mesh; what a missing material leaves out is the
    // object that would draw them.
    const UIDrawCall* glyphs = screen.m_Panel->GetDrawCall(GridGlyphSource::kTextureID);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_TRUE(glyphs->GetMesh()) << "filled";
    EXPECT_FALSE(glyphs->GetObject()) << "a font without a material is not drawn";

    // Kept so that it can be put back at the end, because the next line changes the atlas's
    // material in place.
    const OrvexEngine::Texture texture = screen.m_Atlas->GetTexture();
    screen.m_Atlas->spriteMaterial.mainTexture(OrvexEngine::Texture());
    screen.m_Panel->Refill();
    EXPECT_EQ(screen.m_Panel->GetDrawCall(screen.AtlasID()), nullptr);
    // The handle turns false without a frame being run, so the child is destroyed during the
    // refill and not at a frame's end.
    EXPECT_FALSE(child) << "a batch no longer drawn takes its child with it";
    EXPECT_EQ(panel.transform().childCount(), 2) << "the sprite and the label";
    screen.m_Atlas->spriteMaterial.mainTexture(texture);
}

TEST(UIScreen, ATextureWidgetDrawsWithItsMaterialOrOneMadeOverItsTexture) {
    UIScreen screen;
    UITexture* picture = screen.Add<UITexture>("Picture", {"UITexture"}, screen.m_Panel, 0, 0);
    picture->mainTexture = screen.AtlasTexture();
    // Takes the size from the whole texture, 64 x 32, where a sprite takes it from its texel
    // rectangle.
    picture->MakePixelPerfect();
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    screen.m_Panel->Refill();
    // Made by the refill, since the widget has a texture but no material of its own; its instance
    // ID is the key of the batch.
    const OrvexEngine::Material made = picture->m_DynamicMaterial;
    ASSERT_TRUE(made);
    EXPECT_EQ(made.shader(), screen.m_Shader.GetShader()) << "the kit's shader, a built-in one";
    EXPECT_EQ(made.mainTexture(), picture->mainTexture);
    EXPECT_NE(screen.m_Panel->GetDrawCall(made.GetInstanceID()), nullptr);

    picture->material = screen.m_Atlas->spriteMaterial;
    screen.m_Panel->Refill();
    EXPECT_NE(screen.m_Panel->GetDrawCall(screen.AtlasID()), nullptr) << "a material of its own";
    // The key follows the material in use, so the draw call under the made material goes once the
    // widget has another.
    EXPECT_EQ(screen.m_Panel->GetDrawCall(made.GetInstanceID()), nullptr);
}

TEST(UIScreen, PlayerTextWithMarkupOffDrawsItsBrackets) {
    UIScreen screen;
    screen.AddLabel(screen.m_Panel, "[ff0000]x", false);
    screen.m_Panel->Refill();
    const UIDrawBatch* glyphs = BatchOf(*screen.m_Panel, GridGlyphSource::kTextureID);
    ASSERT_NE(glyphs, nullptr);
    // Eight characters of the tag and the x: with markup off nothing is taken out.
    EXPECT_EQ(glyphs->quads.QuadCount(), 9u);
    // Vertex 32 is the first corner of the ninth quad. Green tells the colours apart, as the tag's
    // red would have made it 0.
    EXPECT_EQ(glyphs->quads.GetColors()[32].g, 255) << "the x stays white";
}

TEST(UIScreen, NestedPanelsMultiplyAlphaAndClipTheirOwnWidgets) {
    UIScreen screen;
    screen.m_Panel->alpha = 0.5f;
    UIPanel* inner = screen.Add<UIPanel>("Inner", {"UIPanel"}, screen.m_Panel, 0, 0);
    inner->alpha = 0.5f;
    inner->clipping = true;
    inner->clipRange = {0, 0, 100, 100};
    screen.AddSprite(inner, 0, 0, 0);
    screen.AddSprite(inner, 200, 0, 1);
    screen.m_Panel->Refill();
    inner->Refill();
    // A widget belongs to the nearest panel above it, so the outer panel has no batch at all for
    // the atlas, not an empty one.
    EXPECT_EQ(BatchOf(*screen.m_Panel, screen.AtlasID()), nullptr) << "the inner panel draws its own widgets";
    const UIDrawBatch* drawn = BatchOf(*inner, screen.AtlasID());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->quads.QuadCount(), 1u) << "the sprite outside the clip adds no quad";
    // 63.75 rounds to 64. The outer panel's alpha reaches the inner one's quads although the outer
    // panel does not draw them.
    EXPECT_EQ(drawn->quads.GetColors()[0].a, 64) << "255 x 0.5 x 0.5";
}

TEST(UIScreen, DepthOrdersQuadsWhateverTheOrderOfTheObjects) {
    UIScreen screen;
    // The x of 1, 2 or 3 serves as a name for the sprite in the checks below. Depths 5, -1 and 2
    // must come out as the second, the third, then the first.
    screen.AddSprite(screen.m_Panel, 1, 0, 5);
    screen.AddSprite(screen.m_Panel, 2, 0, -1);
    screen.AddSprite(screen.m_Panel, 3, 0, 2);
    screen.m_Panel->Refill();
    const UIDrawBatch* drawn = BatchOf(*screen.m_Panel, screen.AtlasID());
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->quads.QuadCount(), 3u);
    EXPECT_EQ(drawn->quads.GetPositions()[0].x, 2 - 16);
    EXPECT_EQ(drawn->quads.GetPositions()[4].x, 3 - 16);
    EXPECT_EQ(drawn->quads.GetPositions()[8].x, 1 - 16);
}

// A screen whose widgets alternate between two materials up its depths draws more batches than a
// depth step holds: every one still draws after the one below it.
TEST(UIScreen, ManyBatchesOfOnePanelKeepTheirDrawingOrder) {
    UIScreen screen;
    // A pair makes two batches, so this many pairs fill twice the queues that one depth step
    // holds, whatever that constant is.
    constexpr int32_t kPairs = UIDrawCall::kQueuesPerDepth;
    for (int32_t pair = 0; pair < kPairs; ++pair) {
        // Sprites take the even depths and pictures the odd ones, so no two sprites are neighbours
        // and their batches cannot be joined.
        screen.AddSprite(screen.m_Panel, 0, 0, 2 * pair);
        UITexture* picture = screen.Add<UITexture>("Picture", {"UITexture"}, screen.m_Panel, 0, 0);
        picture->mainTexture = screen.AtlasTexture();
        picture->depth = 2 * pair + 1;
    }
    screen.m_Panel->Refill();
    const std::vector<UIDrawBatch>& batches = screen.m_Panel->GetBatches();
    ASSERT_EQ(batches.size(), static_cast<size_t>(2 * kPairs));
    int32_t below = 0;
    for (size_t index = 0; index < batches.size(); ++index) {
        // The sprites' material comes back once for each pair, so the key alone would find the
        // same draw call again; the occurrence tells them apart.
        const UIDrawCall* call = screen.m_Panel->GetDrawCall(batches[index].material, batches[index].occurrence);
        ASSERT_NE(call, nullptr) << "batch " << index;
        const int32_t queue = call->GetMaterial().renderQueue();
        // Strictly greater, because two batches sharing a queue would leave their order open.
        EXPECT_GT(queue, below) << "batch " << index << " draws no later than the one below it";
        below = queue;
    }
}

TEST(UIScreen, ALabelReLaysItsGlyphsAfterTheFontsAtlasIsRebuilt) {
    UIScreen screen;
    UILabel* label = screen.AddLabel(screen.m_Panel, "hi", true);
    screen.m_Panel->Refill();
    // Counted after the first refill, so the checks below see only what later refills ask for.
    const int32_t requests = screen.m_Font.GetRequests();
    screen.m_Panel->Refill();
    EXPECT_EQ(screen.m_Font.GetRequests(), requests) << "an unchanged label is not laid again";
    label->fontSize = 20;
    screen.m_Panel->Refill();
    EXPECT_EQ(screen.m_Font.GetRequests(), requests + 1) << "a new size lays it again";
    // Back to the first size, so that the coordinates before and after the rebuild are of the same
    // glyph at the same size.
    label->fontSize = 16;
    screen.m_Panel->Refill();
    const float before = BatchOf(*screen.m_Panel, GridGlyphSource::kTextureID)->quads.GetUVs()[0].y;
    screen.m_Font.Rebuild();
    screen.m_Panel->Refill();
    const float after = BatchOf(*screen.m_Panel, GridGlyphSource::kTextureID)->quads.GetUVs()[0].y;
    EXPECT_NE(after, before);
    // The v of the row in which the h stands now: the cell divided by 16 in whole numbers, then by
    // the 16 rows.
    EXPECT_EQ(after, static_cast<float>(screen.m_Font.CellOf(u'h') / 16) / 16);
}

// The late step, in which the panels draw what changed.
void LateStep(std::initializer_list<UIPanel*> panels) {
    // Calls the panels directly, in the order given, without running a frame of the scene. Callers
    // name a panel before the ones nested in it.
    for (UIPanel* panel : panels)
        panel->LateUpdate();
}

// Gives 0 both for a missing batch and for one without quads, so callers need not care which of
// the two a panel leaves behind. It counts the first batch of the key alone.
size_t QuadsOf(UIPanel& panel, int32_t key) {
    const UIDrawBatch* batch = BatchOf(panel, key);
    return batch != nullptr ? batch->quads.QuadCount() : 0;
}

TEST(UIScreen, WhateverChangesInPlaceIsDrawnInTheNextLateStep) {
    UIScreen screen;
    UIPanel* inner = screen.Add<UIPanel>("Inner", {"UIPanel"}, screen.m_Panel, 0, 0);
    UISprite* sprite = screen.AddSprite(inner, 10, 5, 0);
    UISprite* behind = screen.AddSprite(inner, 100, 5, 1);
    UILabel* label = screen.AddLabel(inner, "hi", true);
    LateStep({screen.m_Panel, inner});
    // Both lambdas return a copy of the quads and look the batch up afresh, so a check sees the
    // latest step. They read through the pointer unchecked, so they suit cases in which the batch
    // exists.
    const auto sprites = [&] { return BatchOf(*inner, screen.AtlasID())->quads; };
    const auto glyphs = [&] { return BatchOf(*inner, GridGlyphSource::kTextureID)->quads; };
    const OrvexEngine::Texture texture = screen.m_Atlas->GetTexture();
    // Of the h, which also begins the later text hey. The change of text therefore leaves this
    // value alone, and the rebuild is what must move it.
    const float firstGlyphV = glyphs().GetUVs()[0].y;

    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool()> drawn;
    };
    // The cases run on one screen and build on each other, so their order matters. After the depth
    // case the sprite at 100 is quad 0 and the first sprite quad 1, which is why the sprite case
    // reads vertex 4. In the same way the alpha goes from 128 to 64 when the panel above is halved
    // too.
    const Case cases[] = {
        {"colour", [&] { sprite->color.g = 0; }, [&] { return sprites().GetColors()[0].g == 0; }},
        {"size", [&] { sprite->width = 10; }, [&] { return sprites().GetPositions()[0].x == 10 - 5; }},
        {"depth", [&] { sprite->depth = 2; }, [&] { return sprites().GetPositions()[0].x == 100 - 16; }},
        {"position",
         [&] {
             // A world position, equal to the place in the panel because the panel still stands at
             // the origin.
             ScriptBehaviour(behind).transform().position({60, 5, 0});
         },
         [&] { return sprites().GetPositions()[0].x == 60 - 16; }},
        {"the panel moved",
         [&] {
             // The widgets move along with their panel, so their places relative to it stay: the
             // bottom edge is still 5 - 4 = 1.
             ScriptBehaviour(inner).transform().position({0, 50, 0});
         },
         [&] { return sprites().GetPositions()[0].y == 5 - 4; }},
        {"sprite", [&] { sprite->spriteName = OrvexEngine::String("white"); },
         [&] { return sprites().GetUVs()[4].x == 0; }},
        {"text", [&] { label->text = OrvexEngine::String("hey"); },
         [&] { return glyphs().QuadCount() == 3; }},
        {"the font's atlas rebuilt", [&] { screen.m_Font.Rebuild(); },
         [&] { return glyphs().GetUVs()[0].y != firstGlyphV; }},
        {"the atlas lost its texture",
         [&] { screen.m_Atlas->spriteMaterial.mainTexture(OrvexEngine::Texture()); },
         [&] { return BatchOf(*inner, screen.AtlasID()) == nullptr; }},
        {"the atlas got it back", [&] { screen.m_Atlas->spriteMaterial.mainTexture(texture); },
         [&] { return QuadsOf(*inner, screen.AtlasID()) == 2; }},
        {"the panel's alpha", [&] { inner->alpha = 0.5f; },
         [&] { return sprites().GetColors()[0].a == 128; }},
        {"the alpha of the panel above", [&] { screen.m_Panel->alpha = 0.5f; },
         [&] { return sprites().GetColors()[0].a == 64; }},
        {"the panel's layer", [&] { ScriptBehaviour(inner).gameObject().layer(5); },
         [&] { return inner->GetDrawCall(screen.AtlasID())->GetObject().layer() == 5; }},
        {"the scale, flat as a stretched list's",
         [&] {
             // The width of 32 doubles about the centre, so the left edge is 60 - 32 = 28. With a
             // z scale of 0 the transform's matrix has no inverse, and the widget must still be
             // placed and sized in x and y.
             ScriptBehaviour(behind).transform().localScale({2, 1, 0});
         },
         [&] { return sprites().GetPositions()[0].x == 60 - 32 && sprites().GetPositions()[0].y == 5 - 4; }},
        {"the clip",
         [&] {
             inner->clipping = true;
             // The first sprite, centred on 10, falls outside. The widened one runs from 28 to 92,
             // so it is cut and still counts as a quad.
             inner->clipRange = {80, 0, 40, 40};
         },
         [&] { return QuadsOf(*inner, screen.AtlasID()) == 1; }},
    };
    // A failed check does not stop the loop, so a case that was not drawn can make the ones after
    // it fail as well.
    for (const Case& c : cases) {
        c.make();
        LateStep({screen.m_Panel, inner});
        EXPECT_TRUE(c.drawn()) << c.change;
    }
}

// The panels of a frame share one read of each atlas: a change between frames reaches every one.
TEST(UIScreen, EveryPanelOverAnAtlasDrawsItsNewTextureInTheNextLateStep) {
    UIScreen screen;
    UIPanel* other = screen.Add<UIPanel>("Other", {"UIPanel"}, nullptr, 0, 0);
    screen.AddSprite(screen.m_Panel, 0, 0, 0);
    screen.AddSprite(other, 0, 0, 0);
    LateStep({screen.m_Panel, other});
    const auto firstU = [&](UIPanel& panel) { return BatchOf(panel, screen.AtlasID())->quads.GetUVs()[0].x; };
    ASSERT_EQ(firstU(*screen.m_Panel), 0.25f);
    const OrvexEngine::Texture texture = screen.m_Atlas->GetTexture();
    // 128 x 64 where the atlas was 64 x 32. The sprite's texels stay where they are, so its u
    // halves: 16 / 128 = 0.125.
    const OrvexEngine::Texture2D larger = OrvexEngine::Texture2D::New(2 * texture.width(), 2 * texture.height());

    screen.m_Atlas->spriteMaterial.mainTexture(larger);
    LateStep({screen.m_Panel, other});
    EXPECT_EQ(firstU(*screen.m_Panel), 0.125f) << "the sprite's texels in a texture twice as wide";
    EXPECT_EQ(firstU(*other), 0.125f);
    screen.m_Atlas->spriteMaterial.mainTexture(texture);
    LateStep({screen.m_Panel, other});
    EXPECT_EQ(firstU(*screen.m_Panel), 0.25f);
    EXPECT_EQ(firstU(*other), 0.25f);
    // Destroyed once the material and both panels are back on the first texture, so nothing here
    // still draws with it.
    OrvexEngine::Object::DestroyImmediate(larger);
}

// Screens step their panels every frame: one with nothing changed leaves the collector nothing to
// come for, its sprites' atlas texture and its label's font read as they are.
TEST(UIScreen, ALateStepWithNothingChangedMakesNoGarbage) {
    UIScreen screen;
    screen.AddSprite(screen.m_Panel, 10, 5, 0);
    screen.AddLabel(screen.m_Panel, "hi", true);
    // The first step fills the panel and may allocate, so the measure is taken after it.
    LateStep({screen.m_Panel});
    const size_t before = Orvex::ManagedHeap::GetAllocatedBytes();
    LateStep({screen.m_Panel});
    LateStep({screen.m_Panel});
    EXPECT_EQ(Orvex::ManagedHeap::GetAllocatedBytes(), before);
    // Guards against an empty result: a panel that had stopped drawing would allocate nothing
    // either.
    EXPECT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), 1) << "and the sprite is still drawn";
}

TEST(UIScreen, AWidgetAppearingGoingOrMovingIsDrawnByItsPanelInTheNextLateStep) {
    UIScreen screen;
    UIPanel* other = screen.Add<UIPanel>("Other", {"UIPanel"}, nullptr, 0, 0);
    UISprite* first = screen.AddSprite(screen.m_Panel, 0, 0, 0);
    LateStep({screen.m_Panel, other});
    ASSERT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), 1u);
    // Added after a step, so the panel has already drawn without it. The first case therefore
    // changes nothing and just takes the next step.
    UISprite* second = screen.AddSprite(screen.m_Panel, 50, 0, 0);
    const OrvexEngine::GameObject secondObject = ScriptBehaviour(second).gameObject();

    struct Case {
        const char* change;
        std::function<void()> make;
        size_t drawnHere, drawnThere;
    };
    // The counts carry on from case to case. Once the second sprite has moved, each panel draws
    // one; destroying the first then leaves 0 here and 1 there.
    const Case cases[] = {
        {"added", [] {}, 2, 0},
        {"disabled", [&] { ScriptBehaviour(second).enabled(false); }, 1, 0},
        {"enabled", [&] { ScriptBehaviour(second).enabled(true); }, 2, 0},
        {"its object deactivated", [&] { secondObject.SetActive(false); }, 1, 0},
        {"its object activated", [&] { secondObject.SetActive(true); }, 2, 0},
        {"moved to the other panel",
         [&] { secondObject.transform().SetParent(ScriptBehaviour(other).transform(), true); }, 1, 1},
        {"destroyed", [&] { OrvexEngine::Object::DestroyImmediate(ScriptBehaviour(first).gameObject()); }, 0,
         1},
    };
    for (const Case& c : cases) {
        c.make();
        LateStep({screen.m_Panel, other});
        EXPECT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), c.drawnHere) << c.change;
        EXPECT_EQ(QuadsOf(*other, screen.AtlasID()), c.drawnThere) << c.change;
    }
}

TEST(UIScreen, APanelAddedBetweenTakesItsWidgetsAndGivesThemBackWhenItGoes) {
    UIScreen screen;
    const OrvexEngine::GameObject group =
        ScriptBehaviour(screen.AddSprite(screen.m_Panel, 0, 0, 0)).gameObject();
    // A sprite below a sprite, so the group is a widget itself and also the parent of one.
    screen.AddSprite(group.GetComponent<UISprite>(), 20, 0, 0);
    LateStep({screen.m_Panel});
    ASSERT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), 2u);

    // The panel sits on the group's own object, and it takes the sprite on that object as well as
    // the one below: 2 quads for it and 0 for the panel above.
    UIPanel* added = group.AddComponent<UIPanel>();
    LateStep({screen.m_Panel, added});
    EXPECT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), 0u);
    EXPECT_EQ(QuadsOf(*added, screen.AtlasID()), 2u);

    screen.m_Panel->alpha = 0.5f;
    LateStep({screen.m_Panel, added});
    EXPECT_EQ(BatchOf(*added, screen.AtlasID())->quads.GetColors()[0].a, 128) << "faded by the panel above";

    // Destroys the component and not its object, so both sprites live on and fall back to the
    // panel above.
    OrvexEngine::Object::DestroyImmediate(ScriptBehaviour(added));
    LateStep({screen.m_Panel});
    EXPECT_EQ(QuadsOf(*screen.m_Panel, screen.AtlasID()), 2u);
}

TEST(UIScreen, ToolsAddChildrenSwitchWholeBranchesAndDetachWhatTheyDestroy) {
    UIScreen screen;
    const OrvexEngine::GameObject panel = ScriptBehaviour(screen.m_Panel).gameObject();
    // Stands outside the panel, at (50, 50), and serves as the prefab. The copy's local x of 0
    // below shows that AddChild does not carry the prefab's place over.
    UISprite* sprite = screen.AddSprite(nullptr, 50, 50, 0);
    const OrvexEngine::GameObject prefab = ScriptBehaviour(sprite).gameObject();
    const OrvexEngine::GameObject child = UITools::AddChild(panel, prefab);
    ASSERT_TRUE(child);
    EXPECT_EQ(panel.transform().childCount(), 1);
    EXPECT_EQ(child.transform().localPosition().x, 0);
    // Returns the component already there; a second one on the same object would be a different
    // pointer.
    EXPECT_EQ(UITools::AddMissingComponent<UISprite>(prefab), sprite);
    UILocalize* added = UITools::AddMissingComponent<UILocalize>(child);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(UITools::AddMissingComponent<UILocalize>(child), added);
    const OrvexEngine::GameObject grandchild = UITools::AddChild(child, prefab);
    // Switched off by its own flag, which activating a parent would not change. The check on
    // activeSelf after the next call shows that the tool goes down the whole branch.
    grandchild.SetActive(false);
    UITools::SetActive(panel, true);
    EXPECT_TRUE(grandchild.activeSelf());
    UITools::SetActive(panel, false);
    EXPECT_FALSE(child.activeSelf());
    // Active again before the destruction, so that the child goes as a live object would.
    UITools::SetActive(panel, true);

    UITools::Destroy(child);
    EXPECT_EQ(panel.transform().childCount(), 0) << "detached in the frame it is destroyed";
    // Detached at once but still alive: the destruction waits for the frame run next, after which
    // the handle turns false.
    EXPECT_TRUE(child);
    screen.m_Scene.RunFrame();
    EXPECT_FALSE(child);
}

} // namespace
} // namespace Game::UITests
