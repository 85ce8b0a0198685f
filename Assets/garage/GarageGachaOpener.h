// Assets/garage/GarageGachaOpener.h
#pragma once
// The garage as the gacha reaches it: the gacha's set-up hides the open garage screen
// ("DualGarage(Clone)") and its close shows it again, through the shop's door.
#include "Assets/shop/GachaOpenerView.h"

namespace Game {

class GarageGachaOpener : public GachaOpenerView {
public:
    void SuspendView() override;
    void ResumeView() override;

    // Installs the garage's opener in the shop's door.
    static void Install();
};

} // namespace Game
