// Assets/ui/UIBackdrop.h
#pragma once
// While a pop-up covers the whole view with its dim over a still screen, the panels under the dim
// are drawn once into a render texture and the UI camera draws that texture as one opaque
// full-screen quad in their place, then the pop-up's panels as before: a software rasterizer pays
// for every layer of the screen behind on every frame otherwise. The front-most panel holding a quad
// over the whole view stands for the pop-up. When that quad, its dim, is the first the pop-up draws,
// it goes into the texture too and is left out of the pop-up's batch while the texture shows, so
// that the dim costs nothing more than the copy; otherwise the panels under it are kept only when
// their quads fill the view at least once together (a screen's ground, or its widgets side by side),
// since the copy costs a whole view to draw. Once the pop-up too (or a screen over a ground of its
// own that covers the view) stood still for a frame, every panel goes into the texture, and a
// frame is that one quad, unless a renderer other than the panels' draws on their layer. They go
// to a layer the UI camera then leaves out and only the backdrop's own camera draws, which draws
// them into the texture; they come back as soon as one of them draws again (or moves), a panel
// appears or goes under the pop-up, the screen or the camera changes, and are drawn into the texture
// again only after a frame in which nothing under the pop-up changed, so that a screen animating
// under a pop-up is drawn as it would be without it. Where the copy could differ from the layers it
// stands for (a camera that keeps what earlier cameras drew, a second camera on the panels' layer,
// a render texture shown under the pop-up, panels whose draw order crosses the pop-up's), nothing
// is kept.
#include <cstdint>
#include <vector>

namespace Game {

struct UIPanel;

class UIBackdrop {
public:
    // Just before the cameras draw, after the panels' late steps, with the enabled panels.
    static void BeforeFrameDraws(const std::vector<UIPanel*>& panels);
    // Whether the UI camera draws the kept texture in place of the panels under the pop-up.
    static bool IsShown();
    // How many times the panels under a pop-up were drawn into the texture.
    static uint32_t GetCacheDrawCount();
    // Gives the panels back and stops drawing the texture, keeping what it made for the next time.
    static void Hide();
    // Hides it and destroys the camera, texture and quad it made.
    static void Release();
};

} // namespace Game
