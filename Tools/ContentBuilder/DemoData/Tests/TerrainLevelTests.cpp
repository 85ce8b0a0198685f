// The terrain level, written by the content builder and loaded back through the persistent manager
// as a level file (on the loading thread, as a background load), stepped by the physics manager:
// the box falls onto the first terrain's height field and rests at the height the terrain answers.
#include "Tools/ContentBuilder/DemoData/TerrainLevel.h"

#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/DemoData/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex {
namespace {

// The level's objects, by path ID.
enum TerrainLevelPathID : int32_t {
    kTerrainReporterScript = 1,
    kWestData,
    kEastData,
    kWestObject,
    kWestCollider = kWestObject + 2,
    kEastObject,
    kEastCollider = kEastObject + 2,
    kDroppedBoxObject,
    kDroppedBoxBody = kDroppedBoxObject + 3,
    kTerrainLevelObjectCount = kDroppedBoxBody + 1,
};

class TerrainLevelTest : public PlayedLevelTest {
protected:
    TerrainLevelTest() : PlayedLevelTest(kTerrainLevelObjectCount) {}
    ~TerrainLevelTest() override {
        for (TerrainLevelPathID pathID : {kWestObject, kEastObject, kDroppedBoxObject})
            DestroyObjectHighLevel(Find(pathID), true);
        for (TerrainLevelPathID pathID : {kWestData, kEastData, kTerrainReporterScript})
            DestroySingleObject(Find(pathID));
    }
};

TEST_F(TerrainLevelTest, TheBoxFallsOntoTheTerrainAndRestsAtItsHeight) {
    ASSERT_TRUE(WriteTerrainLevel(GetLevelPath()));
    Load();
    auto* west = dynamic_cast<TerrainCollider*>(Find(kWestCollider));
    auto* east = dynamic_cast<TerrainCollider*>(Find(kEastCollider));
    auto* body = dynamic_cast<Rigidbody*>(Find(kDroppedBoxBody));
    ASSERT_TRUE(west != nullptr && east != nullptr && body != nullptr);
    ASSERT_NE(west->GetShape(), nullptr);
    ASSERT_NE(east->GetShape(), nullptr);
    EXPECT_EQ(west->GetShape()->getType(), Kit::kShapeHeightField);
    auto* data = dynamic_cast<TerrainData*>(Find(kWestData));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->GetHeightmap().IsValid());

    ConsoleCapture console;
    Step(200);
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Terrain West\n");
    const Vector3f position = body->GetPosition();
    const float ground = data->GetHeightmap().GetInterpolatedHeight((position.x - kTerrainLevelOffsetX) / kTerrainSide,
                                                                    position.z / kTerrainSide);
    EXPECT_NEAR(position.y - 0.5f, ground, 0.05f);
    EXPECT_NEAR(ground, TerrainLevelGroundHeight(position.x), 0.01f);
}

} // namespace
} // namespace Orvex
