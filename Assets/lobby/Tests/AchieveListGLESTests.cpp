// Assets/lobby/Tests/AchieveListGLESTests.cpp
// The achievement list drawn by the real OpenGL ES 2.0 device on Mesa (headless): a claimable
// entry's progress reads in gold on its undimmed background, a claimed one's in white and its
// background under the dimming overlay.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/lobby/AchieveScrollList.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/Tests/AchieveEntryPrefab.h"
#include "Assets/protocol/account/player_achieve_info.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace achieve_gles_tests {

using Orvex::GLESTestPixel;
using OrvexEngine::GameObject;
using A = AchieveDataManager;

constexpr int32_t kSize = 64;
using UITests::kUILayer;
constexpr float kRowHeight = 24;
// Where the list's grid stands once the list has placed it, with no pop-up scale.
constexpr float kGridX = 7;
constexpr float kGridY = -90 + 236;

// The grid font over an all-white texture, so that each glyph shows its label's colour.
class WhiteGlyphSource : public UITests::GridGlyphSource {
public:
    OrvexEngine::Material GetMaterial() const override { return m_Material.Get(); }
    ManagedRef<OrvexEngine::Material> m_Material;
};

OrvexEngine::Texture2D WhiteTexture(int32_t width, int32_t height) {
    const OrvexEngine::Texture2D texture = OrvexEngine::Texture2D::New(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            texture.SetPixel(x, y, {1, 1, 1, 1});
    texture.Apply();
    return texture;
}

void SetLayer(const GameObject& object) {
    object.layer(kUILayer);
    const OrvexEngine::Transform transform = object.transform();
    for (int32_t child = 0; child < transform.childCount(); ++child)
        SetLayer(transform.GetChild(child).gameObject());
}

struct LobbyRegistered {
    LobbyRegistered() { RegisterLobbyScripts(); }
};

class AchieveListGLES : public Orvex::GLES2ScreenTest, protected LobbyRegistered {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Frame = std::make_unique<UITests::UIFrameCamera>(kSize, kGridX, kGridY - kRowHeight / 2);
        m_Scene = std::make_unique<KitScene>(
            kLobbyAssemblyName, "", std::initializer_list<const char*>{kUIAssemblyName, kStartupAssemblyName,
                                                                       kRaceResultsAssemblyName, kUICommonAssemblyName,
                                                                       kShopAssemblyName});
        m_Shader = std::make_unique<UITests::UITestShader>();
        MakeAtlas();
        MakeFont();
        MakeList();
    }

    void TearDown() override {
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        UIGlyphSource::Install(nullptr);
        for (const OrvexEngine::Material material : {m_Font.m_Material.Get(), m_Atlas->spriteMaterial}) {
            OrvexEngine::Object::DestroyImmediate(material.mainTexture());
            OrvexEngine::Object::DestroyImmediate(material);
        }
        m_Font.m_Material.Reset();
        m_Scene.reset();
        m_Shader.reset();
        TearDownScreen();
    }

    void MakeAtlas() {
        GameObject atlas("Atlas");
        m_Atlas = atlas.AddComponent<UIAtlas>();
        m_Atlas->spriteMaterial = OrvexEngine::Material::New(m_Shader->GetShader());
        m_Atlas->spriteMaterial.mainTexture(WhiteTexture(16, 16));
        m_Atlas->sprites = static_cast<ArrayOf<UIAtlasSprite*>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<UIAtlasSprite*>(), 1));
        m_Atlas->sprites->begin()[0] = UIAtlasSprite::New("white", 0, 0, 16, 16);
    }

    void MakeFont() {
        const OrvexEngine::Material material = OrvexEngine::Material::New(m_Shader->GetShader());
        material.mainTexture(WhiteTexture(16, 16));
        m_Font.m_Material.Reset(material);
        UIGlyphSource::Install(&m_Font);
    }

    // Each entry a white band 60 x 20 under its dimming overlay (half-transparent black), with its
    // progress count's label over the band's left; the icons and status stay out of sight.
    GameObject MakeEntry() {
        const GameObject item = MakeAchieveEntryPrefab();
        const auto sprite = [&](const char* path, float x, int32_t width, int32_t depth, Orvex::ColorLayout colour) {
            UISprite* widget = UITools::FindChildComponent<UISprite>(item, path);
            widget->atlas = m_Atlas;
            widget->spriteName = OrvexEngine::String("white");
            widget->width = width;
            widget->height = 20;
            widget->depth = depth;
            widget->color = colour;
            OrvexEngine::ScriptBehaviour(widget).transform().localPosition({x, 0, 0});
        };
        GameObject band = GameObject("Band");
        band.transform().SetParent(item.transform(), false);
        UISprite* background = band.AddComponent<UISprite>();
        background->atlas = m_Atlas;
        background->spriteName = OrvexEngine::String("white");
        background->width = 60;
        background->height = 20;
        sprite("AchieveInfo/Sprite_dim", 0, 60, 5, {0, 0, 0, 0.5f});
        for (const char* away : {"AchieveInfo/CoinIcon", "AchieveInfo/GemIcon", "AchieveInfo/NoneIcon",
                                 "AchieveInfo/Sprite_title_emblem", "Status/Sprite_status_bg"})
            sprite(away, 200, 4, 0, {1, 1, 1, 1});
        UILabel* count = UITools::FindChildComponent<UILabel>(item, "AchieveInfo/Label-Count_left");
        count->width = 100;
        count->height = 20;
        count->depth = 3;
        OrvexEngine::ScriptBehaviour(count).transform().localPosition({30, 0, 0});
        SetLayer(item);
        return item;
    }

    void MakeList() {
        GameObject view("ScrollView");
        view.layer(kUILayer);
        view.AddComponent<UIPanel>();
        GameObject grid("Grid");
        grid.layer(kUILayer);
        grid.transform().SetParent(view.transform(), false);
        m_List = grid.AddComponent<AchieveScrollList>();
        UIGrid* rows = grid.AddComponent<UIGrid>();
        rows->arrangement = static_cast<int32_t>(UIGridArrangement::Vertical);
        rows->cellHeight = kRowHeight;
        m_List->Item = MakeEntry();
    }

    void DrawFrame() {
        m_Frame->DrawFrame(*m_Scene);
        m_Device->SetRenderTargets(m_BackColor, nullptr);
    }

    // The pixel at (x, y) from the first entry's centre, the camera's centre half a row below it.
    void ExpectPixel(int32_t x, int32_t y, const GLESTestPixel& expected, const char* what) const {
        m_Frame->ExpectPixel(x, y + static_cast<int32_t>(kRowHeight / 2), expected, what);
    }

    std::unique_ptr<UITests::UIFrameCamera> m_Frame;
    std::unique_ptr<KitScene> m_Scene;
    std::unique_ptr<UITests::UITestShader> m_Shader;
    WhiteGlyphSource m_Font;
    UIAtlas* m_Atlas = nullptr;
    AchieveScrollList* m_List = nullptr;
};

