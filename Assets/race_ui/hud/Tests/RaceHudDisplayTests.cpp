// The start countdown and the mini-map under the kit's stepped clock, and the request-error
// handler's pop-ups, buttons and door on their own.
#include "Assets/data/DataDoors.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/race_ui/hud/Tests/ErrorPopupObjects.h"
#include "Assets/race_ui/hud/UIMiniMapHandler.h"
#include "Assets/race_ui/hud/UIRaceCountdownHandler.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TransitionManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/IGameOptionsUIManager.h"
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

// Tests three race displays by building their objects in code, stepping frames on a stepped clock
// and reading back fields and active flags. This environment first registers the net, start-up and
// race display scripts whose components the tests add. DisplaysTest then owns the scene and the
// root objects. CountdownTest, MiniMapTest and ErrorHandlerTest derive from it, place their
// objects in the constructor and run one frame before a test body starts. What they install in
// shared registries is a member or a local of the test, so it has to be taken out before that
// object dies.
class DisplaysEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Tovrel::Components::RegisterNetScripts();
        RegisterStartupScripts();
        RegisterRaceHudDisplayScripts();
    }
};

// GoogleTest sets environments up in the order they were added and tears them down in reverse. The
// engine scene is therefore up before DisplaysEnvironment registers its scripts, so keep these two
// definitions in this order. GoogleTest also owns and deletes both objects.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new DisplaysEnvironment);

// Base of the fixtures below. Its destructor runs after a derived fixture's destructor body and
// members are gone, so whatever the objects could still reach through a registry must be
// uninstalled in the derived destructor, not here.
class DisplaysTest : public testing::Test {
protected:
    ~DisplaysTest() override {
        // Newest first, so later objects go before the ones they were built on. A handle whose
        // object a test has already destroyed tests false and is skipped.
        for (auto object = m_Objects.rbegin(); object != m_Objects.rend(); ++object)
            if (*object)
                OrvexEngine::Object::DestroyImmediate(*object);
        // The time scale outlives the test. The paused-game test ends with it at 0, and without
        // this reset the next test's clock would stand still.
        OrvexEngine::Time::timeScale(1.0f);
    }

    // Only an object without a parent is listed in m_Objects; a child goes when its root is
    // destroyed. Tests that use m_Objects.back() rely on this, as adding children leaves the last
    // root in place. Passing false to SetParent keeps the child's local position, rotation and
    // scale instead of its world ones.
    OrvexEngine::GameObject Add(const char* name, OrvexEngine::GameObject parent = {}) {
        OrvexEngine::GameObject object{OrvexEngine::String(name)};
        if (parent)
            object.transform().SetParent(parent.transform(), false);
        else
            m_Objects.push_back(object);
        return object;
    }

    KitScene m_Scene{kRaceHudDisplaysAssemblyName, "",
                     {kUIAssemblyName, kDataAssemblyName, Tovrel::Components::kNetAssemblyName, kStartupAssemblyName}};
    std::vector<OrvexEngine::GameObject> m_Objects;
};

// Puts the countdown on a root with a plain child object in every slot that Parts() lists. The
// children share the name "Part", so they are told apart only by the field that holds them.
class CountdownTest : public DisplaysTest {
protected:
    CountdownTest() {
        const OrvexEngine::GameObject root = Add("Countdown");
        m_Countdown = root.AddComponent<UIRaceCountdownHandler>();
        // The slots are filled before the first frame, so the handler never updates with an unset
        // part.
        for (OrvexEngine::GameObject* slot : m_Countdown->Parts())
            *slot = Add("Part", root);
        m_Scene.RunFrame();
    }

