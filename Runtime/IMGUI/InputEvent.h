// Runtime/IMGUI/InputEvent.h
// One input or GUI event of the immediate-mode GUI: the pointer, keyboard, command, repaint and
// layout events its controls react to.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>

namespace Orvex {

struct InputEvent {
    enum Type : int32_t {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kDragExited = 15,
    };
    // Bit 0 of the modifiers.
    static constexpr int32_t kShift = 1;

    int32_t type = kIgnore;
    float mousePositionX = 0.0f;
    float mousePositionY = 0.0f;
    float deltaX = 0.0f;
    float deltaY = 0.0f;
    int32_t button = 0;
    int32_t modifiers = 0;
    // Mouse events made from touches carry 1.
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    int32_t keyCode = 0;
    EngineString commandName;
};

} // namespace Orvex
