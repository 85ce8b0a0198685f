// Assets/ui/UIToggle.cpp
#include "Assets/ui/UIToggle.h"

#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>
#include <vector>

namespace Game {
namespace {

// The enabled toggles, which the collector does not scan. A toggle leaves when it is disabled, or
// when it is collected after its scene went without disabling it: the collector runs the finalizer
// before it frees the toggle, so no entry outlives its object.
std::vector<UIToggle*>& EnabledUIToggles() {
    static std::vector<UIToggle*>* const toggles = new std::vector<UIToggle*>;
    return *toggles;
}

void Unlist(UIToggle* toggle) {
    std::vector<UIToggle*>& toggles = EnabledUIToggles();
    toggles.erase(std::remove(toggles.begin(), toggles.end(), toggle), toggles.end());
}

} // namespace

void UIToggle::OnEnable() {
    std::vector<UIToggle*>& toggles = EnabledUIToggles();
    if (std::find(toggles.begin(), toggles.end(), this) == toggles.end())
        toggles.push_back(this);
}

void UIToggle::OnDisable() {
    Unlist(this);
}

void UIToggle::Finalize() {
    Unlist(this);
}

void UIToggle::Start() {
    if (m_Started)
        return;
    m_Started = true;
    m_Value = startsActive;
    ShowActive();
}

UIToggle* UIToggle::GetActiveToggle(int32_t group) {
    for (UIToggle* toggle : EnabledUIToggles())
        if (toggle->group == group && toggle->get_value())
            return toggle;
    return nullptr;
}

void UIToggle::set_value(bool value) {
    if (!m_Started)
        startsActive = value;
    else
        Set(value);
}

void UIToggle::OnClick() {
    if (!OrvexEngine::ScriptBehaviour(this).enabled())
        return;
    if (m_Value && group != 0 && !optionCanBeNone)
        return;
    set_value(!get_value());
}

void UIToggle::Set(bool state) {
    if (state == m_Value)
        return;
    if (state && group != 0) {
        // A copy: a change handler may enable or disable toggles.
        const std::vector<UIToggle*> toggles = EnabledUIToggles();
        for (UIToggle* other : toggles)
            if (other != this && other->group == group) {
                if (other->m_Started)
                    other->Set(false);
                else
                    other->startsActive = false;
            }
    }
    m_Value = state;
    ShowActive();
    UIToggle* previous = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = previous;
}

void UIToggle::ShowActive() {
    if (activeSprite != nullptr)
        activeSprite->set_alpha(m_Value ? 1.0f : 0.0f);
}

} // namespace Game
