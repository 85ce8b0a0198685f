// Classes/OrvexAppController.h
#pragma once
#include "Platform/AppFramework/ApplicationDelegate.h"

#include <cstdint>
#include <memory>

namespace Orvex {

class Application;
class DisplayLink;
struct PresentFrameRecord;

// The application's controller: launches the engine without graphics, starts graphics one run-loop
// turn after the first activation, shows the game, drives one frame per display-link interval and
// turns the application's life cycle into engine pause, focus and shutdown. A subclass may take
// its place by registering under its own name and naming it with SetAppControllerClassName.
class OrvexAppController : public ApplicationDelegate {
public:
    OrvexAppController();
    ~OrvexAppController() override;

    // The controller of the shared application, when it is one of this class.
    static OrvexAppController* GetInstance();

    bool DidFinishLaunching(Application& application, const UserInfo& options) override;
    void DidBecomeActive(Application& application) override;
    void WillResignActive(Application& application) override;
    void DidEnterBackground(Application& application) override;
    void WillEnterForeground(Application& application) override;
    void DidReceiveMemoryWarning(Application& application) override;
    void WillTerminate(Application& application) override;
    // Portrait, portrait upside down and both landscapes.
    int32_t SupportedInterfaceOrientationsForWindow() const { return 30; }

    // Graphics, first scene, game UI and display link; once per process.
    void StartOrvex(Application& application);
    void ShowGameUI();
    // Hooks for subclasses: at the end of launch, and before the render delegate hears that the
    // main display is ready.
    virtual void PreStartOrvex() {}
    virtual void ShouldAttachRenderDelegate() {}

    bool IsPaused() const;
    void SetPaused(bool paused);
    int32_t GetRenderingAPI() const;

    // Sent by the engine during graphics start, once the device exists.
    void CallbackGfxInited();

    // Rendering: the frame loop.
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint();
    void CallbackPresent(const PresentFrameRecord* record);
    void CallbackFramerateChange(int32_t rate);

    DisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }
    bool IsGraphicsInitialized() const { return m_GraphicsInitialized; }
    bool IsEngineStarted() const { return m_EngineStarted; }
    bool IsPresentSuppressed() const { return m_SuppressPresent; }
    bool HasResignedActive() const { return m_ResignedActive; }
    bool IsStartScheduled() const { return m_StartScheduled; }

private:
    void SelectRenderingAPI();

    Application* m_Application = nullptr;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    bool m_GraphicsInitialized = false;
    bool m_EngineStarted = false;
    bool m_SuppressPresent = false;
    bool m_ResignedActive = false;
    bool m_StartScheduled = false;
};

// The class the program makes its controller from: "OrvexAppController" unless a subclass named
// its own from a static initialiser before main.
const char* GetAppControllerClassName();
void SetAppControllerClassName(const char* className);

// The engine's notices to the shell, sent on to the shared application's controller.
void CallbackGfxInitedShim();
void CallbackPresentShim(const PresentFrameRecord* record);
void CallbackFramerateChangeShim(int32_t rate);

// The frame steps around the engine frame.
void RepaintStep();
void ForcedFrameStep();
void ProcessDisplayLinkFrame(bool forced);

} // namespace Orvex
