// Tools/ContentBuilder/RaceTrack/Tests/LobbyLinkRace.cpp
#include "Tools/ContentBuilder/RaceTrack/Tests/LobbyLinkRace.h"

#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/LobbyConnector.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/RaceManager.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Platform/ManagedRuntime/ManagedInternalCallTable.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include <chrono>
#include <thread>

namespace Game {
namespace {

// The limit that the constructor passes to the lobby peers.
constexpr int32_t kAnsweredTimeOut = 20000;

// Answers the engine's reachability query through the call table, so the tests do not depend on
// the machine's own network.
int32_t Reachable() {
    return 2;
}

class LinkEnvironment : public RaceSceneEnvironment {
public:
    void SetUp() override {
        // The base environment is set up first, and the reachability entry goes into the call
        // table after it.
        RaceSceneEnvironment::SetUp();
        // The machine's network cannot be made to change: the device is reachable.
        Orvex::GetManagedInternalCallTable().Add("OrvexEngine.Application::get_internetReachability",
                                                 reinterpret_cast<Orvex::ManagedInternalCall>(&Reachable));
    }
};

// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the environment, so nothing here deletes it; the pointer exists only to make
// the call happen.
[[maybe_unused]] testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new LinkEnvironment);

} // namespace

LobbyLinkRace::LobbyLinkRace() : LobbyPeers(kAnsweredTimeOut) {}

LobbyLinkRace::~LobbyLinkRace() {
    // The key is static and outlives the fixture; StartLeagueRace sets it, and without this reset
    // the next test would begin with this race's key.
    RaceManager::raceServerKey = 0;
    // A test that stops before Connect has no connection object to destroy.
    if (m_Connection)
        OrvexEngine::Object::DestroyImmediate(m_Connection);
}

void LobbyLinkRace::Connect() {
    m_Connection = OrvexEngine::GameObject(OrvexEngine::String("Connection"));
    AuthConnector* auth = m_Connection.AddComponent<AuthConnector>();
    m_Connection.AddComponent<LobbyConnector>();
    m_Connection.AddComponent<LobbySender>();
    // Aim needs the AuthConnector, and it comes last, when the sender and both connectors are
    // already on the object.
    Aim(*auth);
}

// The condition is tested before each frame and once more after the last, so success on the final
// frame still counts. With 100 frames it is tested at most 101 times. The sleeps set a minimum
// real waiting time: 2000 frames take at least two seconds.
bool LobbyLinkRace::RunUntil(RaceScene& scene, const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        if (done())
            return true;
        scene.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Waits in three stages, each depending on the one before: the display, its result frame, then the
// named page becoming active. ASSERT macros cannot be used in a function that returns a value, so
// each stage records a failure and returns an empty object; the caller has to check it before
// using the page.
OrvexEngine::GameObject LobbyLinkRace::RaceToPage(RaceScene& scene, const char* pageName) {
    scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
    if (!RunUntil(scene, [] { return BaseGameLogic::gameUIHandler != nullptr; }, 100)) {
        ADD_FAILURE() << "the race's display";
        return {};
    }
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    if (!RunUntil(scene, [&] { return bool(hud.resultGO); }, 5000)) {
        ADD_FAILURE() << "the result's frame";
        return {};
    }
    const OrvexEngine::GameObject page = hud.ResultScreen(pageName);
    // A page that is not found fails at once, without running frames, and gives the same message
    // as one that never becomes active.
    if (!page || !RunUntil(scene, [&] { return page.activeSelf(); }, 3000)) {
        ADD_FAILURE() << "the server's answer on " << pageName;
        return {};
    }
    return page;
}

} // namespace Game
