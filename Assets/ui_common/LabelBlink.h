// Assets/ui_common/LabelBlink.h
#pragma once
// The hard blink of the countdown clocks' labels: red, fully shown for the first 0.3 of each
// bounce-eased one-second cycle and hidden for the rest, through an alpha tween on the label's object.
namespace Game {

struct UILabel;

class LabelBlink {
public:
    // Turns the label red and loops its alpha tween, adding one when the object has none.
    static void Start(UILabel& label);
    // White and fully shown again, the tween back at its start and disabled.
    static void Stop(UILabel& label);
};

} // namespace Game
