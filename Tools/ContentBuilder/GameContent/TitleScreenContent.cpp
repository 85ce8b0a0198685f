/*
 * Resolves slash-separated paths below a screen's object, reusing the children already there and
 * making the missing ones, and gathers the scripts it adds in a component list that belongs to the
 * caller. ScreenChild leaves each single step to ChildNamed, which looks at direct children only.
 * ScriptOn searches the shared list and not the object, so it finds a script only once that is in
 * the list.
 */
#include "Tools/ContentBuilder/GameContent/TitleScreenContent.h"

#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <algorithm>

namespace Orvex {

GameObject* TitleScreenContent::ScreenChild(GameObject& screen, const std::string& path) {
    GameObject* at = &screen;
    // For "A/B" the passes take begin 0 and then 2, and begin 4 ends the loop. An empty path makes
    // no pass and gives the screen itself.
    for (size_t begin = 0; begin < path.size();) {
        // The last name has no slash after it: find gives npos, which min brings down to the
        // path's length.
        const size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        Transform* found = ChildNamed(*at->GetTransformComponent(), name);
        if (found != nullptr) {
            at = found->GetGameObject();
        } else {
            // A path's new object stands at its parent's origin, wherever the parent was placed.
            GameObject* child = m_Content.AddGameObject(name.c_str(), nullptr);
            child->GetTransformComponent()->SetParent(at->GetTransformComponent(), 0);
            at = child;
            at->SetActive(true);
        }
        begin = end + 1;
    }
    return at;
}

ScriptBehaviour* TitleScreenContent::AddScreenScript(GameObject& object, ManagedClass& klass) {
    ScriptBehaviour* script = m_Content.AddScript(object, reinterpret_cast<ScriptingClass&>(klass));
    m_Components.push_back(script);
    return script;
}

bool TitleScreenContent::AddTouchBox(GameObject& object, float width, float height) {
    return DemoData::AddTouchBox(m_Content, object, width, height);
}

ScriptBehaviour* TitleScreenContent::ScriptOn(GameObject& object) const {
    for (ScriptBehaviour* script : m_Components)
        if (script->GetGameObject() == &object)
            return script;
    return nullptr;
}

Transform* TitleScreenContent::ChildNamed(Transform& parent, const std::string& name) {
    for (size_t child = 0; child < parent.GetChildrenCount(); ++child) {
        Transform* found = parent.GetChild(child);
        if (found != nullptr && name == found->GetName())
            return found;
    }
    return nullptr;
}

} // namespace Orvex
