// Assets/clan/UIClanInfoPopup.cpp
#include "Assets/clan/UIClanInfoPopup.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanInfoPopupOpener.h"
#include "Assets/clan/ClanInfoPopupOwner.h"
#include "Assets/clan/UIClanAtlasLoader.h"
#include "Assets/clan/UIClanInfoPopupScreen.h"
#include "Assets/clan/UIClanRanking.h"
#include "Assets/clan/UIClanRecommend.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;

// Shows a clan's record in a pop-up, lets the player join and reports back to the opener. The list
// screens hand over the record and themselves through ClanListInfoOpener; Start then gets the
// atlas and goes on in Start2, which fills the labels, raises enableClick and takes the back key.
// Joining is a reply to an invitation when uiMessageManager is set, and a request to the clan
// otherwise. Success leads to Close, failure to an error pop-up whose OK raises the gate again.
// m_closed lets Close do its work once.
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

// The value becomes argument {0} of the localized text: "Wait {0}" with "2 h" gives "Wait 2 h".
std::string LocalizeWithText(std::string_view key, const std::string& value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(value.c_str())};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

// Markup off where the text is another player's: a clan's name and welcome are its founders'.
void SetText(const GameObject& panel, const char* path, const std::string& text, bool markup = true) {
    // A path without a label below the panel is passed over, and the other labels are still
    // filled.
    if (UILabel* label = UITools::FindChildComponent<UILabel>(panel, path)) {
        // With markup off a clan named "[ff0000]Ace" shows its brackets and does not turn red.
        label->markup = markup;
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

// The list screens' pop-up told its clan and which of them opened it.
class ClanListInfoOpener final : public ClanInfoPopupOpener {
public:
    bool Attach(GameObject popup, std::shared_ptr<brask::protocol::clan_info> clan,
                Orvex::ScriptBehaviourLayout& opener) override {
        UIClanInfoPopup* info = popup ? popup.GetComponent<UIClanInfoPopup>() : nullptr;
        if (info == nullptr || clan == nullptr)
            return false;
        const GameObject screen = OrvexEngine::ScriptBehaviour(&opener).gameObject();
        // The component found must be the opener itself, not merely one of that type on its
        // object, before the pointer is kept under that type. An opener of any other class is
        // refused.
        if (UIClanRecommend* recommend = screen.GetComponent<UIClanRecommend>(); recommend == &opener)
            info->uiClanRecommend = recommend;
        else if (UIClanRanking* ranking = screen.GetComponent<UIClanRanking>(); ranking == &opener)
            info->uiClanRanking = ranking;
        else
            return false;
        // Boxed only after the opener was recognised, so a refused call leaves clanInfo as it was.
        info->clanInfo = NewNativeBoxAs<ClanInfoBox>(std::move(clan));
        return true;
    }
};

} // namespace

void UIClanInfoPopup::InstallOpener() {
    // The registry is given only the address, so the object has to live on after this call. Being
    // static, it does, and a second call installs the same one.
    static ClanListInfoOpener opener;
    Orvex::InstallModuleInterface<ClanInfoPopupOpener>(&opener);
}

void UIClanInfoPopup::Start() {
    UIClanAtlasLoader* loader = UIClanAtlasLoader::get_instance();
    auto* next = MakeDelegate<UIClanAtlasLoader::OnComplete>(this, &UIClanInfoPopup::Start2);
    // Without a loader the pop-up goes on at once, so its labels are still filled and its gate
    // still opens.
    if (loader == nullptr) {
        InvokeIfSet(next);
        return;
    }
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(loader->LoadAtlas(next, atlasClan).ToManagedObject());
}

void UIClanInfoPopup::Start2() {
    if (goPanel)
        goPanel.SetActive(true);
    clanMgr = ClanManager::get_instance();
    const GameObject popup = GameObject::Find("Panel-Popup");
    popupUIManager = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    const brask::protocol::clan_info* clan = clanInfo != nullptr ? clanInfo->Get() : nullptr;
    // Without a record the labels keep what the prefab has, but enableClick still goes up below,
    // so the pop-up can be closed.
    if (clan != nullptr && goPanel) {
        SetText(goPanel, "ClanName", ToUTF8(clan->GetTextTable(prop::clan_name)), false);
        SetText(goPanel, "ClanWelcome/Label", ToUTF8(clan->GetTextTable(prop::clan_welcome)), false);
        SetText(goPanel, "Point/Value", std::to_string(clan->GetPropTable(prop::clan_point)));
        const int32_t rank = clan->GetPropTable(prop::clan_rank);
        // A rank of 0 means that there is none to show, hence the dash.
        SetText(goPanel, "Ranking/Value", rank == 0 ? "-" : std::to_string(rank));
        // At 1 a request is already open, so the button offers to cancel it. SendJoin passes the
        // same property on.
        SetText(goPanel, "Join/Label",
                Localization::Localize(clan->GetPropTable(prop::clan_join_request) == 1 ? "CLAN_JOINING_CANCEL"
                                                                                        : "CLAN_JOINING"));
        SetText(goPanel, "Public/Value",
                Localization::Localize(clan->GetPropTable(prop::clan_public) == 1 ? "CLAN_OPENCLAN" : "CLAN_CLOSECLAN"));
        SetText(goPanel, "Aggressive/Value",
                Localization::Localize(clan->GetPropTable(prop::clan_aggresive) == 1 ? "CLAN_ATTEND_CLANBATTLE2"
                                                                                     : "CLAN_NOTATTEND_CLANBATTLE"));
        // Each colour tag is ended by its own [-], so the numbers take the first colour and the
        // words the second: with 12 wins and 3 losses, 12 and 3 stand out from the words after
        // them.
        SetText(goPanel, "Record/MatchCount",
                "[ffbc00]" + std::to_string(clan->GetPropTable(prop::clan_win)) + "[-][ffffff]" +
                    Localization::Localize("CLAN_WIN") + "[-] [ffbc00]" +
                    std::to_string(clan->GetPropTable(prop::clan_lose)) + "[-][ffffff]" +
                    Localization::Localize("CLAN_LOST") + "[-]");
        const DataStore* store = DataManager::GetStore();
        SetText(goPanel, "MemberCount/Sprite/Value",
                std::to_string(clan->GetPropTable(prop::clan_member_count)) + "/" +
                    std::to_string(store != nullptr ? store->clanMaxPlayerCount() : 0));
        SetText(goPanel, "LimitRank/Value/Label", std::to_string(clan->GetPropTable(prop::clan_limit_level)));
    }
    if (const GameObject join = goPanel ? UITools::FindChild(goPanel, "Join") : GameObject())
        join.SetActive(JoinShown());
    enableClick = true;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(atlasClan != nullptr ? OrvexEngine::ScriptBehaviour(atlasClan).gameObject().name()
                                                       : Orvex::ManagedStringFromUTF8("UIClanAtlas"));
    // The test for null keeps a second run from registering again, which would overwrite the
    // delegate needed to remove the first.
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey == nullptr) {
        m_onBackKey = back->AddOwnPopups(kClanInfoPopupScreen, *this,
                                         MakeDelegate<OnBackKeyEvent>(this, &UIClanInfoPopup::BackEvent));
    }
}

