// Assets/kit/Tests/TwoStateController.h
#pragma once
// An animator controller for script-side tests, with the animators that play it: one layer playing
// two looping states, "Idle" (path "Base Layer.Idle", tag "Rest") and a second one (path
// "Base Layer." + its name), motionless unless given a clip each, Idle moving to the second at once
// on the trigger "Jump"; parameters trigger "Jump" and bool "Run". With a play flag, the bool of
// that name stands for "Run" and moves Idle to the second state while it is true and back while
// it is false.
#include "OrvexEngine/Api/Animator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
class AnimationClip;
class AnimatorController;
} // namespace Orvex

namespace Game::KitTests {

class TwoStateController {
public:
    // Clips, when given, are Idle's and the second state's, each played over a second.
    explicit TwoStateController(const char* second = "Wave", const std::vector<Orvex::AnimationClip*>& clips = {},
                                const char* playFlag = nullptr);
    // With the animators' game objects: their evaluation records reach their parts by offsets
    // alone, which a leak check cannot follow.
    ~TwoStateController();
    TwoStateController(const TwoStateController&) = delete;
    TwoStateController& operator=(const TwoStateController&) = delete;

    Orvex::AnimatorController& Get() const { return *m_Controller; }
    // An animator on a new active game object, bound to the controller.
    OrvexEngine::Animator NewAnimator(const char* objectName = "Actor");
    // An animator made elsewhere, bound to the controller and rebound.
    void Bind(const OrvexEngine::Animator& animator) const;

private:
    Orvex::AnimatorController* m_Controller;
    std::vector<int32_t> m_Objects;
};

} // namespace Game::KitTests
