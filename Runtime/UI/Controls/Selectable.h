// Runtime/UI/Controls/Selectable.h
#pragma once
// The base of every interactive canvas control: pointer inside, pointer down and selection, fed by
// the event system, become one of four states shown on a target graphic by a colour tint, a sprite
// swap or an animator trigger; move events pass the selection to neighbours set by hand or found
// by a search over every enabled selectable.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/CanvasGroup.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/UI/Controls/Navigation.h"
#include "Runtime/UI/Controls/SpriteState.h"
#include "Runtime/UI/Core/ColorBlock.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::EventSystems {
struct AxisEventData;
struct BaseEventData;
struct PointerEventData;
} // namespace OrvexEngine::EventSystems

namespace OrvexEngine::UI {

struct AnimationTriggers;
struct Graphic;
struct Image;

struct Selectable : EventSystems::UIBehaviour {
    enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    // What a selectable asks of its object's animator, opened when the controls are registered;
    // until then no object has one it may trigger.
    struct AnimatorDoor {
        // Present, enabled, active and enabled, with a controller.
        bool (*usable)(GameObject object);
        void (*resetTrigger)(GameObject object, String name);
        void (*setTrigger)(GameObject object, String name);
    };
    static void SetAnimatorDoor(const AnimatorDoor* door);
    static bool HasAnimatorDoor();

    Navigation m_Navigation;
    // A Transition, stored as its number.
    int32_t m_Transition;
    ColorBlock m_Colors;
    SpriteState m_SpriteState;
    AnimationTriggers* m_AnimationTriggers;
    bool m_Interactable;
    Graphic* m_TargetGraphic;
    bool m_GroupsAllowInteraction;
    // A SelectionState, stored as its number; never Disabled, which is only shown.
    int32_t m_CurrentSelectionState;
    Game::ListOf<CanvasGroup>* m_CanvasGroupCache;
    bool m_IsPointerInside;
    bool m_IsPointerDown;
    bool m_HasSelection;

    // The enabled selectables in the order they were enabled; a destroyed one reads as null.
    static int32_t allSelectablesCount();
    static Selectable* allSelectablesAt(int32_t index);
    // Empties the list, so tests start without selectables.
    static void Reset();

    void Construct();
    Navigation navigation() { return m_Navigation; }
    void navigation(Navigation value);
    Transition transition() { return static_cast<Transition>(m_Transition); }
    void transition(Transition value);
    ColorBlock colors() { return m_Colors; }
    void colors(ColorBlock value);
    SpriteState spriteState() { return m_SpriteState; }
    void spriteState(SpriteState value);
    AnimationTriggers* animationTriggers() { return m_AnimationTriggers; }
    void animationTriggers(AnimationTriggers* value);
    Graphic* targetGraphic();
    void targetGraphic(Graphic* value);
    bool interactable() { return m_Interactable; }
    void interactable(bool value);
    // The target graphic when it is an image; setting stores the target without a refresh.
    Image* image();
    void image(Image* value);
    SelectionState currentSelectionState() { return static_cast<SelectionState>(m_CurrentSelectionState); }

    bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    // The best-placed interactable selectable in the world direction, or null.
    Selectable* FindSelectable(Vector3 dir);
    Selectable* FindSelectableOnLeft();
    Selectable* FindSelectableOnRight();
    Selectable* FindSelectableOnUp();
    Selectable* FindSelectableOnDown();
    void OnMove(EventSystems::AxisEventData* eventData);
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnPointerUp(EventSystems::PointerEventData* eventData);
    void OnPointerEnter(EventSystems::PointerEventData* eventData);
    void OnPointerExit(EventSystems::PointerEventData* eventData);
    void OnSelect(EventSystems::BaseEventData* eventData);
    void OnDeselect(EventSystems::BaseEventData* eventData);
    // Makes this the current event system's selection; nothing without one or while it selects.
    void Select();

    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDidApplyAnimationProperties() { OnSetProperty(); }
    void OnCanvasGroupChanged();

    // Clears the three facts and shows the normal look at once; the stored state stays.
    void InstantClearState();
    void DoStateTransition(int32_t state, bool instant);
    bool IsHighlighted(EventSystems::BaseEventData* eventData);
    bool IsPressed();
    void UpdateSelectionState(EventSystems::BaseEventData* eventData);

private:
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    void EvaluateAndTransitionToSelectionState(EventSystems::BaseEventData* eventData);
    void StartColorTween(Orvex::ColorLayout targetColor, bool instant);
    void DoSpriteSwap(Sprite newSprite);
    void TriggerAnimation(Orvex::ManagedString* triggername);
    void Navigate(EventSystems::AxisEventData* eventData, Selectable* sel);
    Selectable* FindAlong(Vector3 direction, Navigation::Mode axisBit, Selectable* explicitNeighbour);
};

// The selectable with the value types it holds, before the controls derived from it.
void DefineSelectable(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
