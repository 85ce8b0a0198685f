// Assets/ui/Tests/UIControlTests.cpp
// Controls, layouts, tweens and the event camera on a screen of engine game objects: touches go
// through a real orthographic camera and real colliders, tweens run on the stepped game clock.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/LoopbackAudio.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TwoStateController.h"
#include "Assets/ui/ActiveAnimation.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/Tests/TypedKeyboard.h"
#include "Assets/ui/Tests/UIControlTestClasses.h"
#include "Assets/ui/Tests/UITouchScreen.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIEasing.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIInputGate.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIPlaySound.h"
#include "Assets/ui/UIPlayTween.h"
#include "Assets/ui/UIPopupList.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISound.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace Game::UITests {

using OrvexEngine::GameObject;
using OrvexEngine::ScriptBehaviour;
using OrvexEngine::TouchPhase;
using OrvexEngine::Transform;

namespace {

// A log shared by the whole file: receivers and handlers append to it and the checks compare it.
// The ControlScreen constructor empties it, so a test that builds a second screen loses what the
// first one heard.
std::vector<std::string> g_Heard;
std::vector<float> g_Factors;

// Runs the finalizer of an object that owns native state, as the collector would: the tests do not
// leave it to a collection a stale stack word may hold off.
void Finalize(Orvex::ManagedObject* owner) {
    // ASSERT_NE returns from this helper alone, not from the calling test, so a class without a
    // Finalize records a failure and the test runs on. The owner's memory must still be readable,
    // since its class is read from it.
    const Orvex::ManagedMethod* finalize = owner->m_Class->FindMethod("Finalize", 0, 0);
    ASSERT_NE(finalize, nullptr);
    Orvex::ManagedObject* exception = nullptr;
    finalize->Invoke(owner, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
}

std::string NameOf(GameObject object) {
    return Orvex::ManagedStringToUTF8(object.name());
}

// Hears what buttons and lists send it.
struct Receiver : Orvex::ScriptBehaviourLayout {
    // A button message reaches this by the name registered in DefineControlTestClasses, and the
    // pressed object's name in the entry is what lets a test tell which button took a tap.
    void OnButton(GameObject pressed) { g_Heard.push_back("OnButton " + NameOf(pressed)); }
    void OnDone() { g_Heard.push_back("OnDone"); }
};

// A grid that orders its children backwards by name.
struct BackwardsGrid : UIGrid {
    // A grid created under the class name "BackwardsGrid" gets this order even when the test holds
    // it as a UIGrid pointer. Children a, b, c come out as c, b, a, so with cells 100 wide a lands
    // at 200, b at 100 and c at 0.
    void Sort(ArrayOf<Transform>* children) {
        SortByName(children);
        std::reverse(children->begin(), children->end());
    }
};

// A tween whose step only records the eased factor it is given.
struct FactorTween : TweenPosition {
    // It does not call the base step, so a FactorTween leaves its transform where it was and the
    // factor list is the whole result of a sample.
    void OnUpdate(float factor, bool) { g_Factors.push_back(factor); }
};

} // namespace

// This sits between two unnamed namespaces because the header declares it for other files, while
// the classes it registers can be named in this file alone. Screens create objects by these class
// names, so the classes must be defined before a test adds one.
void DefineControlTestClasses(Orvex::ManagedImage& image) {
    DefineClass<Receiver, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "Receiver")
        .Method<&Receiver::OnButton>("OnButton")
        .Method<&Receiver::OnDone>("OnDone");
    // Naming UIGrid as the base gives the class the inherited members, so "Sort" is the one method
    // registered here. FactorTween does the same with "OnUpdate" over TweenPosition.
    DefineClass<BackwardsGrid, UIGrid>(image, kKitTestNamespace, "BackwardsGrid")
        .Method<&BackwardsGrid::Sort>("Sort");
    DefineClass<FactorTween, TweenPosition>(image, kKitTestNamespace, "FactorTween")
        .Method<&FactorTween::OnUpdate>("OnUpdate");
}

namespace {

// A layer number, not a mask: the camera's mask starts as 1, which is bit 0, so layer 8 stays
// outside until a test sets bit 1 << 8.
constexpr int32_t kHiddenLayer = 8;
constexpr float kHeight = UITouchScreen::kHeight;

// Goes from a script's layout to its game object handle, and from that object's instance ID to the
// engine's own object. The argument must point at a live script on a live object, because the
// resolved pointer is dereferenced straight away.
Orvex::GameObject& EngineObject(void* layout) {
    const GameObject object =
        ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout)).gameObject();
    return *Orvex::PPtr<Orvex::GameObject>::Resolve(object.GetInstanceID());
}

// A screen seen by an orthographic event camera 100 in front of it, one pixel a unit, the window's
// centre over the origin; the camera takes events of the default layer.
class ControlScreen {
public:
    // The services and the scene are members, so both already stand when this body starts adding
    // objects. The logs are emptied first, which keeps entries of an earlier screen out of this
    // one's checks.
    ControlScreen() {
        g_Heard.clear();
        g_Factors.clear();
        m_Camera = Add<UICamera>("Eye", {"UICamera"}, nullptr, 0, 0);
        std::string error;
        Orvex::GameObject& eye = EngineObject(m_Camera);
        EXPECT_NE(Orvex::AddComponentByName(eye, "Camera", error), nullptr) << error;
        auto* camera = static_cast<Orvex::Camera*>(eye.QueryComponentExactType(Orvex::Camera::kClassID));
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view, so half the screen height gives
        // one world unit for one pixel. Tests rely on this when they use widget positions as touch
        // positions.
        camera->SetOrthographicSize(kHeight / 2);
        // With the eye at z = -100 a smaller z is nearer to it. Tests bring a button to the front
        // by placing it at z = -1.
        eye.GetTransformComponent()->SetPosition(Orvex::Vector3f(0, 0, -100));
        m_Camera->eventReceiverMask = 1;
        m_Receiver = Add<Receiver>("Screen", {"Receiver"}, nullptr, 0, 0);
    }

    // Layout must be the layout of the first class in the list, since the result is cast without a
    // check. A caller that wants a later class fetches it from the game object, as AddControl and
    // the alpha tween tests do.
    template <typename Layout>
    Layout* Add(const char* name, std::initializer_list<const char*> classes, void* parent, float x,
                float y) {
        auto* layout = m_Scene.AddObject(name, classes);
        const Transform transform = ScriptBehaviour(layout).transform();
        if (parent != nullptr)
            transform.parent(ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(parent)).transform());
        // Set after the parent, so x and y are in the parent's space and overwrite whatever the
        // change of parent did to the local position.
        transform.localPosition({x, y, 0});
        return reinterpret_cast<Layout*>(layout);
    }
    // A 100 x 40 sprite with the components, under the parent, with a collider fitted to it.
    template <typename Layout>
    Layout* AddControl(const char* name, std::initializer_list<const char*> classes, void* parent, float x,
                       float y, int32_t layer = 0) {
        // UISprite must come first in the class list, because the object is held as a sprite here.
        // The size is written before the collider is added, as the collider is fitted to the
        // widget: a control at the origin takes touches from -50 to 50 across and from -20 to 20
        // up.
        auto* sprite = Add<UISprite>(name, classes, parent, x, y);
        sprite->width = 100;
        sprite->height = 40;
        sprite->color = {1, 1, 1, 1};
        const GameObject object = ScriptBehaviour(sprite).gameObject();
        object.layer(layer);
        UITools::AddWidgetCollider(object);
        // The requested component can stand anywhere in the class list, so it is looked up on the
        // object instead of being taken from the sprite pointer.
        return static_cast<Layout*>(static_cast<void*>(object.GetComponent<Layout>()));
    }
    // A button that sends "OnButton" to the receiver.
    UIButtonMessage* AddButton(const char* name, float x, float y, int32_t layer = 0) {
        auto* message = AddControl<UIButtonMessage>(name, {"UISprite", "UIButton", "UIButtonMessage"},
                                                    nullptr, x, y, layer);
        // The target and the function name work as a pair: the name has to match a method
        // registered for the target's class, here Receiver's "OnButton".
        message->target = ScriptBehaviour(m_Receiver).gameObject();
        message->functionName = OrvexEngine::String("OnButton");
        return message;
    }
    static Orvex::Vector2Layout Over(float x, float y) { return UITouchScreen::Over(x, y); }
    void Tap(float x, float y) { UITouchScreen::Tap(*m_Camera, x, y); }
    // The steps are movements, not positions: a swipe from (0, 80) with steps of 30 and 20 up ends
    // at (0, 130).
    void Swipe(float x, float y, std::initializer_list<Orvex::Vector2Layout> steps) {
        UITouchScreen::Swipe(*m_Camera, x, y, steps);
    }

    // Declared before the scene, so it is built first and destroyed last: the scene's objects come
    // and go while these services stand. Swapping the two members would reverse that.
    UITouchScreen m_Services;
    KitScene m_Scene;
    // The camera and the receiver belong to objects made through the scene. These pointers are
    // valid as long as the screen is and are not deleted here.
    UICamera* m_Camera = nullptr;
    Receiver* m_Receiver = nullptr;
};

