// Assets/kit/ScreenDescription.h
#pragma once
// A screen's contract, declared once beside its controller as constexpr data: the prefab it is
// built as, the widgets its controller holds (each at its child path, of the type its member
// holds), the pop-ups and shared parts within it, and its buttons with the message each click
// sends. The content builder places and binds what it names, the controller checks it when it
// starts, and tests find its widgets through it.
//
//     inline constexpr ScreenWidget kWidgets[] = {
//         Bind<&CupResultHandler::labelGainCoinValue>("Coin/Label_value"),
//         Bind<&CupResultHandler::spriteButtonOkPressed>("Button_OK/Sprite_pressed", kHidden),
//     };
//     inline constexpr ScreenButton kButtons[] = {
//         Click<&CupResultHandler::OnNextButtonClicked>("Button_OK"),
//     };
//     inline constexpr ScreenDescription kCupResultScreen{"Race/Cup", kWidgets, kButtons};
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <span>
#include <string>
#include <type_traits>

namespace Game {

// A pop-up starts hidden and, while it shows, holds the screens' input: a press beside it reaches
// nothing behind it.
enum class WidgetState : uint8_t { kShown, kHidden, kModal };
inline constexpr WidgetState kShown = WidgetState::kShown;
inline constexpr WidgetState kHidden = WidgetState::kHidden;
inline constexpr WidgetState kModal = WidgetState::kModal;

// Required unless the controller tests the widget for null before each use.
enum class WidgetNeed : uint8_t { kRequired, kOptional };
inline constexpr WidgetNeed kRequired = WidgetNeed::kRequired;
inline constexpr WidgetNeed kOptional = WidgetNeed::kOptional;

// How the member holds a plain object: as the object or as its transform.
enum class ObjectHold : uint8_t { kObject, kTransform };

struct ScreenWidget {
    const char* path;
    // The member's address in its controller; null for a widget no member holds.
    void* (*slot)(Orvex::ScriptBehaviourLayout& controller);
    // The widget component's class; null for a plain object, which the member holds as `hold`
    // says.
    Orvex::ManagedClass* (*widgetClass)();
    WidgetState state;
    WidgetNeed need;
    ObjectHold hold = ObjectHold::kObject;
};

struct ScreenButton {
    const char* path;
    // The script-side name the controller's definition gave the method: read when the prefab is
    // built, so a method nobody registered fails the build instead of leaving a dead button. Null
    // for a button of the screen's own component, which forwards its click itself.
    const char* const* method;
    // The own component's class, its fields filled for the controller when it is built, and
    // whether a loaded object holds it filled so.
    Orvex::ManagedClass* (*component)() = nullptr;
    void (*fill)(Orvex::ScriptBehaviourLayout& button, Orvex::ScriptBehaviourLayout& controller) = nullptr;
    bool (*wired)(const OrvexEngine::GameObject& object, Orvex::ScriptBehaviourLayout& controller) = nullptr;
};

struct ScreenDescription;

// A description within the screen's: a pop-up, its paths below the pop-up's object, or parts
// several screens declare alike, at the screen's own root (an empty path).
struct ScreenNested {
    const char* path;
    const ScreenDescription* description;

    // The prefix of the nested description's paths below the screen's prefix.
    std::string Below(const std::string& prefix) const { return *path == 0 ? prefix : prefix + path + "/"; }
};

// Rows alike in a list: below the list's object (the screen's own for an empty path) the rows
// named `name` and their number from 1 to `count` ("rank1" to "rank6"), each laid out as the row's
// description says, its paths below the row.
struct ScreenRows {
    const char* list;
    const char* name;
    int32_t count;
    const ScreenDescription* row;

    // The path of the row of that number below the screen's prefix.
    std::string Row(const std::string& prefix, int32_t number) const {
        const std::string at = *list == 0 ? prefix : prefix + list + "/";
        return at + name + std::to_string(number);
    }
};

struct ScreenDescription {
    // The resource path the screen's prefab is loaded by, its name in every report; null for a
    // nested description.
    const char* prefab;
    std::span<const ScreenWidget> widgets;
    std::span<const ScreenButton> buttons = {};
    std::span<const ScreenNested> nested = {};
    std::span<const ScreenRows> rows = {};
};

template <auto Member>
void* MemberSlot(Orvex::ScriptBehaviourLayout& controller) {
    return &(static_cast<typename MemberOf<decltype(Member)>::Owner&>(controller).*Member);
}

// A widget the member holds: a pointer to a widget's layout, whose class it names, or a
// GameObject or Transform for a plain object.
template <auto Member>
constexpr ScreenWidget Bind(const char* path, WidgetState state = kShown, WidgetNeed need = kRequired) {
    using Type = typename MemberOf<decltype(Member)>::Type;
    if constexpr (std::is_same_v<Type, OrvexEngine::GameObject>) {
        return {path, &MemberSlot<Member>, nullptr, state, need};
    } else if constexpr (std::is_same_v<Type, OrvexEngine::Transform>) {
        return {path, &MemberSlot<Member>, nullptr, state, need, ObjectHold::kTransform};
    } else {
        static_assert(LayoutPointer<Type>,
                      "a bound widget is a GameObject, a Transform or a pointer to a widget's layout");
        return {path, &MemberSlot<Member>, &ManagedClassFor<Type>, state, need};
    }
}

// A widget of the screen that no member holds, such as a row's label another script fills.
template <typename Widget>
constexpr ScreenWidget Part(const char* path, WidgetState state = kShown) {
    return {path, nullptr, &ManagedClassFor<Widget*>, state, kRequired};
}

// A plain object of the screen that no member holds.
constexpr ScreenWidget Part(const char* path, WidgetState state = kShown) {
    return {path, nullptr, nullptr, state, kRequired};
}

template <auto Method>
constexpr ScreenButton Click(const char* path) {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>,
                  "a button calls a method of its controller");
    return {path, &g_ScriptMethodName<Method>};
}

template <auto Type, auto Listener, auto Answer>
void FillAnswer(Orvex::ScriptBehaviourLayout& button, Orvex::ScriptBehaviourLayout& controller) {
    using Button = typename MemberOf<decltype(Type)>::Owner;
    using Controller = std::remove_pointer_t<typename MemberOf<decltype(Listener)>::Type>;
    static_cast<Button&>(button).*Type = Answer;
    static_cast<Button&>(button).*Listener = &static_cast<Controller&>(controller);
}

template <auto Type, auto Listener, auto Answer>
bool AnswerWired(const OrvexEngine::GameObject& object, Orvex::ScriptBehaviourLayout& controller) {
    using Button = typename MemberOf<decltype(Type)>::Owner;
    const Button* button = object.GetComponent<Button>();
    return button != nullptr && button->*Type == Answer &&
           static_cast<Orvex::ScriptBehaviourLayout*>(button->*Listener) == &controller;
}

// A button of the screen's own component, which hands its click to the controller as its answer:
// the component's field `Type` holds the answer, `Listener` the controller.
template <auto Type, auto Listener, auto Answer>
constexpr ScreenButton Answering(const char* path) {
    using Button = typename MemberOf<decltype(Type)>::Owner;
    static_assert(std::is_same_v<Button, typename MemberOf<decltype(Listener)>::Owner>,
                  "the answer and the listener are fields of one button component");
    return {path, nullptr, &ManagedClassFor<Button*>, &FillAnswer<Type, Listener, Answer>,
            &AnswerWired<Type, Listener, Answer>};
}

} // namespace Game
