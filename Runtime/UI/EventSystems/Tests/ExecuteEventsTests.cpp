// Runtime/UI/EventSystems/Tests/ExecuteEventsTests.cpp
// UI events reach the enabled handlers of a game object in component order, each on its own, or
// those of its nearest ancestor that has any; pointer and axis events check the data they take.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"
#include "Runtime/UI/EventSystems/ExecuteEvents.h"
#include "Runtime/UI/EventSystems/Tests/EventSystemTestClasses.h"
#include "Runtime/UI/EventSystems/Tests/UIBehaviourTestClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {
namespace {

using Game::KitScene;
using Orvex::ConsoleCapture;

// What the probes heard, in order of delivery. It is global because the scene creates probes from
// their class names, which leaves no place to hand them a pointer to the fixture.
std::vector<std::string> g_Heard;
// What a probe does after recording, when the test sets it.
std::function<void()> g_During;

std::string NameOf(Orvex::ScriptBehaviourLayout* script) {
    return ToUTF8(ScriptBehaviour(script).gameObject().name());
}

// Records "<object>:<event>" for the click and select events it handles.
struct ClickProbe : Orvex::ScriptBehaviourLayout {
    void OnPointerClick(PointerEventData*) { Heard("click"); }
    void OnSelect(BaseEventData*) { Heard("select"); }
    // Records first and runs g_During second, so whatever a nested event records comes after the
    // entry of the handler that sent it.
    void Heard(const char* event) {
        g_Heard.push_back(NameOf(this) + ":" + event);
        if (g_During)
            g_During();
    }
};
// Records "<object>:late" for a click.
struct LateProbe : Orvex::ScriptBehaviourLayout {
    void OnPointerClick(PointerEventData*) { g_Heard.push_back(NameOf(this) + ":late"); }
};
// Handles nothing.
struct Bystander : Orvex::ScriptBehaviourLayout {};
// Raises from its click handler.
struct FailingProbe : Orvex::ScriptBehaviourLayout {
    // Raises without recording, so this probe leaves no entry in g_Heard; its trace is the text
    // "probe failed" on the console.
    void OnPointerClick(PointerEventData*) {
        Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(Orvex::kCoreException, "probe failed"));
    }
};

// Defines the classes that the tests name as strings in AddObject. The input module tests share
// this registration: DefineInputModuleTestClasses is defined beside them and called from here, so
// dropping that call would leave their probes undefined.
void DefineTestClasses(Orvex::ManagedImage& image) {
    DefineEventSystemsClasses(image);
    DefineUIBehaviourTestClasses(image);
    DefineEventSystemTestClasses(image);
    DefineInputModuleTestClasses(image);
    Game::DefineClass<ClickProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "ClickProbe")
        .Implements<IPointerClickHandler>()
        .Implements<ISelectHandler>()
        .Method<&ClickProbe::OnPointerClick>("OnPointerClick")
        .Method<&ClickProbe::OnSelect>("OnSelect");
    Game::DefineClass<LateProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "LateProbe")
        .Implements<IPointerClickHandler>()
        .Method<&LateProbe::OnPointerClick>("OnPointerClick");
    // Declares no interface, which is what makes an object with just this script refuse a click
    // and lets a hierarchy walk pass it by.
    Game::DefineClass<Bystander, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "Bystander");
    Game::DefineClass<FailingProbe, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace,
                                                                  "FailingProbe")
        .Implements<IPointerClickHandler>()
        .Method<&FailingProbe::OnPointerClick>("OnPointerClick");
}

class EventSystemsEnvironment : public Orvex::EngineSceneEnvironment {
public:
    // The base environment is set up before the test images are registered with the callback that
    // fills them.
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        Game::RegisterKitTestImages(&DefineTestClasses);
    }
};

// Initialized at namespace scope, so the environment is registered before the tests run.
// GoogleTest takes ownership of it, which is why nothing here deletes it.
testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new EventSystemsEnvironment);

class ExecuteEventsTest : public testing::Test {
protected:
    // Both globals outlive a test, so they are emptied here; a left-over g_During would run in the
    // next test with captures whose locals are gone. The body runs before m_Scene is destroyed.
    ~ExecuteEventsTest() override {
        g_Heard.clear();
        g_During = nullptr;
    }

