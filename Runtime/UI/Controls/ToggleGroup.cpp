// Runtime/UI/Controls/ToggleGroup.cpp
#include "Runtime/UI/Controls/ToggleGroup.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Controls/Toggle.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <string>

namespace OrvexEngine::UI {
namespace {

// Keeps the list of registered toggles and, when one reports itself on through NotifyToggleOn,
// switches the others off through their isOn setter, so their listeners hear of it. The walks that
// read or change toggle states fetch entries through At, which turns a destroyed toggle into null,
// while registering and unregistering compare plain pointers through IndexOf. Construct has to run
// first to create the list; without one the group counts as empty.
std::string TextOf(Orvex::ScriptBehaviourLayout* script) {
    const ScriptBehaviour behaviour(script);
    return behaviour ? ToUTF8(behaviour.ToString()) : std::string();
}

} // namespace

void ToggleGroup::Construct() {
    m_Toggles = static_cast<Game::ListOf<Toggle*>*>(
        Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<Toggle*>*>()));
    if (m_Toggles != nullptr)
        m_Toggles->Construct();
}

// Zero without a list, so the loops here never reach At, which needs one.
int32_t ToggleGroup::Count() {
    return m_Toggles != nullptr ? m_Toggles->GetCount() : 0;
}

Toggle* ToggleGroup::At(int32_t index) {
    auto* toggle = static_cast<Toggle*>(m_Toggles->ReferenceAt(index));
    return ScriptBehaviour(toggle) ? toggle : nullptr;
}

// By the object itself, so a toggle destroyed since it registered is still found.
int32_t ToggleGroup::IndexOf(Toggle* toggle) {
    for (int32_t index = 0; index < Count(); ++index)
        if (m_Toggles->ReferenceAt(index) == toggle)
            return index;
    return -1;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (m_Toggles != nullptr && toggle != nullptr && IndexOf(toggle) < 0)
        m_Toggles->AddReference(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    const int32_t found = IndexOf(toggle);
    if (found < 0)
        return;
    auto** slots = static_cast<Toggle**>(Orvex::ManagedArrayElementAddress(m_Toggles->m_Items, 0, sizeof(void*)));
    // Closes the gap and keeps the registration order: removing B from A, B, C, D finds index 1,
    // moves C to slot 1 and D to slot 2, and leaves slot 3 to be cleared.
    for (int32_t index = found; index + 1 < m_Toggles->m_Size; ++index)
        slots[index] = slots[index + 1];
    // The vacated slot is nulled so that the array no longer keeps a toggle reachable through it.
    slots[--m_Toggles->m_Size] = nullptr;
    // The items were edited directly, so the version is raised here to tell running enumerators
    // that the list changed.
    ++m_Toggles->m_Version;
}

// A destroyed toggle fails even while it is still listed, and its name in the message is then
// empty.
void ToggleGroup::ValidateToggleIsInGroup(Toggle* toggle) {
    if (ScriptBehaviour(toggle) && IndexOf(toggle) >= 0)
        return;
    const std::string message = "Toggle " + TextOf(toggle) + " is not part of ToggleGroup " + TextOf(this);
    Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreArgumentException, message.c_str()));
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    ValidateToggleIsInGroup(toggle);
    // The count is read again on each pass, because a listener run by isOn(false) may change the
    // list.
    for (int32_t index = 0; index < Count(); ++index) {
        Toggle* other = At(index);
        if (other != nullptr && other != toggle)
            other->isOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() {
    std::vector<Toggle*> on;
    for (int32_t index = 0; index < Count(); ++index)
        if (Toggle* toggle = At(index); toggle != nullptr && toggle->isOn())
            on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff() {
    // Lifted for the loop, since otherwise the last toggle on would stay on, and then put back: a
    // group that had false has false again.
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (int32_t index = 0; index < Count(); ++index)
        if (Toggle* toggle = At(index))
            toggle->isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

void DefineToggleGroup(Orvex::ManagedImage& image) {
    using T = ToggleGroup;
    // The casts pick the getter or the setter, which share one name.
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "ToggleGroup")
        .SerializedField<&T::m_AllowSwitchOff>("m_AllowSwitchOff")
        .Field<&T::m_Toggles>("m_Toggles")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::allowSwitchOff)>("get_allowSwitchOff")
        .Method<static_cast<void (T::*)(bool)>(&T::allowSwitchOff)>("set_allowSwitchOff")
        .Method<&T::RegisterToggle>("RegisterToggle")
        .Method<&T::UnregisterToggle>("UnregisterToggle")
        .Method<&T::NotifyToggleOn>("NotifyToggleOn")
        .Method<&T::AnyTogglesOn>("AnyTogglesOn")
        .Method<&T::SetAllTogglesOff>("SetAllTogglesOff");
}

} // namespace OrvexEngine::UI
