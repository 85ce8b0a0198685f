// Classes/Tests/Monkey/MonkeyDeadScreen.h
#pragma once
// Whether the seeded random player stands on a screen that leaves it no way on or back: the same
// look after many of its presses on that screen's buttons and the back key, every one of its
// buttons and the back key among them. Fed once an action has settled, with what the player sees
// then and what the action pressed.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Game {

class MonkeyDeadScreen {
public:
    // Presses on one look, each of its buttons and the back key among them, past which the screen
    // is dead.
    static constexpr int32_t kPresses = 40;

    // What the player sees: a look that changes with anything a press may change (the level, the
    // buttons and where they stand, the widgets shown, the labels' texts, the sprites' names), and
    // the paths of the buttons it can press.
    struct Sight {
        std::string look;
        std::vector<std::string> buttons;
    };
    // What the settled action pressed: one of the screen's buttons by its path, the back key, or
    // nothing that counts (a point beside the buttons, a drag, a turn, a wait, an input the game
    // never took).
    struct Press {
        enum class Kind { Other, Button, Back } kind = Kind::Other;
        std::string button;
    };

    // True once the screen seen is dead.
    bool Saw(const Press& press, const Sight& sight);

private:
    std::string m_Look;
    std::set<std::string> m_Buttons;
    std::set<std::string> m_Pressed;
    bool m_BackPressed = false;
    int32_t m_Presses = 0;
};

} // namespace Game