    // A new object with the scripts, under the parent's object when one is given; its first script.
    ScriptBehaviour Object(const char* name, std::initializer_list<const char*> scripts,
                           ScriptBehaviour parent = ScriptBehaviour()) {
        ScriptBehaviour first(m_Scene.AddObject(name, scripts));
        // A default ScriptBehaviour tests false, so without a parent argument the object is left
        // where the scene put it.
        if (parent)
            first.transform().SetParent(parent.transform());
        return first;
    }
    bool Click(ScriptBehaviour target) {
        return ExecuteEvents::Execute(target.gameObject(), m_Pointer, ExecuteEvents::pointerClickHandler());
    }

    KitScene m_Scene;
    PointerEventData* m_Pointer = PointerEventData::New(nullptr);
};

TEST_F(ExecuteEventsTest, EveryEnabledHandlerOfTheTargetRunsInComponentOrderEachOnItsOwn) {
    // The failing probe stands before LateProbe on purpose: if its exception ended the loop,
    // "Target:late" would be missing. Bystander in the middle shows that a script without the
    // interface is passed over.
    ScriptBehaviour target = Object("Target", {"ClickProbe", "Bystander", "FailingProbe", "LateProbe"});
    // Opened before the click, so that the exception reported during delivery lands in the
    // captured text.
    ConsoleCapture console;
    EXPECT_TRUE(Click(target));
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"Target:click", "Target:late"}));
    EXPECT_NE(console.GetText().find("probe failed"), std::string::npos) << console.GetText();
}

TEST_F(ExecuteEventsTest, DisabledBehavioursAndInactiveObjectsTakeNoEvents) {
    ScriptBehaviour disabled = Object("Disabled", {"ClickProbe", "LateProbe"});
    // Turns off the first script alone, the ClickProbe. LateProbe on the same object stays
    // enabled, so the click below still returns true and records just "Disabled:late".
    disabled.enabled(false);
    ScriptBehaviour inactive = Object("Inactive", {"ClickProbe"});
    inactive.gameObject().SetActive(false);
    ScriptBehaviour bystander = Object("Bystander", {"Bystander"});
    EXPECT_TRUE(Click(disabled));
    EXPECT_FALSE(Click(inactive));
    EXPECT_FALSE(Click(bystander));
    // An empty game object is a plain false, like an object without handlers.
    EXPECT_FALSE(ExecuteEvents::Execute(GameObject(), m_Pointer, ExecuteEvents::pointerClickHandler()));
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"Disabled:late"}));
    // The query follows the same rule as delivery: the object has a ClickProbe, but being inactive
    // it can't handle the event.
    EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(inactive.gameObject()));
    EXPECT_TRUE(
        ExecuteEvents::CanHandleEvent<ISelectHandler>(Object("Selectable", {"ClickProbe"}).gameObject()));
}

TEST_F(ExecuteEventsTest, TheNearestAncestorWithAHandlerTakesAHierarchyEvent) {
    // Two levels of Bystander lie between the start and the handler, so the walk has to climb from
    // Child past Parent to Grandparent.
    ScriptBehaviour grandparent = Object("Grandparent", {"ClickProbe"});
    ScriptBehaviour parent = Object("Parent", {"Bystander"}, grandparent);
    ScriptBehaviour child = Object("Child", {"Bystander"}, parent);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child.gameObject()),
              grandparent.gameObject());
    // GetEventHandler finds the object without calling its handler.
    EXPECT_TRUE(g_Heard.empty());
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy(child.gameObject(), m_Pointer, ExecuteEvents::pointerClickHandler()),
        grandparent.gameObject());
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"Grandparent:click"}));
    // When no object up to the top has a handler, the result is an empty game object, for the
    // query and for the delivering walk alike.
    EXPECT_FALSE(ExecuteEvents::GetEventHandler<IDragHandler>(child.gameObject()));
    EXPECT_FALSE(
        ExecuteEvents::ExecuteHierarchy(child.gameObject(), m_Pointer, ExecuteEvents::dropHandler()));
    EXPECT_FALSE(ExecuteEvents::GetEventHandler<IPointerClickHandler>(GameObject()));
}

// A handler that delivers another hierarchy event must not change the walk that called it.
TEST_F(ExecuteEventsTest, AHierarchyEventInsideAHandlerLeavesTheOuterWalkAsItWas) {
    ScriptBehaviour parent = Object("Parent", {"ClickProbe"});
    ScriptBehaviour child = Object("Child", {"Bystander"}, parent);
    // Stands outside the Parent and Child hierarchy, so a result mixed up with the inner walk
    // would show as Other.
    ScriptBehaviour other = Object("Other", {"LateProbe"});
    g_During = [&] {
        g_During = nullptr;
        ExecuteEvents::ExecuteHierarchy(other.gameObject(), m_Pointer, ExecuteEvents::pointerClickHandler());
    };
    // The outer walk climbs from Child to Parent, whose probe starts the inner walk on Other. The
    // outer result must still be Parent; a list of ancestors shared by both walks could be
    // overwritten by the inner one.
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy(child.gameObject(), m_Pointer, ExecuteEvents::pointerClickHandler()),
        parent.gameObject());
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"Parent:click", "Other:late"}));
}

