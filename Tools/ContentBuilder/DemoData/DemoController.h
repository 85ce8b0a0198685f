// Tools/ContentBuilder/DemoData/DemoController.h
#pragma once
// The demo's animator controllers. The bundle's: one layer playing a state machine of two
// motionless states, "Idle" and "Run", with one transition from Idle to Run once "Speed" passes
// 0.5. The test character's: one layer of two looping states of a second, "Idle" and "Bend",
// playing the two clips, each crossfading into the other over half a second once it has played to
// its end.
namespace Orvex {

class AnimationClip;
class AnimatorController;

// A new controller named "DemoController"; null, with a line, when it cannot be made.
AnimatorController* MakeDemoController();
// A new controller named "CharacterController" over the two clips; null, with a line, on failure.
AnimatorController* MakeCharacterController(AnimationClip& idle, AnimationClip& bend);

} // namespace Orvex
