// Assets/garage/Tests/GarageScene.cpp
#include "Assets/garage/Tests/GarageScene.h"

#include "Assets/data/DataScripts.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace Game {
namespace {

// Opens the garage for tests the way a player reaches it and drives it through presses and waits.
// The constructor registers the built prefab under the resource path below, so the menu loader can
// copy it under the UI camera. The Open methods show the lobby, set up the mode, start the load
// and end in WaitForGarage. Screen then finds that copy afresh on every call, and Probe and the
// press helpers act on what it finds. The garage's static pointers and the game mode outlive a
// scene, so they are cleared at both ends of its life.
constexpr const char* kGarageResource = "prefabs/uidualgarage/dualgarage";

// The statics the garage keeps across its screens, which a scene of their own must not find.
void ForgetGarageStatics() {
    // Raw pointers to objects of the scene that filled them; one left set would lead the next
    // scene's garage to managers that are gone.
    GarageUIManager::playerMgrInstance = nullptr;
    GarageUIManager::garageDataManager = nullptr;
    GarageUIManager::shopUIManager = nullptr;
    GarageUIManager::popupUIManager = nullptr;
    GarageUIManager::stageMgrInstance = nullptr;
    GarageUIManager::leagueMgrInstance = nullptr;
    GarageUIManager::cupMgrInstance = nullptr;
    GarageUIManager::expertCupMgrInstance = nullptr;
    GarageUIManager::shopDataManager = nullptr;
    GarageUIManager::crewDataManager = nullptr;
    GarageScrollList::garageDataManager = nullptr;
    CardListItemTrigger::garageUIManager = nullptr;
    SelectPartsItemTrigger::garageUIManager = nullptr;
    // The data manager reaches the store of the scene it was made in: each scene makes its own.
    if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
        garage->Finalize();
    // Finalize comes first, while the instance still stands. With no instance the load gives null
    // and only the release runs.
    GarageDataManager::ReleaseInstance();
}

} // namespace

// m_Lobby is declared before m_Prefabs, so the lobby's scene stands before the content is made and
// outlives it at the end.
GarageScene::GarageScene() : m_Prefabs(std::make_unique<Orvex::DemoContent>()) {
    ForgetGarageStatics();
    // Below an inactive holder the prefab stays an asset: only its copies wake.
    m_Holder = m_Prefabs->AddGameObject("GaragePrefabs");
    Orvex::GameObject* prefab = Orvex::AddGarageScreenPrefab(*m_Prefabs);
    // ASSERT_NE cannot be used in a constructor, so the failure is recorded and the return is
    // written by hand; the scene then has no garage to load.
    EXPECT_NE(prefab, nullptr) << "the garage's prefab is not built";
    if (prefab == nullptr)
        return;
    prefab->GetTransformComponent()->SetParent(m_Holder->GetTransformComponent());
    auto* resources = static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot));
    // The resource refers to the prefab by instance ID, under the same lower-case form of path
    // that AddScreen builds.
    resources->AddResource(kGarageResource, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
    EXPECT_TRUE(Orvex::AddGarageCarIcons(*m_Prefabs, *resources)) << "the car icons are not built";
    EXPECT_TRUE(Orvex::AddGaragePartsIcons(*m_Prefabs, *resources)) << "the parts icons are not built";
}

// The members still stand while this body runs, so the screens can be dropped and a last frame run
// with the garage's managers in reach; the statics are cleared after that.
GarageScene::~GarageScene() {
    DropScreens();
    m_Lobby.RunFrames(1);
    ForgetGarageStatics();
    // The manager keeps the scene's data store: the next scene's garage makes its own.
    if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
        manager->Finalize();
    GarageDataManager::ReleaseInstance();
    GarageDataManager::isCollectionFromGarage = false;
    GarageDataManager::isStartTuningTutorial = false;
    GameManager::isGarageMode = false;
    GameManager::mRaceMode = GameManager::RACE_NONE;
}

