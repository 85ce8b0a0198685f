// Assets/crew/InviteRewardDoor.h
#pragma once
// The start-up's invitation-reward step, answered by the friend data manager: its rules and
// channels kept, and inviting offered exactly when an invited friend earns a reward.
#include "Assets/startup/ReceptionDoors.h"

namespace Game {

class InviteRewardDoor final : public InviteRewardRequests {
public:
    void RequestInviteRewardInfo(ReceptionCallback OnComplete) override;

    // Fills the start-up's door with the friend data manager's request.
    static void Install();
};

} // namespace Game
