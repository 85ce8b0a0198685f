#include "Runtime/Input/HardwareKeyInput.h"

#include "Platform/AppFramework/HardwareKeyboard.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"

namespace Orvex {

void PollHardwareKeys(InputManager& input) {
    for (const auto& [name, down] : HardwareKeyboard::Instance().TakeChanges()) {
        // Keys the input manager has no name for are not the game's.
        if (const int32_t key = StringToKey(name); key != 0)
            input.SetKeyState(key, down);
    }
}

} // namespace Orvex