    // The digit or word shown, and the red and green lights lit, as "3 r11111 g00000".
    std::string Shown() const {
        const UIRaceCountdownHandler& c = *m_Countdown;
        std::string shown;
        const std::pair<const OrvexEngine::GameObject*, const char*> digits[] = {{&c.displayRaceCountdown3GO, "3"},
                                                                                {&c.displayRaceCountdown2GO, "2"},
                                                                                {&c.displayRaceCountdown1GO, "1"},
                                                                                {&c.displayRaceCountdownGo, "Go"}};
        // Each active digit is appended, so two shown at once would read "32" and fail the
        // comparison. With none shown the text starts with the space before "r".
        for (const auto& [object, name] : digits)
            if (object->activeSelf())
                shown += name;
        // "-r" means that the object holding the lights is itself off. The flags after it are each
        // light's own activeSelf, so a light left on under a hidden holder still reads 1.
        shown += c.displayRaceCountdownLightsGO.activeSelf() ? " r" : " -r";
        for (const OrvexEngine::GameObject* light :
             {&c.displayRaceCountdownRedLight1GO, &c.displayRaceCountdownRedLight2GO, &c.displayRaceCountdownRedLight3GO,
              &c.displayRaceCountdownRedLight4GO, &c.displayRaceCountdownRedLight5GO})
            shown += light->activeSelf() ? "1" : "0";
        shown += " g";
        for (const OrvexEngine::GameObject* light :
             {&c.displayRaceCountdownGreenLight1GO, &c.displayRaceCountdownGreenLight2GO,
              &c.displayRaceCountdownGreenLight3GO, &c.displayRaceCountdownGreenLight4GO,
              &c.displayRaceCountdownGreenLight5GO})
            shown += light->activeSelf() ? "1" : "0";
        return shown;
    }

    UIRaceCountdownHandler* m_Countdown = nullptr;
};

// Fifty frames make one second here, 0.02 s a frame. With the one extra frame run first, the
// checks fall at 1.02 s, 2.02 s and so on up to 5.02 s after the start.
TEST_F(CountdownTest, TheLightsAndDigitsStepOnceASecondAndShrinkInTheirSecond) {
    // A count of -2 is the resting state, before a start and after a finished run. The ten frames
    // below show that it does not move by itself.
    EXPECT_EQ(m_Countdown->currentCount, -2);
    EXPECT_EQ(Shown(), " -r00000 g00000");
    m_Scene.RunFrames(10);
    EXPECT_EQ(m_Countdown->currentCount, -2);
    m_Countdown->StartCountdown();
    const char* const steps[] = {"3 r11111 g00000", "2 r01110 g00000", "1 r00100 g00000", "Go r00000 g11111",
                                 " -r00000 g00000"};
    // Starting turns the lights' holder on at once, yet the first digit and the red lights come
    // only when a full second has passed.
    EXPECT_EQ(Shown(), " r00000 g00000");
    // A frame past each second, clear of the clock's rounding.
    m_Scene.RunFrame();
    for (const char* step : steps) {
        m_Scene.RunFrames(50);
        EXPECT_EQ(Shown(), step);
    }
    // The display is already dark after the fifth second; one more second brings the count back to
    // its resting -2.
    m_Scene.RunFrames(50);
    EXPECT_EQ(m_Countdown->currentCount, -2);
}

// Checks that a frame longer than a second moves the count by one and carries the surplus over,
// and that a time scale of 0 freezes both count and display.
TEST_F(CountdownTest, ALongFrameStepsOnceAndAPausedGameHolds) {
    m_Countdown->StartCountdown();
    // 55 frames are 1.1 s: the count has stepped to 3 and 0.1 s of that second is used, leaving
    // 0.9. The digit's scale is that remainder times 1.5, so 1.35.
    m_Scene.RunFrames(55);
    EXPECT_NEAR(m_Countdown->displayRaceCountdown3GO.transform().localScale().x, 0.9f * 1.5f, 1e-3f);
    // 0.24 s at five times the speed: 1.2 s in one frame.
    OrvexEngine::Time::timeScale(5.0f);
    m_Scene.RunFrame(0.24);
    EXPECT_EQ(m_Countdown->currentCount, 2);
    // The remainder was 0.9; 0.9 - 1.2 = -0.3, and the next second adds 1, which leaves 0.7.
    // Resetting it to 1 instead would lose the 0.3 s overrun.
    EXPECT_NEAR(m_Countdown->currentSubSecond, 0.7f, 1e-3f);
    OrvexEngine::Time::timeScale(0.0f);
    m_Scene.RunFrames(100);
    EXPECT_EQ(m_Countdown->currentCount, 2);
    EXPECT_EQ(Shown(), "2 r01110 g00000");
}

