// Runtime/UI/Controls/Tests/SelectableTests.cpp
// Selectables join the list of enabled ones in enabling order, show their state through a colour
// tint on their image's renderer, a sprite swap or animator triggers, follow the canvas groups
// above them, pass the selection to the best-placed neighbour, and stay still without an event
// system.
#include "Assets/kit/Tests/TwoStateController.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/CanvasGroup.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Controls/AnimationTriggers.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Controls/SelectableAnimator.h"
#include "Runtime/UI/Controls/Tests/ControlsTestClasses.h"
#include "Runtime/UI/Controls/Tests/ControlsTestScene.h"
#include "Runtime/UI/EventSystems/AxisEventData.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/Graphics/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using EventSystems::AxisEventData;
using EventSystems::MoveDirection;
using EventSystems::PointerEventData;
using State = Selectable::SelectionState;

// Drives Selectables by finger touches, direct event calls and forced state transitions, and reads
// what is shown from the renderer's colour, the image's sprite or the triggers sent. Touches take
// the whole way through raycast and event system, so the control must lie under the finger; direct
// calls skip that. Fades take no time, so a colour can be read without waiting one out. The list
// of enabled selectables, the animator door and the Reselector's target are static state shared by
// all tests, and one that changes them has to put them back.
std::vector<float> Channels(Orvex::ColorLayout c) {
    return {c.r, c.g, c.b, c.a};
}

// Distinct tints a test can tell apart on the renderer, and fades that end at once.
ColorBlock Tints() {
    ColorBlock block = ColorBlock::defaultColorBlock();
    block.m_NormalColor = {1.0F, 1.0F, 1.0F, 1.0F};
    block.m_HighlightedColor = {0.75F, 0.75F, 0.75F, 1.0F};
    block.m_PressedColor = {0.5F, 0.5F, 0.5F, 1.0F};
    block.m_DisabledColor = {0.25F, 0.25F, 0.25F, 0.5F};
    block.m_FadeDuration = 0.0F;
    return block;
}

class SelectableTest : public ControlsTest {
protected:
    Selectable* Add(const char* name, Orvex::Vector2Layout centre,
                    std::initializer_list<const char*> tests = {}) {
        Selectable* selectable =
            AddControl(name, centre, {100.0F, 100.0F}, {"Selectable"}, tests).GetComponent<Selectable>();
        selectable->colors(Tints());
        return selectable;
    }
    // The tint lives on the canvas renderer, so the colour is read there and not from the image.
    static std::vector<float> Shown(Selectable* selectable) {
        return Channels(ScriptBehaviour(selectable).GetComponent<CanvasRenderer>().GetColor());
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int32_t index = 0; index < Selectable::allSelectablesCount(); ++index)
            names.push_back(ToUTF8(ScriptBehaviour(Selectable::allSelectablesAt(index)).gameObject().name()));
        return names;
    }
    PointerEventData* Pointer(PointerEventData::InputButton button) {
        PointerEventData* data = PointerEventData::New(m_System);
        data->button(button);
        return data;
    }
    Sprite MakeSprite() {
        auto* sprite = static_cast<Orvex::Sprite*>(Orvex::Object::Produce(
            Orvex::Sprite::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        // The fixture owns the native sprites and destroys them in its destructor; the tests only
        // hold the facade objects returned here.
        m_Sprites.push_back(sprite);
        return Sprite(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(sprite)));
    }
    ~SelectableTest() override {
        for (Orvex::Sprite* sprite : m_Sprites)
            Orvex::DestroySingleObject(sprite);
        // The target is static and would otherwise point into a destroyed scene when the next test
        // runs.
        Reselector::Target() = GameObject();
    }

    std::vector<Orvex::Sprite*> m_Sprites;
};

