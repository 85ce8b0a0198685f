// Assets/clan/UIClanMember.cpp
#include "Assets/clan/UIClanMember.h"

#include "Assets/clan/ClanComponentAlive.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanInvitePopup.h"
#include "Assets/clan/UIClanMemberManage.h"
#include "Assets/clan/UIClanMemberScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_member_info.h"
#include "Assets/protocol/clan/clan_member_list_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIButtonColor.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include <charconv>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using prop = brask::prop;

constexpr int32_t kMemberMaster = 0;
constexpr int32_t kMemberSubMaster = 1;
constexpr int32_t kMemberHighClass = 2;
constexpr Orvex::ColorLayout kMemberPressedGrey{0.5f, 0.5f, 0.5f, 1};

GameObject RowChild(const GameObject& row, const char* path) {
    return row ? UITools::FindChild(row, path) : GameObject();
}

void RowText(const GameObject& row, const char* path, const std::string& text, bool markup = true) {
    if (UILabel* label = row ? UITools::FindChildComponent<UILabel>(row, path) : nullptr) {
        label->markup = markup;
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

void RowShow(const GameObject& row, const char* path, bool shown) {
    if (const GameObject part = RowChild(row, path))
        part.SetActive(shown);
}

// Whether the viewer may open the member's edit button.
bool EditOpen(int32_t viewer, int32_t member) {
    if (viewer == kMemberMaster)
        return member != kMemberMaster;
    if (viewer == kMemberSubMaster)
        return member >= kMemberHighClass;
    return false;
}

std::string InviteText(int32_t resultCode, const std::string& nickname, int32_t& popupType) {
    popupType = ClanFrame::kPopupDefault;
    switch (resultCode) {
    case 1: {
        Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(nickname.c_str())};
        return Orvex::FormatComposite(Localization::Localize("CLAN_INVITE_SUCCESS_DESC"), arguments);
    }
    case 22003: return Localization::Localize("CLAN_INVITE_FAIL_DESC1");
    case 23503: return Localization::Localize("CLAN_INVITE_FAIL_DESC2");
    case 23507: return Localization::Localize("CLAN_INVITE_FAIL_DESC3");
    case 23506: return Localization::Localize("CLAN_INVITE_FAIL_DESC4");
    case 23522: return Localization::Localize("CLAN_INVITE_FAIL_DESC5");
    case ClanFrame::kNoClan:
        popupType = ClanFrame::kPopupNoClan;
        return Localization::Localize("CLAN_BAN_POPUP_DESC");
    default: return LocalizeWithNumber("ERROR_CODE", resultCode);
    }
}

} // namespace

void UIClanMember::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    trGrid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid")) : Transform();
    RequestMembers();
}

void UIClanMember::RequestMembers() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr) {
        FinishFill();
        return;
    }
    const OrvexEngine::ScriptBehaviour self(this);
    clan->RequestPlayerClanMemberList([self](int32_t result, int32_t lastVisitTime) {
        if (self)
            static_cast<UIClanMember*>(self.GetLayout())->OnClanMemberList(result, lastVisitTime);
    });
}

void UIClanMember::OnClanMemberList(int32_t result, int32_t lastVisitTime) {
    if (result != 1) {
        ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
        FinishFill();
        return;
    }
    const ClanState* clan = ClanManager::GetState();
    const DataStore* store = DataManager::GetStore();
    const size_t count = clan != nullptr && clan->mClanMemberList != nullptr ? clan->mClanMemberList->GetClanMemberList().size() : 0;
    if (labelMemberCount != nullptr)
        labelMemberCount->text = Orvex::ManagedStringFromUTF8(
            (std::to_string(count) + "/" + std::to_string(store != nullptr ? store->clanMaxPlayerCount() : 0)).c_str());
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(SetMemberInfo(lastVisitTime).ToManagedObject());
}

std::string UIClanMember::GetLastLogin(int64_t lastLoginTime) {
    const int64_t days = (Common::Util::GetCompensationTime() - Common::Util::TimestampToDateTime(lastLoginTime)) / kSecondsPerDay;
    return days >= 1 ? LocalizeWithNumber("CLAN_REMAINTIME", static_cast<int32_t>(days)) : Localization::Localize("CLAN_TODAY");
}

