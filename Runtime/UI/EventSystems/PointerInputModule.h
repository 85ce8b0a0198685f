// Runtime/UI/EventSystems/PointerInputModule.h
#pragma once
// The input modules' pointer half: one event data per pointer id kept across frames, mouse and
// touch state gathered into it each frame with its first hit, and the press, release, hover and
// drag processing the concrete modules share.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "Runtime/UI/EventSystems/BaseInputModule.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"

#include <cstdint>
#include <map>
#include <vector>

namespace OrvexEngine::EventSystems {

struct PointerInputModule : BaseInputModule {
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kFakeTouchesId = -4;

    using InputButton = PointerEventData::InputButton;
    using FramePressState = PointerEventData::FramePressState;

    // One mouse button's change this frame and its pointer, which the module's pointer map holds.
    struct MouseButtonEventData {
        FramePressState buttonState = FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;

        bool PressedThisFrame() const {
            return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
        }
    };
    struct ButtonState {
        InputButton button;
        MouseButtonEventData eventData;
    };
    // The buttons ever asked for, in the order first asked for.
    class MouseState {
    public:
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        ButtonState& GetButtonState(InputButton button);
        void SetButtonState(InputButton button, FramePressState stateForMouseButton, PointerEventData* data);
        // The buttons let go of their pointers, which the map no longer holds.
        void Forget();

    private:
        std::vector<ButtonState> m_TrackedButtons;
    };
    // Native memory the collector does not scan: the map holds its event data through handles.
    struct PointerState {
        std::map<int32_t, Game::ManagedRef<PointerEventData*>> pointerData;
        MouseState mouseState;
    };

    Game::NativeHandle<PointerState> m_PointerData;

    // True only when the data was made now; data is the found or made one, or null.
    bool GetPointerData(int32_t id, PointerEventData*& data, bool create);
    void RemovePointerData(PointerEventData* data);
    PointerEventData* GetTouchPointerEventData(Touch input, bool& pressed, bool& released);
    // The left pointer's position, move, scroll and hit, shared by the right and middle pointers.
    MouseState& GetMousePointerEventData();
    // Null without data for the id; none is made.
    PointerEventData* GetLastPointerEventData(int32_t id);
    static FramePressState StateForMouseButton(int32_t buttonId);
    void ProcessMove(PointerEventData* pointerEvent);
    // Only in frames with movement: begins past the threshold, and a drag of another object than
    // the pressed one cancels the press and its click.
    void ProcessDrag(PointerEventData* pointerEvent);
    bool IsPointerOverGameObject(int32_t pointerId);
    // Exits for every pointer, every pointer forgotten, the selection cleared.
    void ClearSelection();
    void DeselectIfSelectionChanged(GameObject currentOverGo, BaseEventData* pointerEvent);
    void OnDestroy();
    // The module's class, then each pointer's id and its data's own text, a line each.
    Orvex::ManagedString* ToString();

    // The mouse in screen pixels.
    static Orvex::Vector2Layout MousePosition();
    // The latest position becomes the last one; the mouse gives the latest.
    static void TrackMouse(Orvex::Vector2Layout& last, Orvex::Vector2Layout& latest);
    static bool MouseMoved(Orvex::Vector2Layout last, Orvex::Vector2Layout latest);

    // The press steps the modules share: press object, click run and potential drag; a touch
    // enters the touched object before its pointer-down.
    void ProcessPress(PointerEventData* pointer, bool enterFirst);
    // The release steps they share: pointer-up, click or drop, end of drag.
    void ProcessRelease(PointerEventData* pointer);

private:
    PointerState& State() { return m_PointerData.Get(); }
    // Hit of the pointer's position: the first raycast hit with an object.
    void RaycastPointer(PointerEventData* data);
};

void DefinePointerInputModule(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
