// Runtime/IMGUI/GUILayoutCache.h
#pragma once

namespace Orvex {

// A script component's immediate-mode GUI layout cache: made empty at the component's first OnGUI,
// current while that OnGUI runs, and torn down with the component. The layout groups it will hold
// come with the GUI layout; until then it holds none.
class GUILayoutCache {
public:
    GUILayoutCache() = default;
    GUILayoutCache(const GUILayoutCache&) = delete;
    GUILayoutCache& operator=(const GUILayoutCache&) = delete;
};

} // namespace Orvex
