// Assets/lobby/MessageItemTrigger.h
#pragma once
// The relay on each row of the mailbox's list: a press plays the button sound and hands the row's
// message number to the mailbox.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct MessageUIManager;

struct MessageItemTrigger : Orvex::ScriptBehaviourLayout {
    // Found once, when still null or gone with an earlier mailbox.
    static inline MessageUIManager* msgUIManager = nullptr;

    int32_t msgNo;

    void Start();
    void SelectMessage();
};

} // namespace Game
