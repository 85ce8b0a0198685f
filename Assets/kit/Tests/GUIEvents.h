// Assets/kit/Tests/GUIEvents.h
#pragma once
// Real immediate-mode GUI events for a scene's OnGUI scripts, sent through the GUI manager as the
// player loop sends them. A test program has no built-in resources: a skin of plain styles is the
// default skin while this lives.
#include "OrvexEngine/Api/GUISkin.h"
#include "OrvexEngine/Api/Rect.h"

#include <cstdint>

namespace Game {

class GUIEvents {
public:
    GUIEvents();
    ~GUIEvents();
    GUIEvents(const GUIEvents&) = delete;
    GUIEvents& operator=(const GUIEvents&) = delete;

    // One event of that type (the input event's) at that point, in GUI space.
    void Send(int32_t type, float x = 0.0f, float y = 0.0f);
    // A press and release at the rectangle's centre.
    void Click(const OrvexEngine::Rect& rect);

private:
    OrvexEngine::GUISkin m_Skin;
};

} // namespace Game
