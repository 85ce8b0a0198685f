// Assets/ui/UIRoot.h
#pragma once
// Fits the UI camera on its object to the screen, portrait or landscape: its orthographic size
// shows at least the minimum height and, at the screen's aspect, the minimum width, so that a
// layout of that size stays whole in the window however it is turned.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIRoot : Orvex::ScriptBehaviourLayout {
    int32_t minimumWidth;
    int32_t minimumHeight;

    // Half the height the camera sees on a screen of that size; the minimum height's half on an
    // empty screen.
    static float OrthographicSizeFor(float minimumWidth, float minimumHeight, float screenWidth,
                                     float screenHeight);

    void Start() { Fit(); }
    // The screen turns, or its window is resized, at any frame.
    void Update() { Fit(); }

private:
    void Fit();
};

} // namespace Game