// Attach never sets uiMessageManager, so a pop-up opened from a list only through it answers false
// here.
bool UIClanInfoPopup::FromMailbox() const {
    return uiMessageManager != nullptr;
}

bool UIClanInfoPopup::JoinShown() const {
    // An invitation skips the conditions below, so the button shows even for a clan that isn't
    // public.
    if (FromMailbox())
        return true;
    const brask::protocol::clan_info* clan = clanInfo != nullptr ? clanInfo->Get() : nullptr;
    const ClanState* state = ClanManager::GetState();
    const DataStore* store = DataManager::GetStore();
    if (clan == nullptr || state == nullptr || store == nullptr)
        return false;
    // The limit itself is enough: with a limit of 20 the button is hidden at level 19 and shown at
    // 20.
    return clan->GetPropTable(prop::clan_public) == 1 && !state->mHasClan &&
           store->playerLv() >= clan->GetPropTable(prop::clan_limit_level);
}

void UIClanInfoPopup::OnDestroy() {
    // A popup destroyed with its opener, not through Close, still leaves nothing subscribed.
    RemovePopupDelegate();
    // Close clears m_onBackKey after removing it, so a pop-up that went through Close doesn't
    // remove the key twice.
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey != nullptr)
        back->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

void UIClanInfoPopup::OnJoin() {
    if (!enableClick)
        return;
    // Down until the outcome is known. SendJoin raises it when there is nothing to send and
    // OnOkBtn after a failure; success closes the pop-up.
    enableClick = false;
    Game::StartCoroutine<&UIClanInfoPopup::ChangeJoinButton>(*this);
}

Orvex::ManagedCoroutine UIClanInfoPopup::ChangeJoinButton() {
    SendJoin();
    co_return;
}

void UIClanInfoPopup::SendJoin() {
    const brask::protocol::clan_info* clan = clanInfo != nullptr ? clanInfo->Get() : nullptr;
    ClanState* state = ClanManager::GetState();
    // No answer will come in this case, so the gate is raised here. Left down, it would block the
    // close button as well.
    if (state == nullptr || clan == nullptr) {
        enableClick = true;
        return;
    }
    // The answer may come after the pop-up was destroyed; the handle is tested before the layout
    // is touched.
    const HeldBehaviour self(this);
    auto answer = [self](int32_t result, int32_t remain, bool requested) {
        if (self)
            static_cast<UIClanInfoPopup*>(self.GetLayout())->OnJoinComplete(result, remain, requested);
    };
    // An invitation is answered by its message number alone, although the test above wants the
    // clan record for it too. A join from a list goes by the clan's number.
    if (FromMailbox())
        state->RequestPlayerClanInviteReply(answer, messageNo, kReplyAccept);
    else
        state->RequestPlayerJoinClan(answer, clan->GetPropTable(prop::clan_no),
                                     clan->GetPropTable(prop::clan_join_request));
}

