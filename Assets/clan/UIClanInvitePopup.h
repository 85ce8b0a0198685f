// Assets/clan/UIClanInvitePopup.h
#pragma once
// The invitation by nickname, "UIClan"/"ClanInvitePopup", over the clan member screen: Invite takes
// presses only while the nickname is not empty, sends one invitation and closes; the member screen
// shows the answer. A close while the invitation is out closes at once, and the answer, when it
// comes, still reaches a live member screen with the nickname as typed; the screen hears of the
// close once. Its widgets are declared in UIClanInvitePopupScreen.h.
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <string>

namespace Game {

struct ClanManager;
struct OnBackKeyEvent;
struct UIInput;

struct UIClanInvitePopup : Orvex::ScriptBehaviourLayout {
    // The member screen hears the answer and the close through these, which its own source sets
    // when its class is defined; unset, nobody hears them.
    static inline void (*inviteResult)(Orvex::ScriptBehaviourLayout* clanMember, int32_t result,
                                       const std::string& nickname) = nullptr;
    static inline void (*inviteClosed)(Orvex::ScriptBehaviourLayout* clanMember) = nullptr;

    OrvexEngine::Transform trPanel;
    Orvex::ScriptBehaviourLayout* clanMember;
    ClanManager* clanMgr;
    UIInput* inputNickname;
    bool enableClick;
    OnBackKeyEvent* m_onBackKey;
    bool m_closed;

    void Start();
    void Update() {}
    void OnDestroy();

    void OnInputChange();
    void OnInvite();
    void OnInviteComplete(int32_t result, const std::string& nickname);
    void OnClose();
    void BackEvent() { OnClose(); }

private:
    void EnableInvite(bool enabled);
    void DropBackKey();
};

} // namespace Game
