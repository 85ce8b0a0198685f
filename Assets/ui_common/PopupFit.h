// Assets/ui_common/PopupFit.h
#pragma once
// A common pop-up's form grown, within the layout its UI root keeps on the screen, to hold its title and text as they are laid:
// its ground and frame grow, and the text's box with them; the title, the notice mark and the
// close button move up and out to the corners, the buttons down. Each fit starts from the form as
// built, undoing the growth the last one gave.
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>

namespace Game {

struct PopupGrowth {
    int32_t width = 0;
    int32_t height = 0;
};

namespace PopupFit {

// The form fitted to its labels' texts, given the growth it holds; answers the growth it holds now.
PopupGrowth Fit(const OrvexEngine::GameObject& form, PopupGrowth held);

} // namespace PopupFit
} // namespace Game
