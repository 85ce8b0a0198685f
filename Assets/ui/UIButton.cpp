// Assets/ui/UIButton.cpp
#include "Assets/ui/UIButton.h"

#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Treats a button's collider as its touch switch and runs the click list when a click arrives.
bool UIButton::get_isEnabled() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (!self.enabled())
        return false;
    const OrvexEngine::Collider collider = self.gameObject().GetComponent<OrvexEngine::Collider>();
    return collider && collider.enabled();
}

// Leaves the component's own switch alone, so after a true the getter still answers false on a
// disabled component; without a collider nothing changes.
void UIButton::set_isEnabled(bool value) {
    if (const auto collider =
            OrvexEngine::ScriptBehaviour(this).gameObject().GetComponent<OrvexEngine::Collider>())
        collider.enabled(value);
}

void UIButton::OnClick() {
    if (OrvexEngine::ScriptBehaviour(this).enabled())
        EventDelegate::Execute(onClick);
}

} // namespace Game
