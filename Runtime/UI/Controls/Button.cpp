// Runtime/UI/Controls/Button.cpp
#include "Runtime/UI/Controls/Button.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

namespace OrvexEngine::UI {
namespace {

// Waits one fade in unscaled time, read once at its first step, then shows the state the button
// stored, whatever happened meanwhile.
Orvex::ManagedCoroutine OnFinishSubmit(Button* button) {
    // A fade of 0 skips the loop, and the stored state is then shown in the first step.
    const float fadeTime = button->colors().fadeDuration();
    float elapsedTime = 0.0F;
    while (elapsedTime < fadeTime) {
        // The time is added before the yield. With a fade of 0.1 and frames of 0.04 it yields at
        // 0.04, 0.08 and 0.12, and the fourth step leaves the loop.
        elapsedTime += Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // The button may have been destroyed during the wait, so it is tested before its state is
    // read.
    if (ScriptBehaviour(button))
        Game::CallVirtual<&Selectable::DoStateTransition>(
            static_cast<Selectable*>(button), static_cast<int32_t>(button->currentSelectionState()), false);
}

} // namespace

void Button::Construct() {
    Selectable::Construct();
    // When the allocation fails the event stays null, which Press treats as nothing to run.
    m_OnClick = static_cast<ButtonClickedEvent*>(
        Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<ButtonClickedEvent>::s_Class));
    if (m_OnClick != nullptr)
        m_OnClick->Construct();
}

void Button::Press() {
    // Click and submit share this test. IsInteractable is called virtually, so an override in a
    // derived class decides.
    if (!IsActive() || !Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)) ||
        m_OnClick == nullptr)
        return;
    Events::OrvexEvent(m_OnClick).Invoke();
}

void Button::OnPointerClick(EventSystems::PointerEventData* eventData) {
    if (eventData->button() != EventSystems::PointerEventData::InputButton::Left)
        return;
    Press();
}

// A listener may switch the button off: then no pressed look follows.
void Button::OnSubmit(EventSystems::BaseEventData*) {
    Press();
    if (!IsActive() || !Game::CallVirtual<&Selectable::IsInteractable>(static_cast<Selectable*>(this)))
        return;
    // A submit has no pointer release that would end the pressed look, so the coroutine started
    // next returns the button to its stored state.
    Game::CallVirtual<&Selectable::DoStateTransition>(static_cast<Selectable*>(this),
                                                      static_cast<int32_t>(SelectionState::Pressed), false);
    ScriptBehaviour(this).StartCoroutine(IEnumerator(OnFinishSubmit(this).ToManagedObject()));
}

void DefineButton(Orvex::ManagedImage& image) {
    // Construct allocates the click event from this class, so it has to be set before a button is
    // constructed.
    Orvex::ManagedTypeArgument<Button::ButtonClickedEvent>::s_Class =
        image.DefineClass<Orvex::OrvexEventLayout>(
            kUINamespace, "Button/ButtonClickedEvent", Orvex::GetOrvexEventClass(),
            Orvex::kManagedTypeNestedPublic | Orvex::kManagedTypeSerializable);
    using T = Button;
    // The stored key of the event is m_OnClick; data saved under onClick still loads into it.
    Game::DefineClass<T, Selectable>(image, kUINamespace, "Button")
        .Implements<EventSystems::IPointerClickHandler>()
        .Implements<EventSystems::ISubmitHandler>()
        .SerializedField<&T::m_OnClick>("m_OnClick")
        .FormerlySerializedAs("onClick")
        .Constructor<&T::Construct>()
        .Method<static_cast<T::ButtonClickedEvent* (T::*)()>(&T::onClick)>("get_onClick")
        .Method<static_cast<void (T::*)(T::ButtonClickedEvent*)>(&T::onClick)>("set_onClick")
        .Virtual<&T::OnPointerClick>("OnPointerClick")
        .Virtual<&T::OnSubmit>("OnSubmit");
}

} // namespace OrvexEngine::UI
