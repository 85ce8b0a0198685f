// Assets/lobby/MessageCarEffectCloser.h
#pragma once
// The mailbox as the car reveal reaches it when it closes: the open mailbox ("Message(Clone)")
// takes its list and input back.
#include "Assets/garage/CarEffectCloser.h"

namespace Game {

class MessageCarEffectCloser : public CarEffectCloser {
public:
    void CloseCarEffect() override;

    // Fills the garage's door with the mailbox.
    static void Install();
};

} // namespace Game
