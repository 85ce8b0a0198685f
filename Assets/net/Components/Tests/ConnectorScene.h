// Assets/net/Components/Tests/ConnectorScene.h
#pragma once
// A game object with one of the net assembly's script components (a Connector unless another is
// named), run frame by frame by the engine's script steps under real delayed calls and time, and
// the result its completion reported; for the tests and the benchmark.
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tovrel::Wave {
struct Connector;
}

namespace Orvex {

class GameObject;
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

    ConnectorScene() : ConnectorScene("Tovrel.Wave", "Connector") {}
    ConnectorScene(const char* nameSpace, const char* className)
        : ConnectorScene(std::vector<std::pair<const char*, const char*>>{{nameSpace, className}}) {}
    // Components of the named classes on the one game object, awoken in this order.
    explicit ConnectorScene(const std::vector<std::pair<const char*, const char*>>& classes);
    ~ConnectorScene();
    ConnectorScene(const ConnectorScene&) = delete;
    ConnectorScene& operator=(const ConnectorScene&) = delete;

    Tovrel::Wave::Connector& Component() const;
    // The first script component's own layout, or that of the one at the index.
    void* Instance(size_t index = 0) const;
    // A completion of the net assembly's delegate class that records what it receives.
    Orvex::ManagedDelegate* NewResultCallback(const char* nameSpace, const char* delegateName) const;
    // Starts Connect to the loopback port as a script does: the component's coroutine, run by it.
    void StartConnect(uint16_t port, int32_t timeout);
    // Frames until the result arrived or the limit passed; the time from the start of the connect.
    std::chrono::milliseconds RunUntilReported(int limitMs = 3000);
    // From now, for completions started other than by StartConnect.
    void StartClock();
    void RunFrame();
    const Reported& GetReported() const;
    void ClearReported();

private:
    ScriptAssemblyManager m_Manager;
    FrameManagers m_Frame;
    GameObject* m_GameObject = nullptr;
    std::vector<ScriptBehaviour*> m_Scripts;
    std::chrono::steady_clock::time_point m_Started;
};

} // namespace Orvex
