// The terrain level, written by the content builder and loaded back through the persistent manager
// as a level file (on the loading thread, as a background load), stepped by the physics manager:
// the box falls onto the first terrain's height field and rests at the height the terrain answers.
#include "Tools/ContentBuilder/DemoData/TerrainLevel.h"

#include "OrvexEngine/TerrainClasses.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/DemoData/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace Orvex {
namespace {

// The level's objects, by path ID.
enum TerrainLevelPathID : int32_t {
    // The values must follow the order in which WriteTerrainLevel numbers its objects, since Find
    // looks each one up by this number. An object added in the middle of the level shifts every ID
    // after it.
    kTerrainReporterScript = 1,
    kWestData,
    kEastData,
    kWestObject,
    // The ID in between belongs to an object the tests do not name: with the west object at 4, the
    // collider is 6 and 5 is skipped.
    kWestCollider = kWestObject + 2,
    kEastObject,
    kEastCollider = kEastObject + 2,
    kDroppedBoxObject,
    kDroppedBoxBody = kDroppedBoxObject + 3,
    kFirstPassShader = kDroppedBoxBody + 2,
    kAddPassShader,
    kBaseMapShader,
    kTerrainMaterial,
    kTerrainScript,
    kWestTerrain,
    kEastTerrain,
    // One past the last path ID, because the numbering starts at 1: the east terrain is 21 and
    // this is 22.
    kTerrainLevelObjectCount,
};

class TerrainLevelTest : public PlayedLevelTest {
protected:
    TerrainLevelTest() : PlayedLevelTest(kTerrainLevelObjectCount) {}
    ~TerrainLevelTest() override {
        // The game objects go first, and their colliders, body and terrain scripts with them, so
        // nothing still uses the data, material and scripts destroyed below.
        for (TerrainLevelPathID pathID : {kWestObject, kEastObject, kDroppedBoxObject})
            DestroyObjectHighLevel(Find(pathID), true);
        // Users come before what they use here too: the material is destroyed before the shaders.
        for (TerrainLevelPathID pathID : {kWestData, kEastData, kTerrainScript, kTerrainMaterial, kBaseMapShader,
                                          kAddPassShader, kFirstPassShader, kTerrainReporterScript})
            DestroySingleObject(Find(pathID));
    }
};

TEST_F(TerrainLevelTest, TheBoxFallsOntoTheTerrainAndRestsAtItsHeight) {
    ASSERT_TRUE(WriteTerrainLevel(GetLevelPath()));
    Load();
    auto* west = dynamic_cast<TerrainCollider*>(Find(kWestCollider));
    auto* east = dynamic_cast<TerrainCollider*>(Find(kEastCollider));
    auto* body = dynamic_cast<Rigidbody*>(Find(kDroppedBoxBody));
    // An ASSERT leaves the test at once, which protects the dereferences below; an EXPECT would
    // carry on into a null pointer.
    ASSERT_TRUE(west != nullptr && east != nullptr && body != nullptr);
    ASSERT_NE(west->GetShape(), nullptr);
    ASSERT_NE(east->GetShape(), nullptr);
    EXPECT_EQ(west->GetShape()->getType(), Kit::kShapeHeightField);
    auto* data = dynamic_cast<TerrainData*>(Find(kWestData));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->GetHeightmap().IsValid());

    // Capturing starts after Load, so the comparison below sees only what the steps print.
    ConsoleCapture console;
    Step(200);
    // The whole text is compared, so a second contact, a hit on the east terrain or any other line
    // logged during the 200 steps fails the test too.
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Terrain West\n");
    const Vector3f position = body->GetPosition();
    // The heightmap is asked in fractions of the terrain's side, so the world position is first
    // made relative to the terrain: a box at kTerrainLevelOffsetX plus half of kTerrainSide asks
    // at 0.5. Only x has an offset to take off.
    const float ground = data->GetHeightmap().GetInterpolatedHeight((position.x - kTerrainLevelOffsetX) / kTerrainSide,
                                                                    position.z / kTerrainSide);
    // The body's position is the box's centre, half a unit above its underside.
    EXPECT_NEAR(position.y - 0.5f, ground, 0.05f);
    // Compares the loaded heightmap with the builder's own height function, which depends on x
    // alone. Without this, a box resting on wrongly stored heights would still pass the check
    // above.
    EXPECT_NEAR(ground, TerrainLevelGroundHeight(position.x), 0.01f);
}

// Loading enables both terrains' script components, which read their stored settings into the
// instances the terrain manager draws: the data of their own game object and the splat template.
TEST_F(TerrainLevelTest, BothTerrainsLoadEnabledWithTheirDataAndTheSplatTemplate) {
    ASSERT_TRUE(WriteTerrainLevel(GetLevelPath()));
    Load();
    ITerrainManager* manager = GetITerrainManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetActiveTerrains().size(), 2u);
    auto* material = dynamic_cast<Material*>(Find(kTerrainMaterial));
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), dynamic_cast<Shader*>(Find(kFirstPassShader)));
    for (const auto& [terrain, data] : {std::pair{kWestTerrain, kWestData}, std::pair{kEastTerrain, kEastData}}) {
        auto* component = dynamic_cast<ScriptBehaviour*>(Find(terrain));
        ASSERT_NE(component, nullptr);
        // The script's managed instance is read through its native layout, so TerrainLayout must
        // match the class's fields exactly.
        auto* fields = reinterpret_cast<TerrainLayout*>(component->GetInstance());
        ASSERT_NE(fields, nullptr);
        EXPECT_EQ(fields->m_TreeDistance, 5000.0f);
        // The field holds the native instance's address as an integer. Zero means that enabling
        // the script made no instance, and must be caught before the cast below.
        ASSERT_NE(fields->m_TerrainInstance, 0);
        const TerrainInstance& instance = *reinterpret_cast<TerrainInstance*>(fields->m_TerrainInstance);
        // References are compared by instance ID, which also shows that each terrain got its own
        // data and not its neighbour's.
        EXPECT_EQ(instance.GetTerrainData().GetInstanceID(), Find(data)->GetInstanceID());
        EXPECT_EQ(instance.materialTemplate.GetInstanceID(), material->GetInstanceID());
        EXPECT_EQ(instance.GetOwner(), component->GetGameObject());
    }
}

} // namespace
} // namespace Orvex
