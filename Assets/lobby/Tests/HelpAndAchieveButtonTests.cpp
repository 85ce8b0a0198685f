// Assets/lobby/Tests/HelpAndAchieveButtonTests.cpp
// From the lobby of the main scene as the game builds it: a help icon opens the scene's help window
// once however quickly it is tapped again, and the achievement button opens the achievement screen
// the content builder makes, listed from the loopback peer.
#include "Assets/lobby/AchieveUIManager.h"
#include "Assets/lobby/AchieveUIScreen.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/Tests/DrawnText.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Assets/ui_common/UIHelp.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/AchievementPrefabs.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace help_achieve_button_tests {

// Follows a lobby button to the window it opens, each test in a main scene of its own. SharedHelp
// goes from the UI root to the one help window its menu manager holds and gives null if any link
// is missing, so the caller can fail with a message. The second test registers the achievement
// prefab itself before pressing the button, and afterwards removes the screen and clears its
// static references.
UIHelp* SharedHelp(const LobbyScene& scene) {
    const OrvexEngine::GameObject root = scene.Find("UI Root");
    MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
    return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
}

TEST(HelpInTheMainScene, AnIconOpensTheSharedWindowOnceHoweverQuicklyItIsTappedAgain) {
    LobbyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr; }));
    UIHelp* help = SharedHelp(scene);
    ASSERT_NE(help, nullptr) << "the main scene's menu manager holds no help window";
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(help).gameObject().activeSelf());
    auto* icon = static_cast<HelpIconEventThrow*>(scene.AddObject("HelpIcon", {"HelpIconEventThrow"}, kUICommonAssemblyName));
    // The title chosen decides the window's contents; this one has six pages, hence the "1/6"
    // expected once it opens.
    icon->helpTitle = static_cast<int32_t>(HELP_TITLE::GARAGE);
    icon->OnClick();
    scene.RunFrames(1);
    // Tapped again one frame later, while the first tap is still waiting to open the window. A
    // second opening would show after the close below, which is why the test goes on past it.
    icon->OnClick();
    ASSERT_TRUE(scene.RunUntil([&] { return help->isShowTip; }));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(help->labelPage->text), "1/6");
    EXPECT_TRUE(help->trPage.activeInHierarchy());
    {
        // The glyphs are installed only for this block, so the label has something drawn to
        // measure; leaving the block ends their use before the window is closed.
        UITests::InstalledGridGlyphs glyphs;
        EXPECT_TRUE(UITests::TextInTheMiddle(help->trClose, "Label", UITests::kBothWays)) << "the close's X";
    }
    ASSERT_TRUE(LobbyScene::Click(OrvexEngine::ScriptBehaviour(help).gameObject(), "Button_close"));
    // Past the second tap's own delay: it was ignored, so nothing opens the window again.
    scene.RunFrames(20);
    EXPECT_FALSE(help->isShowTip);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(help).gameObject().activeSelf());
    // The icon ignores taps only while one is being handled; by now it must take them again.
    EXPECT_TRUE(icon->enableClick);
}

TEST(AchieveButtonInTheMainScene, OpensTheAchievementScreenOverTheLobby) {
    LobbyScene scene;
    scene.Start();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen() != nullptr; }));
    // The screen's prefab registered where the game's data registers it.
    Orvex::DemoContent prefabs;
    Orvex::GameObject* holder = prefabs.AddGameObject("Prefabs");
    Orvex::GameObject* prefab = Orvex::AddAchievementScreenPrefab(prefabs);
    ASSERT_NE(prefab, nullptr);
    // Placed below a holder object, so the prefab is kept apart from the scene's own roots.
    prefab->GetTransformComponent()->SetParent(holder->GetTransformComponent());
    // Registered by path and before the button is pressed, since the press looks the screen up
    // under this name.
    static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
        ->AddResource("prefabs/uiachievement/achievement", Orvex::PPtr<Orvex::Object>(prefab->GetInstanceID()));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Screen()->enableClick; })) << "the lobby never takes presses";
    ASSERT_TRUE(scene.Probe().PressButton<&UIMain::onAchievementButtonClicked>());
    // Looks the screen up anew on each call and gives null until the instance exists, so it can
    // serve as a wait condition from the first frame on. The "(Clone)" suffix is what
    // instantiating a prefab adds to its name.
    const auto screen = [&] {
        const OrvexEngine::GameObject shown = scene.Find("Achievement(Clone)");
        return shown ? shown.GetComponent<AchieveUIManager>() : nullptr;
    };
    // Existing is not enough: the screen enables its keys only after the list has come from the
    // peer.
    ASSERT_TRUE(scene.RunUntil([&] { return screen() != nullptr && screen()->mIsEnableKey; }))
        << "the achievement screen never opens and lists";
    const OrvexEngine::GameObject shown = OrvexEngine::ScriptBehaviour(screen()).gameObject();
    EXPECT_TRUE(shown.activeInHierarchy());
    // The trophy shop's button says what it opens.
    const ScreenProbe probe(kAchieveUIScreen, *screen());
    constexpr const char* kShopCaption = "Panel-Achieve/Top/Button_trophyShop/Label_caption";
    EXPECT_TRUE(probe.PartShown(kShopCaption));
    EXPECT_EQ(probe.PartText(kShopCaption), "Trophy shop");
    EXPECT_TRUE(scene.RunUntil([&] { return scene.Screen() == nullptr; })) << "the achievement screen replaces the lobby";
    OrvexEngine::Object::DestroyImmediate(shown);
    scene.RunFrames(1);
    // These are statics and outlive the scene. Left as they are, they would still refer to objects
    // of this scene when the next test in the process runs.
    AchieveUIManager::achieveMgrInstance = nullptr;
    AchieveUIManager::playerDataManager = nullptr;
    AchieveUIManager::popupUIManager = nullptr;
    AchieveUIManager::shopUIManager = nullptr;
}

} // namespace help_achieve_button_tests
} // namespace Game