using Heard = std::vector<std::string>;

TEST(UIEventCamera, ATapCallsTheFrontButtonsMessageOnceWithItsObjectAndADisabledButtonGetsNothing) {
    ControlScreen screen;
    UIButtonMessage* play = screen.AddButton("Play", 0, 0);
    screen.AddButton("Behind", 0, 0);
    // Play and Behind cover the same pixels, so the z of -1 is what puts Play in front and makes
    // the expected result a single entry.
    ScriptBehaviour(play).transform().localPosition({0, 0, -1});
    screen.AddButton("Aside", 200, 0);
    screen.Tap(10, 5);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Play"}));

    auto* button = ScriptBehaviour(play).gameObject().GetComponent<UIButton>();
    button->set_isEnabled(false);
    EXPECT_FALSE(button->get_isEnabled());
    g_Heard.clear();
    // Aside covers x from 150 to 250, so a tap at 210 hits it and nothing else. The tap at 10 then
    // shows that a disabled button does not block the one behind it.
    screen.Tap(210, 5);
    screen.Tap(10, 5);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Aside", "OnButton Behind"})) << "the ray passes the disabled one";

    g_Heard.clear();
    // The finger starts on Aside's centre and ends at 200 + 30 + 30 = 260, beyond the button's
    // right edge at 250.
    screen.Swipe(200, 0, {{30, 0}, {30, 0}});
    EXPECT_EQ(g_Heard, Heard{}) << "a finger that dragged does not click";
}

// A pop-up's panel over a screen's: its buttons take the taps over the screen's deeper widgets.
TEST(UIEventCamera, ATapGoesToTheDeeperPanelsButtonWhateverTheWidgetsOwnDepths) {
    ControlScreen screen;
    const auto buttonIn = [&](const char* name, int32_t panelDepth, int32_t widgetDepth) {
        auto* panel = screen.Add<UIPanel>((std::string(name) + "Panel").c_str(), {"UIPanel"}, nullptr, 0, 0);
        panel->depth = panelDepth;
        UIButtonMessage* button = screen.AddButton(name, 0, 0);
        // AddButton makes objects without a parent, so the button is moved under its panel
        // afterwards. The panel stands at the origin, which keeps the button at the same spot on
        // the screen.
        ScriptBehaviour(button).transform().parent(ScriptBehaviour(panel).transform());
        ScriptBehaviour(button).gameObject().GetComponent<UISprite>()->depth = widgetDepth;
    };
    // The depths pull in opposite directions: the Screen button has the greater widget depth, 50
    // against 1, but the lesser panel depth, 1 against 2. Comparing widget depths first would send
    // the tap to Screen.
    buttonIn("Screen", 1, 50);
    buttonIn("Popup", 2, 1);
    screen.Tap(10, 5);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Popup"}));
}

// A shown pop-up takes the taps on its own buttons; a tap beside it, on the screen behind, goes to
// nothing, even where the screen's button is nearer; a screen drawn in front of it (a deeper panel)
// still takes its taps; once it hides, the screen behind takes taps again. A pop-up over another
// holds the taps alone.
TEST(UIEventCamera, ATapBesideAShownPopupReachesNothingBehindIt) {
    ControlScreen screen;
    // A button in a panel of its own at that depth, the panel a pop-up when asked.
    const auto buttonIn = [&](const char* name, int32_t panelDepth, bool popup, float x, float y) {
        // The second script is all that sets a pop-up apart here: UIModal for a panel that holds
        // the taps, a plain UIWidget for one that does not. The object is returned so that the
        // test can hide the panel with its button.
        auto* panel = screen.Add<UIPanel>((std::string(name) + "Panel").c_str(),
                                          {"UIPanel", popup ? "UIModal" : "UIWidget"}, nullptr, 0, 0);
        panel->depth = panelDepth;
        UIButtonMessage* button = screen.AddButton(name, x, y);
        ScriptBehaviour(button).transform().parent(ScriptBehaviour(panel).transform());
        return ScriptBehaviour(panel).gameObject();
    };
    UIButtonMessage* garage = screen.AddButton("Garage", 200, 0);
    // Garage is nearer to the eye than the pop-up's button and has no other control over it, so
    // its silence can come from neither distance nor overlap, but from the pop-up being shown.
    ScriptBehaviour(garage).transform().localPosition({200, 0, -1});
    screen.AddButton("Battle", 0, 0);
    buttonIn("Shop", 5, false, -200, -100);
    const GameObject notice = buttonIn("NoticeOK", 2, true, 0, 0);
    // The first tap lands on Garage and is swallowed. The second lands on NoticeOK, over Battle.
    // The third reaches Shop, whose panel depth of 5 is above the pop-up's 2.
    screen.Tap(210, 5);
    screen.Tap(10, 5);
    screen.Tap(-190, -95);
    EXPECT_EQ(g_Heard, (Heard{"OnButton NoticeOK", "OnButton Shop"}));

    g_Heard.clear();
    // At depth 3 this pop-up is in front of the notice at depth 2. The tap at (10, 5), which
    // NoticeOK took a moment ago, must now give no entry.
    const GameObject confirm = buttonIn("ConfirmOK", 3, true, -200, 100);
    screen.Tap(10, 5);
    screen.Tap(-190, 105);
    EXPECT_EQ(g_Heard, (Heard{"OnButton ConfirmOK"})) << "the pop-up in front holds the taps";

    g_Heard.clear();
    // Both pop-ups have to go: one still shown would keep holding the taps, and Garage would stay
    // silent.
    confirm.SetActive(false);
    notice.SetActive(false);
    screen.Tap(210, 5);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Garage"}));
}

TEST(UIEventCamera, NothingGetsThroughAClosedGateUntilItsLastHandleGoes) {
    ControlScreen screen;
    screen.AddButton("Play", 0, 0);
    // Each handle stands for one close and the gate opens when the count is back at zero. Here the
    // count goes to 1, to 2 with the cover, back to 1 on the release, and to 0 when the cover
    // leaves its block.
    UIInputGate::Handle request = UIInputGate::Close();
    {
        UIInputGate::Handle cover = UIInputGate::Close();
        screen.Tap(0, 0);
        // Releasing the older handle first shows that the order does not matter: the cover still
        // holds the gate shut, so the second tap is dropped like the first.
        request.Release();
        screen.Tap(0, 0);
        EXPECT_FALSE(UIInputGate::IsOpen());
    }
    EXPECT_TRUE(UIInputGate::IsOpen());
    EXPECT_EQ(g_Heard, Heard{});
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Play"}));

    g_Heard.clear();
    // The press begins with the gate open and ends with it closed, so the phases are sent one at a
    // time instead of through Tap.
    screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 0), {0, 0}, TouchPhase::Began);
    {
        UIInputGate::Handle closed = UIInputGate::Close();
        // Both handles are destroyed at the end of this block, so the one moved from must give
        // nothing back. A second release for the same close would upset the count.
        UIInputGate::Handle moved = std::move(closed);
        screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 0), {0, 0}, TouchPhase::Ended);
        EXPECT_EQ(UIInputGate::GetCloseCount(), 1) << "a moved handle is one close";
    }
    // A second end with the gate open again checks that the press was not kept waiting: if it were
    // still pending, this would click Play late.
    screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 0), {0, 0}, TouchPhase::Ended);
    EXPECT_EQ(g_Heard, Heard{}) << "a press the gate closed on ends without a click";
    EXPECT_TRUE(UIInputGate::IsOpen());
}

