// Runtime/UI/Controls/Selectable.cpp
#include "Runtime/UI/Controls/Selectable.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/DisallowMultipleComponent.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/UI/Controls/AnimationTriggers.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/EventSystem.h"
#include "Runtime/UI/EventSystems/EventSystemHandlers.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/ValueList.h"
#include "Runtime/UI/Graphics/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using EventSystems::AxisEventData;
using EventSystems::BaseEventData;
using EventSystems::EventSystem;
using EventSystems::MoveDirection;
using EventSystems::PointerEventData;
using Groups = EventSystems::ValueList<CanvasGroup>;

// Turns pointer and selection events into the look of a control. Handlers store flags,
// EvaluateAndTransitionToSelectionState derives a state from them, and
// InternalEvaluateAndTransitionToSelectionState puts Disabled in its place when interaction is
// refused before DoStateTransition shows it as a tint, sprite or trigger. Property setters and
// group changes join at that second step and so show the stored state again without a new event.
// OnEnable adds the control to one shared list and OnDisable takes it out; FindSelectable scans
// that list when a move event needs a neighbour. Animation goes through a door that must be set
// first.
struct Entry {
    int32_t instanceID;
    // Native memory the collector does not scan: the handle keeps the selectable reachable.
    Game::ManagedRef<Selectable*> selectable;
};

// Shared by all selectables. Its order is the order of enabling, which also settles ties in
// FindSelectable.
std::vector<Entry>& List() {
    static std::vector<Entry> s_List;
    return s_List;
}

// Returns a reference to the static pointer, so SetAnimatorDoor assigns through it. It is null
// until a door is set, and both HasAnimatorDoor and TriggerAnimation test for that.
const Selectable::AnimatorDoor*& Animators() {
    static const Selectable::AnimatorDoor* s_Door = nullptr;
    return s_Door;
}

// Asks the engine wrapper rather than comparing with nullptr, because a destroyed object can still
// be pointed to by a non-null pointer.
bool Present(Orvex::ScriptBehaviourLayout* script) {
    return static_cast<bool>(ScriptBehaviour(script));
}

int32_t InstanceIDOf(Selectable* selectable) {
    return ScriptBehaviour(selectable).GetInstanceID();
}

bool IsLeftButton(PointerEventData* eventData) {
    return eventData->button() == PointerEventData::InputButton::Left;
}

Orvex::ColorLayout Scaled(Orvex::ColorLayout color, float by) {
    return {color.r * by, color.g * by, color.b * by, color.a * by};
}

// Where a ray from the rectangle's centre in the direction leaves it, in its local space.
Vector3 GetPointOnRectEdge(RectTransform rect, Orvex::Vector2Layout dir) {
    if (!rect)
        return Vector3::zero();
    if (dir.x != 0.0F || dir.y != 0.0F) {
        // Dividing by the larger component puts the direction on the border of the square from -1
        // to 1: (0.6, 0.8) becomes (0.75, 1). The test above keeps a zero direction from dividing
        // by zero; it stays zero and yields the centre.
        const float larger = std::max(std::fabs(dir.x), std::fabs(dir.y));
        dir = {dir.x / larger, dir.y / larger};
    }
    const Orvex::RectLayout r = rect.rect();
    // The square is stretched to the rectangle, so each axis scales by its own half size. With x
    // -50, y -10, width 100 and height 20, the direction (0.75, 1) gives (37.5, 10), a point on
    // the top edge.
    return {r.x + r.width * 0.5F + r.width * dir.x * 0.5F, r.y + r.height * 0.5F + r.height * dir.y * 0.5F,
            0.0F};
}

