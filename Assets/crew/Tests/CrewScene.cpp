// Assets/crew/Tests/CrewScene.cpp
#include "Assets/crew/Tests/CrewScene.h"

#include "Assets/crew/UICrewSystemChangeScreen.h"
#include "Assets/crew/UICrewSystemMainScreen.h"
#include "Assets/data/DataManager.h"
#include "Assets/startup/PlayerDataRequests.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The configuration keys of the mechanic's, engineer's and manager's opening levels.
constexpr int16_t kOpenLevelKeys[] = {20008, 20009, 20010};
// One key per team slot, by the same index as m_Team: a team of {11101, 0, 0, 0} is sent as 688
// with 11101, then 689, 690 and 691 with 0.
constexpr int16_t kCrewSetKeys[] = {688, 689, 690, 691};
constexpr int32_t kConstTableVersion = 1;

} // namespace

CrewScene::CrewScene() {
    // A player of the screen's level who answered the store review long ago: no prompt stands
    // over the lobby and its buttons take the presses.
    m_Lobby.Player().reviewed = true;
}

// The body runs before m_Lobby, a member, is destroyed, so the lobby can still be searched here.
// Either screen may be missing, which is why each is looked up and tested first.
CrewScene::~CrewScene() {
    // The screens the lobby opened go before the built content they stand under.
    if (UICrewSystemChange* change = Change())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(change).gameObject());
    if (UICrewSystemMain* main = Main())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(main).gameObject());
}

// Only stores the levels; ShowLobby hands them to the peer, so call this before Open.
void CrewScene::OpenLevels(int32_t mechanic, int32_t engineer, int32_t manager) {
    m_OpenLevels = {mechanic, engineer, manager};
}

// Each request run to its answer; false when one fails.
bool CrewScene::FetchData() {
    DataStore& store = *DataManager::GetStore();
    // The requests run one after another: the next is sent only once the one before has succeeded,
    // and the first failure ends the fetch.
    for (void (DataStore::*request)(ResultCallback) :
         {&DataStore::RequestGameConfigData, &DataStore::RequestGameConstData, &DataStore::RequestGameCrewLevelTable,
          &DataStore::RequestGameCrewTable}) {
        // Zero means that no answer has come yet, so a result of 0 is kept as -1; otherwise the
        // wait below could not tell that answer from silence.
        int32_t answered = 0;
        (store.*request)([&answered](int32_t result) { answered = result == 0 ? -1 : result; });
        if (!m_Lobby.RunUntil([&] { return answered != 0; }) || answered != kResultSuccess)
            return false;
    }
    int32_t player = 0;
    PlayerDataRequests::RequestPlayerInfoForMain([&player](int32_t result) { player = result == 0 ? -1 : result; });
    return m_Lobby.RunUntil([&] { return player != 0; }) && player == kResultSuccess;
}

