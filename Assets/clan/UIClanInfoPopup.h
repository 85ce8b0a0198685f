// Assets/clan/UIClanInfoPopup.h
#pragma once
// The clan info pop-up in its least form, opened from a clan invitation: it shows the inviting
// clan's name and answers the invitation with a join (reply 0, by the invitation's message
// number); joining or closing hands back to the opener through its door.
#include "Assets/kit/NativeBox.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace brask::protocol {
class clan_info;
}

namespace Game {

// A clan record as a script value.
struct ClanInfoBox : NativeBoxOf<brask::protocol::clan_info> {};

struct UIClanInfoPopup : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kReplyAccept = 0;

    Orvex::ScriptBehaviourLayout* uiMessageManager;
    ClanInfoBox* clanInfo;
    int32_t messageNo;

    void Start();
    void JoinClan();
    void Close();
};

} // namespace Game
