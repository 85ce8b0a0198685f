// Assets/kit/Tests/ScriptRegistrationTests.cpp
// Classes in the registered form: the engine's messages found on the class that declares them,
// game code's calls by member through the engine's calls by name, a name data sends checked at
// registration, and a registration no list runs found.
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/RegisteredScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::KitTests {
namespace ScriptRegistrationTests {
namespace {

using namespace Orvex;

std::vector<std::string> OwnMethodNames(const char* className) {
    const ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly(kKitTestAssemblyName);
    const ManagedClass* klass = image->FindClass(kKitTestNamespace, className);
    std::vector<std::string> names;
    for (const ManagedMethod* method : klass->GetMethods())
        names.emplace_back(method->GetName());
    return names;
}

OrvexEngine::GameObject ObjectOf(ScriptBehaviourLayout* script) {
    return OrvexEngine::ScriptBehaviour(script).gameObject();
}

TEST(ScriptRegistration, MessagesAreFoundOnTheClassThatDeclaresThem) {
    const std::vector<std::string> own{"Start", "Update", "Hello", "Take", "Tick"};
    EXPECT_EQ(OwnMethodNames("Greeter"), own);
    EXPECT_EQ(OwnMethodNames("PoliteGreeter"), std::vector<std::string>{"Awake"});

    KitScene scene;
    auto* greeter = reinterpret_cast<PoliteGreeter*>(scene.AddObject("Polite", {"PoliteGreeter"}));
    EXPECT_EQ(greeter->awakes, 1);
    scene.RunFrames(3);
    EXPECT_EQ(greeter->starts, 1);
    EXPECT_EQ(greeter->updates, 3);
}

TEST(ScriptRegistration, AFunctionOnlyBasesMessagesAreTheClasss) {
    EXPECT_EQ(OwnMethodNames("StartedByItsBase"), std::vector<std::string>{"Start"});

    KitScene scene;
    auto* started = reinterpret_cast<StartedByItsBase*>(scene.AddObject("Started", {"StartedByItsBase"}));
    scene.RunFrames(2);
    EXPECT_EQ(started->starts, 1);
}

TEST(ScriptRegistration, SendMessageByMemberReachesEveryReceiverOfTheObject) {
    KitScene scene;
    auto* greeter =
        reinterpret_cast<Greeter*>(scene.AddObject("Greeted", {"Greeter", "Echo", "PoliteGreeter"}));
    const OrvexEngine::GameObject object = ObjectOf(greeter);
    auto* echo = object.GetComponent<Echo>();
    auto* polite = object.GetComponent<PoliteGreeter>();

    SendMessage<&Greeter::Hello>(object);
    EXPECT_EQ(greeter->hellos, 1);
    EXPECT_EQ(echo->hellos, 1);
    EXPECT_EQ(polite->hellos, 1);
    // From a component, by another class's member of the same name.
    SendMessage<&Echo::Hello>(OrvexEngine::ScriptBehaviour(polite));
    EXPECT_EQ(greeter->hellos, 2);
    EXPECT_EQ(echo->hellos, 2);
    SendMessage<&Greeter::Take>(object, int32_t{5});
    EXPECT_EQ(greeter->taken, 5);
    EXPECT_EQ(polite->taken, 5);
}

// As the string form with RequireReceiver: an object where no script has the method logs nothing
// and raises nothing, and an inactive object's scripts are not called.
TEST(ScriptRegistration, SendMessageByMemberKeepsTheRequireReceiverRule) {
    KitScene scene;
    auto* echo = reinterpret_cast<Echo*>(scene.AddObject("EchoOnly", {"Echo"}));
    const OrvexEngine::GameObject object = ObjectOf(echo);
    ConsoleCapture console;
    SendMessage<&Greeter::Take>(object, int32_t{1});
    SendMessage<&Greeter::Tick>(object, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(console.GetText(), "");
    object.SetActive(false);
    SendMessage<&Echo::Hello>(object);
    EXPECT_EQ(echo->hellos, 0);
}

TEST(ScriptRegistration, DelayedCallsByMemberRunAndCancelByTheSameMember) {
    KitScene scene;
    auto* greeter = reinterpret_cast<Greeter*>(scene.AddObject("Delayed", {"Greeter"}));
    Invoke<&Greeter::Tick>(*greeter, 0.05f);
    scene.RunFrames(2);
    EXPECT_EQ(greeter->ticks, 0);
    scene.RunFrames(2);
    EXPECT_EQ(greeter->ticks, 1);
    scene.RunFrames(4);
    EXPECT_EQ(greeter->ticks, 1);

    Invoke<&Greeter::Tick>(*greeter, 0.05f);
    CancelInvoke<&Greeter::Tick>(*greeter);
    scene.RunFrames(4);
    EXPECT_EQ(greeter->ticks, 1);

    InvokeRepeating<&Greeter::Tick>(*greeter, 0.0f, KitScene::kFrameSeconds);
    scene.RunFrames(3);
    const int32_t repeated = greeter->ticks;
    EXPECT_GE(repeated, 4);
    CancelInvoke<&Greeter::Tick>(*greeter);
    scene.RunFrames(3);
    EXPECT_EQ(greeter->ticks, repeated);
}

// Defined only in the images this test makes and destroys, so that the program's own classes keep
// the class each layout records.
struct NamedGreeter : Greeter {};

TEST(ScriptRegistration, ReportsANameDataSendsThatNoMethodHas) {
    struct Case {
        const char* name;
        bool reported;
    };
    const Case cases[] = {{"Hello", false}, {"Start", false}, {"Tick", false}, {"Missing", true}};
    for (const Case& c : cases) {
        ManagedImage image("KitDataNames", "KitDataNames.dll");
        ConsoleCapture console;
        DefineScriptClass<NamedGreeter, Greeter>(image, "Data", "Named").NamedByData(c.name);
        EXPECT_EQ(console.GetText(), "") << c.name;
        image.Complete();
        EXPECT_EQ(console.GetText().find(std::string("Game class Named has no method ") + c.name) !=
                      std::string::npos,
                  c.reported)
            << c.name << ": " << console.GetText();
    }
}

TEST(ScriptRegistration, FindsARegistrationNoListRuns) {
    EXPECT_EQ(UnlistedScriptClasses(), std::vector<std::string>{"KitTests::Forgotten"});
}

} // namespace
} // namespace ScriptRegistrationTests
} // namespace Game::KitTests
