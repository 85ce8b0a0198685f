// The main scene's screen changes and first screen on the engine under the kit's stepped clock:
// the cover and back key through a change, the replaced screen pushed back or destroyed with its
// atlas's texture, a prefab that never comes, and the first screen under the UI camera.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

// The handle is returned by value but refers to the same engine object, so the caller can go on
// adding panels or children through it.
OrvexEngine::GameObject AddChild(OrvexEngine::GameObject parent, const char* name) {
    OrvexEngine::GameObject child(name);
    child.transform().SetParent(parent.transform());
    return child;
}

// The player's frame rate, as the shell would keep it.
class FrameRate : public Orvex::TargetFrameRateServices {
public:
    int32_t GetTargetFrameRate() const override { return rate; }
    void SetTargetFrameRate(int32_t value) override { rate = value; }
    // Starts at a value the test does not expect, so the 30 read later can only have been set by
    // the code under test.
    int32_t rate = -1;
};

class MenuManagersTest : public testing::Test {
protected:
    MenuManagersTest() {
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, &m_Resources);
        BackKeyEventHandler::isEnableBackKey = true;
        m_Camera = AddChild(m_Root, "Camera");
        m_Cover = AddChild(m_Camera, "Panel-Menu_loading");
        // The cover starts in its down position, so a test that finds kCoverUpDepth knows that the
        // change raised it.
        m_Cover.AddComponent<UIPanel>()->depth = LoadMenuManager::kCoverDownDepth;
        m_Dark = AddChild(m_Cover, "Sprite_bg_dark");
        m_Dark.SetActive(false);
        m_Screen = AddPrefab("prefabs/uimain/main", "Main");
    }
    // The recorded loader is static, so it is forgotten here, or the next test's loader would find
    // an older one in its place. All of this runs before the members are destroyed, so the slot is
    // empty by the time m_Resources goes.
    ~MenuManagersTest() override {
        LoadMenuManager::ClearInstance();
        Orvex::SetManagerInContext(Orvex::kResourceManagerSlot, nullptr);
        GameManager::InitializeStaticValue();
    }

    // A screen prefab with one panel at depth 3, found under that resource path.
    OrvexEngine::GameObject AddPrefab(const char* path, const char* name) {
        // The prefab stands outside the camera's tree, so ScreensUnderTheCamera counts only the
        // copies made from it. Paths are registered in lower case: a change asking for UIMain and
        // Main is served by prefabs/uimain/main.
        OrvexEngine::GameObject prefab(name);
        prefab.AddComponent<UIPanel>()->depth = 3;
        m_Resources.AddResource(path, Orvex::PPtr<Orvex::Object>(OrvexEngine::Object(prefab).GetInstanceID()));
        return prefab;
    }

    LoadMenuManager* StartLoader() {
        auto* loader = reinterpret_cast<LoadMenuManager*>(m_Scene.AddObject("LoadMenu", {"LoadMenuManager"}));
        // The frame lets the new loader start before a test reads what it recorded or begins a
        // change with it.
        m_Scene.RunFrame();
        return loader;
    }

    // The current screen: an object under the camera with a panel at depth 10 and one inactive child
    // panel at depth 20.
    OrvexEngine::GameObject AddCurrentScreen() {
        OrvexEngine::GameObject screen = AddChild(m_Camera, "Lobby");
        screen.AddComponent<UIPanel>()->depth = 10;
        OrvexEngine::GameObject popup = AddChild(screen, "Popup");
        popup.AddComponent<UIPanel>()->depth = 20;
        popup.SetActive(false);
        return screen;
    }

    static int32_t Depth(OrvexEngine::GameObject object) { return object.GetComponent<UIPanel>()->depth; }
    int32_t CoverDepth() const { return Depth(m_Cover); }
    // The cover is itself a child of the camera and is counted, so one screen gives 2.
    int32_t ScreensUnderTheCamera() const { return m_Camera.transform().childCount(); }

    // Runs LoadUI as a coroutine on the loader and gives it two frames. A change that found its
    // prefab then rests with the cover up, and the caller must call DestroyBeforeMenu to finish
    // it; one that found none has ended by itself.
    void Change(LoadMenuManager* loader, const char* asset, OrvexEngine::GameObject current, UIAtlas* atlas,
                bool needDestroy) {
        loader->Script().StartCoroutine(loader
                                            ->LoadUI(OrvexEngine::String("UIMain"), OrvexEngine::String(asset),
                                                     current, atlas, nullptr, needDestroy, nullptr)
                                            .ToManagedObject());
        m_Scene.RunFrames(2);
    }

    // Declared before the scene, so it is built earlier and destroyed later than the objects that
    // may load through it.
    Orvex::ResourceManager m_Resources{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName}};
    // Creates its object at once, so it has to stand after m_Scene. The handles below stay empty
    // until the constructor's body fills them.
    OrvexEngine::GameObject m_Root{"UI Root"};
    OrvexEngine::GameObject m_Camera;
    OrvexEngine::GameObject m_Cover;
    OrvexEngine::GameObject m_Dark;
    OrvexEngine::GameObject m_Screen;
    FrameRate m_FrameRate;
};

