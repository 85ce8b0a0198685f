// Assets/clan/UIClanMemberManage.cpp
#include "Assets/clan/UIClanMemberManage.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanFrame.h"
#include "Assets/clan/UIClanMemberManageScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_member_info.h"
#include "Assets/protocol/clan/clan_member_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;
using prop = brask::prop;

// Lets one clan member be given another role or be removed, and tells the member screen how it
// ended. Start reads the chosen member from the clan state and opens the toggles and the kick
// button that the viewer's role allows. Closing or kicking goes through SendEdit, whose answer
// reaches OnEdit: success reloads the member screen and closes, an error opens a message that
// OnOkBtn answers. enableClick stays false from the tap until that message is answered, and
// m_closed lets the closing steps run once.
constexpr int32_t kAuthorityExceeded = 23509;
constexpr int32_t kFired = 1;

// Switches the collider and not the toggle itself, so a disabled toggle still shows its value but
// takes no tap. A null toggle or one without a collider is passed over.
void EnableToggle(UIToggle* toggle, bool enabled) {
    const OrvexEngine::ScriptBehaviour widget(toggle);
    if (!widget)
        return;
    if (const OrvexEngine::Collider collider = widget.gameObject().collider())
        collider.enabled(enabled);
}

// A toggle that is not bound counts as off.
bool IsOn(UIToggle* toggle) {
    return toggle != nullptr && toggle->get_value();
}

void ShowTransform(const OrvexEngine::Transform& transform, bool shown) {
    if (transform)
        transform.gameObject().SetActive(shown);
}

} // namespace

void UIClanMemberManage::Start() {
    ReportScreenFaults(kClanMemberManageScreen, *this);
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    const ClanState* state = ClanManager::GetState();
    const auto* members = state != nullptr && state->mClanMemberList != nullptr
                              ? &state->mClanMemberList->GetClanMemberList()
                              : nullptr;
    // A row's index past a list that shrank meanwhile: nothing to manage, the member screen's input back.
    if (members == nullptr || state->mEditMemberIndex < 0 ||
        state->mEditMemberIndex >= static_cast<int32_t>(members->size())) {
        Close();
        return;
    }
    // The reference into the list is used in this method only; authority and memberNo are copied,
    // so a list that changes later does not change whom the request names.
    const brask::protocol::clan_member_info& member = *(*members)[static_cast<size_t>(state->mEditMemberIndex)];
    authority = member.GetPropTable(prop::clan_authority);
    memberNo = member.GetPlayerNo();
    if (labelNickname != nullptr) {
        // A nickname is the player's own text: with markup off, codes in it are shown as written.
        labelNickname->markup = false;
        labelNickname->text = Orvex::ManagedStringFromUTF8(ToUTF8(member.GetTextTable(prop::nickname)).c_str());
    }
    // All four from the member's role: a master toggle the prefab left on would hand mastership on.
    const struct {
        UIToggle* toggle;
        int32_t role;
    } toggles[] = {{toggleMaster, kMaster}, {toggleSubMaster, kSubMaster}, {toggleHighClanner, kHighClass},
                   {toggleNormalClanner, kNormal}};
    // First every role but the member's own is turned off and all four stop taking taps; the next
    // loop turns on the member's own. For a member who is the master, the master toggle keeps the
    // prefab's value: on, it equals authority, off, nothing is chosen, and closing sends nothing
    // either way.
    for (const auto& [toggle, role] : toggles) {
        if (toggle != nullptr && role != authority)
            toggle->set_value(false);
        EnableToggle(toggle, false);
    }
    for (const auto& [toggle, role] : toggles)
        if (toggle != nullptr && role == authority && role != kMaster)
            toggle->set_value(true);
    const int32_t viewer = state->mClanAuthority;
    // A sub-master gets one toggle and the kick button, and neither for a master or another
    // sub-master.
    if (viewer == kSubMaster && (authority == kHighClass || authority == kNormal)) {
        EnableToggle(toggleSubMaster, true);
        ShowTransform(trKick, true);
    }
    if (viewer == kMaster) {
        for (const auto& [toggle, role] : toggles)
            EnableToggle(toggle, true);
        ShowTransform(trKick, true);
    }
    ShowTransform(trPanel, true);
    // OnClose and OnKick ignore taps until here, when authority and memberNo are filled in.
    enableClick = true;
    // The null check keeps a second handler from being added; DropBackKey needs the stored one to
    // remove it.
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey == nullptr) {
        m_onBackKey = back->AddOwnPopups(kClanMemberManageScreen, *this,
                                         MakeDelegate<OnBackKeyEvent>(this, &UIClanMemberManage::BackEvent));
    }
}

