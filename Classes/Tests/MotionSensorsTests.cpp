/*
 * Checks how motion readings are turned to the screen's orientation and how the accelerometer
 * starts from the player settings. The first test calls the turning functions alone; the others
 * share a fixture that lends its own settings object and a fixed reading to process-wide state.
 * Each of those sets the frequency before it starts the updates, then looks at the acceleration
 * list or the motion record.
 */
#include "Classes/MotionSensors.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Motion/MotionManager.h"
#include "Runtime/Input/AccelerationList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvex {
namespace {

TEST(MotionSensorsTest, ReadingsFollowTheScreenOrientation) {
    struct Case {
        int32_t orientation;
        Vector3f turned;
    };
    // Orientation 3 maps (x, y) to (-y, x), so (0.1, 0.2) becomes (-0.2, 0.1); 4 is the opposite
    // quarter turn, 2 negates both, and 0 reads like 1. The z value stays the same throughout.
    const Case cases[] = {
        {1, {0.1f, 0.2f, 0.3f}},  {2, {-0.1f, -0.2f, 0.3f}}, {3, {-0.2f, 0.1f, 0.3f}},
        {4, {0.2f, -0.1f, 0.3f}}, {0, {0.1f, 0.2f, 0.3f}},
    };
    for (const Case& c : cases) {
        const Vector3f turned = ToScreenOrientation(Vector3f(0.1f, 0.2f, 0.3f), c.orientation);
        EXPECT_EQ(turned.x, c.turned.x) << c.orientation;
        EXPECT_EQ(turned.y, c.turned.y) << c.orientation;
        EXPECT_EQ(turned.z, c.turned.z) << c.orientation;
    }
    // A device at rest seen in orientation 3 has that orientation's rotation as its attitude.
    const Quaternionf attitude = ToScreenOrientation(Quaternionf::identity, 3);
    // A quarter turn about z has sine and cosine of 45 degrees as z and w. Negating all four parts
    // would give the same rotation, but these checks fix the signs too.
    EXPECT_FLOAT_EQ(attitude.z, 0.70710677f);
    EXPECT_FLOAT_EQ(attitude.w, -0.70710677f);
    EXPECT_EQ(ToScreenOrientation(Quaternionf::identity, 1).w, 1.0f);
}

class MotionSensorsStartTest : public testing::Test {
protected:
    void SetUp() override {
        SetManagerInContext(kPlayerSettingsSlot, &m_Settings);
        MotionManager::SetAccelerometerSource([] { return MotionManager::Acceleration{0.1, 0.2, 0.3}; });
        ClearAccelerationList();
    }
    void TearDown() override {
        // Sampling stops while its source and settings still exist. The context holds a pointer to
        // a fixture member, so it is cleared before that member is destroyed.
        StopMotionUpdates();
        MotionManager::SetAccelerometerSource({});
        SetManagerInContext(kPlayerSettingsSlot, nullptr);
    }

    RunLoop m_Loop;
    PlayerSettings m_Settings{kMemManager, kCreateObjectDefault};
};

TEST_F(MotionSensorsStartTest, TheAccelerometerRunsAtTheSettingsFrequencyIntoTheList) {
    m_Settings.m_AccelerometerFrequency = 500;
    StartMotionUpdates(m_Loop);
    EXPECT_TRUE(IsAccelerometerRunning());
    // The loop is never turned here, so samples must arrive without it; the wait ends at the first
    // one or after 2000 sleeps.
    for (int i = 0; i < 2000 && GetAccelerationList().GetSamples().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::vector<AccelerationSample> samples = GetAccelerationList().GetSamples();
    ASSERT_FALSE(samples.empty());
    // Without a main view the orientation is unknown and the reading stays as the device gives it.
    EXPECT_EQ(samples.front().acceleration.y, 0.2f);
    StopMotionUpdates();
    EXPECT_FALSE(IsAccelerometerRunning());
}

TEST_F(MotionSensorsStartTest, AFrequencyOfZeroLeavesTheAccelerometerOff) {
    m_Settings.m_AccelerometerFrequency = 0;
    StartMotionUpdates(m_Loop);
    EXPECT_FALSE(IsAccelerometerRunning());
    // Only the call that makes the motion manager starts it.
    m_Settings.m_AccelerometerFrequency = 60;
    StartMotionUpdates(m_Loop);
    EXPECT_FALSE(IsAccelerometerRunning());
    SampleMotion();
    EXPECT_EQ(GetMotionRecord().attitude.w, 1.0f);
    EXPECT_EQ(GetMotionRecord().gravity.z, 0.0f);
}

} // namespace
} // namespace Orvex
