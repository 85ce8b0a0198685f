// Assets/startup/TextInputDoor.h
#pragma once
// The UI kit's text input as the nickname panel uses it: the panel hands the input its
// per-character validator. The kit's area installs the door through the module-interface registry
// once its inputs take typed text; the default keeps nothing, so only the panel's test input types.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <functional>
#include <string>

namespace Game {

class TextInputDoor {
public:
    // (text so far, index of the new character, the character) to the character kept, or 0.
    using Validator = std::function<char16_t(const std::u16string& text, int32_t charIndex, char16_t ch)>;

    virtual ~TextInputDoor() = default;
    virtual void SetValidator(OrvexEngine::ScriptBehaviour /*input*/, Validator /*validator*/) {}
};

} // namespace Game
