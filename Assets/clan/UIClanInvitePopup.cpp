// Assets/clan/UIClanInvitePopup.cpp
#include "Assets/clan/UIClanInvitePopup.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/UIClanInvitePopupScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIInput.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// A null input reads as an empty string, so a prefab without the nickname field leaves Invite
// switched off and makes OnInvite return early.
std::string Typed(const UIInput* input) {
    return input != nullptr ? Orvex::ManagedStringToUTF8(const_cast<UIInput*>(input)->get_value()) : std::string();
}

} // namespace

void UIClanInvitePopup::Start() {
    ReportScreenFaults(kClanInvitePopupScreen, *this);
    clanMgr = ClanManager::get_instance();
    if (trPanel)
        trPanel.gameObject().SetActive(true);
    if (inputNickname != nullptr)
        EventDelegate::Add(inputNickname->onChange,
                           MakeDelegate<EventDelegate::Callback>(this, &UIClanInvitePopup::OnInputChange));
    enableClick = true;
    // Invite starts off because nothing has been typed yet; from here on only OnInputChange
    // switches it, after each change of the text.
    EnableInvite(false);
    // The null check on m_onBackKey keeps this to one subscription. The returned delegate is
    // stored because the same one must be handed back in DropBackKey.
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey == nullptr) {
        m_onBackKey = back->AddOwnPopups(kClanInvitePopupScreen, *this,
                                         MakeDelegate<OnBackKeyEvent>(this, &UIClanInvitePopup::BackEvent));
    }
}

void UIClanInvitePopup::OnDestroy() {
    DropBackKey();
}

// Runs from OnClose and again from OnDestroy. Clearing the pointer makes the second call do
// nothing, and it is cleared even when the handler itself no longer exists.
void UIClanInvitePopup::DropBackKey() {
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey != nullptr)
        back->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

// Switches only the button's collider, so Invite stays visible but takes no presses while off. A
// missing panel, button or collider is passed over.
void UIClanInvitePopup::EnableInvite(bool enabled) {
    const OrvexEngine::Transform invite =
        trPanel ? trPanel.Find(OrvexEngine::String("Invite")) : OrvexEngine::Transform();
    if (!invite)
        return;
    if (const OrvexEngine::Collider collider = invite.gameObject().collider())
        collider.enabled(enabled);
}

void UIClanInvitePopup::OnInputChange() {
    EnableInvite(!Typed(inputNickname).empty());
}

void UIClanInvitePopup::OnInvite() {
    ClanState* state = ClanManager::GetState();
    const std::string nickname = Typed(inputNickname);
    // Nothing sets enableClick back to true after a send: every answer ends in OnClose, so one
    // pop-up sends at most one invitation.
    if (!enableClick || state == nullptr || nickname.empty())
        return;
    enableClick = false;
    // The answer goes to the member screen even when the pop-up closed meanwhile, with the nickname
    // as it was sent.
    const HeldBehaviour self(this);
    // The callback uses this copy and the static inviteResult, so it needs no member of the pop-up
    // once that is gone.
    const OrvexEngine::ScriptBehaviour member(clanMember);
    const std::u16string invitee = ToUTF16(nickname);
    // The request gets a pointer to a local string, which is valid only until this method returns.
    state->RequestPlayerClanInvite(
        [self, member, nickname](int32_t result) {
            // Exactly one path reports the answer: a live pop-up goes through OnInviteComplete,
            // which also closes it; otherwise the member screen is told directly.
            if (self) {
                static_cast<UIClanInvitePopup*>(self.GetLayout())->OnInviteComplete(result, nickname);
                return;
            }
            if (member && inviteResult != nullptr)
                inviteResult(static_cast<Orvex::ScriptBehaviourLayout*>(member.GetLayout()), result, nickname);
        },
        &invitee);
}

// Reports first and closes second, so the member screen hears the result before inviteClosed. Any
// result closes the pop-up, a failure as well.
void UIClanInvitePopup::OnInviteComplete(int32_t result, const std::string& nickname) {
    if (ClanComponentAlive(clanMember) && inviteResult != nullptr)
        inviteResult(clanMember, result, nickname);
    OnClose();
}

void UIClanInvitePopup::OnClose() {
    if (m_closed)
        return;
    // Set before inviteClosed runs, so a call back into OnClose from there returns at once and the
    // member screen is not told twice.
    m_closed = true;
    if (ClanComponentAlive(clanMember) && inviteClosed != nullptr)
        inviteClosed(clanMember);
    DropBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(UIClanInvitePopup) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanInvitePopup")
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_FIELD(clanMember)
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(inputNickname)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_closed)
        ORVEX_METHOD(OnInputChange)
        ORVEX_METHOD(OnInvite)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(BackEvent);
}

} // namespace Game
