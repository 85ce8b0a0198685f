// Assets/garage/Tests/GarageScene.cpp
#include "Assets/garage/Tests/GarageScene.h"

#include "Assets/data/DataScripts.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage/CardListItemTrigger.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

constexpr const char* kGarageResource = "prefabs/uidualgarage/dualgarage";

// The statics the garage keeps across its screens, which a scene of their own must not find.
void ForgetGarageStatics() {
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
}

} // namespace

GarageScene::GarageScene() : m_Prefabs(std::make_unique<Orvex::DemoContent>()) {
    ForgetGarageStatics();
    // Below an inactive holder the prefab stays an asset: only its copies wake.
    Orvex::GameObject* holder = m_Prefabs->AddGameObject("GaragePrefabs");
    Orvex::GameObject* prefab = Orvex::AddGarageScreenPrefab(*m_Prefabs);
    EXPECT_NE(prefab, nullptr) << "the garage's prefab is not built";
    if (prefab == nullptr)
        return;
    prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
    static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
        ->AddResource(kGarageResource, Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
}

GarageScene::~GarageScene() {
    if (GarageUIManager* garage = Screen())
        OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(garage).gameObject());
    m_Lobby.RunFrames(1);
    ForgetGarageStatics();
    GameManager::isGarageMode = false;
    GameManager::mRaceMode = GameManager::RACE_NONE;
}

void GarageScene::ShowLobby() {
    m_Lobby.Start();
    ASSERT_TRUE(m_Lobby.RunUntil([&] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; }))
        << "the lobby never opens";
}

GarageUIManager* GarageScene::WaitForGarage() {
    const bool stands =
        m_Lobby.RunUntil([&] { return Screen() != nullptr && Screen()->mGarageState != GarageUIManager::STATE_NONE; });
    EXPECT_TRUE(stands) << "the garage never stands";
    return stands ? Screen() : nullptr;
}

GarageUIManager* GarageScene::OpenFromLobby() {
    ShowLobby();
    EXPECT_TRUE(m_Lobby.Probe().PressButton<&UIMain::onGarageButtonClicked>()) << "the lobby's garage button";
    return WaitForGarage();
}

GarageUIManager* GarageScene::OpenInRace(GameManager::RaceMode mode, const std::function<void()>& prepare) {
    if (mode == GameManager::RACE_PRACTICE)
        m_Lobby.AddObject("PracticeManager", {"PracticeManager"}, kDataAssemblyName);
    ShowLobby();
    if (mode == GameManager::RACE_MISSION)
        if (StageState* stage = StageManager::GetState(); stage != nullptr && stage->m_raceNo == 0)
            stage->m_raceNo = 1;
    GameManager::isGarageMode = false;
    GameManager::mRaceMode = mode;
    if (prepare)
        prepare();
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    EXPECT_NE(loader, nullptr);
    UIMain* lobby = m_Lobby.Screen();
    if (loader != nullptr && lobby != nullptr)
        loader->Script().StartCoroutine(loader
                                            ->LoadUI(Orvex::ManagedStringFromUTF8("UIDualGarage"),
                                                     Orvex::ManagedStringFromUTF8("DualGarage"),
                                                     OrvexEngine::ScriptBehaviour(lobby).gameObject(), lobby->atlasMain,
                                                     nullptr, true, nullptr)
                                            .ToManagedObject());
    return WaitForGarage();
}

GarageUIManager* GarageScene::Screen() const {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    const OrvexEngine::Transform garage = camera ? camera.transform().Find("DualGarage(Clone)") : OrvexEngine::Transform();
    return garage ? garage.gameObject().GetComponent<GarageUIManager>() : nullptr;
}

ScreenProbe GarageScene::Probe() const {
    return ScreenProbe(kGarageUIScreen, *Screen());
}

} // namespace Game