TEST(UIEventCamera, ALayerOutsideTheMaskGetsNothingUntilAScreenAddsIt) {
    ControlScreen screen;
    screen.AddButton("Tutorial", 0, 0, kHiddenLayer);
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard, Heard{});
    // Adds bit 8 to the mask, 1 | 256 = 257, so the default layer stays in it. The same tap at the
    // same spot now gets through.
    screen.m_Camera->eventReceiverMask |= 1 << kHiddenLayer;
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Tutorial"}));
}

TEST(EventDelegate, AddingTwiceCallsOnceAndAOneShotEntryRunsOnce) {
    ControlScreen screen;
    auto* trigger = screen.AddControl<UIEventTrigger>("Start", {"UISprite", "UIEventTrigger"}, nullptr, 0, 0);
    // The same receiver and method are added by two separate MakeDelegate calls and count as one
    // entry. The entries added by name below are one-shot and are merged with each other but not
    // with this one, which makes the count 2.
    EventDelegate::Add(trigger->onClick,
                       MakeDelegate<EventDelegate::Callback>(screen.m_Receiver, &Receiver::OnDone));
    EventDelegate::Add(trigger->onClick,
                       MakeDelegate<EventDelegate::Callback>(screen.m_Receiver, &Receiver::OnDone));
    EventDelegate::Add(trigger->onClick, ScriptBehaviour(screen.m_Receiver), "OnDone", true);
    EventDelegate::Add(trigger->onClick, ScriptBehaviour(screen.m_Receiver), "OnDone", true);
    EXPECT_EQ(EventDelegate::Count(trigger->onClick), 2);
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard, (Heard{"OnDone", "OnDone"}));
    // The first tap runs both entries and drops the one-shot one, so this tap adds a single line:
    // 2 + 1 = 3. After the Remove further down the list is empty and the total stays at 3.
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard.size(), 3u) << "the one-shot entry left as it ran";
    EXPECT_TRUE(EventDelegate::Remove(
        trigger->onClick, MakeDelegate<EventDelegate::Callback>(screen.m_Receiver, &Receiver::OnDone)));
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard.size(), 3u);
}

TEST(UIToggle, ARadioToggleTurnsTheOthersOffAndEachChangeRunsOnce) {
    ControlScreen screen;
    std::vector<UIToggle*> toggles;
    for (const char* name : {"Master", "SubMaster", "Member"}) {
        // The position comes from the number of toggles made so far: 0, 150 and 300. Controls are
        // 100 wide, so none overlap and a tap at 150 hits SubMaster alone.
        UIToggle* toggle = screen.AddControl<UIToggle>(name, {"UISprite", "UIToggle"}, nullptr,
                                                       static_cast<float>(toggles.size()) * 150, 0);
        toggle->group = 1;
        toggle->activeSprite = static_cast<UIWidget*>(
            static_cast<void*>(ScriptBehaviour(toggle).gameObject().GetComponent<UISprite>()));
        // All three toggles share this kind of handler, so it asks UIToggle::current which one is
        // changing. That is meaningful during the callback, not after it.
        EventDelegate::Add(toggle->onChange, MakeDelegate<EventDelegate::Callback>([] {
                               g_Heard.push_back(NameOf(ScriptBehaviour(UIToggle::current).gameObject()) +
                                                 (UIToggle::current->get_value() ? " on" : " off"));
                           }));
        toggles.push_back(toggle);
    }
    // Switched on before its first frame, the toggle reports no change: the log is not cleared
    // before the check below, and that check starts with "Master off".
    toggles[0]->set_value(true);
    screen.m_Scene.RunFrame();
    EXPECT_TRUE(toggles[0]->get_value());
    screen.Tap(150, 0);
    // The order is part of the check: the toggle that loses its place reports off before the new
    // one reports on.
    EXPECT_EQ(g_Heard, (Heard{"Master off", "SubMaster on"}));
    screen.Tap(150, 0);
    EXPECT_TRUE(toggles[1]->get_value()) << "a click does not turn the group's last toggle off";
    // Setting the value from code follows the group rule just as a click does, so SubMaster goes
    // off first. The tap before it added no entries, which this full list confirms too.
    toggles[2]->set_value(true);
    EXPECT_EQ(g_Heard, (Heard{"Master off", "SubMaster on", "SubMaster off", "Member on"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(1), toggles[2]);
    // The mark's alpha follows the value, 0 for off and 1 for on, and is compared exactly because
    // no frame has run that could leave it part way.
    EXPECT_EQ(toggles[1]->activeSprite->color.a, 0.0f);
    EXPECT_EQ(toggles[2]->activeSprite->color.a, 1.0f);
}

// Unloaded content frees its objects one by one and sends no message: an enabled toggle among them
// stays listed until the collector finalizes it, and must go then, before its memory is reused by
// whatever the next scene makes. The test finalizes it as the collector would but keeps its memory,
// so that the next scene's group change, had it still walked it, turns it off rather than read
// freed memory.
TEST(UIToggle, OneCollectedWithoutBeingDisabledIsNotWalkedByTheNextScene) {
    // No other toggle test here uses this group, so a toggle left over from another test cannot
    // change the result.
    constexpr int32_t kGroup = 7;
    UIToggle* gone = nullptr;
    {
        ControlScreen first;
        gone = first.AddControl<UIToggle>("Gone", {"UISprite", "UIToggle"}, nullptr, 0, 0);
        gone->group = kGroup;
        EventDelegate::Add(gone->onChange,
                           MakeDelegate<EventDelegate::Callback>([] { g_Heard.push_back("Gone"); }));
        // The toggle has to be on when it disappears: an off one would have nothing to turn off,
        // and the second half of the test would pass without showing anything.
        gone->set_value(true);
        first.m_Scene.RunFrame();
        Orvex::GameObject& object = EngineObject(gone);
        std::vector<Orvex::Component*> components;
        // The components are gathered before the first one is destroyed, so the index does not run
        // over a list that shrinks. They are then destroyed from last to first, and the object
        // after them.
        for (size_t index = 0; index < object.GetComponentCount(); ++index)
            components.push_back(object.GetComponentAt(index));
        for (auto component = components.rbegin(); component != components.rend(); ++component)
            Orvex::DestroySingleObject(*component);
        Orvex::DestroySingleObject(&object);
        // Run after the engine objects are gone, which is the state the collector would find the
        // toggle in. From here on the pointer is not used again.
        Finalize(gone);
    }
    // Building this screen empties the log, so the "Gone" that the first screen may have recorded
    // does not count. An entry seen at the end can come from this screen's group change alone.
    ControlScreen next;
    auto* toggle = next.AddControl<UIToggle>("Next", {"UISprite", "UIToggle"}, nullptr, 0, 0);
    toggle->group = kGroup;
    next.m_Scene.RunFrame();
    EXPECT_EQ(UIToggle::GetActiveToggle(kGroup), nullptr);
    toggle->set_value(true);
    EXPECT_EQ(UIToggle::GetActiveToggle(kGroup), toggle);
    EXPECT_EQ(g_Heard, Heard{}) << "the collected toggle was turned off";
}

TEST(UIInput, TheLimitAndTheValidatorKeepWhatTheyAllow) {
    ControlScreen screen;
    auto* input = screen.Add<UIInput>("Name", {"UIInput"}, nullptr, 0, 0);
    auto* label = screen.Add<UILabel>("Label", {"UILabel"}, input, 0, 0);
    input->label = label;
    input->defaultText = OrvexEngine::String("Clan name");
    input->characterLimit = 3;
    input->onValidate =
        MakeDelegate<UIInput::OnValidate>([](Orvex::ManagedString*, int32_t, char16_t added) -> char16_t {
            return added >= u'0' && added <= u'9' ? 0 : added;
        });
    int changes = 0;
    EventDelegate::Add(input->onChange, MakeDelegate<EventDelegate::Callback>([&changes] { ++changes; }));
    // Traced with the limit of 3: a is kept, 1 is refused and uses up no room, b and c fill the
    // field, and d no longer fits. The result is "abc", and the whole insert counts as one change.
    input->Insert(OrvexEngine::String("a1bcd"));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->get_value()), "abc");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(label->text), "abc");
    EXPECT_EQ(changes, 1);
    input->Insert(OrvexEngine::String("e"));
    EXPECT_EQ(changes, 1) << "a full field does not change";

    input->characterLimit = 0;
    // The validator still applies without a limit: the 4 is refused and the other six characters
    // are appended to "abc", giving nine.
    input->Insert(OrvexEngine::String("4efghij"));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->get_value()), "abcefghij") << "0 is no limit";
    input->set_value(OrvexEngine::String(""));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(label->text), "Clan name");
}

