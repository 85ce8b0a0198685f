// Assets/lobby/Tests/ShopScreenGLESTests.cpp
// The gem shop as a player sees it over the lobby, drawn by the OpenGL ES device on Mesa: its
// ground, rows and close button over the lobby's panels and inside the lobby's screen.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/shop/ShopUIManager.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

#include <optional>

namespace Game {
namespace {

class ShopScreenGLES : public LobbyFrameTest {
protected:
    ShopScreenGLES() : LobbyFrameTest(512) {}

    void SetUp() override {
        LobbyFrameTest::SetUp();
        m_Lobby.emplace();
    }
    void TearDown() override {
        // The rows and the panels' draw calls stand under objects the built content frees one by one.
        if (const OrvexEngine::GameObject panel = m_Lobby->Find("Panel-Shop"))
            if (ShopUIManager* shop = panel.GetComponent<ShopUIManager>())
                for (const OrvexEngine::GameObject& row : shop->Rows())
                    OrvexEngine::Object::DestroyImmediate(row);
        ReleaseDrawCalls(*m_Lobby);
        ReleaseFrame();
        m_Lobby.reset();
        LobbyFrameTest::TearDown();
    }
    // The atlas under the object.
    void DrawAtlasOf(const OrvexEngine::GameObject& holder) {
        const OrvexEngine::GameObject object = UITools::FindChild(holder, "Atlas");
        DrawAtlas(object ? object.GetComponent<UIAtlas>() : nullptr);
    }
    void DrawFrame() { LobbyFrameTest::DrawFrame(*m_Lobby); }

    std::optional<LobbyScene> m_Lobby;
};

// The layout's colours over the atlas's white, and the operator's jacket in the lobby's pictures.
constexpr Orvex::GLESTestPixel kGround{226, 230, 238, 255};
constexpr Orvex::GLESTestPixel kButton{240, 150, 40, 255};
constexpr Orvex::GLESTestPixel kFigure{40, 70, 140, 255};

TEST_F(ShopScreenGLES, GemShopRowsAndCloseButtonDrawOverTheLobbyInsideTheScreen) {
    LobbyScene& lobby = *m_Lobby;
    // Two plain products: the shop lists two rows.
    for (const auto& [productNo, price] : {std::pair{int16_t(20), u"1,100"}, std::pair{int16_t(30), u"2,200"}})
        lobby.Peer().Items().SetShopProduct(314, productNo, {{513, 500}, {515, 100}},
                                            {{520, price}, {521, u"gems.a"}, {525, u"Gems"}});
    lobby.Start();
    ASSERT_TRUE(lobby.RunUntil([&] { return lobby.Screen() != nullptr && lobby.Screen()->enableClick; }));
    const OrvexEngine::GameObject main = OrvexEngine::ScriptBehaviour(lobby.Screen()).gameObject();
    for (const OrvexEngine::GameObject& holder : {main, lobby.Find("Panel-Shop"), lobby.Find("Panel-Popup")})
        ASSERT_NO_FATAL_FAILURE(DrawAtlasOf(holder));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    DrawFrame();
    ExpectColour(PixelAt(330, -60), kFigure, "the lobby's operator before the shop");
    ExpectColour(PixelAt(340, 285), kGround, "the lobby's ground before the shop");
    // The trophy shop's button, at (-126, 330), by its corner clear of its plus.
    ExpectColour(PixelAt(-112, 316), kButton, "the trophy shop's button");

    ShopUIManager& shop = *lobby.Find("Panel-Shop").GetComponent<ShopUIManager>();
    ASSERT_TRUE(LobbyScene::Click(main, "PanelTop/Button_gem"));
    ASSERT_TRUE(lobby.RunUntil([&] { return shop.isOpenShop && shop.Rows().size() == 2 && shop.IsEnabled(); }));
    DrawFrame();
    ExpectColour(PixelAt(330, -60), kGround, "the shop's ground over the operator");
    ExpectColour(PixelAt(340, 285), kButton, "the shop's close button");
    // The first row, its top 6 below the table's at 200, spans the ground's middle.
    for (float x : {-400.0f, 0.0f, 400.0f})
        ExpectColour(PixelAt(x, 120), kButton, "the first row's button");
}

} // namespace
} // namespace Game