Orvex::ManagedCoroutine UIClanMember::SetMemberInfo(int32_t lastVisitTime) {
    co_yield WaitForEndOfFrame();
    if (trGrid)
        for (int32_t index = trGrid.childCount() - 1; index >= 0; --index)
            OrvexEngine::Object::Destroy(trGrid.GetChild(index).gameObject());
    const ClanState* clan = ClanManager::GetState();
    const int32_t viewer = clan != nullptr ? clan->mClanAuthority : -1;
    const auto* members = clan != nullptr && clan->mClanMemberList != nullptr ? &clan->mClanMemberList->GetClanMemberList()
                                                                              : nullptr;
    int32_t rowNumber = 0;
    for (size_t at = 0; members != nullptr && trGrid && at < members->size(); ++at) {
        const brask::protocol::clan_member_info& member = *(*members)[at];
        const GameObject row = UITools::AddChild(trGrid.gameObject(), prefMemberItem);
        if (!row)
            continue;
        row.name(std::to_string(rowNumber++));
        row.SetActive(true);
        const int32_t authority = member.GetPropTable(prop::clan_authority);
        const int32_t titleCar = member.GetPropTable(prop::title_car_no);
        RowText(row, "Left/Rank", std::to_string(member.GetPropTable(prop::player_lv)));
        RowText(row, "Left/Name", ToUTF8(member.GetTextTable(prop::nickname)), false);
        RowText(row, "Left/Authority/Label", ClanManager::GetClanAuthorityString(authority));
        RowText(row, "Left/LastLogin", GetLastLogin(member.GetPropTable(prop::last_login_time)));
        RowText(row, "Car/Lv", std::to_string(member.GetPropTable(prop::car_lv)));
        if (UISprite* grade = UITools::FindChildComponent<UISprite>(row, "Car/Grade"))
            grade->spriteName = Orvex::ManagedStringFromUTF8(("cup_list_car_c" + std::to_string(titleCar / 1000 - 1)).c_str());
        if (member.GetPropTable(prop::clan_entry_player) == 1)
            RowShow(row, "Left/Entry", true);
        RowShow(row, "Left/New", member.GetPropTable(prop::clan_joined_at) > lastVisitTime);
        const bool own = member.GetPlayerNo() == AuthConnector::playerID;
        const GameObject edit = RowChild(row, "Edit");
        if (!own && EditOpen(viewer, authority) && edit) {
            UITools::AddWidgetCollider(edit);
            if (UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(edit)) {
                message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
                message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UIClanMember::OnClanMember>());
            }
            if (UIButtonColor* colour = UITools::AddMissingComponent<UIButtonColor>(edit))
                colour->pressed = kMemberPressedGrey;
        } else if (!(viewer == kMemberMaster && authority == kMemberMaster && !own)) {
            RowShow(row, "Edit/Dim", true);
        }
        if (own)
            RowShow(row, "Edit/Dim", true);
        else
            RowShow(row, "Left/Dim", true);
    }
    co_yield WaitForEndOfFrame();
    if (UIGrid* grid = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        grid->repositionNow = true;
    co_yield WaitForEndOfFrame();
    ShowClanInvite();
    if (goPanelTop)
        goPanelTop.SetActive(true);
    if (goPanel)
        goPanel.SetActive(true);
    FinishFill();
}

void UIClanMember::ShowClanInvite() {
    const ClanState* clan = ClanManager::GetState();
    const bool invites = clan != nullptr && clan->mClanAuthority >= kMemberMaster && clan->mClanAuthority <= kMemberHighClass;
    if (const GameObject invite = goPanelTop ? UITools::FindChild(goPanelTop, "Invite") : GameObject())
        invite.SetActive(invites);
}

void UIClanMember::OnInvite() {
    Gated<&UIClanMember::ChangeInviteButton>();
}

Orvex::ManagedCoroutine UIClanMember::AddPopup(const char* assetName, GameObject& added) {
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(kClanBundle), Orvex::ManagedStringFromUTF8(assetName),
                                  AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    added = prefab ? UITools::AddChild(ClanWidgets::ParentOf(*this), prefab) : GameObject();
}

