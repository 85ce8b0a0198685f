// Tools/ContentBuilder/Animation/AnimatorControllers.h
#pragma once
// The animator controllers and clips the content builder writes. The demo bundle's: one layer playing a state machine of two
// motionless states, "Idle" and "Run", with one transition from Idle to Run once "Speed" passes
// 0.5. The test character's: one layer of two looping states of a second, "Idle" and "Bend",
// playing the two clips, each crossfading into the other over half a second once it has played to
// its end. A result page's: one state playing its timeline once, from when the page shows.
#include "Runtime/Animation/AnimationEvent.h"

#include <vector>

namespace Orvex {

class AnimationClip;
class AnimatorController;

// A new controller named "DemoController"; null, with a line, when it cannot be made.
AnimatorController* MakeDemoController();
// A new controller named "CharacterController" over the two clips; null, with a line, on failure.
AnimatorController* MakeCharacterController(AnimationClip& idle, AnimationClip& bend);
// A new controller of the name playing the clip once; null, with a line, on failure.
AnimatorController* MakeOnceController(const char* name, AnimationClip& clip);
// The same with the state named as the screens play it by name ("Clip_first").
AnimatorController* MakeOnceController(const char* name, AnimationClip& clip, const char* state);
// A clip of that many seconds that moves nothing and sends each event's message at its time; null,
// with a line, on failure.
AnimationClip* MakeTimelineClip(const char* name, float seconds, const std::vector<AnimationEvent>& events);

} // namespace Orvex