TEST_F(ExecuteEventsTest, PointerEventsRefuseOtherDataAndSelectionEventsPassItOn) {
    ScriptBehaviour target = Object("Target", {"ClickProbe"});
    BaseEventData* plain = BaseEventData::New(nullptr);
    ConsoleCapture console;
    // True tells that a handler was found, not that it ran: the data has the wrong type, so an
    // error is logged and g_Heard gets no "Target:click".
    EXPECT_TRUE(ExecuteEvents::Execute(target.gameObject(), plain, ExecuteEvents::pointerClickHandler()));
    EXPECT_NE(console.GetText().find("Invalid type: OrvexEngine.EventSystems.BaseEventData passed to event "
                                     "expecting OrvexEngine.EventSystems.PointerEventData"),
              std::string::npos)
        << console.GetText();
    // Select takes the base type, so plain data and pointer data both reach the handler, which
    // gives the two equal entries checked below.
    EXPECT_TRUE(ExecuteEvents::Execute(target.gameObject(), plain, ExecuteEvents::selectHandler()));
    EXPECT_TRUE(ExecuteEvents::Execute(target.gameObject(), m_Pointer, ExecuteEvents::selectHandler()));
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"Target:select", "Target:select"}));
    // Data of a derived type passes the check for its base, and the same object comes back.
    EXPECT_EQ(ExecuteEvents::ValidateEventData<BaseEventData>(m_Pointer), m_Pointer);
}

TEST(PointerEventData, StartsAsAFreshPointerAndRemembersThePressItReplaces) {
    PointerEventData* pointer = PointerEventData::New(nullptr);
    EXPECT_EQ(pointer->pointerId, -1);
    EXPECT_TRUE(pointer->useDragThreshold);
    EXPECT_EQ(pointer->button(), PointerEventData::InputButton::Left);
    EXPECT_FALSE(pointer->used());
    KitScene scene;
    GameObject pressed = ScriptBehaviour(scene.AddObject("Pressed", {"Bystander"})).gameObject();
    pointer->pointerPress(pressed);
    // Setting the object already pressed changes nothing. Were it treated as a new press,
    // lastPress would now be Pressed and the next check would fail.
    pointer->pointerPress(pressed);
    EXPECT_FALSE(pointer->lastPress());
    // A real change, here to no object, moves the former press into lastPress.
    pointer->pointerPress(GameObject());
    EXPECT_EQ(pointer->lastPress(), pressed);
    EXPECT_FALSE(pointer->IsPointerMoving());
    // Movement along one axis is enough: x stays 0 and y is 0.5.
    pointer->delta = {0.0F, 0.5F};
    EXPECT_TRUE(pointer->IsPointerMoving());
    EXPECT_EQ(AxisEventData::New(nullptr)->moveDir(), MoveDirection::None);
}

TEST(PointerEventData, DescribesItselfInEightLabelledLines) {
    PointerEventData* pointer = PointerEventData::New(nullptr);
    KitScene scene;
    GameObject pressed = ScriptBehaviour(scene.AddObject("Pressed", {"Bystander"})).gameObject();
    // 3.25 is exact in binary and so a true tie at one decimal. The text shows 3.3, where rounding
    // half to even would give 3.2.
    pointer->position = {12.0F, 3.25F};
    // Press and then release, so that pointerPress prints as empty while lastPointerPress names
    // the object.
    pointer->pointerPress(pressed);
    pointer->pointerPress(GameObject());
    // An empty object leaves its label with the colon and one space, and the last line ends in a
    // newline too.
    EXPECT_EQ(ToUTF8(pointer->ToString()), "<b>Position</b>: (12.0, 3.3)\n"
                                           "<b>delta</b>: (0.0, 0.0)\n"
                                           "<b>eligibleForClick</b>: False\n"
                                           "<b>pointerEnter</b>: \n"
                                           "<b>pointerPress</b>: \n"
                                           "<b>lastPointerPress</b>: Pressed (OrvexEngine.GameObject)\n"
                                           "<b>pointerDrag</b>: \n"
                                           "<b>Use Drag Threshold</b>: True\n");
}

} // namespace
} // namespace OrvexEngine::EventSystems