TEST_F(MenuManagersTest, AScreenKeptBehindIsRaisedWhileTheNewOneComesUpAndEndsAtItsOwnDepths) {
    LoadMenuManager* loader = StartLoader();
    ASSERT_EQ(LoadMenuManager::GetInstance(), loader);
    // No test hands the loader its camera; it has found the object by itself while starting.
    EXPECT_TRUE(loader->goCamera == m_Camera);
    const OrvexEngine::GameObject lobby = AddCurrentScreen();
    loader->ShowDarkLoadingProgress();
    EXPECT_TRUE(m_Dark.activeSelf());
    // With needDestroy false the lobby is kept, and it has no atlas to hand over.
    Change(loader, "Main", lobby, nullptr, false);
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverUpDepth);
    EXPECT_FALSE(BackKeyEventHandler::isEnableBackKey);
    // Both panels go up by the same 50, from 10 to 60 and from 20 to 70, so their order among
    // themselves is kept while the new screen comes up.
    EXPECT_EQ(Depth(lobby), 60);
    EXPECT_EQ(Depth(lobby.transform().Find("Popup").gameObject()), 70) << "inactive panels too";
    EXPECT_EQ(ScreensUnderTheCamera(), 3) << "the cover, the kept screen and the new one";

    // The second half of the change: it lowers the cover, turns the back key on, hides the dark
    // sprite, takes the 50 off again and lets go of the earlier screen. Until it is called, the
    // state checked above lasts.
    loader->DestroyBeforeMenu(OrvexEngine::String("MainAtlas"));
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
    EXPECT_FALSE(m_Dark.activeSelf());
    EXPECT_EQ(Depth(lobby), 10);
    EXPECT_EQ(Depth(lobby.transform().Find("Popup").gameObject()), 20);
    EXPECT_FALSE(loader->goBeforeMenu);
}

TEST_F(MenuManagersTest, AReplacedScreenGoesWithItsAtlasTextureUnlessTheNewScreenSharesTheAtlas) {
    const UITests::UITestShader shader;
    LoadMenuManager* loader = StartLoader();
    // The atlas sits on an object of its own outside the lobby, so it survives the lobby's removal
    // and its material can still be asked for the texture.
    OrvexEngine::GameObject atlasObject("MainAtlas");
    auto* atlas = atlasObject.AddComponent<UIAtlas>();
    atlas->spriteMaterial = OrvexEngine::Material::New(shader.GetShader());
    const OrvexEngine::Texture2D texture = OrvexEngine::Texture2D::New(4, 4);
    atlas->spriteMaterial.mainTexture(texture);

    Change(loader, "Main", AddCurrentScreen(), atlas, true);
    // The name given is that of the new screen's atlas. It equals the name of the replaced
    // screen's atlas object, so the texture is still in use and must stay.
    loader->DestroyBeforeMenu(OrvexEngine::String("MainAtlas"));
    EXPECT_TRUE(atlas->spriteMaterial.mainTexture() == texture) << "the same atlas keeps its texture";

    Change(loader, "Main", AddCurrentScreen(), atlas, true);
    // The same atlas again, but now the new screen names another one, so nothing needs the old
    // texture and it is destroyed.
    loader->DestroyBeforeMenu(OrvexEngine::String("MissionAtlas"));
    // Lets the removals take effect before the texture and the camera's children are looked at.
    m_Scene.RunFrame();
    EXPECT_FALSE(atlas->spriteMaterial.mainTexture()) << "another atlas: the replaced one's texture goes";
    EXPECT_EQ(ScreensUnderTheCamera(), 3) << "the cover and the two new screens; both lobbies are gone";
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);
    // The test made this material itself, so it also destroys it.
    OrvexEngine::Object::DestroyImmediate(atlas->spriteMaterial);
}

