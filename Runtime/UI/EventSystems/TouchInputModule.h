// Runtime/UI/EventSystems/TouchInputModule.h
#pragma once
// The touch input module: one pointer per finger, each entering, pressing, dragging and releasing
// on what it touches; on a device without touch the left mouse button stands in for one finger.
#include "Runtime/UI/EventSystems/PointerInputModule.h"

namespace OrvexEngine::EventSystems {

struct TouchInputModule : PointerInputModule {
    bool m_AllowActivationOnStandalone;
    Orvex::Vector2Layout m_LastMousePosition;
    Orvex::Vector2Layout m_MousePosition;

    // The base's cache as well: the engine runs only the class's own constructor.
    void Construct() { BaseInputModule::Construct(); }
    bool allowActivationOnStandalone() { return m_AllowActivationOnStandalone; }
    void allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule();
    bool IsModuleSupported();
    // With real touches, while some touch has not ended.
    bool ShouldActivateModule();
    void Process();
    void DeactivateModule() { ClearSelection(); }
    // Which input is in use, then the simulated finger's data or each finger's id and data.
    Orvex::ManagedString* ToString();

private:
    bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
    // A release ends with one exit, to the nearest exit handler at or above the hover target.
    void ProcessTouchPress(PointerEventData* pointerEvent, bool pressed, bool released);
};

void DefineTouchInputModule(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
