// Assets/lobby/LobbyWidgets.h
#pragma once
// The lobby's small steps on the objects below a screen object: a missing parent or child is an
// empty object or a null widget, which the result screens' steps leave alone.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game::LobbyWidgets {

inline OrvexEngine::GameObject ChildOf(const OrvexEngine::GameObject& parent, const char* path) {
    if (!parent)
        return {};
    const OrvexEngine::Transform child = parent.transform().Find(path);
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

template <typename Widget>
Widget* ChildWidget(const OrvexEngine::GameObject& parent, const char* path) {
    const OrvexEngine::GameObject child = ChildOf(parent, path);
    return child ? child.GetComponent<Widget>() : nullptr;
}

} // namespace Game::LobbyWidgets
