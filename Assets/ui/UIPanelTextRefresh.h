// Assets/ui/UIPanelTextRefresh.h
#pragma once
// A label that asks for glyphs the font's atlas lacks rebuilds the atlas, which moves every glyph:
// the labels panels laid earlier in the frame would draw the old atlas's places for a frame. Just
// before the frame draws, the panels lay their stale labels again, so a frame never shows them.
#include <cstdint>
#include <vector>

namespace Game {

struct UIPanel;

class UIPanelTextRefresh {
public:
    // The enabled panels, each watched while it is enabled.
    static void Add(UIPanel& panel);
    static void Remove(UIPanel& panel);

private:
    static void BeforeFrameDraws();
    static void Subscribe();
    static void Unsubscribe();
};

} // namespace Game
