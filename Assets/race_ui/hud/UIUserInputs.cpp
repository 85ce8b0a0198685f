#include "Assets/race_ui/hud/UIUserInputs.h"

namespace Game {

void UIUserInputs::Construct() {
    nitrosMax = 3;
}

void UIUserInputs::SetCameraMove() {
    cameraMoveSet = true;
}

void UIUserInputs::SetReady() {
    isReady = true;
}

} // namespace Game