// Serves the mini-map its race record. Code in this unnamed namespace finds this class before the
// HeldRaceRecord that HudTestScene.h declares in Game.
class HeldRaceRecord : public IRaceManager {
public:
    std::shared_ptr<RaceData> race = std::make_shared<RaceData>(3);
    std::shared_ptr<RaceData> raceData() override { return race; }
};

// Lays out a scene area 200 wide in x and 100 deep in z, a map picture and eight markers. The
// handler is given only its two marker arrays, so the names of the other objects are best kept as
// they are.
class MiniMapTest : public DisplaysTest {
protected:
    MiniMapTest() {
        // The registry takes a bare pointer to a member of this fixture, which is why the
        // destructor has to clear it.
        Orvex::InstallModuleInterface<IRaceManager>(&m_Held);
        const OrvexEngine::GameObject picture = Add("MiniMapTexture");
        picture.AddComponent<UITexture>();
        m_Data = picture.AddComponent<MiniMapData>();
        m_Data->MarkerBasis = {1, 0, 0};
        Add("SceneTopLeft").transform().position({-100, 0, -50});
        Add("SceneBottomRight").transform().position({100, 0, 50});
        const OrvexEngine::GameObject root = Add("MiniMap");
        Add("Map", root).AddComponent<UITexture>();
        // These two corners give the map its size, right minus left and bottom minus top: 1 - (-1)
        // = 2 wide and -1 - 1 = -2 high. The height is negative, and the expected marker positions
        // depend on that sign.
        Add("UI_hud_MiniMap_ExtentsTopLeft", root).transform().position({-1, 1, 0});
        Add("UI_hud_MiniMap_ExtentsBottomRight", root).transform().position({1, -1, 0});
        m_Map = root.AddComponent<UIMiniMapHandler>();
        m_Map->marker = static_cast<ArrayOf<OrvexEngine::GameObject>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::GameObject>(), 8));
        m_Map->markerTrans = static_cast<ArrayOf<OrvexEngine::Transform>*>(
            Orvex::ManagedHeap::NewArray(ManagedClassFor<OrvexEngine::Transform>(), 8));
        // The two arrays run in parallel: slot n of markerTrans must be the transform of slot n of
        // marker, as the tests read visibility from one and position from the other.
        for (int32_t slot = 0; slot < 8; ++slot) {
            const OrvexEngine::GameObject marker = Add("Marker", root);
            m_Map->marker->begin()[slot] = marker;
            m_Map->markerTrans->begin()[slot] = marker.transform();
        }
        m_Scene.RunFrame();
        m_Map->Initialise(1);
    }
    // Clears the door before m_Held is destroyed. The map object lives on until the base
    // destructor, and must not find a dead record there.
    ~MiniMapTest() override { Orvex::InstallModuleInterface<IRaceManager>(nullptr); }

    // A car is a root object, so it becomes the last entry of m_Objects. Its position is in world
    // units, within the area set by the two scene corners.
    OrvexEngine::Transform Car(const char* name, OrvexEngine::Vector3 at) {
        const OrvexEngine::GameObject car = Add(name);
        car.transform().position(at);
        return car.transform();
    }
    OrvexEngine::Vector3 MarkerAt(int32_t slot) const { return m_Map->markerTrans->begin()[slot].localPosition(); }

    HeldRaceRecord m_Held;
    MiniMapData* m_Data = nullptr;
    UIMiniMapHandler* m_Map = nullptr;
};

