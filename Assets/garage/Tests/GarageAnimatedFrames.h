// Assets/garage/Tests/GarageAnimatedFrames.h
#pragma once
// A garage scene's frames with its legacy animations moved on in each, as the player loop moves
// them, and a clip's length in those frames; for effects whose clip's end tells the garage. A
// fixture holds it after its scene, whose frames leave the legacy animations to the player loop.
#include "Assets/kit/Tests/LegacyAnimationFrames.h"

#include <cstdint>
#include <functional>

namespace OrvexEngine {
class Animation;
}

namespace Game {

class GarageScene;

class GarageAnimatedFrames {
public:
    explicit GarageAnimatedFrames(GarageScene& scene) : m_Scene(scene) {}

    // Frames until the condition holds or the cap passes: the frames run.
    int32_t Until(const std::function<bool()>& condition, int32_t cap = 200);
    // The length of the animation's clip of that name in frames; 0 without the animation or clip.
    static int32_t ClipFrames(const OrvexEngine::Animation& animation, const char* clip);

private:
    GarageScene& m_Scene;
    Orvex::LegacyAnimationFrames m_Animations;
};

} // namespace Game
