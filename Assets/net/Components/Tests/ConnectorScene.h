// Assets/net/Components/Tests/ConnectorScene.h
#pragma once
// A game object with one of the net assembly's script components (a Connector unless another is
// named), run frame by frame by the engine's script steps under real delayed calls, and the result
// its completion reported; for the tests and the benchmark. The kit's stepped game clock moves on by
// one step a frame, whatever the real time, so the polls of a wait are counted, never timed.
#include "Assets/kit/GameClock.h"
#include "Assets/net/Components/NetDelegates.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Tovrel::Wave {
struct Connector;
}

namespace Orvex {

class GameObject;
class ManagedClass;
class ScriptBehaviour;
struct ManagedDelegate;

// The net assembly and the probe whose method receives Connect's result; once, after the
// engine's scene environment is up.
void RegisterConnectorSceneImages();

class ConnectorScene {
public:
    // What the result callback received, and whether the link had opened by then.
    struct Reported {
        int calls = 0;
        bool connected = false;
        int16_t code = 0;
        bool linkOpenedBefore = false;
    };

    static constexpr double kFrameSeconds = 0.002;
    // The components' waits look again every 0.1 s of game time.
    static constexpr std::chrono::milliseconds kPoll{100};
    // A time-out that no loopback answer reaches, however loaded the machine.
    static constexpr int32_t kUnreachedTimeOutMs = 20000;

    ConnectorScene() : ConnectorScene("Tovrel.Wave", "Connector") {}
    ConnectorScene(const char* nameSpace, const char* className)
        : ConnectorScene(std::vector<std::pair<const char*, const char*>>{{nameSpace, className}}) {}
    // Components of the named classes on the one game object, awoken in this order; each frame
    // moves the game clock on by frameSeconds. The scene's scripts may also use the classes of the
    // further assemblies named.
    explicit ConnectorScene(const std::vector<std::pair<const char*, const char*>>& classes,
                            double frameSeconds = kFrameSeconds, std::initializer_list<const char*> usedAssemblies = {});
    ~ConnectorScene();
    ConnectorScene(const ConnectorScene&) = delete;
    ConnectorScene& operator=(const ConnectorScene&) = delete;

    Tovrel::Wave::Connector& Component() const;
    // The first script component's own layout, or that of the one at the index.
    void* Instance(size_t index = 0) const;
    // A completion of the net assembly's delegate class that records what it receives.
    template <class D>
    D* NewResultCallback() const {
        return static_cast<D*>(NewResultCallbackOf(Orvex::ManagedTypeArgument<D>::s_Class));
    }
    Orvex::ManagedDelegate* NewResultCallbackOf(Orvex::ManagedClass* delegateClass) const;
    // Starts Connect to the loopback port as a script does: the component's coroutine, run by it.
    void StartConnect(uint16_t port, int32_t timeout);
    // Frames until the result arrived (the component reports its own time-out, on the game clock;
    // the test run's limit ends a wait that never ends); the game time from the start of the
    // connect. Each frame also sleeps its step, so that the game clock never runs ahead of the real
    // time that the peers and sockets take.
    std::chrono::milliseconds RunUntilReported();
    // The same without waiting for real time: for a result that follows from what the sockets have
    // already done, or from the game clock alone, so that the frames are counted, never timed.
    std::chrono::milliseconds CountUntilReported();
    // From now, for completions started other than by StartConnect.
    void StartClock();
    void RunFrame();
    // Frames, each followed by a millisecond's yield to the peers' threads, until done holds; true
    // then. Against a real peer a count of frames is a clock: the test run's limit ends a wait that
    // never ends.
    bool RunFramesUntil(const std::function<bool()>& done);
    // The clock's seconds, which every frame moves on by one step.
    double Now() const;
    const Reported& GetReported() const;
    void ClearReported();

private:
    std::chrono::milliseconds FramesUntilReported(double realSecondsPerFrame);

    // Installed before the time manager first reads the clock, removed after it is gone.
    Game::SteppedClock m_Clock;
    double m_FrameSeconds;
    ScriptAssemblyManager m_Manager;
    FrameManagers m_Frame;
    GameObject* m_GameObject = nullptr;
    std::vector<ScriptBehaviour*> m_Scripts;
    double m_Started = 0.0;
};

} // namespace Orvex