TEST(UIInput, AClickOpensTheKeyboardWhoseTextMeetsTheSameRulesAndItsDoneKeySubmits) {
    ControlScreen screen;
    TypedKeyboard keyboard;
    // The registry is given the address of a local object, so the test must take it out again
    // before it returns. It has to be in place before the tap, which opens the keyboard.
    Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(&keyboard);
    auto* input = screen.AddControl<UIInput>("Message", {"UISprite", "UIInput"}, nullptr, 0, 0);
    input->characterLimit = 3;
    input->set_value(OrvexEngine::String("ab"));
    int submits = 0;
    EventDelegate::Add(input->onSubmit, MakeDelegate<EventDelegate::Callback>([&submits] { ++submits; }));
    screen.Tap(0, 0);
    EXPECT_EQ(keyboard.shows, 1);
    EXPECT_EQ(keyboard.text, "ab");
    // Stands for typing on the device: the field picks the text up on its next frame, cuts it to
    // the limit of 3 and writes "abc" back to the keyboard.
    keyboard.text = "abcdef";
    screen.m_Scene.RunFrame();
    EXPECT_EQ(Orvex::ManagedStringToUTF8(input->get_value()), "abc");
    EXPECT_EQ(keyboard.text, "abc") << "the keyboard shows what the field kept";
    // A copy of the field's handle, taken now because the field drops its own after the submit,
    // and the test needs the object to finalize it.
    const OrvexEngine::TouchScreenKeyboard opened = input->m_Keyboard;
    keyboard.done = true;
    keyboard.active = false;
    // Two frames, so that a field that submitted again on the next one would be caught by the
    // count of 1.
    screen.m_Scene.RunFrames(2);
    EXPECT_EQ(submits, 1);
    EXPECT_FALSE(input->m_Keyboard) << "the field lets its keyboard go";
    // The finalizer runs while the keyboard services are still installed; the line that removes
    // them must stay after it.
    Finalize(opened.GetLayout());
    Orvex::InstallModuleInterface<Orvex::KeyboardOnScreenServices>(nullptr);
}

// The positions come back in the order the caller lists the children, not in cell order, so an
// expected {200, 100, 0} reads as the places of a, b and c.
std::vector<float> ChildXs(UIGrid* grid, std::initializer_list<UISprite*> children) {
    (void)grid;
    std::vector<float> xs;
    for (UISprite* child : children)
        xs.push_back(ScriptBehaviour(child).transform().localPosition().x);
    return xs;
}

TEST(UIGrid, SortedChildrenGoInNameOrderOrTheSubclasssAndADestroyedOneLeavesAtOnce) {
    ControlScreen screen;
    for (const char* grid : {"UIGrid", "BackwardsGrid"}) {
        auto* layout = screen.Add<UIGrid>("Grid", {grid}, nullptr, 0, 0);
        layout->cellWidth = 100;
        layout->cellHeight = 50;
        layout->sorted = true;
        // Made in the order b, a, c, so a grid that kept the order of creation would put a at 100
        // and fail both expectations.
        UISprite* b = screen.Add<UISprite>("b", {"UISprite"}, layout, 0, 0);
        UISprite* a = screen.Add<UISprite>("a", {"UISprite"}, layout, 0, 0);
        UISprite* c = screen.Add<UISprite>("c", {"UISprite"}, layout, 0, 0);
        layout->Reposition();
        const bool backwards = std::string(grid) == "BackwardsGrid";
        EXPECT_EQ(ChildXs(layout, {a, b, c}),
                  backwards ? (std::vector<float>{200, 100, 0}) : (std::vector<float>{0, 100, 200}))
            << grid;
        // The destroyed child must not hold a cell in the very next layout: with b gone, c moves
        // from 200 to 100 in the plain grid, and a moves from 200 to 100 in the reversed one.
        UITools::Destroy(ScriptBehaviour(b).gameObject());
        // Asks for a layout on the next frame instead of calling Reposition, so this pass covers
        // the deferred way as well.
        layout->repositionNow = true;
        screen.m_Scene.RunFrame();
        EXPECT_EQ(ChildXs(layout, {a, c}),
                  backwards ? (std::vector<float>{100, 0}) : (std::vector<float>{0, 100}))
            << grid;
    }
}

// A vertical list in a 200 x 200 window at the origin: rows of 100 x 40 one under another from the
// window's top, each dragging the list and a button.
class ScrollList {
public:
    explicit ScrollList(ControlScreen& screen) : m_Screen(screen) {
        m_Panel = screen.Add<UIPanel>("Scroll", {"UIPanel", "UIScrollView"}, nullptr, 0, 0);
        m_Panel->alpha = 1;
        m_Panel->clipping = true;
        // Centre first, then size: the window reaches from -100 to 100 both ways. Scrolling moves
        // the panel and shifts this centre by the opposite amount, which keeps the window still on
        // the screen.
        m_Panel->clipRange = {0, 0, 200, 200};
        m_View = ScriptBehaviour(m_Panel).gameObject().GetComponent<UIScrollView>();
        m_View->movement = static_cast<int32_t>(UIScrollMovement::Vertical);
        m_View->dragEffect = static_cast<int32_t>(UIScrollDragEffect::MomentumAndSpring);
        m_View->disableDragIfFits = true;
        // At y = 80 the first row, 40 high, has its top edge at 100, level with the window's top.
        // Row n is centred at 80 - 40n. Ten rows take 400 of height, so the list can scroll by 400
        // - 200 = 200.
        m_Grid = screen.Add<UIGrid>("Grid", {"UIGrid", "UICenterOnChild"}, m_Panel, 0, 80);
        m_Grid->arrangement = static_cast<int32_t>(UIGridArrangement::Vertical);
        m_Grid->cellHeight = 40;
    }
    void AddRows(int count) {
        for (int row = 0; row < count; ++row) {
            // The counter runs on between calls: AddRows(3) and then AddRows(7) give Row0 to Row9,
            // so a tap's log entry names one row without doubt.
            const std::string name = "Row" + std::to_string(m_Rows++);
            auto* message = m_Screen.AddControl<UIButtonMessage>(
                name.c_str(), {"UISprite", "UIDragScrollView", "UIButtonMessage"}, m_Grid, 0, 0);
            message->target = ScriptBehaviour(m_Screen.m_Receiver).gameObject();
            message->functionName = OrvexEngine::String("OnButton");
        }
        // The rows are all made at the same spot and spread out here. The loop after it fits the
        // colliders again for every child of the grid, rows from earlier calls included.
        m_Grid->Reposition();
        for (int row = 0; row < ScriptBehaviour(m_Grid).transform().childCount(); ++row)
            UITools::AddWidgetCollider(ScriptBehaviour(m_Grid).transform().GetChild(row).gameObject());
    }
    float PanelY() const { return ScriptBehaviour(m_Panel).transform().localPosition().y; }

    // A reference to the caller's screen, which must outlive the list; every object the list makes
    // belongs to that screen's scene.
    ControlScreen& m_Screen;
    UIPanel* m_Panel = nullptr;
    UIScrollView* m_View = nullptr;
    UIGrid* m_Grid = nullptr;
    int m_Rows = 0;
};

