// Tools/ContentBuilder/Screens/ScreenBuilder.h
#pragma once
// A screen's prefab built from its description: the layout code places each described path with
// its look, and the builder makes the object there, adds the described widget, hides what starts
// hidden, sets the controller's member and wires each described button: to its registered message,
// or as the screen's own button component filled for the controller. It builds in whatever content
// the screen is written in (ScreenContent).
// A path the description lacks, or a described path the layout leaves out, fails the build with a
// line naming the screen and the path.
#include "Assets/kit/ScreenDescription.h"

#include <string>
#include <vector>

namespace Orvex {
class GameObject;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Game {

class ScreenContent;

// Where a placed object stands below its parent and the size its button's collider takes.
struct ScreenLook {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class ScreenBuilder {
public:
    ScreenBuilder(ScreenContent& content, Orvex::GameObject& screen, const ScreenDescription& description,
                  Orvex::ScriptBehaviourLayout& controller);

    // The described path's object with what the description puts there; null, with a line, for a
    // path it does not describe.
    Orvex::GameObject* Place(const char* path, const ScreenLook& look = {});
    // An object of the layout's own at a path no description names, such as a background that
    // only catches taps.
    Orvex::GameObject& Decoration(const char* path);
    // Whether every described path was placed and everything placed was made; a line for each that
    // was not.
    bool Finish();

private:
    struct Entry {
        std::string path;
        const ScreenWidget* widget;
        const ScreenButton* button;
        bool placed;
    };
    void Collect(const ScreenDescription& description, const std::string& prefix);
    bool Make(Orvex::GameObject& object, const Entry& entry, const ScreenLook& look);
    bool MakeButton(Orvex::GameObject& object, const ScreenButton& button, const std::string& path,
                    const ScreenLook& look);
    bool Fail(const char* what, const std::string& path);

    ScreenContent& m_Content;
    Orvex::GameObject& m_Screen;
    const char* m_Name;
    Orvex::ScriptBehaviourLayout& m_Controller;
    std::vector<Entry> m_Entries;
    bool m_Made = true;
};

} // namespace Game