// Cars are linked as 1, 2 and then 0, and each must land in the slot of its own number. Slot 3 was
// never linked, so its marker stays hidden.
TEST_F(MiniMapTest, OpponentsLinkedFirstLeaveSlotZeroToThePlayer) {
    EXPECT_EQ(m_Map->mapWidth, 2.0f);
    EXPECT_EQ(m_Map->mapHeight, -2.0f);
    m_Map->LinkCarToMiniMap(1, Car("Car1", {0, 0, 0}), false);
    m_Map->LinkCarToMiniMap(2, Car("Car2", {0, 0, 0}), false);
    m_Map->LinkCarToMiniMap(0, Car("Car0", {-100, 0, -50}), true);
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(m_Map->marker->begin()[slot].activeSelf()) << slot;
    EXPECT_FALSE(m_Map->marker->begin()[3].activeSelf());
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Map->cars->begin()[1].gameObject().name()), "Car1");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Map->cars->begin()[2].gameObject().name()), "Car2");
    m_Scene.RunFrame();
    // The scene's top-left corner at (width / 2, -height / 2) of the picture.
    EXPECT_FLOAT_EQ(MarkerAt(0).x, m_Map->mapWidth * 0.5f);
    // With a height of -2 this is +1, so the car in the corner has its marker at (1, 1). Car1
    // stands midway between the corners, hence 0.
    EXPECT_FLOAT_EQ(MarkerAt(0).y, -m_Map->mapHeight * 0.5f);
    EXPECT_FLOAT_EQ(MarkerAt(1).x, 0.0f);
}

TEST_F(MiniMapTest, ThePlayerLinkedFirstAndTheOtherBasisKeepTheCorner) {
    // Changed after the fixture has called Initialise, so the test also needs the map to read the
    // basis later than that call.
    m_Data->MarkerBasis = {0, 0, 1};
    m_Map->LinkCarToMiniMap(0, Car("Car0", {-100, 0, -50}), true);
    m_Map->LinkCarToMiniMap(1, Car("Car1", {100, 0, -50}), false);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Map->cars->begin()[1].gameObject().name()), "Car1");
    m_Scene.RunFrame();
    EXPECT_FLOAT_EQ(MarkerAt(0).x, m_Map->mapWidth * 0.5f);
    EXPECT_FLOAT_EQ(MarkerAt(0).y, -m_Map->mapHeight * 0.5f);
    // Along z the second car is at the top edge, along x at the right: a and b swap.
    EXPECT_FLOAT_EQ(MarkerAt(1).x, m_Map->mapWidth * 0.5f);
    // Both cars share z = -50 and so the marker x of 1. Their x values are opposite, -100 and 100,
    // which puts this marker at y = -1 while Car0's is at 1.
    EXPECT_FLOAT_EQ(MarkerAt(1).y, m_Map->mapHeight * 0.5f);
}

TEST_F(MiniMapTest, AGoneCarsMarkerIsHidden) {
    m_Map->LinkCarToMiniMap(0, Car("Car0", {0, 0, 0}), true);
    // The car was the last root added, so back() is Car0. Its marker is a separate object under
    // the map and survives, which leaves it to the map to hide it on the next frame.
    OrvexEngine::Object::DestroyImmediate(m_Objects.back());
    m_Scene.RunFrame();
    EXPECT_FALSE(m_Map->marker->begin()[0].activeSelf());
}

// Places the error pop-up with its handler and an input manager of its own, through which the
// tests see a request to quit without the program ending.
class ErrorHandlerTest : public DisplaysTest {
protected:
    ErrorHandlerTest() {
        // Installed before the pop-up is built and the first frame runs, so the handler finds an
        // input manager from the start.
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        m_Popup = AddErrorPopup(m_Objects);
        m_Scene.RunFrame();
    }
    ~ErrorHandlerTest() override {
        DestroyLiveTexts();
        // The context holds a bare pointer to m_Input, which dies right after this body, while the
        // pop-up's objects stay until the base destructor.
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr);
    }

    RequestErrorHandlerBehaviour& Handler() { return *m_Popup.handler; }

    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    ErrorPopupObjects m_Popup;
};

