// Runtime/UI/Controls/ToggleGroup.h
#pragma once
// Keeps the toggles registered with it mutually exclusive: one switched on switches the others
// off, and unless switching off is allowed the last one on stays on.
#include "Assets/kit/ManagedTypeOf.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <vector>

namespace OrvexEngine::UI {

struct Toggle;

struct ToggleGroup : EventSystems::UIBehaviour {
    bool m_AllowSwitchOff;
    Game::ListOf<Toggle*>* m_Toggles;

    void Construct();
    bool allowSwitchOff() { return m_AllowSwitchOff; }
    void allowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    // Each toggle at most once, in registration order.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other registered toggle off, each with its event; raises for a toggle that is
    // not registered.
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn();
    // The registered toggles that are on, in list order.
    std::vector<Toggle*> ActiveToggles();
    // Every registered toggle off, even where switching off is not allowed.
    void SetAllTogglesOff();

    int32_t Count();
    Toggle* At(int32_t index);

private:
    int32_t IndexOf(Toggle* toggle);
    void ValidateToggleIsInGroup(Toggle* toggle);
};

void DefineToggleGroup(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
