// Assets/ui/UICenterOnChild.h
#pragma once
// On the object whose children a scroll view shows (a grid's): springs the scroll view so that a
// child sits in the middle of its window, the one asked or the one nearest the middle.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace Game {

struct UICenterOnChild : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_CenteredObject;

    OrvexEngine::GameObject get_centeredObject() { return m_CenteredObject; }
    void CenterOn(OrvexEngine::Transform target);
    // Centres on the child nearest the middle of the window.
    void Recenter();
};

} // namespace Game