void GarageScene::DropScreens() {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    // DestroyImmediate takes the child out at once and moves later ones down, so the walk goes
    // from the last index to 0 and skips none. Without a camera it starts at -1 and does nothing.
    for (int32_t child = camera ? camera.transform().childCount() - 1 : -1; child >= 0; --child) {
        const OrvexEngine::GameObject screen = camera.transform().GetChild(child).gameObject();
        const std::string name = Orvex::ManagedStringToUTF8(screen.name());
        // Only copies made by a load carry the "(Clone)" ending; the lobby's own copy and the
        // camera's other children stay.
        if (name != "Main(Clone)" && name.ends_with("(Clone)"))
            OrvexEngine::Object::DestroyImmediate(screen);
    }
}

// Returns void because ASSERT_TRUE needs it. A failure ends this function but not its caller,
// whose own checks then report too.
void GarageScene::ShowLobby() {
    m_Lobby.Start();
    ASSERT_TRUE(m_Lobby.RunUntil([&] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; }))
        << "the lobby never opens";
}

// A copy under the camera is not enough: the garage counts as standing once its state has left
// STATE_NONE.
GarageUIManager* GarageScene::WaitForGarage() {
    const bool stands =
        m_Lobby.RunUntil([&] { return Screen() != nullptr && Screen()->mGarageState != GarageUIManager::STATE_NONE; });
    EXPECT_TRUE(stands) << "the garage never stands";
    return stands ? Screen() : nullptr;
}

GarageUIManager* GarageScene::OpenIdle() {
    GarageUIManager* garage = OpenFromLobby();
    if (garage == nullptr || !RunUntil([garage] { return garage->mIsEnableKey; }))
        return nullptr;
    RunFrames(2);
    return garage;
}

GarageUIManager* GarageScene::OpenFromLobby(const std::function<void()>& prepare) {
    // The lobby is fully open before `prepare` runs, so values set there, such as a tutorial step,
    // are not acted on by the lobby's own start.
    ShowLobby();
    if (prepare)
        prepare();
    EXPECT_TRUE(m_Lobby.Probe().PressButton<&UIMain::onGarageButtonClicked>()) << "the lobby's garage button";
    return WaitForGarage();
}

GarageUIManager* GarageScene::OpenAgainAfterTheMainSceneReloads() {
    DropScreens();
    m_Lobby.ReloadMainScene();
    // Both a new lobby screen and its visible coin label are awaited, since the component can be
    // there before its view shows.
    const bool shown = m_Lobby.RunUntil(
        [&] { return m_Lobby.Screen() != nullptr && m_Lobby.Probe().Shown<&UIMain::labelPlayerCoin>(); });
    EXPECT_TRUE(shown) << "the lobby never shows again";
    if (!shown)
        return nullptr;
    // The gate the lobby's returning sequence opens, open as a player finds it.
    m_Lobby.Screen()->enableClick = true;
    EXPECT_TRUE(m_Lobby.Probe().PressButton<&UIMain::onGarageButtonClicked>()) << "the lobby's garage button";
    return WaitForGarage();
}

GarageUIManager* GarageScene::OpenInRace(GameManager::RaceMode mode, const std::function<void()>& prepare) {
    // The practice manager has to be in the scene before the lobby starts and the garage looks for
    // it.
    if (mode == GameManager::RACE_PRACTICE)
        m_Lobby.AddObject("PracticeManager", {"PracticeManager"}, kDataAssemblyName);
    ShowLobby();
    // A mission needs a race number: 0 becomes 1, while a number already set, such as 5, stays.
    if (mode == GameManager::RACE_MISSION)
        if (StageState* stage = StageManager::GetState(); stage != nullptr && stage->m_raceNo == 0)
            stage->m_raceNo = 1;
    // Set once the lobby is up and before the load, because the garage picks its view from the
    // mode as it opens.
    GameManager::isGarageMode = false;
    GameManager::mRaceMode = mode;
    if (prepare)
        prepare();
    LoadOverLobby("UIDualGarage", "DualGarage", true);
    return WaitForGarage();
}

