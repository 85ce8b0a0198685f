// Assets/startup/Tests/StartupScene.h
#pragma once
// A game object with the authentication connector and the web downloader, run frame by frame by
// the engine's script steps under real delayed calls and time, and what the probe callbacks
// received.
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include <string>
#include <vector>

namespace Orvex {
class GameObject;
class ScriptBehaviour;
struct ManagedDelegate;
} // namespace Orvex

namespace Game {

struct OnDownloadComplete;
struct OnLanguageComplete;

struct AuthConnector;
struct WWWDownloader;

// The net and start-up assemblies and the probe; once, after the engine's scene environment is up.
void RegisterStartupSceneImages();

class StartupScene {
public:
    // What the probe callbacks received, in order: a text for an OnDownloadComplete, "done" for
    // an OnLanguageComplete.
    static std::vector<std::string>& Received();

    StartupScene();
    ~StartupScene();
    StartupScene(const StartupScene&) = delete;
    StartupScene& operator=(const StartupScene&) = delete;

    WWWDownloader& Downloader() const;
    AuthConnector& Auth() const;
    OnDownloadComplete* NewDownloadProbe() const;
    OnLanguageComplete* NewLanguageProbe() const;
    void RunFrame();

private:
    Orvex::ScriptAssemblyManager m_Manager;
    Orvex::FrameManagers m_Frame;
    Orvex::GameObject* m_GameObject = nullptr;
    std::vector<Orvex::ScriptBehaviour*> m_Scripts;
};

} // namespace Game
