// Tools/ContentBuilder/EngineDemo/UITestScreen.h
#pragma once
// A screen of the widget kit as a prefab in an asset bundle, for the kit's headless tests to load
// and play: the event camera, a panel, an atlas over its own texture, the built-in font, ten
// buttons in a grid in a scroll view, a label, a group of three toggles and an input.
#include <string>

namespace Orvex {

constexpr const char* kUITestScreenAsset = "screen";
// The screen's buttons message the screen's root object with themselves.
constexpr const char* kUITestScreenMessage = "OnButton";

// Writes a compressed container at the path holding the asset bundle "CAB-uiscreen", whose main
// asset, kUITestScreenAsset, is the root game object "Screen" with, one pixel a unit around the
// origin of a 640 x 480 window:
//   "Camera" at (0, 0, -100): an orthographic camera of size 240 with the event camera, which
//     takes the default layer;
//   "Atlas": the atlas, a material over the kit's shader and a 64 x 32 texture, with the sprites
//     "button" (32 x 8 at (16, 0)) and "white" (16 x 16 at (0, 16));
//   "Panel": the panel of the label "Title" (at (-200, 200), "Rows" in the built-in font), the
//     toggles "Toggle0" to "Toggle2" (40 x 40 at (220, 100 - 60 i), group 1, the first on) and the
//     input "Input" (160 x 40 at (-220, -150), at most 12 characters, its label "InputLabel");
//   "Scroll": a vertical scroll view, a panel clipped to 200 x 200 at the origin that springs back
//     and does not drag when its list fits, over the grid "Grid" at (0, 80) and its ten rows
//     "Button0" to "Button9", 100 x 40 one under another, each a button that drags the view and
//     sends kUITestScreenMessage. The grid centres on a child asked.
// Every control has a box collider fitted to its sprite. The engine's classes, the managed runtime
// and the kit's scripts must be up, with the bundle class registered before the engine's classes.
// False, with a line, on failure.
bool WriteUITestScreen(const std::string& path);

} // namespace Orvex
