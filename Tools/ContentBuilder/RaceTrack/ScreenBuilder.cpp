// Tools/ContentBuilder/RaceTrack/ScreenBuilder.cpp
#include "Tools/ContentBuilder/RaceTrack/ScreenBuilder.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"

#include <utility>

namespace Game {

// The entries point into the description's widgets and buttons, so the description must outlive
// the builder, as must the track, screen and controller.
ScreenBuilder::ScreenBuilder(RaceTrack& track, Orvex::GameObject& screen,
                             const ScreenDescription& description, Orvex::ScriptBehaviourLayout& controller)
    : m_Track(track), m_Screen(screen), m_Name(description.prefab), m_Controller(controller) {
    Collect(description, "");
}

// Flattens the description and, recursively, its nested ones into one list of full paths. A path
// may occur more than once.
void ScreenBuilder::Collect(const ScreenDescription& description, const std::string& prefix) {
    for (const ScreenWidget& widget : description.widgets)
        m_Entries.push_back({prefix + widget.path, &widget, nullptr, false});
    for (const ScreenButton& button : description.buttons)
        m_Entries.push_back({prefix + button.path, nullptr, &button, false});
    for (const ScreenNested& nested : description.nested)
        Collect(*nested.description, nested.Below(prefix));
}

// Fills every entry listed under the path, so a path that is both a widget and a button gets both
// from one call. Returns null, after logging, when no entry matches.
Orvex::GameObject* ScreenBuilder::Place(const char* path, const ScreenLook& look) {
    Orvex::GameObject* object = nullptr;
    bool positioned = false;
    for (Entry& entry : m_Entries) {
        if (entry.path != path)
            continue;
        if (object == nullptr)
            object = m_Track.PrefabChild(m_Screen, path);
        // A second placing of a path finds its object as made.
        if (entry.placed)
            continue;
        // Only the first unplaced entry sets the position, so placing a path again does not move
        // it.
        if (!std::exchange(positioned, true))
            object->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(look.x, look.y, 0.0f));
        // Make stands left of the && so that it still runs, and logs its own errors, after an
        // earlier failure.
        m_Made = Make(*object, entry, look) && m_Made;
        // Set even when Make failed, so Finish does not also report the path as left out.
        entry.placed = true;
    }
    if (object == nullptr)
        Fail("places a path its description lacks: ", path);
    return object;
}

// Bypasses the entries, so Finish knows nothing of these objects.
Orvex::GameObject& ScreenBuilder::Decoration(const char* path) {
    return *m_Track.PrefabChild(m_Screen, path);
}

bool ScreenBuilder::Make(Orvex::GameObject& object, const Entry& entry, const ScreenLook& look) {
    if (entry.button != nullptr) {
        // The method is read through a pointer at this moment, so its definition must be
        // registered before the button is placed.
        if (*entry.button->method == nullptr)
            return Fail("has a button whose method no definition registered: ", entry.path);
        Orvex::Component* collider = m_Track.AddButton(object, &m_Controller, *entry.button->method);
        // A look without a width leaves the collider the size AddButton gave it.
        if (collider != nullptr && look.width > 0.0f)
            static_cast<Orvex::BoxCollider*>(collider)->SetSize(
                Orvex::Vector3f(look.width, look.height, 1.0f));
        return collider != nullptr || Fail("cannot wire the button ", entry.path);
    }
    const ScreenWidget& widget = *entry.widget;
    if (widget.state == kHidden)
        object.SetActive(false);
    Orvex::ScriptBehaviour* component = nullptr;
    if (widget.widgetClass != nullptr) {
        Orvex::ManagedClass* klass = widget.widgetClass();
        component = klass != nullptr ? m_Track.AttachScript(object, *klass) : nullptr;
        if (component == nullptr)
            return Fail("cannot add its widget at ", entry.path);
    }
    if (widget.slot == nullptr)
        return true;
    // The slot yields the address of a field inside the controller, untyped. The branches below
    // must write the type that field has: the widget's managed instance if a script was attached,
    // otherwise a Transform or GameObject handle as hold says.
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

// Call after the last Place. Every missing path is logged, and each one turns the result false
// through Fail.
bool ScreenBuilder::Finish() {
    for (const Entry& entry : m_Entries)
        if (!entry.placed)
            Fail("leaves out the described path ", entry.path);
    return m_Made;
}

// Always returns false, so a caller can log and fail in one return statement.
bool ScreenBuilder::Fail(const char* what, const std::string& path) {
    Orvex::PrintfConsoleError("The screen %s %s%s\n", m_Name, what, path.c_str());
    m_Made = false;
    return false;
}

} // namespace Game