TEST_F(SelectableTest, TheListHoldsTheEnabledSelectablesInTheOrderTheyWereEnabled) {
    Add("A", {100, 100});
    Selectable* b = Add("B", {300, 100});
    Add("C", {500, 100});
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
    ScriptBehaviour(b).enabled(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
    // Enabling again adds B at the end and does not give it back its old place between A and C.
    ScriptBehaviour(b).enabled(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(SelectableTest, ATapHighlightsPressesAndLeavesTheSelectedControlHighlighted) {
    Selectable* button = Add("Button", {200, 200});
    EXPECT_EQ(Shown(button), (std::vector<float>{1, 1, 1, 1})) << "normal at once when enabled";
    Touch(Orvex::kTouchBegan, 200, 200);
    EXPECT_EQ(Shown(button), (std::vector<float>{0.5F, 0.5F, 0.5F, 1})) << "pressed";
    EXPECT_EQ(m_System->currentSelectedGameObject(), ScriptBehaviour(button).gameObject());
    // The lifted finger ends the press, but the control is still the event system's selected
    // object, and that alone keeps it highlighted.
    Touch(Orvex::kTouchEnded, 200, 200);
    EXPECT_EQ(button->currentSelectionState(), State::Highlighted) << "selected, though the finger left";
    EXPECT_EQ(Shown(button), (std::vector<float>{0.75F, 0.75F, 0.75F, 1}));
}

TEST_F(SelectableTest, ANotInteractableControlShowsDisabledButKeepsItsStoredState) {
    Selectable* control = Add("Control", {200, 200});
    // Selecting first gives the control a state other than normal, so that the state kept below
    // can be told from a reset one.
    control->OnSelect(nullptr);
    control->interactable(false);
    Frame();
    EXPECT_EQ(Shown(control), (std::vector<float>{0.25F, 0.25F, 0.25F, 0.5F}));
    // Disabled is only what is shown; the stored state stays Highlighted, so the highlight returns
    // below without a new select.
    EXPECT_EQ(control->currentSelectionState(), State::Highlighted);
    control->interactable(true);
    Frame();
    EXPECT_EQ(Shown(control), (std::vector<float>{0.75F, 0.75F, 0.75F, 1}));
}

TEST_F(SelectableTest, WithoutNavigationAPressDraggedOutShowsHighlightedAndTheReleaseOutsideNormal) {
    Selectable* control = Add("Control", {200, 200});
    Navigation off = Navigation::defaultNavigation();
    // Without navigation a press does not select the control, so the states below come from the
    // finger alone.
    off.mode(Navigation::Mode::None);
    control->navigation(off);
    Touch(Orvex::kTouchBegan, 200, 200);
    EXPECT_EQ(control->currentSelectionState(), State::Pressed);
    EXPECT_FALSE(m_System->currentSelectedGameObject()) << "a press does not select it";
    // The finger is now outside the 100-unit square but still down. The release then takes away
    // the last reason for a highlight.
    Touch(Orvex::kTouchMoved, 600, 600);
    EXPECT_EQ(control->currentSelectionState(), State::Highlighted) << "still the pressed object, outside";
    Touch(Orvex::kTouchEnded, 600, 600);
    EXPECT_EQ(control->currentSelectionState(), State::Normal);
}

TEST_F(SelectableTest, TheTintIsMultipliedWholeAndAnUnknownStateTintsBlackWhileAnInactiveObjectKeepsItsLook) {
    Selectable* control = Add("Control", {200, 200});
    ColorBlock bright = Tints();
    bright.m_ColorMultiplier = 2.0F;
    control->colors(bright);
    control->DoStateTransition(static_cast<int32_t>(State::Pressed), true);
    Frame();
    // The multiplier applies to alpha as well and nothing is clamped: 0.5 * 2 gives 1 for the
    // colours and 1 * 2 gives 2 for alpha.
    EXPECT_EQ(Shown(control), (std::vector<float>{1, 1, 1, 2}));
    // No state has the number 7, so the tint falls back to opaque black, whose alpha is doubled
    // like any other.
    control->DoStateTransition(7, true);
    Frame();
    EXPECT_EQ(Shown(control), (std::vector<float>{0, 0, 0, 2}));
    ScriptBehaviour(control).gameObject().SetActive(false);
    EXPECT_EQ(Shown(control), (std::vector<float>{1, 1, 1, 1})) << "cleared to white when disabled";
    control->DoStateTransition(static_cast<int32_t>(State::Pressed), true);
    EXPECT_EQ(Shown(control), (std::vector<float>{1, 1, 1, 1})) << "no transition while inactive";
}

TEST_F(SelectableTest, ASpriteSwapShowsEachStatesSpriteAndTheImagesOwnWhenNormal) {
    Selectable* control = Add("Control", {200, 200});
    Image* image = control->image();
    ASSERT_NE(image, nullptr);
    const Sprite own = MakeSprite();
    // The image gets a sprite of its own, so the Normal case can show that the swap was withdrawn
    // and not replaced by another.
    image->sprite(own);
    SpriteState sprites{MakeSprite(), MakeSprite(), MakeSprite()};
    control->spriteState(sprites);
    control->transition(Selectable::Transition::SpriteSwap);
    const struct {
        State state;
        Sprite shown;
    } cases[] = {{State::Highlighted, sprites.m_HighlightedSprite},
                 {State::Pressed, sprites.m_PressedSprite},
                 {State::Disabled, sprites.m_DisabledSprite},
                 {State::Normal, own}};
    for (const auto& c : cases) {
        control->DoStateTransition(static_cast<int32_t>(c.state), false);
        // With no override set the image answers with its own sprite, which is what Normal
        // expects.
        EXPECT_TRUE(image->overrideSprite() == c.shown) << static_cast<int32_t>(c.state);
    }
}

// Kept outside the test because the door's functions capture nothing and so cannot reach a local
// list.
std::vector<std::string> g_Triggers;

TEST_F(SelectableTest, AnAnimationTransitionResetsEveryStatesTriggerBeforeSettingItsOwn) {
    // The first function says whether an object has an animator, judged here by its name. The door
    // is static because it is handed over by address.
    static const Selectable::AnimatorDoor door{
        [](GameObject object) { return ToUTF8(object.name()) == "Animated"; },
        [](GameObject, String name) { g_Triggers.push_back("reset " + ToUTF8(name)); },
        [](GameObject, String name) { g_Triggers.push_back("set " + ToUTF8(name)); }};
    Selectable::SetAnimatorDoor(&door);
    Selectable* animated = Add("Animated", {200, 200});
    Selectable* without = Add("Without", {400, 200});
    for (Selectable* control : {animated, without})
        control->transition(Selectable::Transition::Animation);
    // Adding the controls and changing their transition may already have sent triggers, so the
    // record starts afresh here.
    g_Triggers.clear();
    for (Selectable* control : {animated, without})
        control->DoStateTransition(static_cast<int32_t>(State::Pressed), false);
    // A state without a trigger must not even cause resets, so the expected list holds just the
    // one round of the press.
    animated->DoStateTransition(9, false);
    // The real door is put back before the check, so later tests do not talk to this one.
    Selectable::SetAnimatorDoor(&SelectableAnimator());
    EXPECT_EQ(g_Triggers, (std::vector<std::string>{"reset Normal", "reset Pressed", "reset Highlighted",
                                                    "reset Disabled", "set Pressed"}))
        << "nothing for the one without an animator, nothing for a state without a trigger";
}

// The controller moves from "Idle" to "Wave" on "Jump", the trigger a press sets here; the other
// states' names are no parameters of it.
TEST_F(SelectableTest, AnAnimationTransitionTriggersTheObjectsOwnEnabledAnimator) {
    Selectable* control = Add("Animated", {200, 200});
    control->transition(Selectable::Transition::Animation);
    // The press is given the controller's own parameter; the other three keep their names, so
    // resetting them must do no harm.
    control->animationTriggers()->pressedTrigger(String("Jump"));
    const GameObject object = ScriptBehaviour(control).gameObject();
    Game::KitTests::TwoStateController controller;
    const Animator animator = object.AddComponent<Animator>();
    Orvex::Animator& native = *Orvex::PPtr<Orvex::Animator>::Resolve(animator.GetInstanceID());
    native.SetController(Orvex::PPtr<Orvex::RuntimeAnimatorController>(controller.Get().GetInstanceID()));
    // The controller was set on the native animator after it had been added, so it is bound again
    // before any trigger is sent.
    native.Rebind();
    const auto pressedThenUpdated = [&] {
        control->DoStateTransition(static_cast<int32_t>(State::Pressed), true);
        // A trigger takes effect only when the animator advances, hence the update between the
        // press and the question.
        animator.Update(0.1F);
        return animator.GetCurrentAnimatorStateInfo(0).IsName("Wave");
    };
    animator.enabled(false);
    EXPECT_FALSE(pressedThenUpdated()) << "a disabled animator is left alone";
    animator.enabled(true);
    // "Jump" is left pending by hand. The change to Highlighted must clear it, otherwise the
    // update would still move the controller to "Wave".
    animator.SetTrigger("Jump");
    control->DoStateTransition(static_cast<int32_t>(State::Highlighted), true);
    animator.Update(0.1F);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "every state's trigger reset first";
    EXPECT_TRUE(pressedThenUpdated());
}

// The component is added through the facade, but its flags are set on the native group behind it,
// which is returned so that a test can change them later.
Orvex::UI::CanvasGroup& Group(GameObject object, bool interactable, bool ignoreParentGroups) {
    const CanvasGroup group = object.AddComponent<CanvasGroup>();
    auto* native = static_cast<Orvex::UI::CanvasGroup*>(Orvex::ScriptingObjectToObject(
        Orvex::AsScripting(group.ToManagedObject()), Orvex::UI::CanvasGroup::kClassID));
    native->SetInteractable(interactable);
    native->SetIgnoreParentGroups(ignoreParentGroups);
    return *native;
}

TEST_F(SelectableTest, AGroupAboveThatRefusesDisablesTheControlUnlessALevelBelowIgnoresItsParents) {
    Selectable* control = Add("Control", {200, 200});
    const GameObject object = ScriptBehaviour(control).gameObject();
    Group(m_Canvas.gameObject(), false, false);
    // The control keeps the result of its last look at the groups, so it has to be told after
    // every change made here.
    control->OnCanvasGroupChanged();
    EXPECT_FALSE(control->IsInteractable());
    // The walk upwards ends at the first level that ignores its parents, so the canvas's refusal
    // is no longer reached.
    Orvex::UI::CanvasGroup& own = Group(object, true, true);
    control->OnCanvasGroupChanged();
    EXPECT_TRUE(control->IsInteractable()) << "shielded by its own level";
    own.SetInteractable(false);
    control->OnCanvasGroupChanged();
    EXPECT_FALSE(control->IsInteractable()) << "the shielding level's own refusal still counts";
}

// From the right edge's middle (250, 200): the far one straight ahead scores 400 / 400², the near
// pair off the axis 200 / (200² + 100²) each; a control straight above the edge point scores 0.
TEST_F(SelectableTest, TheSearchTakesTheBestScoreTheEarlierOnATieAndNeverOneBesideTheEdge) {
    Selectable* from = Add("From", {200, 200});
    Selectable* farAhead = Add("FarAhead", {650, 200});
    Selectable* nearOff = Add("NearOffAxis", {450, 300});
    Selectable* twin = Add("Twin", {450, 100});
    Add("Beside", {250, 500});
    // At 50 units straight ahead it would score 50 / 50² = 0.02 and beat the others, so only its
    // switched-off navigation keeps it out.
    Selectable* none = Add("None", {300, 200});
    Navigation off = Navigation::defaultNavigation();
    off.mode(Navigation::Mode::None);
    none->navigation(off);
    // The near pair scores 200 / 50000 = 0.004 against 0.0025 for the far one. Twin has the same
    // score but joined the list later, so it does not replace the first.
    EXPECT_EQ(from->FindSelectableOnRight(), nearOff);
    // With the three valid candidates gone, only the two that must never be taken are left.
    for (Selectable* gone : {farAhead, nearOff, twin})
        ScriptBehaviour(gone).enabled(false);
    EXPECT_EQ(from->FindSelectableOnRight(), nullptr)
        << "neither the one beside nor the one without navigation";
}

TEST_F(SelectableTest, AnExplicitNeighbourIsTakenAsStoredAndAMissingOneKeepsTheSelection) {
    Selectable* from = Add("From", {200, 200});
    Selectable* up = Add("Up", {200, 600});
    // A control does stand on the left, so a search by position would find one; the explicit mode
    // has to ignore it.
    Add("Left", {50, 200});
    Navigation hand = Navigation::defaultNavigation();
    hand.mode(Navigation::Mode::Explicit);
    hand.selectOnUp(up);
    from->navigation(hand);
    m_System->SetSelectedGameObject(ScriptBehaviour(from).gameObject());
    AxisEventData* move = AxisEventData::New(m_System);
    move->moveDir(MoveDirection::Left);
    from->OnMove(move);
    // The empty left neighbour must not clear the selection; the move is simply not made.
    EXPECT_EQ(m_System->currentSelectedGameObject(), ScriptBehaviour(from).gameObject());
    move->moveDir(MoveDirection::Up);
    from->OnMove(move);
    EXPECT_EQ(m_System->currentSelectedGameObject(), ScriptBehaviour(up).gameObject());
}

TEST_F(SelectableTest, WithoutAnEventSystemAPressAndASelectDoNothing) {
    Selectable* control = Add("Control", {200, 200});
    PointerEventData* left = Pointer(PointerEventData::InputButton::Left);
    // The pointer data is made while the event system is still enabled. After this there is no
    // current one, and the calls below have to cope with null.
    ScriptBehaviour(m_System).enabled(false);
    ASSERT_EQ(EventSystems::EventSystem::current(), nullptr);
    control->OnPointerEnter(left);
    control->OnPointerDown(left);
    control->Select();
    // Entering needs no event system, so the highlight appears; the press and the selection are
    // what is dropped.
    EXPECT_EQ(control->currentSelectionState(), State::Highlighted) << "inside, not pressed";
    EXPECT_FALSE(control->IsPressed());
}

TEST_F(SelectableTest, ARightOrMiddlePressNeitherSelectsNorPresses) {
    Selectable* control = Add("Control", {200, 200});
    for (const auto button : {PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle}) {
        // Each button gets its own event data, so nothing from the first round reaches the second.
        PointerEventData* data = Pointer(button);
        control->OnPointerEnter(data);
        control->OnPointerDown(data);
        EXPECT_FALSE(control->IsPressed());
        EXPECT_FALSE(m_System->currentSelectedGameObject());
        EXPECT_EQ(control->currentSelectionState(), State::Highlighted) << "entering still highlights";
    }
}

TEST_F(SelectableTest, SelectingWhileASelectionIsUnderWaySaysSoAndChangesNothing) {
    Selectable* first = Add("First", {200, 200}, {"Reselector"});
    Selectable* second = Add("Second", {400, 200});
    // The Reselector on the first control answers its selection by selecting this target, which
    // puts the second call inside the first.
    Reselector::Target() = ScriptBehaviour(second).gameObject();
    Orvex::ConsoleCapture console;
    first->Select();
    // The text is matched as logged, with "while" directly after the bracket.
    EXPECT_NE(console.GetText().find(
                  "Attempting to select Second (OrvexEngine.GameObject)while already selecting an object."),
              std::string::npos)
        << console.GetText();
    // The outer selection is completed although the inner one was refused, and the second control
    // never heard of it.
    EXPECT_EQ(m_System->currentSelectedGameObject(), ScriptBehaviour(first).gameObject());
    EXPECT_EQ(second->currentSelectionState(), State::Normal);
}

} // namespace
} // namespace OrvexEngine::UI
