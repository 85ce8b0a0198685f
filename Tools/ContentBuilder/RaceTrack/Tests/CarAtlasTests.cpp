// The racing cars' skins on one atlas: the coordinates moved into a car's rectangle, one material
// for every racing car's body and wheels, and the ghost's own.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/drivers/Spawner.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Renderer.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The race scene's environment comes with the companions' tests of the same program.

TEST(CarAtlas, ACoordinateMovesIntoItsCarsRectangle) {
    const Orvex::RectLayout rect{0.5f, 0.0f, 0.5f, 0.5f};
    const struct {
        OrvexEngine::Vector2 uv;
        OrvexEngine::Vector2 atlas;
    } cases[] = {{{1, 1}, {1, 0.5f}}, {{0, 0}, {0.5f, 0}}, {{0.5f, 0.5f}, {0.75f, 0.25f}}};
    for (const auto& c : cases) {
        const OrvexEngine::Vector2 moved = Spawner::AtlasCoordinate(c.uv, rect);
        EXPECT_EQ(moved.x, c.atlas.x) << c.uv.x << "," << c.uv.y;
        EXPECT_EQ(moved.y, c.atlas.y) << c.uv.x << "," << c.uv.y;
    }
}

TEST(CarAtlas, TheRacingCarsShareOneMaterialAndTheGhostKeepsItsOwn) {
    AnyCarCard cards;
    const UITests::UITestShader shader;
    auto race = GhostLeagueRace(3, 1002);
    RaceScene scene(race, 3);
    ASSERT_TRUE(StartWithCarShaders(scene, shader.GetShader()));
    const auto bodyMaterial = [](OrvexEngine::GameObject car) {
        return car.transform().Find("CarBody").gameObject().GetComponent<OrvexEngine::Renderer>().sharedMaterial();
    };
    const OrvexEngine::GameObject first = race->raceCarData[0]->carGO.Get();
    const OrvexEngine::GameObject second = race->raceCarData[1]->carGO.Get();
    const OrvexEngine::GameObject ghost = race->ghostCarGo.Get();
    ASSERT_TRUE(first && second && ghost);
    const OrvexEngine::Material shared = bodyMaterial(first);
    ASSERT_TRUE(shared);
    EXPECT_EQ(bodyMaterial(second), shared);
    EXPECT_TRUE(shared.mainTexture());
    const OrvexEngine::Material own = bodyMaterial(ghost);
    ASSERT_TRUE(own);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own.color().a, 0.0f);
    // The skins are let go; the atlas stays, packed to no more than its first size (here with the
    // stand-in of the skins no data manager hands back).
    const Spawner* spawner = OrvexEngine::GameObject::Find("Spawner").GetComponent<Spawner>();
    EXPECT_EQ(spawner->thisTexture, 0);
    EXPECT_GT(spawner->textureAtlas.width(), 0);
    EXPECT_LE(spawner->textureAtlas.width(), Spawner::kAtlasSize);
    // Made by script, they outlive the test's scene.
    for (const OrvexEngine::Object made : {OrvexEngine::Object(shared), OrvexEngine::Object(own),
                                           OrvexEngine::Object(own.mainTexture()),
                                           OrvexEngine::Object(spawner->textureAtlas)})
        OrvexEngine::Object::DestroyImmediate(made);
}

} // namespace
} // namespace Game
