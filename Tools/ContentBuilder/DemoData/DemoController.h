// Tools/ContentBuilder/DemoData/DemoController.h
#pragma once
// The demo bundle's animator controller: one layer playing a state machine of two motionless
// states, "Idle" and "Run", with one transition from Idle to Run once "Speed" passes 0.5.
namespace Orvex {

class AnimatorController;

// A new controller named "DemoController"; null, with a line, when it cannot be made.
AnimatorController* MakeDemoController();

} // namespace Orvex
