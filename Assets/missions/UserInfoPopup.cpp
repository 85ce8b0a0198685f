// Assets/missions/UserInfoPopup.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/missions/UserInfoPopup.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RequestClosure.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/gc_ls_player_profile_ans.h"
#include "Assets/protocol/account/gc_ls_player_profile_req.h"
#include "Assets/protocol/account/player_profile.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultFlow.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

using brask::prop;
using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;

// A crew member with this job fills the driver's side; one with another job goes to the
// mechanic's.
constexpr int32_t kDriverJob = 1;

// A missing icon gives an empty GameObject, so callers can look up a part without testing the icon
// first.
GameObject PartOf(const UITexture* icon, const char* name) {
    return icon != nullptr ? UITools::FindChild(OrvexEngine::ScriptBehaviour(const_cast<UITexture*>(icon)).gameObject(), name)
                           : GameObject();
}

// Null when the icon, the part or the component on it is missing.
template <typename Widget>
Widget* WidgetOf(const UITexture* icon, const char* name) {
    const GameObject part = PartOf(icon, name);
    return part ? part.GetComponent<Widget>() : nullptr;
}

// Takes down the loading cover that OnUserClicked put up. Both outcomes of a request reach it: a
// refusal through ShowRefusal, a success at the end of OpenDetailPopup.
void EndCover() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->DestroyBeforeMenu(Orvex::ManagedStringFromUTF8(""));
}

// The picture is cleared in two places because SetCrewInfo puts a loaded one on the material,
// while the widget also has a texture of its own.
void ClearIcon(UITexture* icon) {
    if (icon == nullptr)
        return;
    icon->mainTexture = OrvexEngine::Texture2D();
    if (icon->material)
        icon->material.mainTexture(OrvexEngine::Texture2D());
}

std::string TextOf(Orvex::ManagedString* text) {
    return text != nullptr ? Orvex::ManagedStringToUTF8(text) : std::string();
}

} // namespace

// Start of the path: a tap on a user raises the cover, finds the pop-up by its object name and
// hands it the player's number. The answer then fills the pop-up and opens it.
void UserDetailInfoScrollItemTrigger::OnUserClicked() {
    // Number 0 stands for no player; leaving here, before the cover is raised, means there is
    // nothing to take down.
    if (playerNo == 0)
        return;
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowLoadingProgress();
    const GameObject panel = GameObject::Find(UIUserInfoPopupManager::kObjectName);
    UIUserInfoPopupManager* popup = panel ? panel.GetComponent<UIUserInfoPopupManager>() : nullptr;
    // The cover is already up, so this exit goes through ShowRefusal, which ends it. That method
    // is static and works without a pop-up instance; the code shown is then 0.
    if (popup == nullptr) {
        UIUserInfoPopupManager::ShowRefusal(0);
        return;
    }
    popup->RequestUserDetailInfo(playerNo);
}

// The cover goes first, whether or not "Panel-Popup" is found, so a failed request never leaves
// the screen covered. The result number is put into the localized "ERROR_CODE" text.
void UIUserInfoPopupManager::ShowRefusal(int32_t result) {
    EndCover();
    const GameObject popupObject = GameObject::Find("Panel-Popup");
    if (PopupUIManager* popup = popupObject ? popupObject.GetComponent<PopupUIManager>() : nullptr)
        popup->OpenSinglePopup(Localization::Localize("ERROR_POPUP_TITLE"),
                               ResultFlow::LocalizeWithNumbers("ERROR_CODE", {result}), Localization::Localize("OK"),
                               ResultFlow::kPopupError);
}