void UIClanInfoPopup::OnJoinComplete(int32_t result, int32_t clanJoinRemainTime, bool isJoinRequest) {
    // Close may have run while the answer was on its way. The opener has been told by then, so the
    // late answer is dropped.
    if (m_closed)
        return;
    if (result == 1) {
        // Has to come before Close, which hands this value to the recommend screen.
        mIsJoinRequested = isJoinRequest;
        Close();
        return;
    }
    ShowErrorResult(result, Localization::Localize("CLAN_JOIN_POPUP_DESC"), JoinFailureText(result, clanJoinRemainTime));
}

std::string UIClanInfoPopup::JoinFailureText(int32_t result, int32_t clanJoinRemainTime) {
    switch (result) {
    case 23519: return Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC1");
    case 23507: return Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC2");
    case 23516:
        return LocalizeWithText("CLAN_INVITEMESSAGE_JOINFAIL_DESC3", GetClanJoinRemainTime(clanJoinRemainTime));
    case 23505: return Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC4");
    case 23503: return Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC5");
    case 23518: return Localization::Localize("CLAN_INVITEMESSAGE_JOINFAIL_DESC6");
    // The empty text makes ShowErrorResult fall back to the general message with the code's number
    // in it.
    default: return {};
    }
}

// Shows one unit, rounded down: 7500 seconds give 2 hours, 3599 give 59 minutes and 45 give 0
// minutes. Negative values read as 0 minutes.
std::string UIClanInfoPopup::GetClanJoinRemainTime(int32_t clanJoinRemainTime) {
    if (clanJoinRemainTime >= kSecondsPerHour)
        return LocalizeWithNumber("HOUR", clanJoinRemainTime / kSecondsPerHour);
    return LocalizeWithNumber("MIN", clanJoinRemainTime > 0 ? clanJoinRemainTime / kSecondsPerMinute : 0);
}

void UIClanInfoPopup::ShowErrorResult(int32_t resultCode, const std::string& popUpTitle, const std::string& popUpMsg) {
    const std::string text = popUpMsg.empty() ? LocalizeWithNumber("ERROR_CODE", resultCode) : popUpMsg;
    // With nothing to show the error on, OK is taken as pressed, so the player isn't left with a
    // dead pop-up.
    if (popupUIManager == nullptr) {
        OnOkBtn(kPopupError);
        return;
    }
    // Subscribed before the pop-up opens, with the same handler for both events, so either of them
    // raises the gate again.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanInfoPopup::OnOkBtn, &UIClanInfoPopup::OnOkBtn);
    popupUIManager->OpenSinglePopup(popUpTitle, text, Localization::Localize("OK"), kPopupError, this);
}

void UIClanInfoPopup::OnOkBtn(int32_t) {
    enableClick = true;
    RemovePopupDelegate();
    // A failed reply to an invitation ends the pop-up, while one opened from a list stays for
    // another try.
    if (FromMailbox())
        Close();
}

void UIClanInfoPopup::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

void UIClanInfoPopup::OnClose() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIClanInfoPopup::ChangeCloseButton>(*this);
}

Orvex::ManagedCoroutine UIClanInfoPopup::ChangeCloseButton() {
    Close();
    co_return;
}

void UIClanInfoPopup::Close() {
    if (m_closed)
        return;
    // Set before the openers are told, so a call back into Close from one of them returns at once.
    m_closed = true;
    // The list screen may have gone first, so its component is tested for being alive and not just
    // for null.
    if (ClanComponentAlive(uiClanRecommend))
        uiClanRecommend->OnClanInfoClose(mIsJoinRequested);
    if (ClanComponentAlive(uiClanRanking))
        uiClanRanking->OnClanInfoClose();
    // The mailbox is told through a registered interface, so this code needs nothing of its type.
    if (uiMessageManager != nullptr)
        Orvex::GetModuleInterface<ClanInfoPopupOwner>().OnClanInfoClose(uiMessageManager);
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey != nullptr)
        back->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    RemovePopupDelegate();
    OrvexEngine::Resources::UnloadUnusedAssets();
    Orvex::ManagedHeap::Collect();
}

ORVEX_SCRIPT_CLASS(UIClanInfoPopup) {
    // Installed with the class itself, so the list screens can find the opener before a pop-up of
    // this class exists.
    UIClanInfoPopup::InstallOpener();
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanInfoPopup")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(clanInfo)
        ORVEX_SERIALIZED_FIELD(goPanel)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(uiClanRecommend)
        ORVEX_FIELD(uiClanRanking)
        ORVEX_FIELD(uiMessageManager)
        ORVEX_SERIALIZED_FIELD(atlasClan)
        ORVEX_SERIALIZED_FIELD(messageNo)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(mIsJoinRequested)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_FIELD(m_closed)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnJoin)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate)
        ORVEX_METHOD(ChangeJoinButton)
        ORVEX_METHOD(ChangeCloseButton)
        ORVEX_METHOD(Close);
}

} // namespace Game
