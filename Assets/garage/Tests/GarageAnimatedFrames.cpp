// Assets/garage/Tests/GarageAnimatedFrames.cpp
#include "Assets/garage/Tests/GarageAnimatedFrames.h"

#include "Assets/garage/Tests/GarageScene.h"
#include "OrvexEngine/Api/Animation.h"

namespace Game {

// Runs a scene's frames together with its legacy animations and measures clips in the same frames,
// so that a test can hold a wait against a clip's length. The condition is tested before each
// frame: one that already holds gives 0, one that never does gives the cap.
int32_t GarageAnimatedFrames::Until(const std::function<bool()>& condition, int32_t cap) {
    int32_t frames = 0;
    for (; frames < cap && !condition(); ++frames) {
        m_Scene.RunFrames(1);
        m_Animations.Step();
    }
    return frames;
}

int32_t GarageAnimatedFrames::ClipFrames(const OrvexEngine::Animation& animation, const char* clip) {
    const OrvexEngine::AnimationState state =
        animation ? animation[OrvexEngine::String(clip)] : OrvexEngine::AnimationState();
    // Half a frame is added before the cut to a whole number, so a length of 9.6 frames counts as
    // 10 and one of 9.4 as 9.
    return state ? static_cast<int32_t>(state.length() / Orvex::LegacyAnimationFrames::kFrameSeconds + 0.5f)
                 : 0;
}

} // namespace Game