TEST_F(ErrorHandlerTest, TheFirstHandlerWaitsHiddenBehindTheStartUpsDoorAndASecondHandsItsSenderOverAndGoes) {
    EXPECT_EQ(RequestErrorHandlerBehaviour::get_instance(), &Handler());
    EXPECT_FALSE(m_Popup.root.activeSelf());
    // IsDisabled tells whether a pop-up is up, not whether the blocker is: later tests find it
    // false while the blocker object is still active.
    EXPECT_FALSE(Handler().IsDisabled());
    // The next scene brings the lobby's sender and its own pop-up, which hands the sender over.
    EXPECT_EQ(Handler().m_boundSender, 0);
    LobbySender* sender = Add("LobbySender").AddComponent<LobbySender>();
    // The second pop-up only delivers the new sender. Two frames later its root is destroyed, the
    // first handler is still the instance, and that handler holds the sender's ID.
    ErrorPopupObjects second = AddErrorPopup(m_Objects);
    m_Scene.RunFrames(2);
    EXPECT_FALSE(second.root);
    EXPECT_EQ(RequestErrorHandlerBehaviour::get_instance(), &Handler());
    EXPECT_EQ(Handler().m_boundSender, OrvexEngine::ScriptBehaviour(sender).GetInstanceID());
    EXPECT_NE(sender->isDisabled, nullptr);

    // Assigning replaces the whole dictionary, so this one key is all the pop-up can look up. The
    // call below goes through the start-up's door and must reach the same handler.
    Localization::instance()->texts().mDictionary = {{"ERROR_LOG_IN_RETRY", "Log in again?"}};
    Orvex::GetModuleInterface<RequestErrorHandler>().ShowLogInRetryPopup("");
    EXPECT_TRUE(m_Popup.root.activeSelf());
    EXPECT_TRUE(Handler().IsDisabled());
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Handler().m_lbDesc->text), "Log in again?");
    EXPECT_TRUE(m_Popup.retry.activeSelf());
    EXPECT_FALSE(m_Popup.ok.activeSelf() || m_Popup.reLogin.activeSelf() || m_Popup.disable.activeSelf());
    // A message passed in takes the place of the localized text, even on a pop-up that is already
    // up.
    Handler().ShowLogInRetryPopup("The server said no");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Handler().m_lbDesc->text), "The server said no");
    // Lowering the blocker keeps a pop-up that is up.
    Handler().SetDisableScreen(false);
    EXPECT_TRUE(m_Popup.root.activeSelf());
    EXPECT_TRUE(m_Popup.disable.activeSelf());
}

// The handler outlives the scene it was placed for: in a race the screens are drawn by cameras
// away from the origin, each on a layer of its own. A pop-up, and the blocker, show before the
// front-most event camera, on the layer it draws and takes touches on.
TEST_F(ErrorHandlerTest, APopupShowsBeforeTheFrontEventCameraOnItsLayer) {
    constexpr int32_t kHudLayer = 8;
    constexpr int32_t kResultLayer = 9;
    struct Eye {
        float x;
        float depth;
        int32_t layer;
    };
    // The camera with the higher depth draws later and so in front: depth 2 at x = -500 wins over
    // depth 1 at x = -100. Both its masks hold just its own bit, 1 << 9 = 512, so anything on
    // another layer would be neither drawn nor touchable.
    for (const Eye& eye : {Eye{-100, 1, kHudLayer}, Eye{-500, 2, kResultLayer}}) {
        const OrvexEngine::GameObject object = Add("Camera");
        object.transform().position({eye.x, 0, 0});
        const OrvexEngine::Camera camera = object.AddComponent<OrvexEngine::Camera>();
        camera.depth(eye.depth);
        camera.cullingMask(1 << eye.layer);
        object.AddComponent<UICamera>()->eventReceiverMask = 1 << eye.layer;
    }
    // Raising the blocker alone must already move the root and set the layer, without any pop-up
    // shown first.
    Handler().SetDisableScreen(true);
    EXPECT_EQ(m_Popup.root.transform().position().x, -500.0f) << "the blocker";
    EXPECT_EQ(m_Popup.disable.layer(), kResultLayer);
    Handler().ShowMissMatchPopup();
    EXPECT_EQ(m_Popup.root.transform().position().x, -500.0f);
    EXPECT_EQ(m_Popup.reLogin.layer(), kResultLayer);
    // activeInHierarchy also needs every parent to be active, so this covers the root as well as
    // the button.
    EXPECT_TRUE(m_Popup.reLogin.activeInHierarchy());
}

