// Platform/AppFramework/HardwareKeyboard.h
#pragma once
// The keys of a keyboard attached to the device, by their lower-case names ("b", "space", "left"):
// the window's back end records each press and release as it comes, and the engine's input step
// takes them once a frame, in their order, so that a key pressed and released between two frames
// still reads as pressed and released in the next. Main thread only.
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class HardwareKeyboard {
public:
    static HardwareKeyboard& Instance();

    void Press(std::string name, bool down);
    // The presses (true) and releases (false) since the last call.
    std::vector<std::pair<std::string, bool>> TakeChanges();

private:
    std::vector<std::pair<std::string, bool>> m_Changes;
};

} // namespace Orvex