// Only starts the load and returns; the copy appears in the frames the caller runs afterwards.
// Without a loader or a lobby nothing is started.
void GarageScene::LoadOverLobby(const char* bundle, const char* prefab, bool hideLobby) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    EXPECT_NE(loader, nullptr);
    UIMain* lobby = m_Lobby.Screen();
    if (loader != nullptr && lobby != nullptr)
        loader->Script().StartCoroutine(loader
                                            ->LoadUI(Orvex::ManagedStringFromUTF8(bundle),
                                                     Orvex::ManagedStringFromUTF8(prefab),
                                                     OrvexEngine::ScriptBehaviour(lobby).gameObject(), lobby->atlasMain,
                                                     nullptr, hideLobby, nullptr)
                                            .ToManagedObject());
}

void GarageScene::AddScreen(const char* bundle, const char* prefab) {
    std::string path = std::string("prefabs/") + bundle + "/" + prefab;
    // "UIMission" and "MissionStage" give "prefabs/uimission/missionstage". The object itself
    // keeps its capitals, which Loaded looks for. The unsigned char keeps tolower within its
    // defined range.
    std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    Orvex::GameObject* screen = m_Prefabs->AddGameObject(prefab, m_Holder);
    static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
        ->AddResource(path.c_str(), Orvex::PPtr<Orvex::Object>(screen->GetInstanceID()));
}

bool GarageScene::Loaded(const char* prefab) const {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    return camera && camera.transform().Find((std::string(prefab) + "(Clone)").c_str());
}

bool GarageScene::OpenCardList() {
    GarageUIManager* garage = Screen();
    // PressButton runs two frames before the wait begins, so the wait reads the input lock as the
    // list left it, not as the main view had it.
    return garage != nullptr && PressButton<&GarageUIManager::InitCardList>() &&
           RunUntil([garage] { return garage->mIsEnableKey; }) &&
           garage->mGarageState == GarageUIManager::STATE_GARAGE_CARD_LIST;
}

OrvexEngine::GameObject GarageScene::CardItem(int32_t cardNo) const {
    GarageUIManager* garage = Screen();
    const GarageScrollList* grid = garage != nullptr ? garage->playerCardScrollList : nullptr;
    for (int32_t row = 0; grid != nullptr && row < UIList::Count(grid->mScrollList); ++row)
        for (int32_t slot = 0; slot < 8; ++slot) {
            // Slots are named CardItem0 to CardItem7; one missing from a row is passed over, and
            // the first item showing the card wins.
            const OrvexEngine::GameObject item =
                UITools::FindChild(UIList::At(grid->mScrollList, row), ("CardItem" + std::to_string(slot)).c_str());
            const SelectPartsItemTrigger* trigger = item ? item.GetComponent<SelectPartsItemTrigger>() : nullptr;
            if (trigger != nullptr && trigger->selectedPartNo == cardNo)
                return item;
        }
    return OrvexEngine::GameObject();
}

bool GarageScene::PressCard(int32_t cardNo) {
    const OrvexEngine::GameObject item = CardItem(cardNo);
    if (!item) {
        ADD_FAILURE() << "no item of the card grid shows card " << cardNo;
        return false;
    }
    const bool pressed = LobbyScene::Click(item);
    RunFrames(1);
    return pressed;
}

bool GarageScene::OpenCompound(int32_t cardNo) {
    GarageUIManager* garage = Screen();
    // A closed compound screen leaves the card list open.
    const bool listed = garage != nullptr && garage->mGarageState == GarageUIManager::STATE_GARAGE_CARD_LIST
                            ? RunUntil([garage] { return garage->mIsEnableKey; })
                            : OpenCardList();
    if (!listed || !PressCard(cardNo) ||
        !Probe().PressPart("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard"))
        return false;
    RunFrames(1);
    // Index 0 of the array is the base card's place.
    return garage->mGarageState == GarageUIManager::STATE_GARAGE_COMPOUND &&
           garage->compoundCardNoArray.Get()[0] == cardNo;
}