void UIUserInfoPopupManager::RequestUserDetailInfo(int64_t targetPlayerNo) {
    // The tap's cover stays for the request already asked.
    if (!clickEnable)
        return;
    // From here until a refusal or the end of OpenDetailPopup further requests and the back key
    // are ignored, so the fields below are not overwritten halfway through a filling.
    clickEnable = false;
    NetSender<brask::protocol::gc_ls_player_profile_req, brask::protocol::gc_ls_player_profile_ans> sender;
    const auto req = sender.GetReq();
    req->GetRequestInfo()->SetPropTable(kCompressingKey, 1);
    req->SetPlayerNo(targetPlayerNo);
    req->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    // The answer can arrive after the pop-up is gone. The callback therefore captures this handle
    // instead of the raw pointer and tests it before using the layout.
    const HeldBehaviour self(this);
    sender.Send([self](const std::shared_ptr<brask::protocol::gc_ls_player_profile_ans>& ans) {
        if (!self)
            return;
        auto& popup = *static_cast<UIUserInfoPopupManager*>(self.GetLayout());
        // The result is narrowed to 16 signed bits before the comparison, so 65535 reads as -1.
        const int32_t result = static_cast<int16_t>(ans->GetResult());
        const std::shared_ptr<brask::protocol::player_profile>& info = ans->GetInfo();
        // A success that brings no profile is handled as a refusal too. The click flag is restored
        // first, so the user can tap again.
        if (result != kResultSuccess || info == nullptr) {
            popup.clickEnable = true;
            ShowRefusal(result);
            return;
        }
        // The answer is copied into the pop-up's fields because the Set methods read from there,
        // and the filling runs on as a coroutine after this callback has returned.
        popup.playerLv = info->GetPropTable(prop::player_lv);
        popup.playerNick = Orvex::ManagedStringFromUTF8(ToUTF8(info->GetTextTable(prop::nickname)).c_str());
        popup.leagueClassNo = info->GetPropTable(prop::class_no);
        popup.leagueSeasonRank = info->GetPropTable(prop::league_rank);
        popup.clanName = Orvex::ManagedStringFromUTF8(ToUTF8(info->GetTextTable(prop::clan_name)).c_str());
        popup.clanRank = info->GetPropTable(prop::clan_rank);
        // The earlier player's crew is dropped first. Afterwards the table is made in both
        // branches, from the answer's crew or empty, so SetCrewInfo can tell it from a released
        // one.
        popup.crewTable.Release();
        if (info->GetCrewTableInfo() != nullptr)
            popup.crewTable.Get(*info->GetCrewTableInfo());
        else
            popup.crewTable.Get();
        self.Get().StartCoroutine(popup.OpenDetailPopup().ToManagedObject());
    });
}

// Fills the whole pop-up before m_goUserInfo is shown, so the user does not see the parts change
// one by one. The crew comes last as it alone has to wait for textures.
Orvex::ManagedCoroutine UIUserInfoPopupManager::OpenDetailPopup() {
    SetBaseInfo();
    SetLeagueInfo();
    SetClanInfo();
    const OrvexEngine::ScriptBehaviour self(this);
    co_yield WaitForCoroutine(self, SetCrewInfo());
    // The table served the filling only.
    crewTable.Release();
    co_yield WaitForEndOfFrame();
    // The order matters: the pop-up is shown while the cover is still up, then the cover goes, and
    // only then are clicks taken again.
    Show(m_goUserInfo, true);
    EndCover();
    clickEnable = true;
}

void UIUserInfoPopupManager::SetBaseInfo() {
    // Another player's nickname shows as typed.
    if (UILabel* nick = UITools::FindChildComponent<UILabel>(m_goBaseInfo, "Label_nick")) {
        nick->markup = false;
        SetLabel(nick, TextOf(playerNick));
    }
    SetLabel(UITools::FindChildComponent<UILabel>(m_goBaseInfo, "Sprite_lv/Label_value"), std::to_string(playerLv));
}

// The same labels serve one player after another, so visibility is set both ways each time. Class
// 0 hides both; a class with rank 0 shows the class name alone; rank 12 reads "#12".
void UIUserInfoPopupManager::SetLeagueInfo() {
    const GameObject className = UITools::FindChild(m_goLeagueInfo, "Label_class_name");
    const GameObject seasonRank = UITools::FindChild(m_goLeagueInfo, "Label_season_rank");
    Show(className, leagueClassNo != 0);
    Show(seasonRank, leagueClassNo != 0 && leagueSeasonRank != 0);
    if (leagueClassNo == 0)
        return;
    SetLabel(className ? className.GetComponent<UILabel>() : nullptr,
             Localization::Localize(LeagueState::GetClassNoKey(leagueClassNo).c_str()));
    if (leagueSeasonRank != 0)
        SetLabel(seasonRank ? seasonRank.GetComponent<UILabel>() : nullptr, "#" + std::to_string(leagueSeasonRank));
}