TEST(UIScrollView, AListThatFitsStaysAndALongOneDragsAndSpringsBackInside) {
    ControlScreen screen;
    ScrollList list(screen);
    int finished = 0;
    list.m_View->onDragFinished = MakeDelegate<UIScrollView::OnDragNotification>([&finished] { ++finished; });
    list.AddRows(3);
    // The swipe starts on the first row, since the rows carry the script that drags the list.
    // Three rows take 120 of the window's 200, so with disableDragIfFits no drag starts and none
    // is reported as finished.
    screen.Swipe(0, 80, {{0, 30}, {0, 20}});
    EXPECT_EQ(list.PanelY(), 0.0f) << "three rows fit the window";
    EXPECT_EQ(finished, 0);

    list.AddRows(7);
    // Ten rows do not fit, so the same swipe now moves the panel by 30 + 20 = 50.
    screen.Swipe(0, 80, {{0, 30}, {0, 20}});
    EXPECT_NEAR(list.PanelY(), 50, 1e-3f);
    EXPECT_NEAR(list.m_Panel->clipRange.y, -50, 1e-3f) << "the window stays where it is on the screen";
    EXPECT_EQ(finished, 1);

    // From 50 the finger pulls down by 100, to -50. No frame runs between the two swipes, so the
    // first one has had no time to carry on.
    screen.Swipe(0, 0, {{0, -60}, {0, -40}});
    EXPECT_NEAR(list.PanelY(), -50, 1e-3f) << "dragged past the list's top";
    screen.m_Scene.RunFrames(100);
    EXPECT_NEAR(list.PanelY(), 0, 1e-3f) << "sprung back to the top";
    EXPECT_EQ(finished, 2);

    // A pending spring would go on moving the panel, so it is switched off before the reset. The
    // list is already at its top, and the reset must leave it there.
    list.m_View->DisableSpring();
    list.m_View->ResetPosition();
    EXPECT_NEAR(list.PanelY(), 0, 1e-3f);
}

// Each 0.02 s frame after a release carries 1 - e^-0.18 of what the drag still carries.
TEST(UIScrollView, AReleasedDragCarriesOnAndSlowsOnTheGameClockWithItsDragEffect) {
    struct Case {
        UIScrollDragEffect effect;
        float drag;
        float rest;
    };
    // Summed over all frames, a release carries the list as far again as the drag did: 50 ends at
    // 100, and 150 would end at 300. The list's end is at 200, so the spring brings that last one
    // back, while momentum alone leaves it at 300.
    const Case cases[] = {
        {UIScrollDragEffect::MomentumAndSpring, 50, 100},
        {UIScrollDragEffect::Momentum, 50, 100},
        {UIScrollDragEffect::None, 50, 50},
        // Carried past the list's end, 200 below its top: sprung back there.
        {UIScrollDragEffect::MomentumAndSpring, 150, 200},
        {UIScrollDragEffect::Momentum, 150, 300},
    };
    for (const Case& c : cases) {
        ControlScreen screen;
        ScrollList list(screen);
        list.AddRows(10);
        list.m_View->dragEffect = static_cast<int32_t>(c.effect);
        // Past the time manager's first frames, where Time does not follow the clock yet.
        screen.m_Scene.RunFrames(3);
        // No frame runs during the swipe, so the whole drag is still to be carried on at the
        // release. For a drag of 50 the first frame adds about 50 x 0.165 = 8.2.
        screen.Swipe(0, 80, {{0, c.drag / 2}, {0, c.drag / 2}});
        const float released = list.PanelY();
        screen.m_Scene.RunFrame();
        const float first = list.PanelY() - released;
        screen.m_Scene.RunFrame();
        const float second = list.PanelY() - released - first;
        if (c.effect != UIScrollDragEffect::None) {
            EXPECT_NEAR(first, c.drag * (1 - std::exp(-0.18f)), 1e-2f) << c.rest;
            // The second frame moves what is left by the same share, so it must be shorter. Even
            // the drag of 150 is at about 195 after two frames, short of the end at 200, so the
            // spring does not disturb these two checks.
            EXPECT_LT(second, first) << c.rest;
        }
        screen.m_Scene.RunFrames(150);
        EXPECT_NEAR(list.PanelY(), c.rest, 1e-2f) << c.drag;
    }

    ControlScreen screen;
    ScrollList list(screen);
    list.AddRows(10);
    screen.m_Scene.RunFrames(3);
    // Sent phase by phase because frames must pass between the last move and the release. Fifty
    // frames of 0.02 s make the second during which the carried movement dies away, so the panel
    // stays at the 50 it was dragged to.
    screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 80), {0, 0}, TouchPhase::Began);
    screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 130), {0, 50}, TouchPhase::Moved);
    screen.m_Scene.RunFrames(50);
    screen.m_Camera->ProcessTouch(0, ControlScreen::Over(0, 130), {0, 0}, TouchPhase::Ended);
    screen.m_Scene.RunFrames(50);
    EXPECT_NEAR(list.PanelY(), 50, 1e-2f) << "a finger held still for a second lets its drag go";
}

TEST(UICenterOnChild, CentresTheWindowOnTheChildAsked) {
    ControlScreen screen;
    ScrollList list(screen);
    list.AddRows(10);
    // Child indices start at 0, so index 6 is the seventh row, named Row6 and centred at 80 - 6 x
    // 40 = -160. Centring it needs a scroll of 160, inside the 200 the list allows.
    const Transform seventh = ScriptBehaviour(list.m_Grid).transform().GetChild(6);
    ScriptBehaviour(list.m_Grid).gameObject().GetComponent<UICenterOnChild>()->CenterOn(seventh);
    screen.m_Scene.RunFrames(100);
    const float seventhY = 80 - 6 * 40;
    EXPECT_NEAR(list.m_Panel->clipRange.y, seventhY, 1e-2f);
    EXPECT_NEAR(list.PanelY(), -seventhY, 1e-2f);
    // The tap is at the centre of the screen, where the row stands now: -160 in the list plus the
    // panel's 160 is 0.
    screen.Tap(0, 0);
    EXPECT_EQ(g_Heard, (Heard{"OnButton Row6"})) << "its collider moved with it";
}

TEST(UITweener, APositionTweenRunsOnTheGameClockAndItsOneShotHandlerOncePerPlay) {
    ControlScreen screen;
    auto* tween = screen.Add<TweenPosition>("Panel", {"TweenPosition"}, nullptr, 0, 0);
    // Switched off so that the tween does not run during the warm-up frames; PlayForward starts
    // it.
    ScriptBehaviour(tween).enabled(false);
    tween->from = {900, 0, 0};
    tween->to = {0, 0, 0};
    tween->duration = 0.1f;
    const Transform moved = ScriptBehaviour(tween).transform();
    int finished = 0;
    auto* handler = MakeDelegate<EventDelegate::Callback>([&finished] { ++finished; });
    EventDelegate::Add(tween->onFinished, handler, true);
    // Past the time manager's first frames, where Time does not follow the clock yet.
    screen.m_Scene.RunFrames(3);
    tween->PlayForward();
    screen.m_Scene.RunFrame(0.025);
    // Two frames of 0.025 s are half of the 0.1 s duration, so x is half way from 900 to 0.
    screen.m_Scene.RunFrame(0.025);
    EXPECT_NEAR(moved.localPosition().x, 450, 1e-2f);
    screen.m_Scene.RunFrame(0.025);
    screen.m_Scene.RunFrame(0.025);
    // Frames beyond the end, so a tween that kept running or called its handler again would show
    // in the checks. The end value is compared exactly: the tween must land on it, not near it.
    screen.m_Scene.RunFrames(5);
    EXPECT_EQ(moved.localPosition().x, 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ScriptBehaviour(tween).enabled());

    // The first play used up the one-shot entry, so the same handler is added again for the
    // second.
    EventDelegate::Add(tween->onFinished, handler, true);
    // The reverse play starts from the end of the forward one. A single frame of 0.05 s brings it
    // to the middle again, and five of 0.02 s are enough to reach 900.
    tween->PlayReverse();
    screen.m_Scene.RunFrame(0.05);
    EXPECT_NEAR(moved.localPosition().x, 450, 1e-2f);
    screen.m_Scene.RunFrames(5);
    EXPECT_EQ(moved.localPosition().x, 900.0f);
    EXPECT_EQ(finished, 2);
}

// Builds a curve that is 1 up to 0.3 and 0 from there to 1, with flat tangents so that nothing is
// blended within either part. The curve owns native state, so the caller must finalize it once
// nothing samples it any more.
OrvexEngine::AnimationCurve StepCurve() {
    auto* keys = Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<OrvexEngine::Keyframe>(), 4);
    auto* key = static_cast<OrvexEngine::Keyframe*>(
        Orvex::ManagedArrayElementAddress(keys, 0, sizeof(OrvexEngine::Keyframe)));
    key[0] = OrvexEngine::Keyframe(0, 1, 0, 0);
    key[1] = OrvexEngine::Keyframe(0.3f, 1, 0, 0);
    // A curve keeps one key a time: the drop follows at once.
    key[2] = OrvexEngine::Keyframe(std::nextafter(0.3f, 1.0f), 0, 0, 0);
    key[3] = OrvexEngine::Keyframe(1, 0, 0, 0);
    return OrvexEngine::AnimationCurve::New(keys);
}

