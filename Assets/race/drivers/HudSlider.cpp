/*
 * Puts a gate in front of the kit slider's press and drag handlers: while ignoreDrag is set a
 * touch is dropped, otherwise it passes on unchanged.
 */
#include "Assets/race/drivers/HudSlider.h"

namespace Game {

void HudSlider::Construct() {
    // Starts closed, and nothing in this class opens it: the owner has to clear the flag.
    ignoreDrag = true;
}

void HudSlider::OnPressBackground(OrvexEngine::GameObject go, bool isPressed) {
    if (!ignoreDrag)
        UISlider::OnPressBackground(go, isPressed);
}

void HudSlider::OnDragBackground(OrvexEngine::GameObject go, Orvex::Vector2Layout delta) {
    if (!ignoreDrag)
        UISlider::OnDragBackground(go, delta);
}

void HudSlider::OnPressForeground(OrvexEngine::GameObject go, bool isPressed) {
    if (!ignoreDrag)
        UISlider::OnPressForeground(go, isPressed);
}

void HudSlider::OnDragForeground(OrvexEngine::GameObject go, Orvex::Vector2Layout delta) {
    if (!ignoreDrag)
        UISlider::OnDragForeground(go, delta);
}

} // namespace Game