std::shared_ptr<brask::protocol::player_achieve_info> Entry(int32_t count, int32_t completed) {
    auto entry = brask::protocol::player_achieve_info::New();
    entry->SetPropTable(A::kAchieveNo, 1);
    entry->SetPropTable(A::kThreshold, 3);
    entry->SetPropTable(A::kAchieveCount, count);
    entry->SetPropTable(A::kAchieveCompleted, completed);
    return entry;
}

TEST_F(AchieveListGLES, ClaimableEntriesReadInGoldAndClaimedOnesAreDimmed) {
    m_List->ShowAchieveScrollList({Entry(3, 0), Entry(3, 1)});
    DrawFrame();
    // The count's first glyph, 8 wide from the label's left at x -20 and 16 tall from its top at y 10.
    ExpectPixel(-16, 2, {234, 189, 0, 255}, "the claimable entry's count, in gold");
    ExpectPixel(20, 0, {255, 255, 255, 255}, "the claimable entry's band, undimmed");
    // The overlay stands above the count, as the screen's prefab has it.
    ExpectPixel(-16, 2 - static_cast<int32_t>(kRowHeight), {128, 128, 128, 255},
                "the claimed entry's count, in white under the dimming overlay");
    ExpectPixel(20, -static_cast<int32_t>(kRowHeight), {128, 128, 128, 255}, "the claimed entry's band, dimmed");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace achieve_gles_tests
} // namespace Game
