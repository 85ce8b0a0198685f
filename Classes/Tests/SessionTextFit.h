// Classes/Tests/SessionTextFit.h
#pragma once
// What the session's player checks on every screen it takes a picture of: each shown label's text,
// as drawn, stands within its widget or else within the backdrop it is written on (the nearest
// sprite behind it, a button or a pop-up's panel), and within the list's clip or the screen; and no
// list draws rows past the ground it stands on (the screen's panel or a pop-up's, else the screen). One line
// a fault, naming the widget's path and the text.
#include <string>
#include <vector>

namespace Game {

std::vector<std::string> TextsAndListsPastTheirBounds();

} // namespace Game
