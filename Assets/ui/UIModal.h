// Assets/ui/UIModal.h
#pragma once
// Marks a pop-up that holds the screens' input while it shows: the event camera sends a touch only
// to colliders below the front-most shown pop-ups (those of the deepest panel), so that a press
// beside one reaches nothing behind it.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <vector>

namespace Game {

struct UIModal : Orvex::ScriptBehaviourLayout {
    // The objects of the front-most shown pop-ups; none when no pop-up shows. Looked up at each
    // touch rather than kept, so that a pop-up destroyed with its scene is never held.
    static std::vector<OrvexEngine::Transform> FrontPopups();
    // Whether a touch may reach the object: no pop-up is in front, or it stands below one that is.
    static bool Reaches(const OrvexEngine::GameObject& object, const std::vector<OrvexEngine::Transform>& front);
};

} // namespace Game