// A screen the game does not hold leaves the current one standing, uncovered and hearing the back
// key, rather than the whole game under the loading cover.
TEST_F(MenuManagersTest, APrefabThatNeverComesPutsTheCoverDownAndTheBackKeyOnAgain) {
    LoadMenuManager* loader = StartLoader();
    const OrvexEngine::GameObject lobby = AddCurrentScreen();
    // No prefab is registered under this name. Although needDestroy is true the lobby must
    // survive, and the checks follow without DestroyBeforeMenu: a failed load has to restore the
    // cover and the back key itself.
    Change(loader, "Missing", lobby, nullptr, true);
    EXPECT_EQ(CoverDepth(), LoadMenuManager::kCoverDownDepth);
    EXPECT_TRUE(BackKeyEventHandler::isEnableBackKey);
    EXPECT_EQ(Depth(lobby), 10) << "nothing is raised";
    EXPECT_EQ(ScreensUnderTheCamera(), 2);
}

TEST_F(MenuManagersTest, ASecondManagerRecordsNothingUntilTheFirstIsGone) {
    LoadMenuManager* first = StartLoader();
    // The second loader has had its starting frame too, yet its camera stays empty: a loader that
    // finds another one recorded leaves its own fields unset.
    LoadMenuManager* second = StartLoader();
    EXPECT_EQ(LoadMenuManager::GetInstance(), first);
    EXPECT_FALSE(second->goCamera);
    // Destroying the first one's object must also clear the record, since a loader started later
    // takes the place only when it is free. The third gets it although the second still exists.
    OrvexEngine::Object::DestroyImmediate(first->Script().gameObject());
    LoadMenuManager* third = StartLoader();
    EXPECT_EQ(LoadMenuManager::GetInstance(), third) << "a main scene loaded again records its own manager";
}

TEST_F(MenuManagersTest, TheMainSceneOpensTheLobbyUnderItsCameraAtTheUIFrameRate) {
    // The flag makes the route choose UIClan and ClanRace, so that prefab has to be registered as
    // well.
    GameManager::isPlayClanMatchAttack = true;
    AddPrefab("prefabs/uiclan/clanrace", "ClanRace");
    // Has to be in place before the manager is added: the rate is checked before any frame has
    // run, so it is set while the object is being made.
    Orvex::InstallModuleInterface<Orvex::TargetFrameRateServices>(&m_FrameRate);
    auto* menus = reinterpret_cast<MainMenuManager*>(m_Scene.AddObject("MainMenu", {"MainMenuManager"}));
    // Set after the object is made but before the first frame, in time for the screen that opens
    // during the two frames below.
    menus->goCamera = m_Camera;
    EXPECT_EQ(m_FrameRate.rate, 30);
    m_Scene.RunFrames(2);
    // Stops the test when the screen is absent, because GetChild(1) below needs a second child.
    // Child 0 is the cover, and the clone's name shows that a copy was opened and not the prefab
    // itself.
    ASSERT_EQ(ScreensUnderTheCamera(), 2);
    EXPECT_EQ(OrvexEngine::ToUTF8(m_Camera.transform().GetChild(1).gameObject().name()), "ClanRace(Clone)");

    // The click brings up one more screen, and after two frames the one before it is still there:
    // the cover and two screens make 3.
    menus->OnMainClick();
    m_Scene.RunFrames(2);
    EXPECT_EQ(ScreensUnderTheCamera(), 3);
    // The registry holds a plain pointer to a member of the fixture, so it is taken out before the
    // fixture is destroyed.
    Orvex::InstallModuleInterface<Orvex::TargetFrameRateServices>(nullptr);
}

TEST_F(MenuManagersTest, TouchesStayOffUntilTheyAreSwitchedOnAgainHoweverOftenTheyAreSwitchedOff) {
    MainMenuManager::EnableTouch(false);
    MainMenuManager::EnableTouch(false);
    EXPECT_FALSE(UIInputGate::IsOpen());
    // Switching on once undoes two switches off, so the state is a plain on or off and not a
    // count. The gate is shared, and the test leaves it open for those that follow.
    MainMenuManager::EnableTouch(true);
    EXPECT_TRUE(UIInputGate::IsOpen());
    MainMenuManager::EnableTouch(true);
    EXPECT_TRUE(UIInputGate::IsOpen());
}

} // namespace
} // namespace Game
