// Assets/race_ui/hud/HudCameraFit.h
#pragma once
// Fits the display's camera on its object to the screen as the kit's UIRoot fits a screen's, but to
// what shows: the display is laid to a phone's upright screen, so the camera sees at least its
// minimum width, and while a panel wider than that shows (the mission's rank form, the options)
// at least that panel's width, so that a portrait window shows it whole. A phone's screen sees the
// read-outs and controls as laid while no wide panel shows.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct HudCameraFit : Orvex::ScriptBehaviourLayout {
    int32_t minimumWidth;
    int32_t minimumHeight;
    // Each wide panel and the width the camera sees while it shows, index by index.
    ArrayOf<OrvexEngine::GameObject>* widePanels;
    ArrayOf<int32_t>* widePanelWidths;

    // The width the camera is fitted to: the minimum, or the widest of the panels shown.
    int32_t WidthShown() const;

    void Start() { Fit(); }
    // A panel shows, the screen turns or its window is resized, at any frame.
    void Update() { Fit(); }

private:
    void Fit();
};

} // namespace Game
