// Assets/clan/UIClanReqJoinTrigger.h
#pragma once
// One join-request row of the clan member screen: its accept and deny buttons hand the applicant's
// player number, which the screen set when it drew the row, to the member screen.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct UIClanMember;

struct UIClanReqJoinTrigger : Orvex::ScriptBehaviourLayout {
    // The member screen every row reports to, found again once the screen it named is gone.
    static inline UIClanMember* uiClanMember = nullptr;

    int64_t selectedPlayerNo;

    void Start();
    void AcceptPlayer();
    void DenyPlayer();

private:
    static UIClanMember* Screen();
};

} // namespace Game
