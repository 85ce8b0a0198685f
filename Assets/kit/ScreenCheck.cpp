// Assets/kit/ScreenCheck.cpp
#include "Assets/kit/ScreenCheck.h"

#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/Log.h"

namespace Game {
namespace {

// Walks a screen's description over its loaded objects and gathers a line for each mismatch
// instead of stopping at the first. CheckScreen starts the walk at the controller's transform, and
// Screen recurses into nested descriptions and rows with a longer path prefix, while the
// controller stays the same throughout. ReportScreenFaults logs what was gathered.
struct Walk {
    const char* screen;
    OrvexEngine::Transform root;
    Orvex::ScriptBehaviourLayout& controller;
    std::vector<std::string> faults;

    void Fault(const char* what, const std::string& path) {
        faults.push_back(std::string(screen) + ": " + what + path);
    }

    // The object the widget's member holds, or none.
    OrvexEngine::GameObject Held(const ScreenWidget& widget) const {
        void* slot = widget.slot(controller);
        // Without a widget class the slot holds an engine wrapper by value, and `hold` tells
        // which; reading it as the other type would misinterpret the member.
        if (widget.widgetClass == nullptr && widget.hold == ObjectHold::kTransform) {
            const OrvexEngine::Transform& held = *static_cast<OrvexEngine::Transform*>(slot);
            return held ? held.gameObject() : OrvexEngine::GameObject();
        }
        if (widget.widgetClass == nullptr)
            return *static_cast<OrvexEngine::GameObject*>(slot);
        // Here the member is a plain layout pointer, so it is wrapped first to test that it holds
        // a live component.
        const OrvexEngine::ScriptBehaviour component(*static_cast<Orvex::ScriptBehaviourLayout**>(slot));
        return component ? component.gameObject() : OrvexEngine::GameObject();
    }

    // The screen's own object for an empty path.
    OrvexEngine::Transform At(const std::string& path) const {
        return path.empty() ? root : root.Find(OrvexEngine::String(path.c_str()));
    }

    void Widget(const ScreenWidget& widget, const std::string& path) {
        const OrvexEngine::Transform found = At(path);
        if (!found)
            return Fault("no object at ", path);
        // Objects are compared, not components: any component of the found object satisfies the
        // check.
        if (widget.slot != nullptr && Held(widget) != found.gameObject())
            Fault("no widget held for ", path);
    }

    void Screen(const ScreenDescription& description, const std::string& prefix) {
        // Optional widgets are skipped entirely, even when their object is missing.
        for (const ScreenWidget& widget : description.widgets)
            if (widget.need == kRequired)
                Widget(widget, prefix + widget.path);
        for (const ScreenButton& button : description.buttons) {
            const std::string path = prefix + button.path;
            const OrvexEngine::Transform found = At(path);
            // A button yields one fault at most. Click sets `method` and leaves `wired` null,
            // Answering does the reverse, so each reaches its own test.
            if (!found)
                Fault("no button at ", path);
            else if (button.method != nullptr && *button.method == nullptr)
                Fault("no registered method for the button ", path);
            else if (button.wired != nullptr && !button.wired(found.gameObject(), controller))
                Fault("no button answering the screen at ", path);
        }
        // With an empty prefix, a nested path "Popup" gives "Popup/", so its widget "Label" is
        // sought at "Popup/Label".
        for (const ScreenNested& nested : description.nested)
            Screen(*nested.description, nested.Below(prefix));
        for (const ScreenRows& rows : description.rows)
            for (int32_t number = 1; number <= rows.count; ++number) {
                // List "List", name "rank" and number 2 give "List/rank2"; a missing row is one
                // fault, and its contents are not walked.
                const std::string row = rows.Row(prefix, number);
                if (!At(row))
                    Fault("no row at ", row);
                else
                    Screen(*rows.row, row + "/");
            }
    }
};

} // namespace

std::vector<std::string> CheckScreen(const ScreenDescription& screen,
                                     Orvex::ScriptBehaviourLayout& controller) {
    Walk walk{screen.prefab, OrvexEngine::ScriptBehaviour(&controller).transform(), controller, {}};
    walk.Screen(screen, "");
    return std::move(walk.faults);
}

bool ReportScreenFaults(const ScreenDescription& screen, Orvex::ScriptBehaviourLayout& controller) {
    const std::vector<std::string> faults = CheckScreen(screen, controller);
    for (const std::string& fault : faults)
        Orvex::PrintfConsoleError("%s\n", fault.c_str());
    return faults.empty();
}

} // namespace Game