TEST(UITweener, TheBounceOutBlinkShowsForTheFirst0696SecondsOfEachSecond) {
    ControlScreen screen;
    auto* blink = screen.Add<TweenAlpha>("Blink", {"UISprite", "TweenAlpha"}, nullptr, 0, 0);
    auto* sprite = ScriptBehaviour(blink).gameObject().GetComponent<UISprite>();
    // Add returns the first class of the list, the sprite, so the pointer above serves just to
    // reach the object. The tween's fields may be written only through this one.
    blink = ScriptBehaviour(blink).gameObject().GetComponent<TweenAlpha>();
    blink->from = 0;
    blink->to = 1;
    blink->duration = 1;
    blink->style = static_cast<int32_t>(UITweenStyle::Loop);
    blink->method = static_cast<int32_t>(UIEasingMethod::BounceOut);
    // The curve is read at the eased factor, not at the time: the sprite shows while that factor
    // is at most 0.3. For a bounce that ends in the arc 1 - 7.5625(1 - t)^2 this lasts until t = 1
    // - sqrt(0.7 / 7.5625), about 0.696.
    blink->animationCurve = StepCurve();
    screen.m_Scene.RunFrames(3);
    blink->PlayForward();
    constexpr double kStep = 0.002;
    for (int second = 0; second < 2; ++second) {
        int shown = 0;
        // 500 frames of 0.002 s make one loop of the tween. Frames with the sprite shown are
        // counted, and the tolerance of 0.003 s allows for one frame at the edge. The second round
        // shows that the loop repeats the same pattern.
        for (int frame = 0; frame < 500; ++frame) {
            screen.m_Scene.RunFrame(kStep);
            shown += sprite->color.a > 0.5f ? 1 : 0;
        }
        EXPECT_NEAR(shown * kStep, 0.696, 0.003) << "second " << second;
    }
    // The tween is switched off before its curve is finalized, so no later update reads a curve
    // whose native state is gone.
    ScriptBehaviour(blink).enabled(false);
    Finalize(blink->animationCurve);
}

TEST(UITweener, APingPongTweenRunsUpAndBackWithoutEnd) {
    ControlScreen screen;
    auto* fade = screen.Add<TweenAlpha>("Fade", {"UISprite", "TweenAlpha"}, nullptr, 0, 0);
    auto* sprite = ScriptBehaviour(fade).gameObject().GetComponent<UISprite>();
    fade = ScriptBehaviour(fade).gameObject().GetComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 1;
    fade->style = static_cast<int32_t>(UITweenStyle::PingPong);
    screen.m_Scene.RunFrames(3);
    fade->PlayForward();
    // Sampled each quarter second from where the first frame left it: up to 1, down to 0, up again.
    const auto quarter = [&] {
        for (int frame = 0; frame < 125; ++frame)
            screen.m_Scene.RunFrame(0.002);
        return sprite->color.a;
    };
    // The first frames need not start exactly at 0, so the alpha after the first quarter becomes
    // the base for the rest. It must be on the way up and below one half for the arithmetic below
    // to hold.
    const float start = quarter();
    ASSERT_LT(start, 0.5f);
    for (int step = 1; step <= 8; ++step) {
        const float run = start + 0.25f * static_cast<float>(step);
        // Folds the run into one up-and-down cycle of 2. With a start of 0.25, step 5 gives a run
        // of 1.5, which is on the way down at 2 - 1.5 = 0.5; step 8 gives 2.25, which folds to
        // 0.25 on the way up again.
        const float cycle = run - 2 * std::floor(run / 2);
        EXPECT_NEAR(quarter(), cycle <= 1 ? cycle : 2 - cycle, 0.01f) << "quarter " << step;
    }
    EXPECT_TRUE(ScriptBehaviour(fade).enabled());
}

TEST(UITweener, ASubclassStepGetsTheEasedFactor) {
    ControlScreen screen;
    auto* tween = screen.Add<FactorTween>("Turn", {"FactorTween"}, nullptr, 0, 0);
    tween->method = static_cast<int32_t>(UIEasingMethod::EaseIn);
    // Sampled directly, with no frame run, so exactly one factor is recorded. Ease-in at one half
    // is 1 - sin(pi / 4), about 0.293, which tells it apart from an uneased 0.5.
    tween->Sample(0.5f, false);
    ASSERT_EQ(g_Factors.size(), 1u);
    EXPECT_NEAR(g_Factors[0], 1 - std::sin(3.14159265f / 4), 1e-6f);
    EXPECT_EQ(ScriptBehaviour(tween).transform().localPosition().x, 0.0f) << "the base step did not run";
}

TEST(UISound, AClickSoundsTheClipAtItsVolumeTimesTheKitsAndSilenceIsNotPlayed) {
    ControlScreen screen;
    LoopbackAudio audio;
    auto* sound = screen.AddControl<UIPlaySound>("Button", {"UISprite", "UIPlaySound"}, nullptr, 0, 0);
    sound->audioClip = audio.Tone();
    sound->volume = 0.5f;
    sound->pitch = 1;
    // The RMS level of a sine wave with a peak of 1, about 0.707. The expected levels are shares
    // of it, so the click at volume 0.5 should measure about 0.354, and twice that if it sounded
    // twice.
    const double full = 1.0 / std::sqrt(2.0);
    screen.Tap(0, 0);
    EXPECT_NEAR(audio.Level(), 0.5 * full, 0.01 * full) << "once, at the clip's volume";
    const OrvexEngine::AudioSource source =
        OrvexEngine::GameObject::Find(UISound::kSourceObjectName).GetComponent<OrvexEngine::AudioSource>();
    // Cuts off what is left of the first click, so the silence measured next belongs to the second
    // one.
    source.Stop();
    UISound::SetSoundVolume(0.02f);
    screen.Tap(0, 0);
    // The volume is set through a static call and outlasts this screen, so it is put back to 1
    // before anything else plays or another test runs.
    UISound::SetSoundVolume(1);
    EXPECT_LT(audio.Level(), 1e-6) << "0.5 of the kit's 0.02 is silent";
    UISound::PlaySound(sound->audioClip, 1, 1.5f, true);
    // A play without a clip and a stop that names some other object must both leave the looping
    // sound alone. The pitch still being 1.5, not 1, shows that the empty play did not touch the
    // source.
    UISound::PlaySound(OrvexEngine::Object(), 1, 1, false);
    UISound::StopSound(ScriptBehaviour(sound).gameObject());
    EXPECT_EQ(source.pitch(), 1.5f);
    for (int second = 0; second < 2; ++second)
        EXPECT_NEAR(audio.Level(), full, 0.01 * full) << "looping, past the clip's second";
    // Named by its own clip, the sound does stop, although it loops and would not end by itself.
    UISound::StopSound(sound->audioClip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(audio.Level(), 1e-6);
}

// An animator's state runs a second, here four quarter-second frames of the animator's own update.
TEST(ActiveAnimation, PlaysTheAnimatorsStateOnTheObjectItSwitchesOnAndRunsItsOneShotFinishOncePerPlay) {
    ControlScreen screen;
    KitTests::TwoStateController controller("ClassUp");
    const OrvexEngine::Animator animator = controller.NewAnimator("Class");
    const GameObject object = animator.gameObject();
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            // The scripts' frame comes before the animator's step, so a script sees an end reached
            // in one round no sooner than the next. That is why the finish is expected after five
            // rounds and not after four.
            screen.m_Scene.RunFrame(0.25);
            animator.Update(0.25f);
        }
    };
    // Off before the play, so that the object being active afterwards is the work of the
    // EnableThenPlay condition.
    object.SetActive(false);
    ActiveAnimation* active =
        ActiveAnimation::Play(animator, "ClassUp", static_cast<int32_t>(UIAnimationDirection::Forward),
                              static_cast<int32_t>(UIEnableCondition::EnableThenPlay),
                              static_cast<int32_t>(UIDisableCondition::DoNotDisable));
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(object.activeSelf());
    int finished = 0;
    auto* handler = MakeDelegate<EventDelegate::Callback>([&finished] { ++finished; });
    EventDelegate::Add(active->onFinished, handler, true);
    frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("ClassUp"));
    frames(2);
    EXPECT_EQ(finished, 0) << "still playing";
    frames(2);
    EXPECT_EQ(finished, 1);

    // Played back, the state starts at its end: it has stopped by the next frame.
    EventDelegate::Add(active->onFinished, handler, true);
    // Toggle turns the last direction around, so after the forward play this one runs in reverse,
    // which is also what lets DisableAfterReverse switch the object off.
    ActiveAnimation::Play(animator, "ClassUp", static_cast<int32_t>(UIAnimationDirection::Toggle),
                          static_cast<int32_t>(UIEnableCondition::DoNothing),
                          static_cast<int32_t>(UIDisableCondition::DisableAfterReverse));
    frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(object.activeSelf()) << "off after the reverse play";
    EXPECT_EQ(ActiveAnimation::Play(animator, "ClassUp", 1, 0, 0), nullptr) << "an object left off";
}

