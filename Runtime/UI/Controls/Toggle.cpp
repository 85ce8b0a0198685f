// Runtime/UI/Controls/Toggle.cpp
#include "Runtime/UI/Controls/Toggle.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Controls/ToggleGroup.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::UI {
namespace {

// Keeps an on/off value in step with an optional group and a check mark. Clicks and submits pass
// through InternalToggle to the isOn setter, while Set stores the value, lets the group settle it,
// moves the mark and raises the event, in that order. Enabling, disabling and the group setter
// share SetToggleGroup, which separates the group a toggle names from the list it is registered
// in. DefineToggle has to run before a toggle is constructed, since it supplies the event's class.
constexpr float kFadeSeconds = 0.1F;

} // namespace

void Toggle::Construct() {
    Selectable::Construct();
    m_ToggleTransition = static_cast<int32_t>(ToggleTransition::Fade);
    m_OnValueChanged = static_cast<ToggleEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<ToggleEvent>::s_Class));
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->ConstructOne();
}

// A reference that fails the ScriptBehaviour test comes back as null, so callers need only a null
// check.
Graphic* Toggle::graphic() {
    return ScriptBehaviour(m_Graphic) ? m_Graphic : nullptr;
}

ToggleGroup* Toggle::group() {
    return ScriptBehaviour(m_Group) ? m_Group : nullptr;
}

void Toggle::group(ToggleGroup* value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    // Read before m_Group is overwritten, or the toggle could not leave its previous group.
    ToggleGroup* oldGroup = group();
    if (oldGroup != nullptr)
        oldGroup->UnregisterToggle(this);
    if (setMemberValue)
        m_Group = newGroup;
    // Tests the named group rather than newGroup. On disabling, m_Group still names the group, so
    // only IsActive() being false keeps the toggle from registering again.
    if (group() != nullptr && IsActive())
        group()->RegisterToggle(this);
    // Registration comes first because the group raises ArgumentException for a toggle outside its
    // list. On enabling, a live group is both old and new, so the others are spared.
    if (newGroup != nullptr && newGroup != oldGroup && isOn() && IsActive())
        group()->NotifyToggleOn(this);
}

// Switching off the only toggle on in a group that forbids it leaves it on and still reports.
void Toggle::Set(bool value, bool sendCallback) {
    if (m_IsOn == value)
        return;
    // Stored before the group is asked, so AnyTogglesOn already counts the new value.
    m_IsOn = value;
    ToggleGroup* owner = group();
    // Entered when switching on, or when switching off would leave none on in a group that forbids
    // it. With A and B both off after B's change, B returns to on; with A still on, B stays off.
    if (owner != nullptr && IsActive() && (m_IsOn || (!owner->AnyTogglesOn() && !owner->allowSwitchOff()))) {
        m_IsOn = true;
        owner->NotifyToggleOn(this);
    }
    PlayEffect(toggleTransition() == ToggleTransition::None);
    // Sends the settled m_IsOn, not the requested value, so a refused switch-off reports true.
    if (sendCallback && m_OnValueChanged != nullptr)
        Events::OrvexEventOf<bool>(m_OnValueChanged).Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* mark = graphic())
        mark->CrossFadeAlpha(m_IsOn ? 1.0F : 0.0F, instant ? 0.0F : kFadeSeconds, true);
}

void Toggle::InternalToggle() {
    // Guards user input only; code that sets isOn directly is not stopped by a non-interactable
    // toggle. The virtual call lets a derived class's override decide.
    if (!IsActive() || !Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)))
        return;
    isOn(!isOn());
}

void Toggle::OnPointerClick(EventSystems::PointerEventData* eventData) {
    if (eventData->button() == EventSystems::PointerEventData::InputButton::Left)
        InternalToggle();
}

void Toggle::OnSubmit(EventSystems::BaseEventData*) {
    InternalToggle();
}

// Joins the group it names again without switching the others off.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
    // Snaps the mark to the stored value, with no fade on appearing.
    PlayEffect(true);
}

void Toggle::Start() {
    PlayEffect(true);
}

// Leaves the group's list but keeps naming the group.
void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void DefineToggle(Orvex::ManagedImage& image) {
    Orvex::ManagedTypeArgument<Toggle::ToggleEvent>::s_Class = image.DefineClass<Orvex::OrvexEventLayout>(
        kUINamespace, "Toggle/ToggleEvent",
        Orvex::GetGenericOrvexEventClass()->MakeGenericInstance(Orvex::GetCoreClass(Orvex::kCoreBoolean)),
        Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    using T = Toggle;
    // The former name applies to the field just before it, so data saved as m_IsActive still loads
    // into m_IsOn.
    Game::DefineClass<T, Selectable>(image, kUINamespace, "Toggle")
        .Attribute(RequireComponent::Of<RectTransform>())
        .Implements<EventSystems::IPointerClickHandler>()
        .Implements<EventSystems::ISubmitHandler>()
        .SerializedField<&T::m_ToggleTransition>("toggleTransition")
        .SerializedField<&T::m_Graphic>("graphic")
        .SerializedField<&T::m_Group>("m_Group")
        .SerializedField<&T::m_OnValueChanged>("onValueChanged")
        .SerializedField<&T::m_IsOn>("m_IsOn")
        .FormerlySerializedAs("m_IsActive")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::isOn)>("get_isOn")
        .Method<static_cast<void (T::*)(bool)>(&T::isOn)>("set_isOn")
        .Method<static_cast<ToggleGroup* (T::*)()>(&T::group)>("get_group")
        .Method<static_cast<void (T::*)(ToggleGroup*)>(&T::group)>("set_group")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::Start>("Start")
        .Override<&T::OnDisable>("OnDisable")
        .Virtual<&T::OnPointerClick>("OnPointerClick")
        .Virtual<&T::OnSubmit>("OnSubmit");
}

} // namespace OrvexEngine::UI
