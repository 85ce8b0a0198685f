// The 3D and 2D drop levels, written by the content builder and loaded back through the persistent
// manager as level files, stepped by the physics managers: the box falls, rests on the floor, and
// its script prints the collision it enters.
#include "Tools/ContentBuilder/EngineDemo/Drop2DLevel.h"
#include "Tools/ContentBuilder/EngineDemo/DropLevel.h"

#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex {
namespace {

// Each level's objects, by path ID; the two levels are laid out alike.
enum DropLevelPathID : int32_t {
    kReporterScript = 1,
    kFloorObject,
    kBoxObject = kFloorObject + 3,
    kBoxBody = kBoxObject + 3,
    kReporter,
    kLevelObjectCount = kReporter,
};

constexpr int32_t kSteps = 100;

class DropLevelTest : public PlayedLevelTest {
protected:
    DropLevelTest() : PlayedLevelTest(kLevelObjectCount) {}
    ~DropLevelTest() override {
        for (DropLevelPathID pathID : {kFloorObject, kBoxObject})
            DestroyObjectHighLevel(Find(pathID), true);
        DestroySingleObject(Find(kReporterScript));
    }
};

TEST_F(DropLevelTest, TheBoxFallsRestsOnTheFloorAndItsScriptPrintsTheCollisionOnce) {
    ASSERT_TRUE(WriteDropLevel(GetLevelPath()));
    Load();
    auto* body = dynamic_cast<Rigidbody*>(Find(kBoxBody));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPosition().y, kDropHeight);

    ConsoleCapture console;
    Step(kSteps);
    EXPECT_NEAR(body->GetPosition().y, kDropRestHeight, 0.02f);
    EXPECT_EQ(console.GetText(), "DropReporter: OnCollisionEnter with Floor\n");
}

TEST_F(DropLevelTest, The2DBoxFallsRestsOnThe2DFloorAndItsScriptPrintsTheCollisionOnce) {
    ASSERT_TRUE(WriteDrop2DLevel(GetLevelPath()));
    Load();
    auto* body = dynamic_cast<Rigidbody2D*>(Find(kBoxBody));
    ASSERT_NE(body, nullptr);
    const Transform& transform = *body->GetGameObject()->GetTransformComponent();
    EXPECT_EQ(transform.GetPosition().y, kDrop2DHeight);

    ConsoleCapture console;
    Step(kSteps);
    EXPECT_NEAR(transform.GetPosition().y, kDrop2DRestHeight, 0.02f);
    EXPECT_NEAR(transform.GetPosition().x, kDrop2DX, 0.001f);
    EXPECT_EQ(console.GetText(), "Drop2DReporter: OnCollisionEnter2D\n");
}

} // namespace
} // namespace Orvex
