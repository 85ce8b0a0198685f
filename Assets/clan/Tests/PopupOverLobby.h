// Assets/clan/Tests/PopupOverLobby.h
#pragma once
// A clan pop-up's prefab as the content builder makes it, opened over the settled lobby the way its
// opener adds it (a child of the opener's parent), for the pop-ups whose openers stand elsewhere.
// The copies still standing go before the prefab they came from.
//
//     PopupOverLobby popups(scene, &Orvex::AddClanInvitePopupPrefab, "ClanInvitePopup(Clone)");
//     UIClanInvitePopup& popup = popups.Open<UIClanInvitePopup>([](UIClanInvitePopup& p) { ... });
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UITools.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {

class PopupOverLobby {
public:
    using Build = Orvex::GameObject* (*)(Orvex::DemoContent&);

    PopupOverLobby(LobbyScene& scene, Build build, const char* copyName) : m_Scene(scene), m_CopyName(copyName) {
        m_Prefabs = std::make_unique<Orvex::DemoContent>();
        Orvex::GameObject* holder = m_Prefabs->AddGameObject("Prefabs");
        m_Prefab = build(*m_Prefabs);
        EXPECT_NE(m_Prefab, nullptr) << copyName << ": the prefab is not built";
        if (m_Prefab != nullptr)
            m_Prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
    }
    ~PopupOverLobby() {
        for (OrvexEngine::GameObject copy = m_Scene.Find(m_CopyName); copy; copy = m_Scene.Find(m_CopyName))
            OrvexEngine::Object::DestroyImmediate(copy);
        m_Scene.RunFrames(1);
    }

    // A copy over the lobby, its fields set by `fill` before it starts, then run until `ready`.
    template <typename Popup, typename Fill, typename Ready>
    Popup& Open(Fill fill, Ready ready) {
        const OrvexEngine::GameObject parent =
            OrvexEngine::ScriptBehaviour(m_Scene.Screen()).transform().parent().gameObject();
        const OrvexEngine::GameObject copy =
            UITools::AddChild(parent, Orvex::DemoData::HandleOf<OrvexEngine::GameObject>(*m_Prefab));
        Popup* popup = copy.GetComponent<Popup>();
        fill(*popup);
        m_Scene.RunUntil([&] { return ready(*popup); });
        return *popup;
    }

private:
    LobbyScene& m_Scene;
    const char* m_CopyName;
    std::unique_ptr<Orvex::DemoContent> m_Prefabs;
    Orvex::GameObject* m_Prefab = nullptr;
};

} // namespace Game
