// The drop level, written by the content builder and loaded back through the persistent manager as
// a level file, stepped by the physics manager: the box falls, rests on the floor, and its script
// prints the collision it enters.
#include "Tools/ContentBuilder/DemoData/DropLevel.h"

#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/ContentBuilder/DemoData/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Orvex {
namespace {

// The level's objects, by path ID.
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

} // namespace
} // namespace Orvex
