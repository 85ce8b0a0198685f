// Assets/shop/Tests/GachaScene.cpp
#include "Assets/shop/Tests/GachaScene.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/GachaScrollList.h"
#include "Assets/shop/GachaTrigger.h"
#include "Assets/shop/Tests/GachaScreenStatics.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// The statics the screen keeps across its copies, which a scene of their own must not find.
void ForgetGachaStatics() {
    // The screen's class-wide pointers go first, so none still points at a manager once the two
    // below are released.
    ForgetGachaScreenStatics();
    // Each manager reaches the store of the scene it was made in: each scene makes its own.
    if (GachaDataManager* gacha = GachaDataManager::s_Instance.load())
        gacha->Finalize();
    // Runs with or without an instance; only Finalize needs one to be loaded.
    GachaDataManager::ReleaseInstance();
    if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
        garage->Finalize();
    GarageDataManager::ReleaseInstance();
}

} // namespace

// The members are built before this body runs, so the clearing comes after the lobby scene is made
// but before Start is called on it.
GachaScene::GachaScene() {
    ForgetGachaStatics();
}

// What the menu loader put under the UI camera beside the lobby goes before the scene does.
GachaScene::~GachaScene() {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    // Walks from the last child down, because DestroyImmediate takes a child out at once and would
    // shift the indices of those after it. With no camera it starts at -1 and the loop is skipped.
    for (int32_t child = camera ? camera.transform().childCount() - 1 : -1; child >= 0; --child) {
        const OrvexEngine::GameObject screen = camera.transform().GetChild(child).gameObject();
        const std::string name = Orvex::ManagedStringToUTF8(screen.name());
        // Only copies made from prefabs go. "Main(Clone)" is left to the lobby scene, and children
        // without the suffix are kept.
        if (name != "Main(Clone)" && name.ends_with("(Clone)"))
            OrvexEngine::Object::DestroyImmediate(screen);
    }
    // This frame runs while the managers still exist; the statics are released only after it. The
    // lobby itself goes later still, with the members.
    m_Lobby.RunFrames(1);
    ForgetGachaStatics();
}

void GachaScene::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        m_Lobby.RunFrames(1);
        m_Animations.Step();
    }
}

bool GachaScene::RunUntil(const std::function<bool()>& condition) {
    // The animations step before the condition is asked, so the condition sees clips already moved
    // on.
    return m_Lobby.RunUntil([&] {
        m_Animations.Step();
        return condition();
    });
}

void GachaScene::SetGacha(int32_t gachaNo, Orvex::ItemAnswers::Gacha gacha) {
    m_Lobby.Peer().Items().SetGacha(gachaNo, std::move(gacha));
}

void GachaScene::Money(std::initializer_list<std::pair<int16_t, int32_t>> money) {
    // Replaces any earlier list and only keeps it: the amounts reach the client's store in
    // PressGachaInLobby, so a call after the press changes nothing there.
    m_Money.assign(money.begin(), money.end());
}

GachaUIManager* GachaScene::OpenFromLobby(const std::function<void()>& prepare) {
    if (!PressGachaInLobby(prepare))
        return nullptr;
    // This is the lobby's own wait, so legacy animations do not step while the screen opens. The
    // screen is looked up afresh at each check, since it does not exist at first.
    const bool stands = m_Lobby.RunUntil([&] {
        return Screen() != nullptr && Screen()->mGachaState == GachaUIManager::STATE_GACHA_MAIN &&
               Screen()->mIsEnableKey;
    });
    EXPECT_TRUE(stands) << "the gacha screen never stands";
    // The failure is already recorded as an EXPECT; null lets the test stop with its own ASSERT.
    return stands ? Screen() : nullptr;
}

bool GachaScene::PressGachaInLobby(const std::function<void()>& prepare) {
    m_Lobby.Start();
    m_Lobby.AddScreenPrefab("prefabs/uigacha/gacha", &Orvex::AddGachaScreenPrefab);
    const bool lobby =
        m_Lobby.RunUntil([&] { return m_Lobby.Screen() != nullptr && m_Lobby.Screen()->enableClick; });
    EXPECT_TRUE(lobby) << "the lobby never opens";
    if (!lobby)
        return false;
    ValueMap money;
    for (const auto& [key, value] : m_Money)
        money.Set(key, value);
    // Written once the lobby is open and before `prepare`, so `prepare` finds this money in place
    // and may still change it.
    DataManager::GetStore()->UpdatePlayerMoneyInfo(money);
    if (prepare)
        prepare();
    const bool pressed = m_Lobby.Probe().PressButton<&UIMain::onPartsButtonClicked>();
    EXPECT_TRUE(pressed) << "the lobby's gacha button";
    return pressed;
}

GachaUIManager* GachaScene::Screen() const {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    // Looked up by name at each call and never cached, so a destroyed screen reads as null and not
    // as a stale pointer.
    const OrvexEngine::Transform gacha =
        camera ? camera.transform().Find("Gacha(Clone)") : OrvexEngine::Transform();
    return gacha ? gacha.gameObject().GetComponent<GachaUIManager>() : nullptr;
}

ScreenProbe GachaScene::Probe() const {
    // Dereferences the screen, so it may be called only while Screen() is not null.
    return ScreenProbe(kGachaUIScreen, *Screen());
}

bool GachaScene::Loaded(const char* prefab) const {
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    // A copy carries its prefab's name and a suffix: "Gacha" is looked for as "Gacha(Clone)".
    return camera && camera.transform().Find((std::string(prefab) + "(Clone)").c_str());
}

void GachaScene::BackKey() {
    if (BackKeyEventHandler* backKey = BackKeyEventHandler::GetInstance())
        InvokeIfSet(backKey->onBackKeyEvent);
}

} // namespace Game
