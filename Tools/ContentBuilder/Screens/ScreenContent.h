// Tools/ContentBuilder/Screens/ScreenContent.h
#pragma once
// What a screen's builder asks of the content it builds a screen in (a prefab of the race track, a
// stored scene of the title): the object at a path below the screen, a script component of a
// class, a button whose taps send a method by name, and a box that takes an object's touches.
#include <string>

namespace Orvex {
class GameObject;
class ManagedClass;
class ScriptBehaviour;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Game {

class ScreenContent {
public:
    virtual ~ScreenContent() = default;

    // The object at the path below the screen, made with the parents it lacks; the screen itself
    // for an empty path.
    virtual Orvex::GameObject* ScreenChild(Orvex::GameObject& screen, const std::string& path) = 0;
    // Null, with a line, when it cannot be made.
    virtual Orvex::ScriptBehaviour* AddScreenScript(Orvex::GameObject& object, Orvex::ManagedClass& klass) = 0;
    // A button whose taps call the target's method by name, its collider of that size where one is
    // given; false, with a line, where the content has no such buttons.
    virtual bool AddMessageButton(Orvex::GameObject& object, Orvex::ScriptBehaviourLayout& target, const char* method,
                                  float width, float height);
    // A box of that size that takes the object's touches; false, with a line, where the content has
    // no such boxes.
    virtual bool AddTouchBox(Orvex::GameObject& object, float width, float height);
};

} // namespace Game
