// Assets/crew/Tests/FriendScene.cpp
#include "Assets/crew/Tests/FriendScene.h"

#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/hub/VUXMirvenHubListener.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Tools/ContentBuilder/GameContent/FriendPrefabs.h"

#include <gtest/gtest.h>

namespace Game {

// Brings a test to the friend screen by the game's own road through the lobby. The reward rules
// and the invited players are seeded first. Open then starts the lobby, hands over the hub's list,
// fetches the rules and presses the friend button. After that the other methods find the screen by
// name at each call and press or read its parts. The friend data and the invite flag belong to the
// whole process, so they are cleared when the scene goes.
FriendScene::FriendScene() {
    FriendDataManager::instance().Reset();
    m_Lobby.UseHub();
}

FriendScene::~FriendScene() {
    // The screen goes first, while the lobby and the friend data still stand, and at once, since
    // no later frame is sure to come. A scene that never opened has none to destroy.
    if (FriendUIManager* screen = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(screen).gameObject());
    FriendDataManager::instance().Reset();
    // Open turns this on for the whole process, so a later lobby test would otherwise get the
    // friend button too.
    GameManager::isEnableInviteFriend = false;
}

// Only fills the peer's tables. The game learns of the rules when Open requests them, so call this
// before Open.
void FriendScene::Rules(std::vector<std::pair<int16_t, int32_t>> info,
                        std::map<int16_t, std::vector<std::pair<int16_t, int32_t>>> rewards) {
    m_Lobby.Peer().Tables().SetInviteRewards(std::move(info), std::move(rewards));
}

// Each stage waits for the one before it and reports its own failure, so a caller needs only to
// check the result. With untilUnlocked false, a screen whose input is still shut is enough.
bool FriendScene::Open(bool untilUnlocked) {
    // The start-up left inviting on: the lobby lays out its friend button and, once the league's
    // summary has come, asks the hub for the players the invitations brought; the game's hub
    // listener hands the hub's answer on, and the lobby goes on.
    GameManager::isEnableInviteFriend = true;
    m_Lobby.Start();
    // Added before the friend button is pressed, since that press loads the screen from this path.
    m_Lobby.AddScreenPrefab("prefabs/uifriend/friend", &Orvex::AddFriendScreenPrefab);
    const bool laidOut = m_Lobby.RunUntil([this] {
        const UIMain* lobby = m_Lobby.Screen();
        return lobby != nullptr && lobby->m_goFriendButton && lobby->m_goFriendButton.activeSelf();
    });
    if (!laidOut) {
        ADD_FAILURE() << "the lobby never lays out its friend button";
        return false;
    }
    // The game's hub listener, which the start-up's scene made and set listening.
    static_cast<VUXMirvenHubListener*>(
        m_Lobby.AddObject("VUXMirvenHubListener", {"VUXMirvenHubListener"}, kStartupAssemblyName))
        ->Init();
    // Open input is the sign that the hub's answer has arrived and been dealt with.
    if (!m_Lobby.RunUntil([this] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; })) {
        ADD_FAILURE() << "the lobby never hears the hub's list";
        return false;
    }
    // The list the test seeds, as a later answer of the hub's would bring it: the lobby polls again.
    FriendDataManager::instance().LoadInviteListComplete(m_Inflow);
    // The start-up's step, through the door the crew area fills.
    RegisterCrewScripts();
    // Zero means no answer yet. A result of 0 is therefore stored as -1, which ends the wait and
    // counts as a failure; only 1 goes on.
    int32_t rules = 0;
    Orvex::GetModuleInterface<InviteRewardRequests>().RequestInviteRewardInfo(
        [&rules](int32_t result) { rules = result == 0 ? -1 : result; });
    if (!m_Lobby.RunUntil([&] { return rules != 0; }) || rules != 1) {
        ADD_FAILURE() << "the reward rules are not fetched";
        return false;
    }
    // Checked again after the new list and the rules, because the press below needs a lobby that
    // takes input.
    if (!m_Lobby.RunUntil([this] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    if (!LobbyScene::Click(OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject(), "PanelBot/Friend")) {
        ADD_FAILURE() << "the friend button takes no press";
        return false;
    }
    // The lobby must also be gone, so that tests do not start while one screen is giving way to
    // the other.
    const bool stands = m_Lobby.RunUntil([this, untilUnlocked] {
        const FriendUIManager* screen = Screen();
        return screen != nullptr && (screen->mIsEnableKey || !untilUnlocked) && m_Lobby.Screen() == nullptr;
    });
    if (!stands)
        ADD_FAILURE() << "the friend screen does not stand: " << (Screen() == nullptr ? "none" : "gate closed");
    return stands;
}

// Null before the screen opens and after it closes, so waiting code can call it at any time.
FriendUIManager* FriendScene::Screen() const {
    const OrvexEngine::GameObject screen = m_Lobby.Find("Friend(Clone)");
    return screen ? screen.GetComponent<FriendUIManager>() : nullptr;
}

// Needs an open screen, as the pointer is followed without a check.
ScreenProbe FriendScene::Probe() const {
    return ScreenProbe(kFriendUIScreen, *Screen());
}

PopupUIManager& FriendScene::Popup() const {
    return *m_Lobby.Find("Panel-Popup").GetComponent<PopupUIManager>();
}

bool FriendScene::Click(const char* path) const {
    return Screen() != nullptr && LobbyScene::Click(OrvexEngine::ScriptBehaviour(Screen()).gameObject(), path);
}

bool FriendScene::Unlocked() {
    return m_Lobby.RunUntil([this] { return Screen() != nullptr && Screen()->mIsEnableKey; });
}

// Lists the active children in their order under the parent; hidden rows are left out. Without a
// screen the parent is empty, the loop is skipped and the list comes back empty.
std::vector<OrvexEngine::GameObject> FriendScene::Rows(const char* path) const {
    std::vector<OrvexEngine::GameObject> rows;
    const OrvexEngine::Transform parent = Screen() != nullptr ? Probe().PartAt(path).transform() : OrvexEngine::Transform();
    for (int32_t at = 0; parent && at < parent.childCount(); ++at) {
        const OrvexEngine::GameObject row = parent.GetChild(at).gameObject();
        if (row.activeSelf())
            rows.push_back(row);
    }
    return rows;
}

// A missing part or label reads as an empty string, the same as a label without text. The row
// itself must exist.
std::string FriendScene::TextAt(const OrvexEngine::GameObject& row, const char* path) {
    const OrvexEngine::Transform part = row.transform().Find(path);
    const UILabel* label = part ? part.gameObject().GetComponent<UILabel>() : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

std::string FriendScene::SpriteAt(const OrvexEngine::GameObject& row, const char* path) {
    const OrvexEngine::Transform part = row.transform().Find(path);
    const UISprite* sprite = part ? part.gameObject().GetComponent<UISprite>() : nullptr;
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string();
}

// Looks at the whole chain of parents, so a part that is on inside a hidden panel counts as not
// shown. Rows asks only about the row itself.
bool FriendScene::ShownAt(const OrvexEngine::GameObject& row, const char* path) {
    const OrvexEngine::Transform part = row.transform().Find(path);
    return part && part.gameObject().activeInHierarchy();
}

} // namespace Game