void UIClanMemberManage::OnDestroy() {
    RemovePopupDelegate();
    DropBackKey();
}

// Close, LoadPanel and OnDestroy all come here; clearing the field makes the later calls do
// nothing.
void UIClanMemberManage::DropBackKey() {
    if (BackKeyEventHandler* back = BackKeyEventHandler::GetInstance(); back != nullptr && m_onBackKey != nullptr)
        back->remove_onPopupBackKeyEvent(m_onBackKey);
    m_onBackKey = nullptr;
}

// Two toggles on are no choice: with master and sub-master both on the count is 2 and the result
// kNoRole, so closing changes nothing. kNoRole is -1 because 0 is a real role, the master.
int32_t UIClanMemberManage::ChosenAuthority() const {
    const struct {
        UIToggle* toggle;
        int32_t role;
    } order[] = {{toggleMaster, kMaster}, {toggleHighClanner, kHighClass}, {toggleNormalClanner, kNormal},
                 {toggleSubMaster, kSubMaster}};
    int32_t chosen = kNoRole;
    int32_t on = 0;
    for (const auto& [toggle, role] : order) {
        if (!IsOn(toggle))
            continue;
        ++on;
        if (chosen == kNoRole)
            chosen = role;
    }
    return on == 1 ? chosen : kNoRole;
}

void UIClanMemberManage::OnClose() {
    if (!enableClick)
        return;
    // Cleared before the coroutine starts, so that a second tap cannot send the change twice.
    enableClick = false;
    Game::StartCoroutine<&UIClanMemberManage::ChangeCloseButton>(*this);
}

Orvex::ManagedCoroutine UIClanMemberManage::ChangeCloseButton() {
    // A normal member (3) with the sub-master toggle on gives 1, which differs, and SendEdit(1, 0)
    // goes out; with the normal toggle still on the pop-up just closes.
    const int32_t chosen = ChosenAuthority();
    if (chosen == kNoRole || chosen == authority)
        Close();
    else
        SendEdit(chosen, 0);
    co_return;
}

void UIClanMemberManage::OnKick() {
    if (!enableClick)
        return;
    enableClick = false;
    // The toggles are not read: a removal carries kNoRole with the fire flag.
    SendEdit(kNoRole, kFired);
}

void UIClanMemberManage::SendEdit(int32_t newAuthority, int32_t fire) {
    ClanState* state = ClanManager::GetState();
    // Without a clan state no answer would come to give the input back, so it is given back here.
    if (state == nullptr) {
        enableClick = true;
        return;
    }
    // Set before the request goes out, so that OnEdit clears it however soon the answer comes.
    m_requesting = true;
    const HeldBehaviour self(this);
    // The answer may come after the pop-up is gone; the callback holds it through HeldBehaviour
    // and checks it before use.
    state->RequestPlayerEidtClanMamber(
        [self](int32_t result) {
            if (self)
                static_cast<UIClanMemberManage*>(self.GetLayout())->OnEdit(result);
        },
        newAuthority, fire, memberNo);
}

void UIClanMemberManage::OnEdit(int32_t result) {
    // Cleared for an error too, so that cancel works again while the message is open, though
    // enableClick is still false.
    m_requesting = false;
    if (result != 1) {
        ShowErrorResult(result);
        return;
    }
    // Reload comes before Close, which hands the member screen its input and destroys this pop-up.
    if (ClanComponentAlive(mClanMemer) && memberScreenReload != nullptr)
        memberScreenReload(mClanMemer);
    Close();
}

// Ignored while a change is out: its answer still reloads the member screen and closes the pop-up.
void UIClanMemberManage::OnCancle() {
    if (m_requesting)
        return;
    Close();
}

