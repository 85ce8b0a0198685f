// Assets/league_cup/Tests/CupScreenGLESTests.cpp
// The cup screen as a player sees it, drawn by the OpenGL ES device on Mesa: the class items side
// by side in their class colours on the screen's ground, a class's track picture over its colour,
// the point level's bar filled to the player's progress, and the joined class in the detail in its
// colour inside its pale selection line.
#include "Assets/data/DataManager.h"
#include "Assets/league_cup/Tests/CupScene.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/protocol/garage/player_car_info.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Game {
namespace {

class CupScreenGLES : public SceneFrameTest<CupScene> {
protected:
    // The cup opened by a player of level 10 who holds a car of grade 3.
    bool Open() {
        m_Scene->Lobby().Player().level = 10;
        m_Scene->Lobby().Player().config = {{20076, 3}};
        DataManager::GetStore()->playerCarDictionary.Set(3011, brask::protocol::player_car_info::New());
        return m_Scene->Open();
    }
};

bool Near(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected) {
    for (size_t channel = 0; channel < 3; ++channel)
        if (std::abs(pixel[channel] - expected[channel]) > 4)
            return false;
    return true;
}

// The peer's season gives 60 points level 2 (50 to 100): the bar, 240 wide about x = 200, stands a
// fifth full from its left edge.
TEST_F(CupScreenGLES, ClassItemsStandInTheirColoursAndTheBarShowsTheProgress) {
    CupScene& scene = *m_Scene;
    ASSERT_TRUE(Open());
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasCup));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    // Within each item, clear of its texts and icons, its class ground shows, in the class's colour.
    const struct {
        int32_t classNo;
        Orvex::GLESTestPixel colour;
    } items[] = {{1, {255, 53, 53, 255}}, {2, {56, 156, 255, 255}}};
    for (const auto& item : items) {
        const OrvexEngine::GameObject object = scene.ClassItem(item.classNo);
        ASSERT_TRUE(object) << item.classNo;
        const OrvexEngine::Vector3 at = object.transform().position();
        const Orvex::GLESTestPixel pixel = PixelAt(at.x + 115.0f, at.y - 100.0f);
        EXPECT_TRUE(Near(pixel, item.colour))
            << "class " << item.classNo << ": " << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    }
    EXPECT_EQ(scene.ClassItem(2).transform().position().x - scene.ClassItem(1).transform().position().x, 290.0f)
        << "side by side in the list's cells";
    const Orvex::GLESTestPixel filled = PixelAt(100.0f, -300.0f);
    const Orvex::GLESTestPixel track = PixelAt(200.0f, -300.0f);
    EXPECT_TRUE(Near(filled, {240, 150, 40, 255})) << int(filled[0]) << ", " << int(filled[1]) << ", " << int(filled[2]);
    EXPECT_TRUE(Near(track, {51, 51, 64, 255})) << int(track[0]) << ", " << int(track[1]) << ", " << int(track[2]);
    // Clear of every part the screen's own ground shows, not the black behind the screen.
    const Orvex::GLESTestPixel ground = PixelAt(300.0f, 150.0f);
    EXPECT_TRUE(Near(ground, {158, 173, 199, 255})) << int(ground[0]) << ", " << int(ground[1]) << ", " << int(ground[2]);
}

// A class item's track picture, once it has come, shows over the class's ground.
TEST_F(CupScreenGLES, AClassItemsTrackPictureShowsOverItsGround) {
    CupScene& scene = *m_Scene;
    ASSERT_TRUE(Open());
    const OrvexEngine::GameObject item = scene.ClassItem(1);
    ASSERT_TRUE(item);
    UITexture* thumb = item.transform().Find("Texture_thumb").gameObject().GetComponent<UITexture>();
    ASSERT_NE(thumb, nullptr);
    // The picture as the loader gives it: a material of the kit's shader over the texture.
    const OrvexEngine::Texture2D picture = OrvexEngine::Texture2D::New(4, 4);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            picture.SetPixel(x, y, {0.2f, 0.8f, 0.4f, 1});
    picture.Apply();
    thumb->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
    thumb->material.mainTexture(picture);
    OrvexEngine::ScriptBehaviour(thumb).gameObject().SetActive(true);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasCup));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(thumb).transform().position();
    const Orvex::GLESTestPixel pixel = PixelAt(at.x, at.y);
    EXPECT_TRUE(Near(pixel, {51, 204, 102, 255})) << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2]);
    // The picture and its material are the test's, as a loaded one's are the loader's.
    OrvexEngine::Object::DestroyImmediate(thumb->material);
    OrvexEngine::Object::DestroyImmediate(picture);
}

// Joined, the class stands in the detail in its own colour, the selection line a pale edge around it.
TEST_F(CupScreenGLES, TheJoinedClassKeepsItsColourInsideItsSelectionLine) {
    CupScene& scene = *m_Scene;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(CupScene::ClickMessage(scene.ClassItem(1))) << "the peer's class 1, joined";
    ASSERT_TRUE(scene.UntilOpen());
    const OrvexEngine::GameObject joined = scene.Screen()->m_goDummyClassClone;
    ASSERT_TRUE(joined);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(scene.Screen()->atlasCup));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    const OrvexEngine::Vector3 at = joined.transform().position();
    // The class is 260 wide, its line 268: 4 units of line show on each side.
    const Orvex::GLESTestPixel ground = PixelAt(at.x + 115.0f, at.y - 100.0f);
    const Orvex::GLESTestPixel line = PixelAt(at.x + 132.0f, at.y - 100.0f);
    EXPECT_TRUE(Near(ground, {255, 53, 53, 255})) << int(ground[0]) << ", " << int(ground[1]) << ", " << int(ground[2]);
    EXPECT_TRUE(Near(line, {226, 230, 238, 255})) << int(line[0]) << ", " << int(line[1]) << ", " << int(line[2]);
}

} // namespace
} // namespace Game
