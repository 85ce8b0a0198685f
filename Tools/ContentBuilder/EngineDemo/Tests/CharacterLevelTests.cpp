// The test character, written by the content builder and loaded back as a level file, played by the
// loop's animator slots: its controller holds the chain straight, crossfades it into the bend at the
// end of Idle, and back again at the end of Bend.
#include "Tools/ContentBuilder/EngineDemo/CharacterLevel.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Orvex {
namespace CharacterLevelTests {
namespace {

// The level's objects, by path ID.
enum CharacterLevelPathID : int32_t {
    kReporterScript = 1,
    kStraightClip,
    kBentClip,
    kController,
    kBodyMesh,
    kCharacterObject,
    kBone1Transform = kCharacterObject + 5,
    kBodyObject = kCharacterObject + 8,
    kCharacterAnimator = kBodyObject + 2,
    kBodyRenderer,
    kReporter,
    kLevelObjectCount = kReporter,
};

constexpr float kFrame = 0.1f;

class CharacterLevelTest : public PlayedLevelTest {
protected:
    CharacterLevelTest() : PlayedLevelTest(kLevelObjectCount) { SetAnimationWorldPlayingQuery(&IsWorldPlaying); }
    ~CharacterLevelTest() override {
        DestroyObjectHighLevel(Find(kCharacterObject), true);
        for (CharacterLevelPathID pathID : {kBodyMesh, kController, kStraightClip, kBentClip, kReporterScript})
            DestroySingleObject(Find(pathID));
        SetAnimationWorldPlayingQuery(nullptr);
        GetTimeManager()->SetSteppedFrames(false);
    }

    // The frames' animator passes, as the loop runs them.
    void RunFrames(int count) {
        const PlayerLoopHooks& hooks = GetPlayerLoopHooks();
        for (int frame = 0; frame < count; ++frame) {
            GetTimeManager()->Update();
            CallPlayerLoopHook(hooks.animatorFirstPass);
            CallPlayerLoopHook(hooks.animatorSecondPass);
        }
    }
    // Bone1's turn about z, in degrees.
    float Bend() {
        const Quaternionf q = static_cast<Transform*>(Find(kBone1Transform))->GetLocalRotation();
        return 2.0f * std::atan2(q.z, q.w) * 180.0f / 3.14159265f;
    }
};

TEST_F(CharacterLevelTest, TheChainCrossfadesIntoTheBendAndBackWithoutEnd) {
    ASSERT_TRUE(WriteCharacterLevel(GetLevelPath()));
    Load();
    auto* animator = dynamic_cast<Animator*>(Find(kCharacterAnimator));
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(dynamic_cast<Transform*>(Find(kBone1Transform)), nullptr);
    GetTimeManager()->SetFixedDeltaTime(kFrame);
    GetTimeManager()->SetSteppedFrames(true);
    GetTimeManager()->Update();

    // Idle for a second, half a second into the bend, bent until the second second, half a second
    // back.
    RunFrames(3);
    EXPECT_NEAR(Bend(), 0.0f, 1e-3f) << "idle";
    RunFrames(9);
    EXPECT_GT(Bend(), 1.0f) << "fading into the bend";
    EXPECT_LT(Bend(), kCharacterBendDegrees - 1.0f);
    RunFrames(6);
    EXPECT_NEAR(Bend(), kCharacterBendDegrees, 1e-2f) << "bent";
    RunFrames(10);
    EXPECT_NEAR(Bend(), 0.0f, 1e-2f) << "straight again";
}

} // namespace
} // namespace CharacterLevelTests
} // namespace Orvex
