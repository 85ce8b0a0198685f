// Assets/ui/UISlider.cpp
#include "Assets/ui/UISlider.h"

#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIOverride.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// The step is called by name, so a deriving class's replacement can run. The object goes in as its
// managed reference, the flag as an address that stays valid until the call returns.
void UISlider::OnPress(bool isPressed) {
    OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(this).gameObject();
    void* arguments[] = {object.ToManagedObject(), &isPressed};
    UIOverride::Call(this, "OnPressBackground", arguments, 2);
}

void UISlider::OnDrag(Orvex::Vector2Layout delta) {
    OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(this).gameObject();
    void* arguments[] = {object.ToManagedObject(), &delta};
    UIOverride::Call(this, "OnDragBackground", arguments, 2);
}

void UISlider::OnPressBackground(OrvexEngine::GameObject, bool isPressed) {
    // Letting go leaves the value where the last press or drag put it.
    if (isPressed)
        MoveToTouch();
    else
        InvokeIfSet(onDragFinished);
}

void UISlider::OnDragBackground(OrvexEngine::GameObject, Orvex::Vector2Layout) {
    MoveToTouch();
}

void UISlider::OnPressForeground(OrvexEngine::GameObject object, bool isPressed) {
    OnPressBackground(object, isPressed);
}

void UISlider::OnDragForeground(OrvexEngine::GameObject object, Orvex::Vector2Layout delta) {
    OnDragBackground(object, delta);
}

void UISlider::MoveToTouch() {
    const OrvexEngine::ScriptBehaviour self(this);
    const UIWidget* back = self.gameObject().GetComponent<UIWidget>();
    Orvex::Vector3Layout local{};
    // A zero width is refused here because the value is divided by it below.
    if (back == nullptr || back->width <= 0 || !UICamera::CurrentTouchIn(self.transform(), local))
        return;
    const float width = static_cast<float>(back->width);
    // Local x counts from the widget's centre, so half the width is added: on a width of 200, -50
    // gives 0.25 and 0 gives 0.5.
    set_value((local.x + width * 0.5f) / width);
}

} // namespace Game
