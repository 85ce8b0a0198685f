// Classes/Tests/AwaitedInput.cpp
#include "Classes/Tests/AwaitedInput.h"

#include "Classes/UI/Keyboard.h"
#include "OrvexEngine/Api/Input.h"

namespace Game {

// Looks at the input once and does not wait, so the caller asks again until it is true. The typed
// text matters only for Typed, and Nothing counts as seen at once.
bool SeenInTheGame(AwaitedInput awaited, const std::string& typed) {
    switch (awaited) {
    case AwaitedInput::FingerDown:
        return OrvexEngine::Input::touchCount() > 0;
    case AwaitedInput::FingerUp:
        return OrvexEngine::Input::touchCount() == 0;
    case AwaitedInput::BackDown:
        return OrvexEngine::Input::GetKey(OrvexEngine::KeyCode::Escape);
    case AwaitedInput::BackUp:
        return !OrvexEngine::Input::GetKey(OrvexEngine::KeyCode::Escape);
    case AwaitedInput::Typed: {
        const Orvex::KeyboardDelegate* keyboard = Orvex::KeyboardDelegate::Existing();
        // The whole text must match: with "ab" of an awaited "abc" entered, the answer is still
        // false. The null test comes first because there may be no keyboard yet.
        return keyboard != nullptr && keyboard->IsActive() && keyboard->GetText() == typed;
    }
    case AwaitedInput::Nothing:
        break;
    }
    return true;
}

} // namespace Game
