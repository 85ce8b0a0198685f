// Assets/missions/MissionStageGachaOpener.h
#pragma once
// The gacha's door to the mission stage screen that opened it for a card: the screen found by its
// object "MissionStage(Clone)" is hidden while the gacha shows and comes back with its gate open.
// Another opener's door installed before this one still serves the gacha opened from elsewhere.
#include "Assets/shop/GachaOpenerView.h"

namespace Game {

class MissionStageGachaOpener final : public GachaOpenerView {
public:
    // Installs the one door, keeping the one it replaces for the other openers.
    static void Install();

    void SuspendView() override;
    void ResumeView() override;

private:
    GachaOpenerView* m_Other = nullptr;
};

} // namespace Game
