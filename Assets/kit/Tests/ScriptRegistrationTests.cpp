// Assets/kit/Tests/ScriptRegistrationTests.cpp
// Classes in the registered form: the engine's messages found on the class that declares them, a
// name data sends checked at registration, and a registration no list runs found.
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/RegisteredScripts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::KitTests {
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

TEST(ScriptRegistration, ReportsANameDataSendsThatNoMethodHas) {
    struct Case {
        const char* name;
        bool reported;
    };
    const Case cases[] = {{"Hello", false}, {"Start", false}, {"Tick", false}, {"Missing", true}};
    for (const Case& c : cases) {
        ManagedImage image("KitDataNames", "KitDataNames.dll");
        ConsoleCapture console;
        DefineScriptClass<PoliteGreeter, Greeter>(image, "Data", "Named").NamedByData(c.name);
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
} // namespace Game::KitTests
