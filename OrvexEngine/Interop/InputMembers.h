// OrvexEngine/Interop/InputMembers.h
#pragma once
// The bodies of OrvexEngine.Input's and Touch's methods: what the engine assembly registers for
// each, and what compiled game code calls directly. Each finds its internal call by the full text
// on its first call.
#include "OrvexEngine/Interop/InputCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"

#include <cstdint>

namespace Orvex {

// Holds no fields and has static methods throughout, so there is no input object to create.
struct InputMembers {
    // The key code travels as a plain int32 and is not checked here. GetKey, GetKeyDown and
    // GetKeyUp share this shape but bind three different internal calls, so none is derived from
    // another.
    static bool GetKey(int32_t key) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyInt(System.Int32)");
        return binding.Get<InputCalls::GetKeyInt>()(key);
    }
    static bool GetKeyDown(int32_t key) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyDownInt(System.Int32)");
        return binding.Get<InputCalls::GetKeyDownInt>()(key);
    }
    static bool GetKeyUp(int32_t key) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetKeyUpInt(System.Int32)");
        return binding.Get<InputCalls::GetKeyUpInt>()(key);
    }
    // The axis name is passed on as the managed string itself, with no lookup or caching on this
    // side.
    static float GetAxis(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetAxis(System.String)");
        return binding.Get<InputCalls::GetAxis>()(name);
    }
    static float GetAxisRaw(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetAxisRaw(System.String)");
        return binding.Get<InputCalls::GetAxisRaw>()(name);
    }
    static bool GetButtonDown(ManagedString* name) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetButtonDown(System.String)");
        return binding.Get<InputCalls::GetButtonDown>()(name);
    }
    // The button is an index, not a key code, and reaches the native side unchecked.
    static bool GetMouseButton(int32_t button) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButton(System.Int32)");
        return binding.Get<InputCalls::GetMouseButton>()(button);
    }
    static bool GetMouseButtonDown(int32_t button) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButtonDown(System.Int32)");
        return binding.Get<InputCalls::GetMouseButtonDown>()(button);
    }
    static bool GetMouseButtonUp(int32_t button) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetMouseButtonUp(System.Int32)");
        return binding.Get<InputCalls::GetMouseButtonUp>()(button);
    }
    static ManagedString* GetInputString() {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::get_inputString()");
        return binding.Get<InputCalls::get_inputString>()();
    }
    static int32_t GetTouchCount() {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::get_touchCount()");
        return binding.Get<InputCalls::get_touchCount>()();
    }
    // Returns one touch by value, so the caller owns a copy that later input does not alter. The
    // index is passed on unchecked; GetTouches stays within 0 to count - 1.
    static TouchLayout ReadTouch(int32_t index) {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::GetTouch(System.Int32)");
        // Zeroed first, so the result has defined contents even in fields the call leaves
        // unwritten.
        TouchLayout touch{};
        // The result's address comes before the index, in the order InputCalls::GetTouch declares,
        // although the text names the index alone.
        binding.Get<InputCalls::GetTouch>()(&touch, index);
        return touch;
    }
    static void SetIMECompositionMode(int32_t mode) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Input::set_imeCompositionMode(OrvexEngine.IMECompositionMode)");
        binding.Get<InputCalls::set_imeCompositionMode>()(mode);
    }
    static ManagedString* GetCompositionString() {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::get_compositionString()");
        return binding.Get<InputCalls::get_compositionString>()();
    }
    // The position arrives by value and is handed over by address, as the ampersand in the text
    // shows. That address is valid just for the duration of the call.
    static void SetCompositionCursorPos(Vector2Layout position) {
        static ManagedInternalCallBinding binding(
            "OrvexEngine.Input::INTERNAL_set_compositionCursorPos(OrvexEngine.Vector2&)");
        binding.Get<InputCalls::INTERNAL_set_compositionCursorPos>()(&position);
    }
    // A fixed answer that asks nothing of the native side, as is the one for touch support below.
    // The mouse queries in this struct still make their calls whatever this returns.
    static bool GetMousePresent() { return false; }
    static bool GetTouchSupported() { return true; }
    // The position has three components, while the scroll delta below has two; both come back by
    // value.
    static Vector3Layout GetMousePosition() {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::get_mousePosition()");
        return binding.Get<InputCalls::get_mousePosition>()();
    }
    static Vector2Layout GetMouseScrollDelta() {
        static ManagedInternalCallBinding binding("OrvexEngine.Input::get_mouseScrollDelta()");
        return binding.Get<InputCalls::get_mouseScrollDelta>()();
    }
    // An array of the frame's touches, of the class given.
    static ManagedArray* GetTouches(ManagedClass* touchClass) {
        // Read once, so the array's length and the loop's bound are the same number.
        const int32_t count = GetTouchCount();
        // A new array is allocated on each call, even when the count is 0, so code that polls
        // every frame can avoid the allocation with GetTouchCount and ReadTouch.
        ManagedArray* touches = ManagedHeap::NewArray(touchClass, count);
        // Touches are stored in the array by value, one TouchLayout apart, so touchClass must be a
        // value class with elements of that size. With a count of 3, indices 0, 1 and 2 are read
        // in turn, each through its own native call.
        for (int32_t i = 0; i < count; ++i)
            *static_cast<TouchLayout*>(ManagedArrayElementAddress(touches, static_cast<size_t>(i),
                                                                  sizeof(TouchLayout))) = ReadTouch(i);
        return touches;
    }
};

// Adds no fields, so it can be laid over any TouchLayout, including an element of the GetTouches
// array. The getters read the stored copy and make no native call.
struct TouchMembers : TouchLayout {
    int32_t GetFingerId() const { return m_FingerId; }
    Vector2Layout GetPosition() const { return m_Position; }
    Vector2Layout GetDeltaPosition() const { return m_PositionDelta; }
    int32_t GetTapCount() const { return m_TapCount; }
    // The phase is returned as its raw int32 value.
    int32_t GetPhase() const { return m_Phase; }
};

} // namespace Orvex
