// Runtime/Input/InputManager.h
#pragma once
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// The global manager of input (manager-context slot 1): the mouse position, the quit request, and
// the per-frame input steps the player loop runs. The axes and input sources fill the steps in.
class InputManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 13;

    InputManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }

    // Per axis keeps the value of greatest magnitude over all input sources, then updates each source.
    virtual void UpdateAxes() {}
    // Clears the pressed-this-frame and released-this-frame key states and the frame's typed text.
    virtual void ClearFrameState() {}

    float GetMousePositionX() const { return m_MousePositionX; }
    float GetMousePositionY() const { return m_MousePositionY; }
    void SetMousePosition(float x, float y) {
        m_MousePositionX = x;
        m_MousePositionY = y;
    }

    // Set by a quit; the shell reads it after each frame.
    bool ShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }

private:
    float m_MousePositionX = 0.0f;
    float m_MousePositionY = 0.0f;
    bool m_ShouldQuit = false;
};

} // namespace Orvex
