// OrvexEngine/Api/Input.h
#pragma once
// OrvexEngine.Input and Touch for compiled game code: keys, axes, the mouse, touches and the text
// being composed.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Vector2.h"
#include "OrvexEngine/Interop/InputMembers.h"

namespace OrvexEngine {

// OrvexEngine.KeyCode: the engine's key numbers, from 0 (no key) to 569; the names a game uses.
enum class KeyCode : int32_t {
    // The numbers up to Z match ASCII, with letters by their lowercase codes: A is 97, Alpha0 is
    // 48. Alpha9 is 57, so the digits between follow as 48 + n. A key without a name here can
    // still be passed, because the fixed int32_t underlying type lets static_cast<KeyCode>(49)
    // hold the number as it is.
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    B = 98,
    D = 100,
    F = 102,
    P = 112,
    S = 115,
    W = 119,
    Z = 122,
    // The arrows run up, down, right, left, so a loop over 273 to 276 does not go round in a
    // circle.
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F5 = 286,
    // A key number for GetKey and its kind. GetMouseButton and its kind take a plain int32_t
    // button instead, so the two numberings must not be mixed.
    Mouse0 = 323,
};
// OrvexEngine.TouchPhase.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
// OrvexEngine.IMECompositionMode.
enum class IMECompositionMode : int32_t { Auto = 0, On = 1, Off = 2 };
// An enum cannot carry a kClassName member as the classes below do, so its managed name is
// attached from outside. A specialization must be declared before the first use that would
// instantiate the general template, so keep these ahead of the member lists at the end.
template <>
inline constexpr const char* kManagedName<KeyCode> = "OrvexEngine.KeyCode";
template <>
inline constexpr const char* kManagedName<TouchPhase> = "OrvexEngine.TouchPhase";
template <>
inline constexpr const char* kManagedName<IMECompositionMode> = "OrvexEngine.IMECompositionMode";

// OrvexEngine.Touch: one finger as the frame saw it.
class Touch {
public:
    static constexpr const char* kClassName = "Touch";

    // The empty braces on m_Value initialise it, so a default Touch does not hold leftover memory.
    Touch() = default;
    // TouchMembers builds on TouchLayout, and the value given is only the plain layout. The cast
    // assigns that base part and leaves m_Value a TouchMembers, whose getters the methods below
    // call.
    explicit Touch(const Orvex::TouchLayout& value) { static_cast<Orvex::TouchLayout&>(m_Value) = value; }

    // The reference points into this Touch and ends with it. Kept from a temporary, as in
    // Input::GetTouch(0).GetLayout(), it dangles after the statement.
    const Orvex::TouchLayout& GetLayout() const { return m_Value; }
    int32_t fingerId() const {
        // The frame's arguments are the class, the managed member's name and its parameter count:
        // 0 for a getter, 1 for a setter. It has to be a named local, since an unnamed temporary
        // would be gone before the call on the next line.
        EngineFrame<"Touch", "get_fingerId", 0> frame;
        return m_Value.GetFingerId();
    }
    Vector2 position() const {
        EngineFrame<"Touch", "get_position", 0> frame;
        return m_Value.GetPosition();
    }
    Vector2 deltaPosition() const {
        EngineFrame<"Touch", "get_deltaPosition", 0> frame;
        return m_Value.GetDeltaPosition();
    }
    int32_t tapCount() const {
        EngineFrame<"Touch", "get_tapCount", 0> frame;
        return m_Value.GetTapCount();
    }
    TouchPhase phase() const {
        EngineFrame<"Touch", "get_phase", 0> frame;
        // The cast checks nothing: a number outside 0 to 4 would come through as a TouchPhase
        // without a name, so a switch over the phase should allow for it.
        return static_cast<TouchPhase>(m_Value.GetPhase());
    }

private:
    Orvex::TouchMembers m_Value{};
};

// Holds no state of its own. Each method opens its frame and forwards to InputMembers, converting
// only between the enums or wrappers of this API and the plain types used there.
class Input {
public:
    static constexpr const char* kClassName = "Input";

