// Assets/league_cup/Tests/ScreenIdle.h
#pragma once
// Whether a league or cup screen has gone quiet: a test that proves a press leads nowhere waits for
// this rather than for a count of frames, which against the loopback peer is a clock.
namespace Orvex {
struct ScriptBehaviourLayout;
}

namespace Game {

// Every coroutine the screen and the menu loader ran has ended: what a press started through them (a
// load, a request, a presentation) has come, and nothing more comes of it.
bool ScreenAndLoaderIdle(Orvex::ScriptBehaviourLayout& screen);

} // namespace Game
