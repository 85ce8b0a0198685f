// Classes/Tests/Monkey/MonkeyDeadScreen.cpp
#include "Classes/Tests/Monkey/MonkeyDeadScreen.h"

namespace Game {

// A changed look starts the count afresh, and the press that changed it is not counted. With two
// buttons, 20 presses on one, 19 on the other and one back reach 40.
bool MonkeyDeadScreen::Saw(const Press& press, const Sight& sight) {
    if (sight.look != m_Look) {
        m_Look = sight.look;
        // The set merges equal paths, so its size can be compared with that of the pressed ones.
        m_Buttons = {sight.buttons.begin(), sight.buttons.end()};
        m_Pressed.clear();
        m_BackPressed = false;
        m_Presses = 0;
        return false;
    }
    if (press.kind == Press::Kind::Back) {
        m_BackPressed = true;
        ++m_Presses;
    } else if (press.kind == Press::Kind::Button && m_Buttons.count(press.button) != 0) {
        m_Pressed.insert(press.button);
        ++m_Presses;
    }
    // A screen with nothing to press is the player's other verdict's.
    return !m_Buttons.empty() && m_BackPressed && m_Pressed.size() == m_Buttons.size() &&
           m_Presses >= kPresses;
}

} // namespace Game
