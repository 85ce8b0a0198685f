// Assets/ui/UIButtonColor.cpp
#include "Assets/ui/UIButtonColor.h"

#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Tints the target widget on a press and puts back the colour remembered at the first one.
UIWidget* UIButtonColor::TargetWidget() {
    const OrvexEngine::GameObject target =
        tweenTarget ? tweenTarget : OrvexEngine::ScriptBehaviour(this).gameObject();
    return target.GetComponent<UIWidget>();
}

void UIButtonColor::OnPress(bool isPressed) {
    if (!OrvexEngine::ScriptBehaviour(this).enabled())
        return;
    UIWidget* widget = TargetWidget();
    if (widget == nullptr)
        return;
    // Taken once, before the first tint: a second press without a release between would otherwise
    // remember the pressed colour as the default.
    if (!m_HasDefault) {
        m_DefaultColor = widget->color;
        m_HasDefault = true;
    }
    widget->color = isPressed ? pressed : m_DefaultColor;
}

} // namespace Game