// A legacy animation whose one clip "Open" moves its object from x = 0 to x = 2 in a second, driven
// by the engine's animation update after each frame.
class LegacyAnimationScreen : public ControlScreen {
public:
    // The base class has already built the screen. The animation manager is started before an
    // Animation component is added, and the world-playing query is set before a clip is played.
    LegacyAnimationScreen() {
        // As the player's start-up does.
        Orvex::InitializeAnimationManager();
        Orvex::SetAnimationWorldPlayingQuery(&Orvex::IsWorldPlaying);
        m_Holder = Add<Receiver>("Door", {"Receiver"}, nullptr, 0, 0);
        Orvex::GameObject& object = EngineObject(m_Holder);
        std::string error;
        auto* animation = static_cast<Orvex::Animation*>(Orvex::AddComponentByName(object, "Animation", error));
        EXPECT_NE(animation, nullptr) << error;
        // Made directly through the engine instead of by the scene, so this class owns the clip
        // and its destructor destroys it.
        m_Clip = static_cast<Orvex::AnimationClip*>(Orvex::Object::Produce(
            Orvex::AnimationClip::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        m_Clip->SetName("Open");
        // A straight line: both keys slope at 2 per second.
        Orvex::Vector3Curve curve;
        for (float time : {0.0f, 1.0f}) {
            // The keys are x = 0 at 0 s and x = 2 at 1 s. Slopes equal to the line between them
            // keep the curve straight, so x is twice the time: 1 at half a second.
            Orvex::AnimationCurveVector3::Keyframe key(time, Orvex::Vector3f(2 * time, 0, 0));
            key.inSlope = key.outSlope = Orvex::Vector3f(2, 0, 0);
            curve.curve.AddKey(key);
        }
        m_Clip->m_PositionCurves.push_back(curve);
        m_Clip->OnLoaded(0);
        animation->m_Animations.push_back(Orvex::PPtr<Orvex::AnimationClip>(m_Clip->GetInstanceID()));
        m_Animation = ScriptBehaviour(m_Holder).GetComponent<OrvexEngine::Animation>();
        // The engine's clock steps a quarter second a frame once it has started.
        Orvex::GetTimeManager()->SetFixedDeltaTime(0.25f);
        Orvex::GetTimeManager()->SetSteppedFrames(true);
        // One frame to get the clock going, so the calls a test makes afterwards can count full
        // quarter seconds.
        RunQuarterSeconds(1);
    }
    // Undoes the constructor's global changes, which would otherwise reach the tests that follow.
    // The scene's own objects go later, with the base class.
    ~LegacyAnimationScreen() {
        Orvex::GetTimeManager()->SetSteppedFrames(false);
        Orvex::SetAnimationWorldPlayingQuery(nullptr);
        Orvex::CleanupAnimationManager();
        Orvex::DestroySingleObject(m_Clip);
    }
    // The game frame runs the scripts first and the manager then moves the clips, so a finish
    // reached in one round is seen by the scripts in a later one.
    void RunQuarterSeconds(int count) {
        for (int frame = 0; frame < count; ++frame) {
            m_Scene.RunFrame(0.25);
            Orvex::GetAnimationManager()->Update();
        }
    }
    float X() const { return ScriptBehaviour(m_Holder).transform().localPosition().x; }

    Receiver* m_Holder = nullptr;
    Orvex::AnimationClip* m_Clip = nullptr;
    OrvexEngine::Animation m_Animation;
};

TEST(ActiveAnimation, PlaysALegacyClipForwardsAndBackFromItsEnd) {
    LegacyAnimationScreen screen;
    const GameObject object = ScriptBehaviour(screen.m_Holder).gameObject();
    object.SetActive(false);
    ActiveAnimation* active =
        ActiveAnimation::Play(screen.m_Animation, "Open", static_cast<int32_t>(UIAnimationDirection::Forward),
                              static_cast<int32_t>(UIEnableCondition::EnableThenPlay),
                              static_cast<int32_t>(UIDisableCondition::DisableAfterReverse));
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(object.activeSelf());
    int finished = 0;
    auto* handler = MakeDelegate<EventDelegate::Callback>([&finished] { ++finished; });
    // Added as a lasting entry, unlike in the animator test, so the same handler counts both the
    // forward and the reverse play.
    EventDelegate::Add(active->onFinished, handler, false);
    // Two quarters are half of the clip: x = 2 x 0.5 = 1. Four more go beyond its end, where x
    // must rest at 2.
    screen.RunQuarterSeconds(2);
    EXPECT_FLOAT_EQ(screen.X(), 1.0f);
    EXPECT_EQ(finished, 0) << "still playing";
    screen.RunQuarterSeconds(4);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(screen.X(), 2.0f);
    EXPECT_TRUE(object.activeSelf()) << "a forward play leaves the object on";

    ActiveAnimation::Play(screen.m_Animation, "Open", static_cast<int32_t>(UIAnimationDirection::Toggle),
                          static_cast<int32_t>(UIEnableCondition::DoNothing),
                          static_cast<int32_t>(UIDisableCondition::DisableAfterReverse));
    // The reverse play starts at the clip's last second: one quarter back from 2 at a speed of 2
    // per second gives 1.5. Starting from the beginning would give another value.
    screen.RunQuarterSeconds(1);
    EXPECT_FLOAT_EQ(screen.X(), 1.5f) << "back from the clip's end";
    screen.RunQuarterSeconds(5);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(object.activeSelf()) << "off after the reverse play";
}

// A bar as a prefab holds it: its fill a 200-wide child, drawn full whatever its value.
TEST(UIProgressBar, ABarsFirstValueRedrawsItsFillAndACopyKeepsTheValueItWasBuiltWith) {
    ControlScreen screen;
    auto* bar = screen.Add<UIProgressBar>("Bar", {"UIProgressBar"}, nullptr, 0, 0);
    auto* fill = screen.Add<UISprite>("Fill", {"UISprite"}, bar, 0, 0);
    fill->width = 200;
    bar->foregroundWidget = fill;
    int changes = 0;
    EventDelegate::Add(bar->onChange, MakeDelegate<EventDelegate::Callback>([&changes] { ++changes; }));
    bar->set_value(0);
    EXPECT_EQ(fill->width, 0) << "a first value equal to the stored one still draws";
    EXPECT_EQ(changes, 0) << "nothing changed";

    // Added through the engine, as a prefab's scripts are, so that a copy carries them.
    const GameObject built(OrvexEngine::String("Built"));
    const GameObject builtFillObject(OrvexEngine::String("Fill"));
    // The fill has to be under the bar's object for the copy to include it, since copying an
    // object takes its children along.
    builtFillObject.transform().parent(built.transform());
    auto* builtFill = builtFillObject.AddComponent<UISprite>();
    builtFill->width = 200;
    auto* builtBar = built.AddComponent<UIProgressBar>();
    builtBar->foregroundWidget = builtFill;
    // Written to the field, not through set_value, so the original's fill keeps its width of 200.
    // This is how a stored bar looks: a value of 0.25 beside a fill still drawn full.
    builtBar->m_Value = 0.25f;
    const GameObject copy = GameObject::FromManagedReference(
        OrvexEngine::Object::Instantiate(built).ToManagedObject());
    auto* copied = copy.GetComponent<UIProgressBar>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->get_value(), 0.25f);
    // The value is the one the copy already holds, yet as its first set it must draw: 200 x 0.25 =
    // 50.
    copied->set_value(0.25f);
    EXPECT_EQ(copied->foregroundWidget->width, 50);
}

// A volume slider's fill, 200 wide about x = 30: whatever its value, it starts at the bar's left edge.
TEST(UIProgressBar, AFillGrowsAndShrinksFromItsLeftEdge) {
    ControlScreen screen;
    auto* bar = screen.Add<UISlider>("Volume", {"UISlider"}, nullptr, 0, 0);
    auto* fill = screen.Add<UISprite>("Fill", {"UISprite"}, bar, 30, 0);
    fill->width = 200;
    bar->foregroundWidget = fill;
    const auto left = [fill] {
        // The widget's position is its centre, so the left edge is x less half the width: 30 - 100
        // = -70 for the full bar. At 0.25 the fill is 50 wide and its centre must have moved to
        // -45.
        return OrvexEngine::ScriptBehaviour(fill).transform().localPosition().x - static_cast<float>(fill->width) / 2;
    };
    // The 0 comes before larger values on purpose of the check: the full width cannot be worked
    // out again from a fill of width 0, so the bar has to have kept the 200.
    for (const float value : {0.25f, 0.0f, 0.5f, 1.0f, 0.75f}) {
        bar->set_value(value);
        EXPECT_EQ(fill->width, static_cast<int32_t>(200 * value)) << value;
        EXPECT_FLOAT_EQ(left(), -70.0f) << "the left edge moved at " << value;
    }
}

TEST(UIPopupList, ANewValueRunsTheChangeListWithTheListAsCurrent) {
    ControlScreen screen;
    auto* popup = screen.Add<UIPopupList>("Language", {"UIPopupList"}, nullptr, 0, 0);
    popup->AddItem(OrvexEngine::String("English"));
    popup->AddItem(OrvexEngine::String("Korean"));
    EventDelegate::Add(popup->onChange, MakeDelegate<EventDelegate::Callback>([] {
                           g_Heard.push_back(Orvex::ManagedStringToUTF8(UIPopupList::current->get_value()));
                       }));
    popup->set_value(OrvexEngine::String("Korean"));
    // Repeating the value is no change, and null on the next line runs no handler either, so the
    // log holds one entry.
    popup->set_value(OrvexEngine::String("Korean"));
    popup->set_value(nullptr);
    EXPECT_EQ(g_Heard, (Heard{"Korean"}));
    popup->ClearItems();
    EXPECT_EQ(UIList::Count(popup->items), 0);
}

// The popup offers the listed languages at the current one; a pick switches the language.
TEST(LanguageSelection, ThePopupListsTheLanguagesAtTheCurrentOneAndAPickSwitches) {
    ControlScreen screen;
    Localization& texts = *Localization::instance();
    // Two languages with one key each, where the same key A has a different text, so looking it up
    // tells which language is in force.
    texts.InitLoadTextAsset({"English", "German"}, {{"English", "A=a"}, {"German", "A=b"}});
    texts.set_currentLanguage("German");
    auto* popup = screen.Add<UIPopupList>("Language", {"UIPopupList", "LanguageSelection"}, nullptr, 0, 0);
    // An item from before the start: the count of 2 after the first frame shows that the list was
    // replaced, not added to.
    popup->AddItem(OrvexEngine::String("stale"));
    screen.m_Scene.RunFrame();
    ASSERT_EQ(UIList::Count(popup->items), 2);
    EXPECT_EQ(Orvex::ManagedStringToUTF8(UIList::At(popup->items, 1)), "German");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(popup->get_value()), "German");
    popup->set_value(OrvexEngine::String("English"));
    EXPECT_EQ(texts.currentLanguage(), "English");
    EXPECT_EQ(Localization::Localize("A"), "a");
    // The texts are reached through a static instance that the screen does not own, so they are
    // destroyed here to keep them from the next test.
    DestroyLiveTexts();
}

