// Classes/Tests/Monkey/MonkeyAction.h
#pragma once
// One action of the seeded random player, as its list records it, a line each, so that a replay of
// the list plays the same actions: points are the game screen's pixels from its lower left, which
// the window input maps to the window as the shell shows the screen.
#include <optional>
#include <string>

namespace Game {

struct MonkeyAction {
    enum class Kind { Click, Drag, Back, Turn, Type, Wait };

    Kind kind = Kind::Click;
    float x = 0, y = 0;
    // Where a drag ends.
    float toX = 0, toY = 0;
    // What a Type action types.
    std::string text;
    // The widget a click aimed at, for the reader of the list; a replay uses the point.
    std::string aim;

    // "<number>\t<kind>\t<arguments>", the arguments apart by tabs.
    std::string Format(int number) const;
    // The action of such a line, or none for a line that is not one.
    static std::optional<MonkeyAction> Parse(const std::string& line);
};

} // namespace Game