TEST_F(ErrorHandlerTest, EachPopupShowsItsTextAndItsOneButton) {
    Localization::instance()->texts().mDictionary = {{"ERROR_SYSTEM_ERROR", "System error"},
                                            {"ERROR_RE_LOGIN", "Log in anew"},
                                            {"ERROR_TRACK_DOWN_FAIL", "Track failed"}};
    // The captureless lambdas in the table convert to this plain function pointer, which lets
    // calls with different arguments share one loop.
    struct Case {
        void (*show)(RequestErrorHandlerBehaviour&);
        errorType type;
        const char* text;
        const char* button;
    };
    const Case cases[] = {
        {[](RequestErrorHandlerBehaviour& h) { h.ShowSystemErrorPopup("", true); }, errorType::SYSTEM_ERROR,
         "System error", "ok"},
        {[](RequestErrorHandlerBehaviour& h) { h.ShowMissMatchPopup(); }, errorType::MISMATCH_SERVER_DATA,
         "Log in anew", "relogin"},
        {[](RequestErrorHandlerBehaviour& h) { h.ShowAssetBundleRetryPopup("ERROR_TRACK_DOWN_FAIL"); },
         errorType::TRACK_ASSET_BUNDLE_RETRY, "Track failed", "retry"},
        {[](RequestErrorHandlerBehaviour& h) {
             h.ShowInitialPlayerInfoRetryPopup(nullptr, errorType::NICKNAME_TIMEOUT, "as given");
         },
         errorType::NICKNAME_TIMEOUT, "as given", "retry"},
    };
    // The cases run on one handler with no closing in between, so each pop-up must also hide the
    // button of the one before. The three button checks together allow exactly one to be active.
    for (const Case& c : cases) {
        c.show(Handler());
        EXPECT_EQ(Handler().m_type, static_cast<int32_t>(c.type)) << c.text;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(Handler().m_lbDesc->text), c.text);
        EXPECT_EQ(m_Popup.ok.activeSelf(), std::string(c.button) == "ok") << c.text;
        EXPECT_EQ(m_Popup.reLogin.activeSelf(), std::string(c.button) == "relogin") << c.text;
        EXPECT_EQ(m_Popup.retry.activeSelf(), std::string(c.button) == "retry") << c.text;
    }
}