// An empty or null clan name means no clan and hides both labels, whatever the rank. A rank of 0
// hides just the rank.
void UIUserInfoPopupManager::SetClanInfo() {
    const std::string clan = TextOf(clanName);
    const GameObject name = UITools::FindChild(m_goClanInfo, "Label_clan_name");
    const GameObject rank = UITools::FindChild(m_goClanInfo, "Label_clan_rank");
    Show(name, !clan.empty());
    Show(rank, !clan.empty() && clanRank != 0);
    if (clan.empty())
        return;
    if (UILabel* label = name ? name.GetComponent<UILabel>() : nullptr) {
        // Like the nickname, the clan's name is shown literally, without markup being interpreted.
        label->markup = false;
        SetLabel(label, clan);
    }
    if (clanRank != 0)
        SetLabel(rank ? rank.GetComponent<UILabel>() : nullptr, "#" + std::to_string(clanRank));
}

// Resets both sides, then fills them member by member, each icon loaded before the next member is
// begun.
Orvex::ManagedCoroutine UIUserInfoPopupManager::SetCrewInfo() {
    const OrvexEngine::ScriptBehaviour self(this);
    // Both sides start from none, so a crew of one never shows the last player's other member.
    for (UITexture* icon : {m_txDriverIcon, m_txMechanicIcon})
        ClearIcon(icon);
    for (const char* name : {"Label_lv", "Label_name", "Sprite_grade"}) {
        Show(PartOf(m_txDriverIcon, name), false);
        Show(PartOf(m_txMechanicIcon, name), false);
    }
    // "Label_mechanic" marks an empty mechanic's side: it is on by default and goes off once a
    // member without the driver's job is placed there.
    Show(PartOf(m_txMechanicIcon, "Label_mechanic"), true);
    driverIconName = Orvex::ManagedStringFromUTF8("");
    mechanicIconName = Orvex::ManagedStringFromUTF8("");
    // Without a table both sides stay in the empty look just set.
    if (!crewTable.IsMade())
        co_return;
    const size_t count = crewTable.Get().GetCrewTable().Count();
    // By place, looked up again after each wait; a coroutine's frame holds no native state, as the
    // collector frees a stopped one without its destructors.
    for (size_t at = 0; at < count; ++at) {
        // The last wait may have outlived the pop-up, or the table may have been released or
        // refilled with fewer members. Self is tested first because crewTable is a member of the
        // object it guards.
        if (!self || !crewTable.IsMade() || at >= crewTable.Get().GetCrewTable().Count())
            co_return;
        int16_t crewNo = 0;
        int32_t crewLv = 0;
        {
            // The block keeps the references into the table from living across the wait below;
            // only the copied number and level go on. A null record counts as level 0.
            const auto& [number, record] = *(crewTable.Get().GetCrewTable().begin() + static_cast<std::ptrdiff_t>(at));
            crewNo = number;
            crewLv = record != nullptr ? record->GetPropTable(prop::crew_lv) : 0;
        }
        const bool driver = CrewDataManager::GetCrewJob(crewNo) == kDriverJob;
        UITexture* icon = driver ? m_txDriverIcon : m_txMechanicIcon;
        const int32_t grade = CrewDataManager::GetCrewGrade(crewNo);
        if (!driver)
            Show(PartOf(icon, "Label_mechanic"), false);
        for (const char* name : {"Label_lv", "Label_name", "Sprite_grade"})
            Show(PartOf(icon, name), true);
        SetLabel(WidgetOf<UILabel>(icon, "Label_lv"), "Lv." + std::to_string(crewLv));
        SetLabel(WidgetOf<UILabel>(icon, "Label_name"), Localization::Localize(("CREW_NAME_" + std::to_string(crewNo)).c_str()));
        // Sprite names count from one below the grade: grade 3 uses "popup_c2".
        if (UISprite* sprite = WidgetOf<UISprite>(icon, "Sprite_grade"))
            sprite->spriteName = Orvex::ManagedStringFromUTF8(("popup_c" + std::to_string(grade - 1)).c_str());
        Orvex::ManagedString* iconName =
            Orvex::ManagedStringFromUTF8(CrewDataManager::GetCrewTextureNameString(crewNo).c_str());
        (driver ? driverIconName : mechanicIconName) = iconName;
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        // Only from a listed bundle: the loader's retry dialog would hold the pop-up for an icon.
        if (bundles != nullptr && icon != nullptr &&
            bundles->GetLastetVersion(std::string("CrewIcon") + AssetBundleManager::kBundleSuffix) >= 1) {
            // The delegate runs when the picture arrives, perhaps after the widgets are destroyed,
            // so it captures handles it can test and not raw pointers.
            const OrvexEngine::ScriptBehaviour target(icon);
            UITexture* frame = WidgetOf<UITexture>(icon, "Texture_frame");
            const OrvexEngine::ScriptBehaviour frameTarget = frame != nullptr ? OrvexEngine::ScriptBehaviour(frame)
                                                                              : OrvexEngine::ScriptBehaviour();
            OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target, frameTarget, grade](OrvexEngine::Texture2D picture) {
                if (!target)
                    return;
                UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
                // Each picture gets a new material, so setting its texture does not touch a
                // material that other widgets may use.
                texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
                texture.material.mainTexture(picture);
                // The frame takes its grade colour together with the picture; if the bundle is not
                // listed, this step does not run and the colour stays as it was.
                if (frameTarget)
                    SetCrewFrameColor(static_cast<UITexture*>(frameTarget.GetLayout()), grade);
            });
            // The pop-up may be destroyed during the load, hence the test of self before its
            // members are used again.
            co_yield WaitForCoroutine(self, bundles->LoadTexture(OrvexEngine::String("CrewIcon"), iconName, shown));
            if (!self)
                co_return;
        }
        // With a single member the mechanic's side is put back to its empty look. The reset at the
        // start leaves the frame's colour alone, so it is here that an earlier player's grade
        // colour gives way to that of grade 1.
        if (count == 1) {
            Show(PartOf(m_txMechanicIcon, "Label_mechanic"), true);
            for (const char* name : {"Label_lv", "Label_name", "Sprite_grade"})
                Show(PartOf(m_txMechanicIcon, name), false);
            ClearIcon(m_txMechanicIcon);
            SetCrewFrameColor(WidgetOf<UITexture>(m_txMechanicIcon, "Texture_frame"), 1);
        }
    }
}

