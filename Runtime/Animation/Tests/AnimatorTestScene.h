// Runtime/Animation/Tests/AnimatorTestScene.h
#pragma once
// An animator on an active game object playing a controller made in the controller's own
// allocator: one state machine of two states, "Idle" (0) and "Wave" (1), with a transition from
// Idle to Wave on the trigger "Jump"; parameters trigger "Jump", bool "Run", float "Speed" (driven
// by a curve of the first clip) and float "Weight". Each layer plays the machine, on the motion set
// it names (a synchronized layer names one above 0).
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;

// Bool slots: Jump 0, Run 1; float slots: Speed 0, Weight 1. With `armPath` set, Idle's clip holds
// the transform there at x = 1 and Wave's at x = 3; `ownClips` (Idle's, Wave's), when given, play
// instead.
struct AnimatorTestController {
    explicit AnimatorTestController(const std::vector<uint32_t>& layerMotionSets = {0}, float transitionDuration = 0.0f,
                                    uint32_t armPath = 0, const std::vector<AnimationClip*>& ownClips = {});
    AnimatorController& Get() const { return static_cast<AnimatorController&>(*controller); }

    std::unique_ptr<TestClip> clips[2];
    ObjectHandle controller;
};

// The log's warnings and errors while it lives.
struct LoggedMessages {
    LoggedMessages();
    ~LoggedMessages();
    std::vector<std::string>& texts;
};

// A stepped time manager of 0.1 s frames, a playing world and a game object "Hero" whose animator
// has the controller set; the animator is loaded (bound, listed) by Load.
class AnimatorScene {
public:
    static constexpr float kFrame = 0.1f;

    AnimatorScene();
    ~AnimatorScene();

    Animator& AddAnimator(AnimatorTestController& controller, int32_t updateMode = kUpdateNormal);
    GameObject& Hero() const { return *m_Hero; }
    TimeManager& Time() const { return *m_Time; }
    // One frame of the player loop's animator slots, after the time advanced.
    void RunFrame();

private:
    std::unique_ptr<TimeManager> m_Time;
    GameObject* m_Hero = nullptr;
};

} // namespace Orvex