// Everything the test seeded is read here and given to the peer before the lobby starts; a later
// change to Crew(), Team() or Stats() is not sent on by PressCrew or OpenChange.
bool CrewScene::ShowLobby() {
    Orvex::LobbyListener& peer = m_Lobby.Peer();
    for (const auto& [crewNo, level] : m_Crew)
        peer.Items().SetCrewLevel(crewNo, level);
    Orvex::GarageAnswers::Properties team;
    for (size_t job = 0; job < m_Team.size(); ++job)
        team.emplace_back(kCrewSetKeys[job], m_Team[job]);
    peer.Garage().SetCrewSet(std::move(team));
    peer.SetPlayerLevel(m_Lobby.Player().level, 0);
    std::vector<std::pair<int16_t, int32_t>> header;
    // Pairs each job's key with its level: OpenLevels(5, 10, 15) gives 20008 with 5, 20009 with 10
    // and 20010 with 15. Without that call all three levels are 0.
    for (size_t at = 0; at < m_OpenLevels.size(); ++at)
        header.emplace_back(kOpenLevelKeys[at], m_OpenLevels[at]);
    peer.Tables().SetConstTable(kConstTableVersion, Orvex::StandaloneConstTable(peer, header, m_Stats));
    m_Lobby.Start();
    // Both crew screens are registered before any button is pressed, since the presses that follow
    // lead to them.
    m_Lobby.AddScreenPrefab("prefabs/uicrewsystem/crewsystemmain", &Orvex::AddCrewMainScreenPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uicrewsystem/crewsystemchange", &Orvex::AddCrewChangeScreenPrefab);
    if (!m_Lobby.RunUntil([this] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    if (!FetchData()) {
        ADD_FAILURE() << "the configuration or the player's data is not fetched";
        return false;
    }
    return true;
}

// Needs the lobby screen standing, as a successful ShowLobby leaves it. ADD_FAILURE does not stop
// the test, so the caller has to check the result.
bool CrewScene::PressCrew() {
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject();
    if (!LobbyScene::Click(lobby, "PanelMid/Crew")) {
        ADD_FAILURE() << "the crew button takes no press";
        return false;
    }
    // The wait also covers the lobby screen's going: the crew screen must exist, take presses and
    // stand alone.
    const bool stands = m_Lobby.RunUntil([this] {
        const UICrewSystemMain* main = Main();
        return main != nullptr && main->enableClick && m_Lobby.Screen() == nullptr;
    });
    if (!stands)
        ADD_FAILURE() << "the crew main screen does not stand: " << (Main() == nullptr ? "none" : "gate closed");
    return stands;
}

// Works from the main screen, with job as the slot index 0 to 3. On success that screen is gone,
// so MainProbe and the slot helpers can no longer be used.
bool CrewScene::OpenChange(int32_t job) {
    if (!ClickChange(job)) {
        ADD_FAILURE() << "the change button of job " << job << " takes no press";
        return false;
    }
    const bool stands = m_Lobby.RunUntil([this] {
        const UICrewSystemChange* change = Change();
        return change != nullptr && change->enableClick && Main() == nullptr;
    });
    // "gate closed" is reported whenever the change screen exists, so it also covers a main screen
    // that has not gone yet.
    if (!stands)
        ADD_FAILURE() << "the change screen does not stand: " << (Change() == nullptr ? "none" : "gate closed");
    return stands;
}

// Cards are found by name under the scroll manager, the name being the crew number in decimal,
// such as "11301". Without the screen, its list or the card, the object returned is empty and
// tests false.
OrvexEngine::GameObject CrewScene::Card(int32_t crewNo) const {
    const UICrewSystemChange* change = Change();
    if (change == nullptr || change->m_crewScrollManager == nullptr)
        return OrvexEngine::GameObject();
    const OrvexEngine::Transform card =
        OrvexEngine::ScriptBehaviour(change->m_crewScrollManager).transform().Find(std::to_string(crewNo));
    return card ? card.gameObject() : OrvexEngine::GameObject();
}

// Calls the card's message component directly. True means the click was delivered, not that the
// screen has reacted to it.
bool CrewScene::ClickCard(int32_t crewNo) const {
    const OrvexEngine::GameObject card = Card(crewNo);
    UIButtonMessage* message = card ? card.GetComponent<UIButtonMessage>() : nullptr;
    if (message == nullptr)
        return false;
    message->OnClick();
    return true;
}

bool CrewScene::ClickChangeScreen(const char* path) const {
    return Change() != nullptr && LobbyScene::Click(OrvexEngine::ScriptBehaviour(Change()).gameObject(), path);
}

// Looked up afresh on each call rather than kept, because the screens come and go during a test;
// null while none stands.
UICrewSystemChange* CrewScene::Change() const {
    const OrvexEngine::GameObject change = m_Lobby.Find("CrewSystemChange(Clone)");
    return change ? change.GetComponent<UICrewSystemChange>() : nullptr;
}

// Dereferences the screen untested, so call it only while the change screen stands, as after a
// successful OpenChange.
ScreenProbe CrewScene::ChangeProbe() const {
    return ScreenProbe(kUICrewSystemChangeScreen, *Change());
}

UICrewSystemMain* CrewScene::Main() const {
    const OrvexEngine::GameObject main = m_Lobby.Find("CrewSystemMain(Clone)");
    return main ? main.GetComponent<UICrewSystemMain>() : nullptr;
}

// Requires the main screen to stand; SlotText, SlotSprite, SlotShown and ClickChange come through
// here and share that condition.
ScreenProbe CrewScene::MainProbe() const {
    return ScreenProbe(kUICrewSystemMainScreen, *Main());
}

// The first row set of the screen's description holds the team slots; job picks the slot and path
// is relative to it.
std::string CrewScene::SlotText(int32_t job, const char* path) const {
    return MainProbe().RowText(UICrewSystemMainScreen::kRows[0], job, path);
}

std::string CrewScene::SlotSprite(int32_t job, const char* path) const {
    return MainProbe().RowSpriteName(UICrewSystemMainScreen::kRows[0], job, path);
}

bool CrewScene::ClickMain(const char* path) const {
    return Main() != nullptr && LobbyScene::Click(OrvexEngine::ScriptBehaviour(Main()).gameObject(), path);
}

// The button is reached through its slot rather than by a path from the screen's root, as
// ClickMain does. False when the slot has no such button or the button carries no message.
bool CrewScene::ClickChange(int32_t job) const {
    const OrvexEngine::GameObject button =
        MainProbe().RowPart(UICrewSystemMainScreen::kRows[0], job, "Sprite_change_button");
    UIButtonMessage* message = button ? button.GetComponent<UIButtonMessage>() : nullptr;
    if (message == nullptr)
        return false;
    message->OnClick();
    return true;
}

bool CrewScene::SlotShown(int32_t job, const char* path) const {
    return MainProbe().RowShown(UICrewSystemMainScreen::kRows[0], job, path);
}

} // namespace Game