    // A key number outside the table raises ArgumentException, as the script call does.
    static bool GetKey(KeyCode key) {
        // The frame is opened before the key is looked up, so the ArgumentException of a bad key
        // is raised while it is still in place.
        EngineFrame<"Input", "GetKey", 1> frame;
        return Orvex::InputMembers::GetKey(static_cast<int32_t>(key));
    }
    static bool GetKeyDown(KeyCode key) {
        EngineFrame<"Input", "GetKeyDown", 1> frame;
        return Orvex::InputMembers::GetKeyDown(static_cast<int32_t>(key));
    }
    static bool GetKeyUp(KeyCode key) {
        EngineFrame<"Input", "GetKeyUp", 1> frame;
        return Orvex::InputMembers::GetKeyUp(static_cast<int32_t>(key));
    }
    static float GetAxis(String axisName) {
        EngineFrame<"Input", "GetAxis", 1> frame;
        return Orvex::InputMembers::GetAxis(axisName);
    }
    static float GetAxisRaw(String axisName) {
        EngineFrame<"Input", "GetAxisRaw", 1> frame;
        return Orvex::InputMembers::GetAxisRaw(axisName);
    }
    static bool GetButtonDown(String buttonName) {
        EngineFrame<"Input", "GetButtonDown", 1> frame;
        return Orvex::InputMembers::GetButtonDown(buttonName);
    }
    static bool GetMouseButton(int32_t button) {
        EngineFrame<"Input", "GetMouseButton", 1> frame;
        return Orvex::InputMembers::GetMouseButton(button);
    }
    static bool GetMouseButtonDown(int32_t button) {
        EngineFrame<"Input", "GetMouseButtonDown", 1> frame;
        return Orvex::InputMembers::GetMouseButtonDown(button);
    }
    static bool GetMouseButtonUp(int32_t button) {
        EngineFrame<"Input", "GetMouseButtonUp", 1> frame;
        return Orvex::InputMembers::GetMouseButtonUp(button);
    }
    static Orvex::Vector3Layout mousePosition() {
        EngineFrame<"Input", "get_mousePosition", 0> frame;
        return Orvex::InputMembers::GetMousePosition();
    }
    static Vector2 mouseScrollDelta() {
        EngineFrame<"Input", "get_mouseScrollDelta", 0> frame;
        return Orvex::InputMembers::GetMouseScrollDelta();
    }
    static Orvex::ManagedString* inputString() {
        EngineFrame<"Input", "get_inputString", 0> frame;
        return Orvex::InputMembers::GetInputString();
    }
    static bool mousePresent() {
        EngineFrame<"Input", "get_mousePresent", 0> frame;
        return Orvex::InputMembers::GetMousePresent();
    }
    static int32_t touchCount() {
        EngineFrame<"Input", "get_touchCount", 0> frame;
        return Orvex::InputMembers::GetTouchCount();
    }
    static Touch GetTouch(int32_t index) {
        EngineFrame<"Input", "GetTouch", 1> frame;
        // Touch copies the layout it is given, so the result is a snapshot. One kept over several
        // frames does not follow the finger and has to be read again.
        return Touch(Orvex::InputMembers::ReadTouch(index));
    }
    // An array of Touch, one for each finger of the frame.
    static Orvex::ManagedArray* touches();
    static bool touchSupported() {
        EngineFrame<"Input", "get_touchSupported", 0> frame;
        return Orvex::InputMembers::GetTouchSupported();
    }
    static void imeCompositionMode(IMECompositionMode value) {
        EngineFrame<"Input", "set_imeCompositionMode", 1> frame;
        // A scoped enum does not convert to a number by itself, so the mode is cast: Off arrives
        // as 2.
        Orvex::InputMembers::SetIMECompositionMode(static_cast<int32_t>(value));
    }
    static Orvex::ManagedString* compositionString() {
        EngineFrame<"Input", "get_compositionString", 0> frame;
        return Orvex::InputMembers::GetCompositionString();
    }
    static void compositionCursorPos(Vector2 value) {
        EngineFrame<"Input", "set_compositionCursorPos", 1> frame;
        Orvex::InputMembers::SetCompositionCursorPos(value);
    }
};

} // namespace OrvexEngine

// Each entry ties a managed name to the C++ method behind it, and the name has to be the one that
// method gives its own frame. GetLayout opens no frame and has no entry, being a helper for C++
// callers only.
ORVEX_API_MEMBERS(Touch, Getter<"get_fingerId">(&Touch::fingerId), Getter<"get_position">(&Touch::position),
                  Getter<"get_deltaPosition">(&Touch::deltaPosition),
                  Getter<"get_tapCount">(&Touch::tapCount), Getter<"get_phase">(&Touch::phase))
ORVEX_API_MEMBERS(Input, Method<"GetKey">(&Input::GetKey), Method<"GetKeyDown">(&Input::GetKeyDown),
                  Method<"GetKeyUp">(&Input::GetKeyUp), Method<"GetAxis">(&Input::GetAxis),
                  Method<"GetAxisRaw">(&Input::GetAxisRaw), Method<"GetButtonDown">(&Input::GetButtonDown),
                  Method<"GetMouseButton">(&Input::GetMouseButton),
                  Method<"GetMouseButtonDown">(&Input::GetMouseButtonDown),
                  Method<"GetMouseButtonUp">(&Input::GetMouseButtonUp),
                  Getter<"get_mousePosition">(&Input::mousePosition),
                  Getter<"get_mouseScrollDelta">(&Input::mouseScrollDelta),
                  Getter<"get_inputString">(&Input::inputString),
                  Getter<"get_mousePresent">(&Input::mousePresent),
                  Getter<"get_touchCount">(&Input::touchCount), Method<"GetTouch">(&Input::GetTouch),
                  Getter<"get_touches">(&Input::touches),
                  Getter<"get_touchSupported">(&Input::touchSupported),
                  Setter<"set_imeCompositionMode">(&Input::imeCompositionMode),
                  Getter<"get_compositionString">(&Input::compositionString),
                  Setter<"set_compositionCursorPos">(&Input::compositionCursorPos))