TEST(LanguageSelection, AnEmptyLanguageListLeavesTheItemsButAPickStillSwitches) {
    ControlScreen screen;
    // No languages are listed, though there is text for Korean. The popup then keeps the item it
    // was given, and picking it still loads that text.
    Localization::instance()->InitLoadTextAsset({}, {{"Korean", "A=k"}});
    auto* popup = screen.Add<UIPopupList>("Language", {"UIPopupList", "LanguageSelection"}, nullptr, 0, 0);
    popup->AddItem(OrvexEngine::String("Korean"));
    screen.m_Scene.RunFrame();
    EXPECT_EQ(UIList::Count(popup->items), 1);
    popup->set_value(OrvexEngine::String("Korean"));
    EXPECT_EQ(Localization::Localize("A"), "k");
    DestroyLiveTexts();
}

TEST(UIEventCamera, TheMouseOfAFramesInputClicksAsAFingerWould) {
    constexpr int32_t kMouse0 = 323;
    ControlScreen screen;
    screen.AddButton("Play", 0, 0);
    Orvex::InputManager& input = screen.m_Services.GetInput();
    const Orvex::Vector2Layout over = ControlScreen::Over(5, 5);
    input.SetMousePosition(over.x, over.y);
    // A frame with the pointer over the button and nothing pressed, so the press comes as a change
    // on the next frame.
    screen.m_Scene.RunFrame();
    input.SetKeyState(kMouse0, true);
    screen.m_Scene.RunFrame();
    // Ends the input frame in which the button went down while the button itself stays held. The
    // next frame must see a held button, not a second press.
    input.ClearFrameState();
    screen.m_Scene.RunFrame();
    EXPECT_EQ(g_Heard, Heard{}) << "held, not yet up";
    input.SetKeyState(kMouse0, false);
    screen.m_Scene.RunFrame();
    EXPECT_EQ(g_Heard, (Heard{"OnButton Play"}));
}

TEST(UIPlayTween, AClickPlaysTheTargetsTweensOfItsGroupFromTheStart) {
    ControlScreen screen;
    auto* play = screen.AddControl<UIPlayTween>("Open", {"UISprite", "UIPlayTween"}, nullptr, 0, 0);
    // The object carries two TweenScale scripts and Add returns the first; the second is fetched
    // below as element 1 of the array.
    auto* grow = screen.Add<TweenScale>("Panel", {"TweenScale", "TweenScale"}, nullptr, 300, 0);
    // Both tweens are switched off beforehand, so whichever is enabled after the tap was started
    // by it.
    ScriptBehaviour(grow).enabled(false);
    grow->from = {0, 0, 0};
    grow->to = {2, 2, 2};
    grow->duration = 0.1f;
    auto* tweens = static_cast<ArrayOf<TweenScale*>*>(
        ScriptBehaviour(grow).transform().GetComponentsInChildren<TweenScale>(true));
    TweenScale* other = tweens->begin()[1];
    // The play script's group is left as it was created, so a tween put in group 1 must be passed
    // over although it sits on the same object.
    other->tweenGroup = 1;
    ScriptBehaviour(other).enabled(false);
    play->tweenTarget = ScriptBehaviour(grow).gameObject();
    play->playDirection = static_cast<int32_t>(UIAnimationDirection::Forward);
    play->resetOnPlay = true;
    screen.m_Scene.RunFrames(3);
    screen.Tap(0, 0);
    EXPECT_TRUE(ScriptBehaviour(grow).enabled());
    EXPECT_FALSE(ScriptBehaviour(other).enabled()) << "another group";
    // Read before any frame has run: resetOnPlay applies the start scale at once, at the click.
    // The ten frames that follow make 0.2 s, more than the duration of 0.1 s, so the scale ends
    // exactly at 2.
    EXPECT_EQ(ScriptBehaviour(grow).transform().localScale().x, 0.0f) << "reset to its start";
    screen.m_Scene.RunFrames(10);
    EXPECT_EQ(ScriptBehaviour(grow).transform().localScale().x, 2.0f);
}

} // namespace
} // namespace Game::UITests