// The centre of its rectangle in world space, or its origin when it has none.
Vector3 CentreOf(Selectable* selectable) {
    const Transform transform = ScriptBehaviour(selectable).transform();
    const RectTransform rect = transform.GetComponent<RectTransform>();
    if (!rect)
        return transform.TransformPoint(Vector3::zero());
    const Orvex::RectLayout r = rect.rect();
    // The rectangle is relative to the pivot, so its centre need not be the local origin: with x 0
    // and width 100 it lies at 50. Measuring from the centre keeps the search independent of where
    // a pivot was placed.
    return transform.TransformPoint(Vector3{r.x + r.width * 0.5F, r.y + r.height * 0.5F, 0.0F});
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

// Only the pointer is kept, so the door must outlive every later TriggerAnimation call. Passing
// null turns animation off again.
void Selectable::SetAnimatorDoor(const AnimatorDoor* door) {
    Animators() = door;
}

bool Selectable::HasAnimatorDoor() {
    return Animators() != nullptr;
}

int32_t Selectable::allSelectablesCount() {
    return static_cast<int32_t>(List().size());
}

Selectable* Selectable::allSelectablesAt(int32_t index) {
    // at() checks the range and throws for a bad index; a negative one becomes a huge size_t and
    // throws as well. An entry whose object was destroyed still counts in allSelectablesCount but
    // comes back as null, so callers must test the result.
    Selectable* selectable = List().at(static_cast<size_t>(index)).selectable.Get();
    return Present(selectable) ? selectable : nullptr;
}

void Selectable::Reset() {
    // Controls that are still enabled are not added again until their next OnEnable. Their
    // OnDisable copes with finding no entry.
    List().clear();
}

void Selectable::Construct() {
    m_Navigation = Navigation::defaultNavigation();
    m_Transition = static_cast<int32_t>(Transition::ColorTint);
    m_Colors = ColorBlock::defaultColorBlock();
    m_AnimationTriggers = AnimationTriggers::New();
    m_Interactable = true;
    // Starts as allowed, so a control is not shown disabled before the first OnCanvasGroupChanged
    // has walked its parents.
    m_GroupsAllowInteraction = true;
    m_CanvasGroupCache = Groups::New();
}

void Selectable::navigation(Navigation value) {
    // The helper reports whether the value changed. Setting an equal value therefore starts no new
    // transition, and the setters below rely on the same result.
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::transition(Transition value) {
    if (SetPropertyUtility::SetStruct(m_Transition, static_cast<int32_t>(value)))
        OnSetProperty();
}

void Selectable::colors(ColorBlock value) {
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::spriteState(SpriteState value) {
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

void Selectable::animationTriggers(AnimationTriggers* value) {
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, value))
        OnSetProperty();
}

Graphic* Selectable::targetGraphic() {
    return Present(m_TargetGraphic) ? m_TargetGraphic : nullptr;
}

void Selectable::targetGraphic(Graphic* value) {
    if (SetPropertyUtility::SetClass(m_TargetGraphic, value))
        OnSetProperty();
}

void Selectable::interactable(bool value) {
    // The pointer and selection flags and the stored state are left alone, so switching this off
    // and on again returns to the look the control had, for example Highlighted while it is still
    // selected.
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

Image* Selectable::image() {
    return Game::As<Image>(targetGraphic());
}

void Selectable::image(Image* value) {
    m_TargetGraphic = value;
}

void Selectable::Awake() {
    // A target that was already assigned is kept; the graphic on the same object is only the
    // fallback.
    if (m_TargetGraphic == nullptr)
        m_TargetGraphic = ScriptBehaviour(this).GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // The ID is stored beside the handle so that OnDisable can find the entry without going
    // through the object.
    List().push_back({InstanceIDOf(this), Game::ManagedRef<Selectable*>(this)});
    // OnSelect sets its flag even on an inactive control, so a selection made before enabling
    // shows at once. The pointer flags are not consulted here; the next pointer event brings them
    // in.
    m_CurrentSelectionState =
        static_cast<int32_t>(m_HasSelection ? SelectionState::Highlighted : SelectionState::Normal);
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Found by instance ID, so a selectable destroyed since it was enabled still leaves.
void Selectable::OnDisable() {
    const int32_t id = InstanceIDOf(this);
    auto& list = List();
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.instanceID == id; });
    // The entry can be missing, for instance after Reset, and erasing end() would be undefined
    // behaviour.
    if (found != list.end())
        list.erase(found);
    // Called virtually, so a derived control that overrides the clearing has its own version run
    // when it is disabled.
    Game::CallVirtual<&Selectable::InstantClearState>(this);
}

// Groups of one level are all visited; a group that refuses, or ignores its parents, ends the walk.
void Selectable::OnCanvasGroupChanged() {
    bool groupAllowInteraction = true;
    // Starts at the control's own object and climbs to the root. With no group on the way, or
    // without the cache list, the answer stays true.
    for (Transform t = ScriptBehaviour(this).transform(); t && m_CanvasGroupCache != nullptr;
         t = t.parent()) {
        // One list is reused for every level to save an allocation, and has to be emptied before
        // the groups of the next level are read.
        Groups::Clear(m_CanvasGroupCache);
        t.GetComponents<CanvasGroup>(m_CanvasGroupCache);
        bool shouldBreak = false;
        for (const CanvasGroup group : Groups::Items(m_CanvasGroupCache)) {
            if (!group.interactable()) {
                groupAllowInteraction = false;
                shouldBreak = true;
            }
            // A group that ignores its parents still has its own say. If it allows interaction, a
            // refusing group further up is never reached and the control stays usable.
            if (group.ignoreParentGroups())
                shouldBreak = true;
        }
        if (shouldBreak)
            break;
    }
    // Only a changed answer triggers a transition, so group notices that make no difference do not
    // restart a fade.
    if (groupAllowInteraction != m_GroupsAllowInteraction) {
        m_GroupsAllowInteraction = groupAllowInteraction;
        OnSetProperty();
    }
}

void Selectable::InstantClearState() {
    Orvex::ManagedString* triggerName =
        m_AnimationTriggers != nullptr ? m_AnimationTriggers->normalTrigger() : nullptr;
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (transition()) {
    case Transition::ColorTint:
        // The tint goes to plain white and not to m_NormalColor, so the graphic keeps its own
        // colour unmodified while the control is disabled.
        StartColorTween({1.0F, 1.0F, 1.0F, 1.0F}, true);
        break;
    case Transition::SpriteSwap:
        // An empty sprite takes away whatever override an earlier state had set.
        DoSpriteSwap(Sprite());
        break;
    case Transition::Animation:
        TriggerAnimation(triggerName);
        break;
    case Transition::None:
        break;
    }
}

void Selectable::DoStateTransition(int32_t state, bool instant) {
    // These values stand for a state number outside the enum: opaque black, no sprite and no
    // trigger. Normal also leaves the sprite empty, which is how SpriteSwap returns to the image's
    // own sprite.
    Orvex::ColorLayout tintColor{0.0F, 0.0F, 0.0F, 1.0F};
    Sprite transitionSprite;
    Orvex::ManagedString* triggerName = nullptr;
    AnimationTriggers* triggers = m_AnimationTriggers;
    switch (static_cast<SelectionState>(state)) {
    case SelectionState::Normal:
        tintColor = m_Colors.m_NormalColor;
        triggerName = triggers != nullptr ? triggers->normalTrigger() : nullptr;
        break;
    case SelectionState::Highlighted:
        tintColor = m_Colors.m_HighlightedColor;
        transitionSprite = m_SpriteState.highlightedSprite();
        triggerName = triggers != nullptr ? triggers->highlightedTrigger() : nullptr;
        break;
    case SelectionState::Pressed:
        tintColor = m_Colors.m_PressedColor;
        transitionSprite = m_SpriteState.pressedSprite();
        triggerName = triggers != nullptr ? triggers->pressedTrigger() : nullptr;
        break;
    case SelectionState::Disabled:
        tintColor = m_Colors.m_DisabledColor;
        transitionSprite = m_SpriteState.disabledSprite();
        triggerName = triggers != nullptr ? triggers->disabledTrigger() : nullptr;
        break;
    default:
        break;
    }
    // An object hidden in the hierarchy gets no visual change. OnEnable runs the transition again
    // when it comes back, so the look catches up then.
    if (!ScriptBehaviour(this).gameObject().activeInHierarchy())
        return;
    switch (transition()) {
    case Transition::ColorTint:
        StartColorTween(Scaled(tintColor, m_Colors.m_ColorMultiplier), instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(transitionSprite);
        break;
    case Transition::Animation:
        TriggerAnimation(triggerName);
        break;
    case Transition::None:
        break;
    }
}

bool Selectable::IsPressed() {
    // Both flags are needed. Dragging off the control while holding the button ends Pressed, and
    // dragging back restores it, because m_IsPointerDown stays set until the release.
    return IsActive() && m_IsPointerInside && m_IsPointerDown;
}

bool Selectable::IsHighlighted(BaseEventData* eventData) {
    // Pressed takes precedence, so a control is never reported as both.
    if (!IsActive() || IsPressed())
        return false;
    bool selected = m_HasSelection;
    if (auto* pointerData = Game::As<PointerEventData>(eventData)) {
        const GameObject press = pointerData->pointerPress();
        const GameObject self = ScriptBehaviour(this).gameObject();
        // Three pointer cases highlight an unselected control: the press began here and the
        // pointer has since left; the pointer is inside, released, and this was the pressed
        // object; or the pointer is inside with nothing pressed. Hovering here while another
        // object is held matches none of them, so a drag across the canvas does not light up the
        // controls it passes.
        selected |= (m_IsPointerDown && !m_IsPointerInside && press == self) ||
                    (!m_IsPointerDown && m_IsPointerInside && press == self) ||
                    (!m_IsPointerDown && m_IsPointerInside && !press);
    } else {
        // Other events, such as a selection change, carry no pressed object, so the pointer being
        // inside is enough.
        selected |= m_IsPointerInside;
    }
    return selected;
}

void Selectable::UpdateSelectionState(BaseEventData* eventData) {
    SelectionState state = SelectionState::Normal;
    // The event matters only to the highlight test; the pressed test reads stored flags alone.
    if (IsPressed())
        state = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        state = SelectionState::Highlighted;
    m_CurrentSelectionState = static_cast<int32_t>(state);
}

void Selectable::EvaluateAndTransitionToSelectionState(BaseEventData* eventData) {
    // The handlers set their flag before calling this, so an inactive control still remembers the
    // fact although its state is not worked out.
    if (!IsActive())
        return;
    UpdateSelectionState(eventData);
    InternalEvaluateAndTransitionToSelectionState(false);
}

void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant) {
    // Disabled replaces only this local copy. m_CurrentSelectionState keeps the real state, so
    // when interaction is allowed again the next call shows it without waiting for an event.
    int32_t transitionState = m_CurrentSelectionState;
    if (IsActive() && !Game::CallVirtual<&Selectable::IsInteractable>(this))
        transitionState = static_cast<int32_t>(SelectionState::Disabled);
    // Virtual, so a derived control can add its own visuals to each state. The state travels as a
    // number to match the registered signature.
    Game::CallVirtual<&Selectable::DoStateTransition>(this, transitionState, instant);
}

void Selectable::StartColorTween(Orvex::ColorLayout targetColor, bool instant) {
    Graphic* graphic = targetGraphic();
    if (graphic == nullptr)
        return;
    graphic->CrossFadeColor(targetColor, instant ? 0.0F : m_Colors.m_FadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite newSprite) {
    // A target graphic that is not an image yields null here, so SpriteSwap has no effect on it.
    if (Image* target = image())
        target->overrideSprite(newSprite);
}

// Every trigger of the states is reset before the one named is set, so only it remains pending.
void Selectable::TriggerAnimation(Orvex::ManagedString* triggername) {
    const AnimatorDoor* door = Animators();
    const GameObject self = ScriptBehaviour(this).gameObject();
    // The order of the tests matters: the door is checked before it is called, and the name before
    // it is converted. The triggers object is checked too, since the loop below reads all four
    // names from it. An empty name means the state has no animation, and pending triggers are then
    // left as they are.
    if (door == nullptr || !door->usable(self) || triggername == nullptr || ToUTF8(triggername).empty() ||
        m_AnimationTriggers == nullptr)
        return;
    for (Orvex::ManagedString* name :
         {m_AnimationTriggers->normalTrigger(), m_AnimationTriggers->pressedTrigger(),
          m_AnimationTriggers->highlightedTrigger(), m_AnimationTriggers->disabledTrigger()})
        door->resetTrigger(self, String(name));
    door->setTrigger(self, String(triggername));
}

Selectable* Selectable::FindSelectable(Vector3 dir) {
    dir = dir.normalized();
    const Transform self = ScriptBehaviour(this).transform();
    // The direction arrives in world space while the rectangle is in local space, so the control's
    // own rotation is undone first. On a control turned by 90 degrees, world right then meets the
    // edge that really faces right.
    const Vector3 localDir = Quaternion::Inverse(self.rotation()) * dir;
    // Distances are measured from the edge facing the direction and not from the centre, so a wide
    // control does not count its own width.
    const Vector3 pos =
        self.TransformPoint(GetPointOnRectEdge(self.GetComponent<RectTransform>(), {localDir.x, localDir.y}));
    float maxScore = -std::numeric_limits<float>::infinity();
    Selectable* bestPick = nullptr;
    // The count is read again on each pass, so the index stays within the list even if its length
    // changes during the loop.
    for (int32_t index = 0; index < allSelectablesCount(); ++index) {
        Selectable* sel = allSelectablesAt(index);
        // Skips this control, destroyed entries, those that refuse interaction and those that
        // opted out of navigation. The null test has to come before the calls on sel.
        if (sel == this || sel == nullptr || !Game::CallVirtual<&Selectable::IsInteractable>(sel) ||
            sel->m_Navigation.mode() == Navigation::Mode::None)
            continue;
        const Vector3 centre = CentreOf(sel);
        const Vector3 myVector{centre.x - pos.x, centre.y - pos.y, centre.z - pos.z};
        const float dot = Dot(dir, myVector);
        // Zero or less means the centre lies beside or behind the start point. A centre exactly on
        // the start point also gives 0 and is dropped here, before the division by its squared
        // length.
        if (dot <= 0.0F)
            continue;
        // Equals the cosine of the angle divided by the distance, so near and well-aligned
        // controls win. Looking along (1, 0), an offset of (2, 0) scores 2/4 = 0.5, (1, 1) scores
        // 1/2 = 0.5 and (4, 0) scores 4/16 = 0.25.
        const float score = dot / Dot(myVector, myVector);
        // Strictly greater, so of two equal scores the control enabled first wins.
        if (score > maxScore) {
            maxScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// The explicit neighbour as stored in Explicit mode; the search when the mode has the axis's bit.
Selectable* Selectable::FindAlong(Vector3 direction, Navigation::Mode axisBit,
                                  Selectable* explicitNeighbour) {
    const Navigation::Mode mode = m_Navigation.mode();
    // Tested before the bits, so explicit mode never falls back to the search: an unset or
    // destroyed neighbour means no move in that direction.
    if (mode == Navigation::Mode::Explicit)
        return Present(explicitNeighbour) ? explicitNeighbour : nullptr;
    // A mode holding both axis bits searches in all four directions, one holding a single bit only
    // along its axis. The direction is turned by the control's rotation, so left means the
    // control's own left and not the world's.
    if ((m_Navigation.m_Mode & static_cast<int32_t>(axisBit)) != 0)
        return FindSelectable(ScriptBehaviour(this).transform().rotation() * direction);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() {
    // The stored neighbour is passed in whatever the mode; FindAlong uses it in explicit mode
    // only.
    return FindAlong(Vector3::left(), Navigation::Mode::Horizontal, m_Navigation.m_SelectOnLeft);
}

Selectable* Selectable::FindSelectableOnRight() {
    return FindAlong(Vector3::right(), Navigation::Mode::Horizontal, m_Navigation.m_SelectOnRight);
}

Selectable* Selectable::FindSelectableOnUp() {
    return FindAlong(Vector3::up(), Navigation::Mode::Vertical, m_Navigation.m_SelectOnUp);
}

Selectable* Selectable::FindSelectableOnDown() {
    return FindAlong(Vector3::down(), Navigation::Mode::Vertical, m_Navigation.m_SelectOnDown);
}

void Selectable::OnMove(AxisEventData* eventData) {
    // The lookups are virtual, so a derived control can change or refuse a neighbour in one
    // direction and leave the move handling as it is.
    switch (eventData->moveDir()) {
    case MoveDirection::Left:
        Navigate(eventData, Game::CallVirtual<&Selectable::FindSelectableOnLeft>(this));
        break;
    case MoveDirection::Up:
        Navigate(eventData, Game::CallVirtual<&Selectable::FindSelectableOnUp>(this));
        break;
    case MoveDirection::Right:
        Navigate(eventData, Game::CallVirtual<&Selectable::FindSelectableOnRight>(this));
        break;
    case MoveDirection::Down:
        Navigate(eventData, Game::CallVirtual<&Selectable::FindSelectableOnDown>(this));
        break;
    case MoveDirection::None:
        break;
    }
}

// The event's system takes the target as its selection, with the event.
void Selectable::Navigate(AxisEventData* eventData, Selectable* sel) {
    // With no neighbour, or an inactive one, the move is dropped and the selection stays where it
    // is.
    if (sel == nullptr || !sel->IsActive())
        return;
    EventSystem* system = eventData->m_EventSystem;
    if (Present(system))
        system->SetSelectedGameObject(ScriptBehaviour(sel).gameObject(), eventData);
}

// Without a current event system the press selects nothing and changes nothing.
void Selectable::OnPointerDown(PointerEventData* eventData) {
    if (!IsLeftButton(eventData))
        return;
    EventSystem* system = EventSystem::current();
    if (system == nullptr)
        return;
    // Selecting needs both interaction and a navigation mode, but the press below is recorded
    // either way. A control with navigation off still shows Pressed, and one made interactable
    // while held shows it then.
    if (Game::CallVirtual<&Selectable::IsInteractable>(this) && m_Navigation.mode() != Navigation::Mode::None)
        system->SetSelectedGameObject(ScriptBehaviour(this).gameObject(), eventData);
    // Set after the selection call and before the evaluation, so that the evaluation sees the
    // press together with any change the selection made.
    m_IsPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerUp(PointerEventData* eventData) {
    if (!IsLeftButton(eventData))
        return;
    // No current event system is needed here, unlike for the press, so a release is still recorded
    // when the system has gone in the meantime.
    m_IsPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerEnter(PointerEventData* eventData) {
    // No button test: hovering counts for any pointer event, while press and release react to the
    // left button alone.
    m_IsPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerExit(PointerEventData* eventData) {
    m_IsPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnSelect(BaseEventData* eventData) {
    m_HasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnDeselect(BaseEventData* eventData) {
    m_HasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // A selection already in progress is not interrupted by a nested one.
    if (system == nullptr || system->alreadySelecting())
        return;
    system->SetSelectedGameObject(ScriptBehaviour(this).gameObject());
}

void DefineSelectable(Orvex::ManagedImage& image) {
    // Navigation is only declared at this point because it refers to selectables while Selectable
    // holds a Navigation. Its fields follow at the end, once both classes exist, so this order
    // must be kept.
    DeclareNavigation(image);
    DefineSelectableValueTypes(image);
    DefineAnimationTriggers(image);
    using T = Selectable;
    using namespace EventSystems;
    // The strings are the names that saved data and managed code use, so renaming a C++ member
    // must not change them; the former names let data saved under older names still load. Members
    // called through CallVirtual, such as IsInteractable and DoStateTransition, are registered as
    // virtual so that derived classes can replace them.
    Game::DefineClass<T, UIBehaviour>(image, kUINamespace, "Selectable")
        .Attribute(DisallowMultipleComponent())
        .Implements<IMoveHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .SerializedField<&T::m_Navigation>("m_Navigation")
        .FormerlySerializedAs("navigation")
        .SerializedField<&T::m_Transition>("m_Transition")
        .FormerlySerializedAs("transition")
        .SerializedField<&T::m_Colors>("m_Colors")
        .FormerlySerializedAs("colors")
        .SerializedField<&T::m_SpriteState>("m_SpriteState")
        .FormerlySerializedAs("spriteState")
        .SerializedField<&T::m_AnimationTriggers>("m_AnimationTriggers")
        .FormerlySerializedAs("animationTriggers")
        .SerializedField<&T::m_Interactable>("m_Interactable")
        .SerializedField<&T::m_TargetGraphic>("m_TargetGraphic")
        .FormerlySerializedAs("m_HighlightGraphic")
        .FormerlySerializedAs("highlightGraphic")
        .Field<&T::m_GroupsAllowInteraction>("m_GroupsAllowInteraction")
        .Field<&T::m_CurrentSelectionState>("m_CurrentSelectionState")
        .Field<&T::m_CanvasGroupCache>("m_CanvasGroupCache")
        .Field<&T::m_IsPointerInside>("<isPointerInside>k__BackingField")
        .Field<&T::m_IsPointerDown>("<isPointerDown>k__BackingField")
        .Field<&T::m_HasSelection>("<hasSelection>k__BackingField")
        .Constructor<&T::Construct>()
        .Method<static_cast<Navigation (T::*)()>(&T::navigation)>("get_navigation")
        .Method<static_cast<void (T::*)(Navigation)>(&T::navigation)>("set_navigation")
        .Method<static_cast<ColorBlock (T::*)()>(&T::colors)>("get_colors")
        .Method<static_cast<void (T::*)(ColorBlock)>(&T::colors)>("set_colors")
        .Method<static_cast<SpriteState (T::*)()>(&T::spriteState)>("get_spriteState")
        .Method<static_cast<void (T::*)(SpriteState)>(&T::spriteState)>("set_spriteState")
        .Method<static_cast<AnimationTriggers* (T::*)()>(&T::animationTriggers)>("get_animationTriggers")
        .Method<static_cast<void (T::*)(AnimationTriggers*)>(&T::animationTriggers)>("set_animationTriggers")
        .Method<static_cast<Graphic* (T::*)()>(&T::targetGraphic)>("get_targetGraphic")
        .Method<static_cast<void (T::*)(Graphic*)>(&T::targetGraphic)>("set_targetGraphic")
        .Method<static_cast<bool (T::*)()>(&T::interactable)>("get_interactable")
        .Method<static_cast<void (T::*)(bool)>(&T::interactable)>("set_interactable")
        .Method<static_cast<Image* (T::*)()>(&T::image)>("get_image")
        .Method<static_cast<void (T::*)(Image*)>(&T::image)>("set_image")
        .Method<&T::FindSelectable>("FindSelectable")
        .Method<&T::IsHighlighted>("IsHighlighted")
        .Method<&T::IsPressed>("IsPressed")
        .Method<&T::UpdateSelectionState>("UpdateSelectionState")
        .Override<&T::Awake>("Awake")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Override<&T::OnCanvasGroupChanged>("OnCanvasGroupChanged")
        .Virtual<&T::IsInteractable>("IsInteractable")
        .Virtual<&T::InstantClearState>("InstantClearState")
        .Virtual<&T::DoStateTransition>("DoStateTransition")
        .Virtual<&T::FindSelectableOnLeft>("FindSelectableOnLeft")
        .Virtual<&T::FindSelectableOnRight>("FindSelectableOnRight")
        .Virtual<&T::FindSelectableOnUp>("FindSelectableOnUp")
        .Virtual<&T::FindSelectableOnDown>("FindSelectableOnDown")
        .Virtual<&T::OnMove>("OnMove")
        .Virtual<&T::OnPointerDown>("OnPointerDown")
        .Virtual<&T::OnPointerUp>("OnPointerUp")
        .Virtual<&T::OnPointerEnter>("OnPointerEnter")
        .Virtual<&T::OnPointerExit>("OnPointerExit")
        .Virtual<&T::OnSelect>("OnSelect")
        .Virtual<&T::OnDeselect>("OnDeselect")
        .Virtual<&T::Select>("Select");
    DefineNavigationFields();
}

} // namespace OrvexEngine::UI