TEST_F(ErrorHandlerTest, AnUnregistrationsRetryAsksItsOptionsScreenOnceAndAGoneScreenNothing) {
    // A local that records the instance IDs it is asked to unregister. It must be uninstalled
    // before the test returns.
    IGameOptionsUIManager options;
    Orvex::InstallModuleInterface<IGameOptionsUIManager>(&options);
    // Any script component stands for the lobby's options screen here.
    const OrvexEngine::ScriptBehaviour screen(Add("Options").AddComponent<UILabel>());
    Handler().ShowUnregistRetryPopup(screen, errorType::UNREGIST_NETWORK_DISABLE, "as given");
    EXPECT_EQ(Handler().m_type, static_cast<int32_t>(errorType::UNREGIST_NETWORK_DISABLE));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Handler().m_lbDesc->text), "as given");
    EXPECT_TRUE(m_Popup.retry.activeSelf());
    EXPECT_FALSE(m_Popup.ok.activeSelf() || m_Popup.reLogin.activeSelf());
    // Two presses before any frame runs must lead to one request. The frames that follow give the
    // press time to take effect.
    Handler().OnRetryBtnClicked();
    Handler().OnRetryBtnClicked();
    m_Scene.RunFrames(3);
    EXPECT_EQ(options.unregistered, std::vector<int32_t>{screen.GetInstanceID()});
    // The unregistration takes the blocker down when it ends; until then it stays.
    EXPECT_FALSE(Handler().IsDisabled());
    EXPECT_TRUE(m_Popup.disable.activeSelf());

    Handler().ShowUnregistRetryPopup(screen, errorType::UNREGIST_TIMEOUT, "again");
    // The screen goes while its pop-up is still up. The retry must notice this and ask nothing, so
    // the record stays at the one earlier entry.
    OrvexEngine::Object::DestroyImmediate(screen.gameObject());
    Handler().OnRetryBtnClicked();
    m_Scene.RunFrames(3);
    EXPECT_EQ(options.unregistered.size(), 1u);
    // EXPECT checks carry on after a failure, so this line is reached. A fatal ASSERT above would
    // return early and leave the registry pointing at a dead local.
    Orvex::InstallModuleInterface<IGameOptionsUIManager>(nullptr);
}

TEST_F(ErrorHandlerTest, TheSystemErrorsOkAndTheBackKeyEndTheProgram) {
    // With no pop-up up, the back key must do nothing. Once the system error shows, the same key
    // acts as its OK button.
    Handler().OnBackKey();
    EXPECT_FALSE(m_Input.ShouldQuit());
    Handler().ShowSystemErrorPopup("ERROR_UNDER_MAINTENANCE", true);
    Handler().OnBackKey();
    EXPECT_TRUE(m_Input.ShouldQuit());
    // Lowered again so that the next check sees the flag raised by the OK button and not the one
    // left by the back key.
    m_Input.SetShouldQuit(false);
    Handler().OnOkBtnClicked();
    EXPECT_TRUE(m_Input.ShouldQuit());
    // Retry repeats nothing here and leaves the pop-up up.
    Handler().OnRetryBtnClicked();
    m_Scene.RunFrames(3);
    EXPECT_TRUE(Handler().IsDisabled());
}

// Follows the re-login from the back key to the title scene. One object carries all three
// connection components that the test sets up.
TEST_F(ErrorHandlerTest, ReLoginClosesThePopupForgetsThePlayerAndLogsInFromTheTitleAgain) {
    const OrvexEngine::GameObject links = Add("Links");
    AuthConnector* auth = links.AddComponent<AuthConnector>();
    links.AddComponent<LobbyConnector>();
    links.AddComponent<LobbySender>();
    // The session key, the player ID and the flag below start at values opposite to the expected
    // ones, so each check can pass only if the re-login changed them. The latter two are static
    // and would otherwise keep what an earlier test left.
    auth->Exchange().asSessionKey = 77;
    AuthConnector::playerID = 5;
    GameManager::isReAgreeMirvenHub = false;
    Handler().ShowMissMatchPopup();
    Handler().OnBackKey();
    // The pop-up counts as closed at once, while the blocker stays up until the following frames
    // have carried the re-login through and hidden the root.
    EXPECT_FALSE(Handler().IsDisabled());
    EXPECT_TRUE(m_Popup.disable.activeSelf());
    m_Scene.RunFrames(3);
    EXPECT_FALSE(m_Popup.root.activeSelf());
    EXPECT_TRUE(Handler().m_enableClick);
    EXPECT_EQ(AuthConnector::playerID, 0);
    // The start-up's re-login: the session forgotten, the hub asked again, the title loaded.
    EXPECT_EQ(auth->Exchange().asSessionKey, 0);
    EXPECT_TRUE(GameManager::isReAgreeMirvenHub);
    EXPECT_EQ(TransitionManager::GetCurrentSceneName(), "Initial");
}

} // namespace
} // namespace Game
