// Tools/ContentBuilder/Screens/ScreenBuilder.cpp
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIModal.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Tools/ContentBuilder/Screens/ScreenContent.h"

#include <utility>

namespace Game {
namespace {

template <typename Handle>
Handle HandleOf(Orvex::Object* object) {
    return Handle(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

} // namespace

// Flattens the whole description into entries before anything is placed. The entries point into
// the description, so it has to outlive the builder.
ScreenBuilder::ScreenBuilder(ScreenContent& content, Orvex::GameObject& screen,
                             const ScreenDescription& description, Orvex::ScriptBehaviourLayout& controller)
    : m_Content(content), m_Screen(screen), m_Name(description.prefab), m_Controller(controller) {
    Collect(description, "");
}

// Walks nested descriptions and rows recursively, lengthening the prefix on the way, so an entry
// holds its full path from the screen. Each entry has either a widget or a button, and the other
// pointer is null.
void ScreenBuilder::Collect(const ScreenDescription& description, const std::string& prefix) {
    for (const ScreenWidget& widget : description.widgets)
        m_Entries.push_back({prefix + widget.path, &widget, nullptr, false});
    for (const ScreenButton& button : description.buttons)
        m_Entries.push_back({prefix + button.path, nullptr, &button, false});
    for (const ScreenNested& nested : description.nested)
        Collect(*nested.description, nested.Below(prefix));
    // Each row's own object is placed too, where the layout puts the row.
    static constexpr ScreenWidget kRowObject = Part("");
    // Rows are numbered from 1, and a row's contents are collected once for each number under that
    // row's own path.
    for (const ScreenRows& rows : description.rows)
        for (int32_t number = 1; number <= rows.count; ++number) {
            const std::string row = rows.Row(prefix, number);
            m_Entries.push_back({row, &kRowObject, nullptr, false});
            Collect(*rows.row, row + "/");
        }
}

// Goes through the whole list, since several entries may share a path, and makes each of them on
// the one object. Null, with the failure recorded, when no entry has the path.
Orvex::GameObject* ScreenBuilder::Place(const char* path, const ScreenLook& look) {
    Orvex::GameObject* object = nullptr;
    bool positioned = false;
    for (Entry& entry : m_Entries) {
        if (entry.path != path)
            continue;
        if (object == nullptr)
            object = m_Content.ScreenChild(m_Screen, path);
        // A second placing of a path finds its object as made.
        if (entry.placed)
            continue;
        // The position is set once, with the first entry still to be made, so placing a path again
        // does not move it.
        if (!std::exchange(positioned, true))
            object->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(look.x, look.y, 0.0f));
        // Make stands on the left of the && so that it still runs after an earlier failure, and
        // further errors are logged too.
        m_Made = Make(*object, entry, look) && m_Made;
        entry.placed = true;
    }
    if (object == nullptr)
        Fail("places a path its description lacks: ", path);
    return object;
}

// Does not consult the entries, so Finish takes no account of what is fetched here.
Orvex::GameObject& ScreenBuilder::Decoration(const char* path) {
    return *m_Content.ScreenChild(m_Screen, path);
}

// A button entry has no widget, so it has to be sent on before the widget is read.
bool ScreenBuilder::Make(Orvex::GameObject& object, const Entry& entry, const ScreenLook& look) {
    if (entry.button != nullptr)
        return MakeButton(object, *entry.button, entry.path, look);
    const ScreenWidget& widget = *entry.widget;
    // Whatever is not shown at first starts inactive, a pop-up included.
    if (widget.state != kShown)
        object.SetActive(false);
    if (widget.state == kModal) {
        Orvex::ManagedClass* modal = ManagedClassFor<UIModal*>();
        if (modal == nullptr || m_Content.AddScreenScript(object, *modal) == nullptr)
            return Fail("cannot make a pop-up of ", entry.path);
    }
    Orvex::ScriptBehaviour* component = nullptr;
    if (widget.widgetClass != nullptr) {
        Orvex::ManagedClass* klass = widget.widgetClass();
        component = klass != nullptr ? m_Content.AddScreenScript(object, *klass) : nullptr;
        if (component == nullptr)
            return Fail("cannot add its widget at ", entry.path);
    }
    if (widget.slot == nullptr)
        return true;
    // The slot gives the address of a controller field without its type. The field has to match
    // the branch taken: a script reference when a widget was added, otherwise a transform or
    // object handle as hold says.
    void* member = widget.slot(m_Controller);
    if (component != nullptr)
        *static_cast<Orvex::ManagedObject**>(member) =
            reinterpret_cast<Orvex::ManagedObject*>(component->GetInstance());
    else if (widget.hold == ObjectHold::kTransform)
        *static_cast<OrvexEngine::Transform*>(member) =
            HandleOf<OrvexEngine::Transform>(object.GetTransformComponent());
    else
        *static_cast<OrvexEngine::GameObject*>(member) = HandleOf<OrvexEngine::GameObject>(&object);
    return true;
}

bool ScreenBuilder::MakeButton(Orvex::GameObject& object, const ScreenButton& button, const std::string& path,
                               const ScreenLook& look) {
    // The button holds the address of a method pointer that is filled in elsewhere, so null there
    // means that nothing registered the method.
    if (button.method != nullptr) {
        if (*button.method == nullptr)
            return Fail("has a button whose method no definition registered: ", path);
        return m_Content.AddMessageButton(object, m_Controller, *button.method, look.width, look.height) ||
               Fail("cannot wire the button ", path);
    }
    Orvex::ManagedClass* klass = button.component();
    Orvex::ScriptBehaviour* component = klass != nullptr ? m_Content.AddScreenScript(object, *klass) : nullptr;
    if (component == nullptr)
        return Fail("cannot add its own button at ", path);
    // A button with a component of its own gets its fields from the description's fill, which also
    // sees the controller, before its touch box is added.
    button.fill(*reinterpret_cast<Orvex::ScriptBehaviourLayout*>(component->GetInstance()), m_Controller);
    return m_Content.AddTouchBox(object, look.width, look.height) || Fail("cannot wire the button ", path);
}

// Logs every described path that was never placed, not just the first. The result also covers
// failures from earlier placings.
bool ScreenBuilder::Finish() {
    for (const Entry& entry : m_Entries)
        if (!entry.placed)
            Fail("leaves out the described path ", entry.path);
    return m_Made;
}

// Always returns false, so that callers can log, record the failure and return in one expression.
bool ScreenBuilder::Fail(const char* what, const std::string& path) {
    Orvex::PrintfConsoleError("The screen %s %s%s\n", m_Name, what, path.c_str());
    m_Made = false;
    return false;
}

} // namespace Game
