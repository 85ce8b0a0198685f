// Assets/missions/MissionStageGachaOpener.h
#pragma once
// The gacha's door to the mission stage screen that opened it for a card: the screen found by its
// object "MissionStage(Clone)" is hidden while the gacha shows and comes back with its gate open.
#include "Assets/shop/GachaOpenerView.h"

namespace Game {

class MissionStageGachaOpener final : public GachaOpenerView {
public:
    static constexpr const char* kScreenName = "MissionStage(Clone)";

    // Installs the stage screen's opener in the shop's door.
    static void Install();

    void SuspendView() override;
    void ResumeView() override;
};

} // namespace Game