void UIClanMemberManage::Close() {
    // Close can be reached from an answer, a cancel and Start; a second call must not give the
    // member screen its input again.
    if (m_closed)
        return;
    m_closed = true;
    if (ClanComponentAlive(mClanMemer) && memberScreenInput != nullptr)
        memberScreenInput(mClanMemer);
    DropBackKey();
    RemovePopupDelegate();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

void UIClanMemberManage::ShowErrorResult(int32_t resultCode) {
    // The type decides what OnOkBtn does. ErrorText may change it; the text for kAuthorityExceeded
    // leaves it at the default, which only gives input back.
    int32_t popupType = ClanFrame::kPopupDefault;
    const std::string text = resultCode == kAuthorityExceeded ? Localization::Localize("CLAN_POPUP_OVERSUB")
                                                              : ClanFrame::ErrorText(resultCode, popupType);
    // With no pop-up manager nobody could press OK, so the answer is taken as given at once.
    if (popupUIManager == nullptr) {
        OnOkBtn(popupType);
        return;
    }
    // Subscribed before the message opens, so that its answer finds a listener.
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanMemberManage::OnOkBtn, &UIClanMemberManage::OnOkBtn);
    popupUIManager->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"), text,
                                    Localization::Localize("OK"), popupType, this);
}

void UIClanMemberManage::OnOkBtn(int32_t popupType) {
    // An expired season leads to the clan panel and a lost clan to the main one. enableClick stays
    // false while the panel loads; LoadPanel restores it if that fails.
    if (popupType == ClanFrame::kPopupSeasonExpired || popupType == ClanFrame::kPopupNoClan) {
        RemovePopupDelegate();
        const bool season = popupType == ClanFrame::kPopupSeasonExpired;
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(
            LoadPanel(Orvex::ManagedStringFromUTF8(season ? ClanFrame::kClanBundle : ClanFrame::kMainBundle),
                      Orvex::ManagedStringFromUTF8(season ? ClanFrame::kClannerAsset : ClanFrame::kMainAsset))
                .ToManagedObject());
        return;
    }
    enableClick = true;
    RemovePopupDelegate();
}

void UIClanMemberManage::RemovePopupDelegate() {
    m_popupSubscription.Unsubscribe();
}

// The next panel in place of the member screen and this pop-up; nothing when it cannot be loaded,
// the pop-up then taking input again.
Orvex::ManagedCoroutine UIClanMemberManage::LoadPanel(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName) {
    // Shared between this coroutine and the loader's callback, which puts the prefab in it; it is
    // read only after the wait.
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  bundleName, assetName, AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    // The new panel goes under this pop-up's parent, not under the pop-up, which is destroyed
    // below.
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    // Checked before anything is taken down, so a failed load leaves both the member screen and
    // the pop-up in place.
    if (!prefab || !parent) {
        enableClick = true;
        co_return;
    }
    if (ClanComponentAlive(mClanMemer) && memberScreenDestroy != nullptr)
        memberScreenDestroy(mClanMemer);
    UITools::AddChild(parent.gameObject(), prefab);
    // Marks the pop-up closed without calling Close, which would hand input to the member screen
    // just destroyed.
    m_closed = true;
    RemovePopupDelegate();
    DropBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

// The serialized fields are the ones that kClanMemberManageScreen binds to widgets; the plain ones
// are filled in at run time.
ORVEX_SCRIPT_CLASS(UIClanMemberManage) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIClanMemberManage")
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(toggleHighClanner)
        ORVEX_SERIALIZED_FIELD(toggleNormalClanner)
        ORVEX_SERIALIZED_FIELD(toggleSubMaster)
        ORVEX_SERIALIZED_FIELD(toggleMaster)
        ORVEX_SERIALIZED_FIELD(labelNickname)
        ORVEX_FIELD(authority)
        ORVEX_FIELD(memberNo)
        ORVEX_SERIALIZED_FIELD(trKick)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_FIELD(mClanMemer)
        ORVEX_FIELD(popupUIManager)
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(m_requesting)
        ORVEX_FIELD(m_closed)
        ORVEX_FIELD(m_popupSubscription)
        ORVEX_FIELD(m_onBackKey)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(OnCancle)
        ORVEX_METHOD(OnKick)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeCloseButton)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(RemovePopupDelegate);
}

} // namespace Game
