// Assets/missions/Tests/MissionScene.cpp
#include "Assets/missions/Tests/MissionScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/missions/UIMissionScreen.h"
#include "Assets/startup/PlayerDataRequests.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButtonMessage.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/MissionPrefabs.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// Drives the mission map from a seeded peer to an open screen. ShowLobby hands the progress to the
// peer, starts the lobby and has FetchTables fill the data stores; PressMission then clicks the
// lobby's button and waits for the map. The lookups after that find the map by its object name on
// every call and keep no pointer to it. Progress has to be filled in before ShowLobby, which is
// where it is copied to the peer.
constexpr int32_t kConstTableVersion = 1;

// A request's result once it has answered; 0 until then.
struct Answered {
    // Zero means still waiting, so an answer of 0 is stored as -1; otherwise the wait would not
    // end on it. The callback holds this object's address, so the object must stay in place until
    // the answer comes.
    int32_t result = 0;
    ResultCallback Callback() {
        return [this](int32_t value) { result = value == 0 ? -1 : value; };
    }
};

} // namespace

MissionScene::MissionScene() = default;

// The body runs before the members are destroyed, so m_Lobby is still whole while the screens are
// looked up and destroyed.
MissionScene::~MissionScene() {
    // The screens the map made go before the built content they stand under.
    if (const OrvexEngine::GameObject stage = m_Lobby.Find("MissionStage(Clone)"))
        OrvexEngine::Object::DestroyImmediate(stage);
    if (UIMission* map = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(map).gameObject());
    // This pointer is static and outlives the scene; clearing it keeps the next scene from finding
    // this one's value.
    UIMission::shopUIManager = nullptr;
}

// Requests the config, then the constants, each only after the one before has succeeded, then the
// stage table, rewards and player info together.
bool MissionScene::FetchTables() {
    DataStore& store = *DataManager::GetStore();
    StageState& stages = *StageManager::GetState();
    Answered config, constants, stageTable, rewards, player;
    store.RequestGameConfigData(config.Callback());
    if (!m_Lobby.RunUntil([&] { return config.result != 0; }) || config.result != kResultSuccess)
        return false;
    store.RequestGameConstData(constants.Callback());
    if (!m_Lobby.RunUntil([&] { return constants.result != 0; }) || constants.result != kResultSuccess)
        return false;
    stages.RequestStage(stageTable.Callback());
    stages.RequestStageReward(rewards.Callback());
    PlayerDataRequests::RequestPlayerInfoForMain([&player](int32_t result) { player.result = result == 0 ? -1 : result; });
    // The wait watches the rewards and the player info only. The stage table must have answered by
    // then too, since a result still at 0 makes the fetch fail.
    return m_Lobby.RunUntil([&] { return rewards.result != 0 && player.result != 0; }) &&
           stageTable.result == kResultSuccess && rewards.result == kResultSuccess && player.result == kResultSuccess;
}

// The peer gets its stages, tables and progress before the lobby starts, so whatever the lobby
// requests is answered from the seeded state.
bool MissionScene::ShowLobby() {
    Orvex::LobbyListener& peer = m_Lobby.Peer();
    Orvex::SetUpStandaloneStages(peer);
    peer.Tables().SetConstTable(kConstTableVersion, Orvex::StandaloneConstTable(peer));
    peer.Stage().SetCurrentStage(m_Progress.currentStage);
    for (const auto& [stageNo, record] : m_Progress.records)
        peer.Stage().SetPlayerStage(stageNo, record);
    peer.Stage().SetFinishedRaces(m_Progress.finishedRaces);
    m_Lobby.Start();
    m_Lobby.AddScreenPrefab("prefabs/uimission/mission", &Orvex::AddMissionScreenPrefab);
    if (!m_Lobby.RunUntil([this] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    if (!FetchTables()) {
        ADD_FAILURE() << "the stage tables are not fetched";
        return false;
    }
    return true;
}

bool MissionScene::ClickMission() {
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject();
    return LobbyScene::Click(lobby, "PanelBot/Mission");
}

bool MissionScene::PressMission() {
    if (!ClickMission()) {
        ADD_FAILURE() << "the mission button takes no press";
        return false;
    }
    // A taken click is only the beginning: the map must exist, accept clicks and show an area
    // other than 0, and the lobby screen must be gone.
    const bool stands = m_Lobby.RunUntil([this] {
        const UIMission* map = Screen();
        return map != nullptr && map->clickEnable && map->m_shownArea != 0 && m_Lobby.Screen() == nullptr;
    });
    if (!stands) {
        const UIMission* map = Screen();
        ADD_FAILURE() << "the map does not stand: " << (map == nullptr ? "no map" : map->clickEnable ? "open" : "gate closed")
                      << ", area " << (map != nullptr ? map->m_shownArea : -1) << ", lobby "
                      << (m_Lobby.Screen() != nullptr ? "still there" : "gone");
    }
    return stands;
}

UIMission* MissionScene::Screen() const {
    const OrvexEngine::GameObject map = m_Lobby.Find("Mission(Clone)");
    return map ? map.GetComponent<UIMission>() : nullptr;
}

// Dereferences the map without a check, so call it only while the map stands.
ScreenProbe MissionScene::Probe() const {
    return ScreenProbe(kUIMissionScreen, *Screen());
}

OrvexEngine::GameObject MissionScene::StageButton(int32_t stageNo) const {
    const UIMission* map = Screen();
    if (map == nullptr)
        return OrvexEngine::GameObject();
    const std::string name = std::to_string(stageNo);
    // Buttons are named by their stage number. The four areas are searched first, then the third
    // tutorial object, and the first match wins; the tutorial array therefore needs at least three
    // entries whenever a map exists.
    for (const OrvexEngine::GameObject& parent : {map->goStageArea1, map->goStageArea2, map->goStageArea3,
                                                  map->goStageArea4, map->tutorialObject->begin()[2]})
        if (const OrvexEngine::GameObject button = UITools::FindChild(parent, name.c_str()))
            return button;
    return OrvexEngine::GameObject();
}

// Gives an empty string when no icon is found, so a comparison with a sprite name fails instead of
// crashing.
std::string MissionScene::StageIcon(int32_t stageNo) const {
    const UISprite* icon = UITools::FindChildComponent<UISprite>(StageButton(stageNo), "StageIcon");
    return icon != nullptr ? Orvex::ManagedStringToUTF8(icon->spriteName) : std::string();
}

bool MissionScene::ClickStage(int32_t stageNo) {
    const OrvexEngine::GameObject button = StageButton(stageNo);
    UIButtonMessage* message = button ? button.GetComponent<UIButtonMessage>() : nullptr;
    if (message == nullptr)
        return false;
    // Calls the handler directly, so true means that the button has a message component, not that
    // the map acted on the click.
    message->OnClick();
    return true;
}

} // namespace Game
