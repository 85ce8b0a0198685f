// Runtime/Input/InputManager.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Input/InputCodes.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Orvex {

using InputAxes = std::vector<InputAxis, STLAllocator<InputAxis, kMemInput>>;

// The global manager of input (manager-context slot 1): which keys are held, went down or up this
// frame, the mouse and the joysticks, the project's stored list of named axes over them, and the
// quit request.
class InputManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 13;

    InputManager(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    // Loaded settings start from a cleared input state.
    void CheckConsistency() override;
    void Reset() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // The axes hold no references: only the base is visited.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The input step of each frame: combines the joysticks into row 0, then evaluates every axis
    // over the frame's delta time.
    virtual void ProcessInput();
    // Clears the pressed-this-frame and released-this-frame key states, the deltas and the frame's
    // typed text.
    virtual void ClearFrameState();

    InputAxes& GetAxes() { return m_Axes; }
    const InputAxes& GetAxes() const { return m_Axes; }
    // Axes are matched by exact name; the one of greatest magnitude answers, the first on a tie.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;

    void SetKeyState(int32_t keyCode, bool down);
    // Held or pressed this frame, so a key pressed and released within one frame still counts.
    // Codes outside the table answer false.
    bool GetKey(int32_t keyCode) const;
    bool GetKeyDown(int32_t keyCode) const;
    bool GetKeyUp(int32_t keyCode) const;

    // Indexes outside 12 joysticks of 20 axes read 0 and are not written.
    float GetJoystickPosition(int32_t joystick, int32_t axis) const;
    void SetJoystickPosition(int32_t joystick, int32_t axis, float value);

    // Screen pixels, origin at the bottom-left.
    InputVector2 GetMousePosition() const { return m_MousePosition; }
    float GetMousePositionX() const { return m_MousePosition.x; }
    float GetMousePositionY() const { return m_MousePosition.y; }
    void SetMousePosition(float x, float y) { m_MousePosition = {x, y}; }
    InputVector2 GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(float x, float y) { m_MouseDelta = {x, y}; }
    InputVector2 GetScrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(float x, float y) { m_ScrollDelta = {x, y}; }

    const EngineString& GetInputString() const { return m_InputString; }
    const EngineString& GetCompositionString() const { return m_CompositionString; }
    InputVector2 GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(InputVector2 position) { m_CompositionCursorPos = position; }
    int32_t GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int32_t mode) { m_IMECompositionMode = mode; }

    // Set by a quit; the shell reads it after each frame.
    bool ShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    using KeySet = std::bitset<kKeyCodeCount>;

    static bool IsKeyCode(int32_t keyCode) { return keyCode >= 0 && keyCode < kKeyCodeCount; }
    static bool IsInSet(const KeySet& keys, int32_t keyCode) { return IsKeyCode(keyCode) && keys[keyCode]; }
    template <typename Read>
    float PickGreatestMagnitude(std::string_view name, Read read) const;
    void InstallDefaultAxes();
    void CombineJoysticks();

    InputAxes m_Axes;
    KeySet m_HeldKeys;
    KeySet m_KeysDown;
    KeySet m_KeysUp;
    InputVector2 m_MouseDelta = {0.0f, 0.0f};
    InputVector2 m_ScrollDelta = {0.0f, 0.0f};
    InputVector2 m_MousePosition = {0.0f, 0.0f};
    float m_JoystickPositions[kJoystickCount][kJoystickAxisCount] = {};
    EngineString m_InputString;
    EngineString m_CompositionString;
    InputVector2 m_CompositionCursorPos = {0.0f, 0.0f};
    int32_t m_IMECompositionMode = 0;
    bool m_ShouldQuit = false;
};

ORVEX_DECLARE_CLASS(InputManager)

// The manager in its manager-context slot; null while the slot is empty.
InputManager* GetInputManager();

} // namespace Orvex