Orvex::ManagedCoroutine UIClanMember::ChangeInviteButton() {
    GameObject popup;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), AddPopup("ClanInvitePopup", popup));
    UIClanInvitePopup* invite = popup ? popup.GetComponent<UIClanInvitePopup>() : nullptr;
    // A pop-up that did not come leaves nothing to wait for: the screen takes presses again.
    if (invite == nullptr) {
        if (popup)
            UITools::Destroy(popup);
        enableClick = true;
        co_return;
    }
    invite->clanMember = this;
}

void UIClanMember::ShowClanInviteResult(int32_t resultCode, const std::string& nickname) {
    int32_t popupType = ClanFrame::kPopupDefault;
    const std::string text = InviteText(resultCode, nickname, popupType);
    enableClick = false;
    m_popupSubscription.Subscribe(popupUIManager, this, &UIClanMember::OnOkBtn, &UIClanMember::OnOkBtn);
    ClanFrame::OpenSingle(*this, Localization::Localize("CLAN_INVITEMEMBER_BTN").c_str(), text, popupType);
}

void UIClanMember::OnOkBtn(int32_t popupType) {
    if (popupType == ClanFrame::kPopupDefault) {
        if (!TakeOwnPopup(popupType))
            return;
        RemovePopupDelegate();
        enableClick = true;
        return;
    }
    ClanScreen::OnOkBtn(popupType);
}

void UIClanMember::OnClanMember(GameObject go) {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeEditButton(go).ToManagedObject());
}

Orvex::ManagedCoroutine UIClanMember::ChangeEditButton(GameObject goButton) {
    const Transform parent = goButton ? goButton.transform().parent() : Transform();
    const std::string name = parent ? Orvex::ManagedStringToUTF8(parent.name()) : std::string();
    int32_t index = -1;
    std::from_chars(name.data(), name.data() + name.size(), index);
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || index < 0) {
        enableClick = true;
        co_return;
    }
    clan->mEditMemberIndex = index;
    GameObject popup;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), AddPopup("ClanMemberManagePopup", popup));
    UIClanMemberManage* manage = popup ? popup.GetComponent<UIClanMemberManage>() : nullptr;
    if (manage == nullptr) {
        if (popup)
            UITools::Destroy(popup);
        enableClick = true;
        co_return;
    }
    manage->mClanMemer = this;
}

void UIClanMember::Reload() {
    if (trGrid)
        for (int32_t index = trGrid.childCount() - 1; index >= 0; --index)
            OrvexEngine::Object::Destroy(trGrid.GetChild(index).gameObject());
    RequestMembers();
}

void UIClanMember::Destroy() {
    RemovePopupDelegate();
    RemoveBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    UIClanAtlasLoader::UnloadAtlas(atlasClan);
}

ORVEX_SCRIPT_CLASS(UIClanMember) {
    // The pop-ups over the screen report back to it.
    UIClanInvitePopup::inviteResult = [](Orvex::ScriptBehaviourLayout* screen, int32_t result, const std::string& nickname) {
        static_cast<UIClanMember*>(screen)->ShowClanInviteResult(result, nickname);
    };
    UIClanInvitePopup::inviteClosed = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->OnInvitePopupClose();
    };
    UIClanMemberManage::memberScreenInput = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->enableClick = true;
    };
    UIClanMemberManage::memberScreenReload = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->Reload();
    };
    UIClanMemberManage::memberScreenDestroy = [](Orvex::ScriptBehaviourLayout* screen) {
        static_cast<UIClanMember*>(screen)->Destroy();
    };
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanMember")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefMemberItem)
        ORVEX_SERIALIZED_FIELD(goPanel)
        ORVEX_SERIALIZED_FIELD(goPanelTop)
        ORVEX_SERIALIZED_FIELD(labelMemberCount)
        ORVEX_METHOD(Start2)
        ORVEX_METHOD(OnOkBtn)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(ChangeBackButton)
        ORVEX_METHOD(OnInvite)
        ORVEX_METHOD(ChangeInviteButton)
        ORVEX_METHOD(OnClanMember)
        ORVEX_METHOD(Reload)
        ORVEX_METHOD(SetMemberInfo);
}

} // namespace Game
