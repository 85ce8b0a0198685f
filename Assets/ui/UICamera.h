// Assets/ui/UICamera.h
#pragma once
// The event camera: on the camera that draws the screens, it sends each touch (or the mouse, where
// there are no touches) to the front-most enabled collider under it on a layer of its event
// receiver mask, through a ray of its camera: "OnPress" with true at the start and false at the
// end, "OnDrag" with the screen delta while the finger moves, and "OnClick" when the finger comes
// up over the object it went down on without having dragged far. Nothing goes anywhere while the
// input gate is closed; a press the gate closed on ends without a click. While a pop-up (UIModal)
// shows, only colliders below the front-most one, or drawn in front of it, are hit.
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UICameraState;

struct UICamera : Orvex::ScriptBehaviourLayout {
    // Layers as bits: 1 << layer.
    int32_t eventReceiverMask;
    NativeHandle<UICameraState> m_State;

    // The camera dispatching the touch being handled, and where that touch is on the screen.
    static inline UICamera* current = nullptr;
    static inline Orvex::Vector2Layout currentTouchPosition{};

    // The object whose collider is front-most under the screen point, or a null object.
    OrvexEngine::GameObject Raycast(Orvex::Vector2Layout screenPoint);
    // One touch of a finger in a phase; the mouse is finger -1.
    void ProcessTouch(int32_t fingerId, Orvex::Vector2Layout position, Orvex::Vector2Layout delta,
                      OrvexEngine::TouchPhase phase);
    // Where the current touch's ray meets the plane of the transform facing the camera, in that
    // transform's space; false without a current touch.
    static bool CurrentTouchIn(OrvexEngine::Transform space, Orvex::Vector3Layout& local) {
        return ScreenPointIn(space, currentTouchPosition, local);
    }
    // The same for any point of the current camera's screen.
    static bool ScreenPointIn(OrvexEngine::Transform space, Orvex::Vector2Layout screenPoint,
                              Orvex::Vector3Layout& local);

    void Update();
    void OnDestroy() { m_State.Release(); }
    void Finalize() { m_State.Release(); }
};

} // namespace Game
