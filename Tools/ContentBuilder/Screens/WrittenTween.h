// Tools/ContentBuilder/Screens/WrittenTween.h
#pragma once
// A tween is written with a curve: loaded without one, it gets an empty curve, which evaluates to 0
// and so holds the tween at its start. Every tween the builder adds takes the straight curve, which
// leaves its eased factor as it is.
namespace Orvex {
class ScriptBehaviour;
}

namespace Game {
struct UITweener;
}

namespace Game::WrittenTween {

// The tween the script is, null for any other script.
UITweener* TweenOf(Orvex::ScriptBehaviour& script);
// Gives the script the straight curve when it is a tween that has none; any other script is left.
void KeepCurve(Orvex::ScriptBehaviour& script);

} // namespace Game::WrittenTween
