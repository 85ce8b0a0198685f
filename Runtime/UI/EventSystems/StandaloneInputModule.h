// Runtime/UI/EventSystems/StandaloneInputModule.h
#pragma once
// The mouse and keyboard input module: three mouse buttons with hover, drag and scroll, and
// navigation of the selection by two named axes with a repeat rate and two named buttons.
#include "Runtime/UI/EventSystems/PointerInputModule.h"

namespace Orvex {
struct ManagedString;
}

namespace OrvexEngine::EventSystems {

struct StandaloneInputModule : PointerInputModule {
    Orvex::ManagedString* m_HorizontalAxis;
    Orvex::ManagedString* m_VerticalAxis;
    Orvex::ManagedString* m_SubmitButton;
    Orvex::ManagedString* m_CancelButton;
    float m_InputActionsPerSecond;
    bool m_AllowActivationOnMobileDevice;
    float m_NextAction;
    Orvex::Vector2Layout m_LastMousePosition;
    Orvex::Vector2Layout m_MousePosition;

    // The axis and button names of the input manager, ten moves a second, no mobile activation.
    void Construct();
    float inputActionsPerSecond() { return m_InputActionsPerSecond; }
    void inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    bool allowActivationOnMobileDevice() { return m_AllowActivationOnMobileDevice; }
    void allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }

    void UpdateModule();
    bool IsModuleSupported();
    // A button or axis press, a mouse move or a left press this frame.
    bool ShouldActivateModule();
    // Selects the current selection, or the first selected object without one.
    void ActivateModule();
    void DeactivateModule() { ClearSelection(); }
    // Update, move and submit or cancel to the selection, each only while the earlier ones were not
    // used; then the mouse.
    void Process();

private:
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    bool AllowMoveEventProcessing(float time);
    Orvex::Vector2Layout GetRawMoveVector();
    void ProcessMouseEvent();
    // Press and release as the touch module's, then hover re-sent to what is under the pointer.
    void ProcessMousePress(MouseButtonEventData& data);
};

void DefineStandaloneInputModule(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
