// Assets/league_cup/Tests/CupScene.cpp
#include "Assets/league_cup/Tests/CupScene.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/league_cup/UICupClassScrollManager.h"
#include "Assets/league_cup/UICupHistory.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/CupPrefabs.h"

#include <gtest/gtest.h>

namespace Game {

// Drives the cup screen in tests by way of the lobby. ShowLobby starts the lobby, PressCup goes
// from there to the cup screen and waits through UntilOpen until it takes taps, and then the
// finders reach its class rows while Requests counts what was asked of the cup answers. The
// lobby's player has to be set up before ShowLobby, which copies the level and balances to the cup
// answers. A wait that runs out adds a test failure and returns false, so the caller can stop. The
// destructor removes the screens and clears the static fields that would outlive them.
CupScene::CupScene() {
    // A returning player of the screen's level: the store review answered and the screen's first
    // help read long ago, so that nothing stands over the buttons a test presses.
    m_Lobby.Player().reviewed = true;
    m_Lobby.Player().tipsSeen = {TIP::CHALLENGE};
}

CupScene::~CupScene() {
    // Destroyed at once rather than at the end of a frame, so that the next scene's search by name
    // does not meet this clone.
    if (const OrvexEngine::GameObject history = m_Lobby.Find("UIChallengeCupHistory(Clone)"))
        OrvexEngine::Object::DestroyImmediate(history);
    // Static fields stay when the screen goes; left set, they would carry this scene's pointers
    // into the next test.
    UICupHistory::playerMgrInstance = nullptr;
    UICupHistory::shopUIManager = nullptr;
    if (UICupMain* screen = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(screen).gameObject());
    UICupMain::playerMgrInstance = nullptr;
    UICupMain::shopUIManager = nullptr;
}

bool CupScene::ShowLobby() {
    // The seeded balances are the ones the client's money record carries.
    Cups().SetBalances({m_Lobby.Player().stars, m_Lobby.Player().coins, 0, 0, 0, 0});
    Cups().SetPlayerLevel(m_Lobby.Player().level);
    m_Lobby.Start();
    m_Lobby.AddScreenPrefab("prefabs/uicup/uichallengecup", &Orvex::AddCupMainScreenPrefab);
    m_Lobby.AddScreenPrefab("prefabs/uicup/uichallengecuphistory", &Orvex::AddCupHistoryScreenPrefab);
    // Both managers are added before the lines below reach for them through get_instance.
    m_Lobby.AddObject("Cups", {"CupManager", "ExpertCupManager"}, kDataAssemblyName);
    // The selections outlive the screens: each test starts without one.
    CupManager::get_instance()->State().mSelectClassNo = -1;
    ExpertCupManager::get_instance()->State().mSelectClassNo = -1;
    ExpertCupManager::get_instance()->isExpertCup = false;
    // The screen is tested for null first, because the condition is also asked in frames before
    // the lobby stands.
    if (!m_Lobby.RunUntil([this] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    return true;
}

bool CupScene::PressCup() {
    // Relies on ShowLobby having returned true, by which time the lobby's screen stands.
    const OrvexEngine::GameObject lobby = OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject();
    if (!LobbyScene::Click(lobby, "PanelBot/Cup")) {
        ADD_FAILURE() << "the cup button takes no press";
        return false;
    }
    // Both halves are needed: the cup screen can already stand while the lobby is still there, and
    // the change is over only once the lobby is gone.
    const bool stands = m_Lobby.RunUntil([this] { return Screen() != nullptr && m_Lobby.Screen() == nullptr; });
    if (!stands) {
        ADD_FAILURE() << "the cup screen does not replace the lobby";
        return false;
    }
    return UntilOpen();
}

// Serves again after a tap inside the cup screen, as when a test opens a class's rank list and
// waits for the screen to take input.
bool CupScene::UntilOpen() {
    const bool open = m_Lobby.RunUntil([this] { return Screen() != nullptr && Screen()->enableClick; });
    if (!open) {
        const UICupClassScrollManager* list = Screen() != nullptr ? Screen()->ClassList() : nullptr;
        // The counts show how far the class list got; -1 stands for a missing list, as against 0
        // for one that has nothing yet.
        ADD_FAILURE() << "the cup screen never takes a tap; its class list counts "
                      << (list != nullptr ? list->itemReadyCallCnt : -1) << " of "
                      << (list != nullptr ? list->totalClassCnt : -1) << " ready, "
                      << (list != nullptr && list->m_goCupClassScrollItem ? "with" : "without") << " its item, "
                      << (list != nullptr ? OrvexEngine::ScriptBehaviour(const_cast<UICupClassScrollManager*>(list)).transform().childCount() : -1)
                      << " items";
    }
    return open;
}

// Looked up afresh on each call, so the answer follows the screen as it comes and goes. The engine
// adds "(Clone)" to the prefab's name on an instance.
UICupMain* CupScene::Screen() const {
    const OrvexEngine::GameObject screen = m_Lobby.Find("UIChallengeCup(Clone)");
    return screen ? screen.GetComponent<UICupMain>() : nullptr;
}

// Only for use while the cup screen stands, since the probe takes it by reference.
ScreenProbe CupScene::Probe() const {
    return ScreenProbe(kUICupMainScreen, *Screen());
}

OrvexEngine::GameObject CupScene::ClassItem(int32_t classNo) const {
    const UICupMain* screen = Screen();
    UICupClassScrollManager* list = screen != nullptr ? screen->ClassList() : nullptr;
    if (list == nullptr)
        return OrvexEngine::GameObject();
    const OrvexEngine::Transform grid = OrvexEngine::ScriptBehaviour(list).transform();
    for (int32_t at = 0; at < grid.childCount(); ++at) {
        const OrvexEngine::GameObject child = grid.GetChild(at).gameObject();
        // Rows are matched by the class number on their trigger, not by their place in the grid;
        // children without a trigger are passed over.
        const CupClassScrollItemTriger* triger = child.GetComponent<CupClassScrollItemTriger>();
        if (triger != nullptr && triger->m_classNum == classNo)
            return child;
    }
    return OrvexEngine::GameObject();
}

CupClassScrollItemTriger* CupScene::Triger(int32_t classNo) const {
    const OrvexEngine::GameObject item = ClassItem(classNo);
    return item ? item.GetComponent<CupClassScrollItemTriger>() : nullptr;
}

CupClassScrollItemManager* CupScene::Item(int32_t classNo) const {
    const OrvexEngine::GameObject item = ClassItem(classNo);
    return item ? item.GetComponent<CupClassScrollItemManager>() : nullptr;
}

std::string CupScene::MessageOf(const OrvexEngine::GameObject& object) {
    const UIButtonMessage* message = object ? object.GetComponent<UIButtonMessage>() : nullptr;
    // A missing object, component or function name reads as empty text, so a test can compare the
    // result directly.
    return message != nullptr && message->functionName != nullptr ? Orvex::ManagedStringToUTF8(message->functionName)
                                                                  : std::string();
}

bool CupScene::ClickMessage(const OrvexEngine::GameObject& object) {
    return LobbyScene::Click(object);
}

size_t CupScene::Requests(Orvex::CupAnswers::Kind kind) {
    size_t count = 0;
    // Requests with a fault are left out: three of the kind, one of them faulted, count as 2.
    for (const Orvex::CupAnswers::Request& request : Cups().GetRequests())
        count += request.kind == kind && request.fault.empty() ? 1 : 0;
    return count;
}

} // namespace Game
