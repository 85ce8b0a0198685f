// Tools/ContentBuilder/GameContent/TitleScreenContent.h
#pragma once
#include "Tools/ContentBuilder/Screens/ScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;
class Transform;

// A screen of the title scene as its builder makes it: each path's objects made active below the
// screen's (still inactive) object, so that none wakes before it is written; each script kept
// with the scene's components, which are switched on once the scene is made.
class TitleScreenContent : public Game::ScreenContent {
public:
    TitleScreenContent(DemoContent& content, std::vector<ScriptBehaviour*>& components)
        : m_Content(content), m_Components(components) {}

    GameObject* ScreenChild(GameObject& screen, const std::string& path) override;
    ScriptBehaviour* AddScreenScript(GameObject& object, ManagedClass& klass) override;
    bool AddTouchBox(GameObject& object, float width, float height) override;

    // The first script made on the object.
    ScriptBehaviour* ScriptOn(GameObject& object) const;

private:
    static Transform* ChildNamed(Transform& parent, const std::string& name);

    DemoContent& m_Content;
    std::vector<ScriptBehaviour*>& m_Components;
};

} // namespace Orvex
