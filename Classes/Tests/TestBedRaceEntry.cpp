// Planted into the main program for its race test: once the main menu has loaded after the
// start-up's login, it enters a race the way the developers' test bed does. The game drives every
// car (GameManager::isAutoDrive), the test bed and a loading screen are put into the scene, the
// test bed's screen lists the test server's race files and the first button is pressed; the race
// set-up, the scene switcher, the served track bundle and the race scene do the rest. What the race
// tells its display is printed, a line a call: the countdown, each lap of the player, the finish,
// on which the program quits.
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudCalls.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/TestBed.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GUI.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <string>

namespace Game {
namespace {

constexpr const char* kMainMenu = "MainMenu";
// Often enough to see every call of a frame in that frame.
constexpr float kWatchSeconds = 0.001f;

// Presses the first button the test bed draws, once.
class PressFirstFile : public OrvexEngine::GUIDrawing {
public:
    bool Button(OrvexEngine::Rect, OrvexEngine::String text) override {
        if (m_Pressed)
            return false;
        m_Pressed = true;
        Orvex::PrintfConsole("Test bed: pressing %s\n", OrvexEngine::ToUTF8(text).c_str());
        return true;
    }

private:
    bool m_Pressed = false;
};

PressFirstFile g_Press;

// An active game object of that name with one script of the start-up's class; null, logged, when
// the class is missing.
Orvex::ScriptBehaviour* AddScriptObject(const char* name, const char* className) {
    Orvex::ManagedImage* image = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kStartupAssemblyName);
    Orvex::ManagedClass* klass = image != nullptr ? image->FindClass("", className) : nullptr;
    if (klass == nullptr) {
        Orvex::PrintfConsole("Test bed: the class %s is missing\n", className);
        return nullptr;
    }
    const char* const components[] = {"Transform", nullptr};
    Orvex::GameObject* object = Orvex::CreateGameObjectWithHideFlags(name, false, 0, components);
    auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
        Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    script->SetClass(reinterpret_cast<Orvex::ScriptingClass*>(klass), nullptr);
    object->AttachComponent(*script);
    object->Activate();
    return script;
}

// Prints the display's countdown, laps and finish as they come, and quits on the finish.
void WatchTheRace(Orvex::Object*, void*) {
    static size_t shown = 0;
    static bool finished = false;
    GameUIHandler* display = BaseGameLogic::gameUIHandler;
    if (display == nullptr || finished)
        return;
    const HudCalls& calls = display->Calls();
    for (; shown < calls.lines.size(); ++shown) {
        const std::string& line = calls.lines[shown];
        if (line.rfind("StartRaceCountdown", 0) == 0 || line.rfind("LapComplete", 0) == 0)
            Orvex::PrintfConsole("Race display: %s\n", line.c_str());
    }
    if (!calls.raceFinished)
        return;
    finished = true;
    std::string places;
    for (int place : calls.finishedOrder)
        places += " " + std::to_string(place);
    Orvex::PrintfConsole("Race display: RaceFinished\nRace display: the cars' places%s\n", places.c_str());
    OrvexEngine::Application::Quit();
}

void EnterTheTestBedOnTheMainMenu() {
    static bool entered = false;
    Orvex::EngineString level;
    Orvex::GetLoadedLevelName(level);
    Orvex::PrintfConsole("Test bed: level %s loaded\n", level.c_str());
    if (entered || level != kMainMenu)
        return;
    entered = true;
    GameManager::isAutoDrive = true;
    Orvex::InstallModuleInterface<OrvexEngine::GUIDrawing>(&g_Press);
    Orvex::ScriptBehaviour* testBed = AddScriptObject("TestBed", "TestBed");
    Orvex::ScriptBehaviour* loading = AddScriptObject("LoadingScreen", "LoadingScreenController");
    // The options the cars' set-up and the test bed's tuning read.
    Orvex::ScriptBehaviour* settings = AddScriptObject("GameSettings", "GameSettings");
    if (testBed == nullptr || loading == nullptr || settings == nullptr)
        return;
    // The watch lives on the test bed's object, which the scene changes keep.
    Orvex::GetDelayedCallManager()->CallDelayed(&WatchTheRace, Orvex::PPtr<Orvex::Object>(testBed->GetGameObject()->GetInstanceID()),
                                                kWatchSeconds, nullptr, kWatchSeconds, nullptr,
                                                Orvex::DelayedCallManager::kRunAfterUpdate);
    reinterpret_cast<TestBed*>(testBed->GetInstance())->ShowTestBedScreen();
}

// The install entry, run before the program's own.
const bool g_Installed = [] {
    Orvex::GetGlobalCallbacks().levelLoaded.Register(&EnterTheTestBedOnTheMainMenu);
    return true;
}();

} // namespace
} // namespace Game
