// Runtime/Input/InputManager.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

// One named virtual axis or button as the project stores it. Keys are held as key codes and
// stored by name, so stored records survive renumbering of the codes.
struct InputAxis {
    static const char* GetTypeString() { return "InputAxis"; }

    EngineString m_Name;
    EngineString descriptiveName;
    EngineString descriptiveNegativeName;
    int32_t positiveButton = 0;
    int32_t negativeButton = 0;
    int32_t altPositiveButton = 0;
    int32_t altNegativeButton = 0;
    int32_t joyNum = 0;
    int32_t type = 0;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The smallest stored axis: seven empty strings, three floats, two bytes aligned, three ints. A
// stored axis count is checked against this before the list grows.
template <>
constexpr size_t MinimumStoredSize<InputAxis>() {
    return 7 * 4 + 3 * 4 + 4 + 3 * 4;
}

using InputAxes = std::vector<InputAxis, STLAllocator<InputAxis, kMemInput>>;

// The global manager of input (manager-context slot 1): the stored list of named axes, the mouse
// position, the quit request, and the per-frame input steps the player loop runs.
class InputManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 13;

    InputManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // The axes hold no references: only the base is visited.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Per axis keeps the value of greatest magnitude over all input sources, then updates each source.
    virtual void UpdateAxes() {}
    // Clears the pressed-this-frame and released-this-frame key states and the frame's typed text.
    virtual void ClearFrameState() {}

    InputAxes& GetAxes() { return m_Axes; }
    const InputAxes& GetAxes() const { return m_Axes; }

    float GetMousePositionX() const { return m_MousePositionX; }
    float GetMousePositionY() const { return m_MousePositionY; }
    void SetMousePosition(float x, float y) {
        m_MousePositionX = x;
        m_MousePositionY = y;
    }

    // Set by a quit; the shell reads it after each frame.
    bool ShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    InputAxes m_Axes;
    float m_MousePositionX = 0.0f;
    float m_MousePositionY = 0.0f;
    bool m_ShouldQuit = false;
};

ORVEX_DECLARE_CLASS(InputManager)

} // namespace Orvex