bool GarageScene::PickCompoundCard(int32_t place, int32_t cardNo) {
    GarageUIManager* garage = Screen();
    // `place` must be a valid index of compoundObj. Each step runs only if the one before
    // succeeded, and card 0 goes straight to the OK with nothing tapped.
    if (garage == nullptr || !LobbyScene::Click(garage->compoundObj->begin()[place], "Btn-Select") ||
        !RunUntil([garage] { return garage->mIsEnableKey; }) || (cardNo != 0 && !PressCard(cardNo)))
        return false;
    const ScreenProbe probe = Probe();
    const bool confirmed = probe.PressButton<&GarageUIManager::SelectCompoundCardComplete>();
    EXPECT_TRUE(confirmed) << "the picker's OK is taken by " << probe.TakenBy();
    RunFrames(2);
    return confirmed;
}

bool GarageScene::TapTutorialTo(int32_t step) {
    // Step 110 gives "TUTODIAL_110". The label is compared with the key itself, so the scene must
    // not serve a translated text for it.
    const std::string text = "TUTODIAL_" + std::to_string(step);
    int32_t frame = 0;
    return RunUntil([&] {
        const ScreenProbe probe = Probe();
        if (probe.Text<&GarageUIManager::labelTutorial>() == text)
            return true;
        // Taps fall on the 4th, 8th and later multiples of four checks. The text is read before
        // any tap, so a step already reached is not tapped past.
        if (++frame % 4 == 0)
            probe.PressButton<&GarageUIManager::SkipTutorialComment>();
        return false;
    });
}

bool GarageScene::PressTutorialHighlight(int32_t step, int32_t highlight) {
    const std::string object = "Panel-Tutorial/Object" + std::to_string(highlight);
    if (!TapTutorialTo(step) || !RunUntil([&] { return Probe().PartShown(object.c_str()); }))
        return false;
    const ScreenProbe probe = Probe();
    const bool pressed = probe.PressPart(object.c_str());
    EXPECT_TRUE(pressed) << object << " is taken by " << probe.TakenBy();
    RunFrames(2);
    // Both are needed: a press that was taken but left the highlight standing counts as a failure.
    return pressed && !Probe().PartShown(object.c_str());
}

bool GarageScene::PeerHeardAllBefore() {
    GarageDataManager* garage = GarageUIManager::garageDataManager;
    if (garage == nullptr)
        return false;
    // Shared with the callback, because the answer may still arrive after the wait has given up
    // and this function has returned.
    const auto answered = std::make_shared<bool>(false);
    garage->RequestPingTest([answered] { *answered = true; });
    return RunUntil([answered] { return *answered; });
}

bool GarageScene::PressBackKey() {
    constexpr int32_t kEscape = 27;
    if (BackKeyEventHandler::GetInstance() == nullptr ||
        !RunUntil([] { return BackKeyEventHandler::isEnableBackKey; }))
        return false;
    Orvex::InputManager& input = m_Lobby.Touch().GetInput();
    // The key is down for one frame and then released, so later frames do not see it held. The
    // last wait ends when the handler accepts a key again.
    input.SetKeyState(kEscape, true);
    RunFrames(1);
    input.ClearFrameState();
    input.SetKeyState(kEscape, false);
    return RunUntil([] { return BackKeyEventHandler::isEnableBackKey; });
}

// Looked up on every call, so it follows a reload and gives null once the copy is destroyed.
GarageUIManager* GarageScene::Screen() const {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::Transform garage = camera ? camera.transform().Find("DualGarage(Clone)") : OrvexEngine::Transform();
    return garage ? garage.gameObject().GetComponent<GarageUIManager>() : nullptr;
}

// Dereferences Screen, so the garage must be standing when this is called.
ScreenProbe GarageScene::Probe() const {
    return ScreenProbe(kGarageUIScreen, *Screen());
}

} // namespace Game