// Clearing the icons lets go of this player's pictures and leaves none to flash up at the next
// opening. The click flag is set so that a new request can start.
void UIUserInfoPopupManager::CloseButtonAction() {
    ClearIcon(m_txDriverIcon);
    ClearIcon(m_txMechanicIcon);
    Show(m_goUserInfo, false);
    clickEnable = true;
}

// Ignored while the pop-up is hidden or a request is still being answered or filled in. The flag
// taken here is given back by CloseButtonAction.
void UIUserInfoPopupManager::OnBackKey() {
    if (!IsActivated() || !clickEnable)
        return;
    clickEnable = false;
    CloseButtonAction();
}

// False as well when m_goUserInfo is itself on but one of its parents is off.
bool UIUserInfoPopupManager::IsActivated() {
    return m_goUserInfo && m_goUserInfo.activeInHierarchy();
}

ORVEX_SCRIPT_CLASS(UserDetailInfoScrollItemTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UserDetailInfoScrollItemTrigger")
        ORVEX_FIELD(playerNo)
        ORVEX_METHOD(OnUserClicked);
}

// The six widget references are registered as serialized; the plain fields hold state that the
// code sets while running.
ORVEX_SCRIPT_CLASS(UIUserInfoPopupManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIUserInfoPopupManager")
        .Constructor<&Self::Construct>()
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(m_goUserInfo)
        ORVEX_SERIALIZED_FIELD(m_goClanInfo)
        ORVEX_SERIALIZED_FIELD(m_goBaseInfo)
        ORVEX_SERIALIZED_FIELD(m_goLeagueInfo)
        ORVEX_SERIALIZED_FIELD(m_txDriverIcon)
        ORVEX_SERIALIZED_FIELD(m_txMechanicIcon)
        ORVEX_FIELD(clickEnable)
        ORVEX_FIELD(playerLv)
        ORVEX_FIELD(playerNick)
        ORVEX_FIELD(leagueClassNo)
        ORVEX_FIELD(leagueSeasonRank)
        ORVEX_FIELD(clanName)
        ORVEX_FIELD(clanRank)
        ORVEX_FIELD(driverIconName)
        ORVEX_FIELD(mechanicIconName)
        ORVEX_FIELD(crewTable)
        ORVEX_METHOD(RequestUserDetailInfo)
        ORVEX_METHOD(OpenDetailPopup)
        ORVEX_METHOD(SetBaseInfo)
        ORVEX_METHOD(SetLeagueInfo)
        ORVEX_METHOD(SetClanInfo)
        ORVEX_METHOD(SetCrewInfo)
        ORVEX_METHOD(CloseButtonAction)
        ORVEX_METHOD(OnClickOKButton)
        ORVEX_METHOD(OnClickCloseButton)
        ORVEX_METHOD(OnBackKey)
        ORVEX_METHOD(IsActivated);
}

} // namespace Game
