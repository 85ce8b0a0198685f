// Assets/clan/UIClanDetail.cpp
#include "Assets/clan/UIClanDetail.h"

#include "Assets/clan/ClanResultTexts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanDetailScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RecordReading.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/clan/clan_match_odds_info.h"
#include "Assets/protocol/clan/clan_match_odds_list_info.h"
#include "Assets/protocol/clan/clan_match_result_info.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_ans.h"
#include "Assets/protocol/clan/gc_ls_player_clan_match_req.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

namespace Detail = UIClanDetailScreen;
using brask::prop;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::SetText;
using ClanWidgets::Show;
using OrvexEngine::GameObject;

// Builds the member list of one clan battle for either side, from a fresh request on each tab
// change. Start2 takes season and result from what the opener left in the clan state, then selects
// the own clan's tab. SelectTab lowers enableClick and sends the request; a good answer is copied
// into m_Answer, from which SetMemberInfo makes the rows and the header before it raises
// enableClick again. Each row waits for its pictures, so the panel stays hidden until the last row
// is done. Any result but 1 goes to the error pop-up instead.
constexpr Orvex::ColorLayout kOwnRowText{1, 1, 1, 1};

// An unset transform gives an empty object instead of a call on nothing, so the callers need no
// test of their own.
GameObject DetailObject(OrvexEngine::Transform transform) {
    return transform ? transform.gameObject() : GameObject();
}

// A picture of the bundle on the row's texture widget, shown once it came. A car icon's car, when
// it has one, goes to its car information trigger.
Orvex::ManagedCoroutine LoadDetailPicture(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                          const std::string& name, bool hasCar, int16_t carNo, int16_t carLv) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // Ending here only means no picture: the caller's wait is over at once and it goes on with the
    // next one.
    if (bundles == nullptr || widget == nullptr)
        co_return;
    // The row may go before its picture comes: the handle answers false then.
    const OrvexEngine::ScriptBehaviour target(widget);
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target, hasCar, carNo, carLv](OrvexEngine::Texture2D texture) {
        // A failed load returns before SetActive below, so the widget stays hidden, as the row
        // template has it.
        if (!target || !texture)
            return;
        // Flags come with hasCar false and zeros for the car, so no trigger is looked up for them.
        if (auto* trigger = hasCar ? target.gameObject().GetComponent<CarDetailInfoScrollItemTrigger>() : nullptr) {
            trigger->carNo = carNo;
            trigger->carLv = carLv;
        }
        UITexture& arrived = *static_cast<UITexture*>(target.GetLayout());
        // A new material for each widget keeps one row's picture from replacing another's.
        arrived.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        arrived.material.mainTexture(texture);
        target.gameObject().SetActive(true);
    });
    co_yield WaitForCoroutine(owner, bundles->LoadTexture(Orvex::ManagedStringFromUTF8(bundle),
                                                          Orvex::ManagedStringFromUTF8(name.c_str()), shown));
}

} // namespace

void UIClanDetail::Start2() {
    clanMgr = ClanManager::get_instance();
    const ClanState* clan = ClanManager::GetState();
    // The opener's name serves twice: it picks the season below, and ChangeBackButton loads the
    // panel of that name on the way back.
    const std::string opener = clan != nullptr ? clan->mDetailOpener : std::string();
    backAssetName = Orvex::ManagedStringFromUTF8(opener.c_str());
    // These zeros stay for an opener that is neither of the two below, and the request then
    // carries them.
    clanMatchSeason = 0;
    clanMatchResult = 0;
    if (clan != nullptr && opener == kFromLastResult) {
        // The match result may be absent while the outcome is known: the season is 0 then and the
        // outcome is taken all the same.
        clanMatchSeason = clan->mLatestMatchResult != nullptr
                              ? clan->mLatestMatchResult->GetPropTable(prop::clan_match_season)
                              : 0;
        clanMatchResult = clan->mLatestMatchOutcome;
    } else if (clan != nullptr && opener == kFromRace) {
        clanMatchSeason = clan->mClanMatchSeason;
        clanMatchResult = clan->mClanMatchResult;
    }
    popupUIManager = ClanFrame::FindPopup();
    trGrid = goScroll ? goScroll.transform().Find(OrvexEngine::String("UIGrid")) : OrvexEngine::Transform();
    // The gate has to be up before the tab is selected, since SelectTab returns at once while it
    // is down and nothing would be requested.
    enableClick = true;
    OnMyClanTab();
    AddBackEvent();
}

void UIClanDetail::OnMyClanTab() {
    SelectTab(true, "cn_battle_blue");
}

void UIClanDetail::OnEnemyClanTab() {
    SelectTab(false, "cn_battle_red");
}

// Common to both tabs. The active tab is not compared with the one tapped, so a tap on the same
// tab asks for the battle again.
void UIClanDetail::SelectTab(bool myClan, const char* sprite) {
    if (!enableClick)
        return;
    // Down for the whole request and build. SetMemberInfo raises it after the last row, so a
    // second tap can't put two lists into one grid.
    enableClick = false;
    ClanWidgets::SetSprite(ChildComponent<UISprite>(DetailObject(trTab), Detail::kTabSprite), sprite);
    viewMyClan = myClan;
    RequestAgain();
}

// Does not look at enableClick itself: SelectTab has passed the gate before it calls, and Refill
// comes here directly.
void UIClanDetail::RequestAgain() {
    Script().StartCoroutine(RequestPlayerClanMatchReq().ToManagedObject());
}

// Ends as soon as the request is sent, without waiting for the answer, which goes on in
// OnClanDetail through the callback.
Orvex::ManagedCoroutine UIClanDetail::RequestPlayerClanMatchReq() {
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance())
        loader->ShowLoadingProgress();
    if (trGrid)
        ClanManager::RemoveChildren(trGrid);
    // Hidden until SetMemberInfo has filled it anew, so the old clan's figures are not seen under
    // the new tab.
    Show(DetailObject(trPanel), false);
    const HeldBehaviour self(this);
    RequestPlayerClanMatchReq([self](int32_t result) {
        if (self)
            static_cast<UIClanDetail*>(self.GetLayout())->OnClanDetail(result);
    });
    co_return;
}

void UIClanDetail::RequestPlayerClanMatchReq(std::function<void(int32_t)> onComplete) {
    using Request = brask::protocol::gc_ls_player_clan_match_req;
    using Answer = brask::protocol::gc_ls_player_clan_match_ans;
    NetSender<Request, Answer> sender;
    Request& req = *sender.GetReq();
    req.SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    // The request may come without an info record, and the three properties below need one to go
    // into.
    if (req.GetRequestInfo() == nullptr)
        req.SetRequestInfo(brask::protocol::player_request_info::New());
    req.GetRequestInfo()->SetPropTable(prop::clan_match_season, clanMatchSeason);
    req.GetRequestInfo()->SetPropTable(prop::clan_match_result, clanMatchResult);
    req.GetRequestInfo()->SetPropTable(prop::compressing, 1);
    // The answer may come after the screen went: the handle answers false then.
    const HeldBehaviour self(this);
    sender.Send([self, onComplete = std::move(onComplete)](const std::shared_ptr<Answer>& ans) {
        // The cast to 16 bits keeps the sign: 1 stays 1, while a raw 65535 would read as -1.
        const int32_t result = static_cast<int16_t>(ans->GetResult());
        if (result == 1 && self) {
            UIClanDetail& screen = *static_cast<UIClanDetail*>(self.GetLayout());
            // The answer's outcome replaces the opener's. Later tab changes send this value, and
            // FillHeader chooses the text for a missing clan by it.
            if (ans->GetAnswerInfo() != nullptr)
                screen.clanMatchResult = ans->GetAnswerInfo()->GetPropTable(prop::clan_match_result);
            ClanDetailAnswer& kept = screen.m_Answer.Get();
            // Both sides are kept although one tab shows at a time; SetMemberInfo picks between
            // them by viewMyClan.
            kept.mMyDetailClanInfo = CopyOf(ans->GetClan1Info());
            kept.mEnemyDetailClanInfo = CopyOf(ans->GetClan2Info());
            kept.mMyOddsList = CopyOf(ans->GetOdds1List());
            kept.mEnemyOddsList = CopyOf(ans->GetOdds2List());
        }
        // Called whether or not the screen is still there, so the callback passed in has to test
        // its own handle, as the coroutine above does.
        onComplete(result);
    });
}

void UIClanDetail::OnClanDetail(int32_t result) {
    // The top bar and the back button are hidden in the prefab and come up here for a failed
    // answer as well as a good one.
    Show(DetailObject(trPanelTop), true);
    Show(DetailObject(trPanelBack), true);
    if (result == 1) {
        Script().StartCoroutine(SetMemberInfo().ToManagedObject());
        return;
    }
    ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
    ClanFrame::DestroyBeforeMenu(atlasClan);
}

Orvex::ManagedCoroutine UIClanDetail::SetMemberInfo() {
    co_yield WaitForEndOfFrame();
    Show(goScroll, false);
    // Done once for the screen's life, because this coroutine runs on each tab change and the clip
    // range is multiplied in place. With a scale of 1.2 a width of 500 becomes 600; a second pass
    // would make it 720.
    if (!initScrollRegion) {
        const OrvexEngine::Vector3 scale = trPanelDummy ? trPanelDummy.localScale() : OrvexEngine::Vector3{1, 1, 1};
        if (UIPanel* clip = goScroll ? goScroll.GetComponent<UIPanel>() : nullptr)
            clip->clipRange = {0, 0, clip->clipRange.z * scale.x, clip->clipRange.w * scale.y};
        // Depth keeps a scale of 1, so that the rows' colliders keep theirs.
        if (trGrid)
            trGrid.localScale({scale.x, scale.y, 1});
        initScrollRegion = true;
    }
    // The copy shares ownership of the records, so they last through the waits between rows even
    // if m_Answer is filled again or released meanwhile.
    const ClanDetailAnswer answer = m_Answer.IsMade() ? m_Answer.Get() : ClanDetailAnswer();
    const auto& clanRecord = viewMyClan ? answer.mMyDetailClanInfo : answer.mEnemyDetailClanInfo;
    const auto& list = viewMyClan ? answer.mMyOddsList : answer.mEnemyOddsList;

    const GameObject panel = DetailObject(trPanel);
    int32_t memberCount = -1;
    if (clanRecord != nullptr)
        clanRecord->GetPropTable(prop::clan_member_count, memberCount);
    const ClanState* clan = ClanManager::GetState();
    // The entry count belongs to the running season. Season 11 against a running 12 hides it; 12
    // against 12 shows it.
    if (clan != nullptr && clanMatchSeason < clan->mClanMatchSeason) {
        Show(Child(panel, Detail::kMember), false);
    } else {
        const int32_t entries = clanRecord != nullptr ? clanRecord->GetPropTable(prop::clan_entry_count) : 0;
        SetText(ChildComponent<UILabel>(panel, Detail::kMemberValue), std::to_string(entries) + "/" + std::to_string(memberCount));
    }

    const OrvexEngine::ScriptBehaviour self(this);
    int32_t rowNumber = 0;
    int32_t pointSum = 0;
    // A missing list is walked as this empty one, so the code after the loop still fills the
    // header, shows the panel and raises enableClick.
    const std::vector<std::shared_ptr<brask::protocol::clan_match_odds_info>> none;
    for (const auto& member : list != nullptr ? list->GetInfoList() : none) {
        if (member == nullptr || !trGrid)
            continue;
        const int32_t carNo = member->GetPropTable(prop::car_no);
        const int32_t carLv = member->GetPropTable(prop::car_lv);
        const int32_t points = member->GetPropTable(prop::clan_match_point);
        const int32_t revenge = member->GetPropTable(prop::clan_match_revenge_point);
        // Added before the row is made, so a member whose row can't be made still counts in the
        // clan's total. Members with 30 + 5 and 20 + 0 give 55.
        pointSum += points + revenge;
        const GameObject row = UITools::AddChild(trGrid.gameObject(), prefMemberItem);
        if (!row)
            continue;
        // The number counts the rows made, not the entries read, so the names run 0, 1, 2 without
        // a gap when an entry is skipped.
        row.name(std::to_string(rowNumber++));
        row.SetActive(true);
        // The thousands of the car number select the sprite: 3012 / 1000 - 1 is 2, which gives
        // "cup_list_car_c2".
        ClanWidgets::SetSprite(ChildComponent<UISprite>(row, Detail::kCarGrade),
                               ("cup_list_car_c" + std::to_string(carNo / 1000 - 1)).c_str());
        SetText(ChildComponent<UILabel>(row, Detail::kCarLv), std::to_string(carLv));
        UILabel* name = ChildComponent<UILabel>(row, Detail::kNickname);
        UILabel* level = ChildComponent<UILabel>(row, Detail::kRank);
        ClanWidgets::SetPlayerText(name, Orvex::ManagedStringFromUTF8(ToUTF8(member->GetTextTable(prop::nickname)).c_str()));
        SetText(level, std::to_string(member->GetPropTable(prop::player_lv)));
        const int32_t authority = member->GetPropTable(prop::clan_authority);
        // The sprite only tells zero from non-zero, while the text below gets the authority's
        // number itself.
        ClanWidgets::SetSprite(ChildComponent<UISprite>(row, Detail::kAuthSprite),
                               ClanManager::GetClanAuthoritySpriteName(authority != 0).c_str());
        SetText(ChildComponent<UILabel>(row, Detail::kAuthority), ClanManager::GetClanAuthorityString(authority));
        SetText(ChildComponent<UILabel>(row, Detail::kRecord),
                ClanResultTexts::RecordText(member->GetPropTable(prop::clan_player_win),
                                            member->GetPropTable(prop::clan_player_lose)));
        SetText(ChildComponent<UILabel>(row, Detail::kPointValue), std::to_string(points));
        SetText(ChildComponent<UILabel>(row, Detail::kRevengePoint), "+" + std::to_string(revenge));
        // A tap on the row opens the member's profile.
        if (auto* user = row.GetComponent<UserDetailInfoScrollItemTrigger>())
            user->playerNo = member->GetPlayerNo();
        // The player's own row gets kOwnRowText on name and level and stays undimmed; any other
        // row has its dimming object switched on. Either label may be missing, hence the test in
        // the loop.
        if (member->GetPlayerNo() == AuthConnector::playerID) {
            for (UILabel* own : {name, level})
                if (own != nullptr)
                    own->color = kOwnRowText;
        } else {
            Show(Child(row, Detail::kDim), true);
        }
        // Each picture is waited for before the next is asked for, so a row's car and flag are
        // dealt with before the next row is made. The file name comes from the car number, as in
        // "parts_car_3012".
        co_yield WaitForCoroutine(self, LoadDetailPicture(self, ChildComponent<UITexture>(row, Detail::kCarIcon), "PartsCar",
                                                          "parts_car_" + std::to_string(carNo), true,
                                                          static_cast<int16_t>(carNo), static_cast<int16_t>(carLv)));
        co_yield WaitForCoroutine(self, LoadDetailPicture(self, ChildComponent<UITexture>(row, Detail::kFlag), "NationalFlag",
                                                          ToUTF8(member->GetTextTable(prop::country_code)), false, 0, 0));
    }
    // Only after the loop is the point sum complete.
    FillHeader(clanRecord.get(), pointSum);
    co_yield WaitForEndOfFrame();
    Show(goScroll, true);
    co_yield WaitForEndOfFrame();
    // The grid has to be active to lay out its rows, so this follows the Show above. The frames
    // waited below leave it time to place them while the panel is still hidden, so the player
    // doesn't see them move.
    if (UIGrid* grid = trGrid ? trGrid.gameObject().GetComponent<UIGrid>() : nullptr)
        grid->repositionNow = true;
    for (int32_t frame = 0; frame < 3; ++frame)
        co_yield WaitForEndOfFrame();
    enableClick = true;
    Show(panel, true);
    ClanFrame::DestroyBeforeMenu(atlasClan);
}

void UIClanDetail::FillHeader(const brask::protocol::clan_simple_info* clan, int32_t pointSum) {
    const GameObject header = DetailObject(trClanInfo);
    const GameObject panel = DetailObject(trPanel);
    std::u16string name;
    // The lookup also tells whether the name is there. A record without a name is treated like no
    // record at all, with the note in place of the figures.
    if (clan != nullptr && clan->GetTextTable(prop::clan_name, name)) {
        ClanWidgets::SetPlayerText(ChildComponent<UILabel>(header, Detail::kName), Orvex::ManagedStringFromUTF8(ToUTF8(name).c_str()));
        SetText(ChildComponent<UILabel>(header, Detail::kPoint), std::to_string(pointSum));
        // Grades count from 0 in the record and from 1 on the screen: 0 reads 1 and 4 reads 5.
        SetText(ChildComponent<UILabel>(header, Detail::kGradeValue), std::to_string(clan->GetPropTable(prop::clan_grade) + 1));
        Show(Child(header, Detail::kGrade), true);
        // The other tab may have shown the note, so it is put away here and not left to its state
        // in the prefab.
        Show(Child(panel, Detail::kUnknownClan), false);
        return;
    }
    // The clan is gone: broken up after the battle.
    SetText(ChildComponent<UILabel>(header, Detail::kName), "");
    SetText(ChildComponent<UILabel>(header, Detail::kPoint), "-");
    Show(Child(header, Detail::kGrade), false);
    // A result of 1 picks the text on the unearned win; every other value, 0 included, picks the
    // one on the broken-up clan.
    SetText(ChildComponent<UILabel>(panel, Detail::kUnknownClan),
            Localization::Localize(clanMatchResult == 1 ? "CLAN_PASTCLANBATTLE_UNEARNEDWIN1" : "CLAN_PASTCLANBATTLE_BREAKCLAN1"));
    Show(Child(panel, Detail::kUnknownClan), true);
}

Orvex::ManagedCoroutine UIClanDetail::ChangeBackButton() {
    // BeforeLeave is the counterpart that turns touch on again. One without the other would leave
    // the input blocked.
    MainMenuManager::EnableTouch(false);
    const std::string back = backAssetName != nullptr ? Orvex::ManagedStringToUTF8(backAssetName) : std::string();
    // An opener that named no panel of its own gets the clan main screen.
    co_yield WaitForCoroutine(Script(), LoadPanel(kClanBundle, back.empty() ? kClannerAsset : back.c_str()));
}

void UIClanDetail::BeforeLeave() {
    MainMenuManager::EnableTouch(true);
}

ORVEX_SCRIPT_CLASS(UIClanDetail) {
    // trGrid is a plain field because Start2 looks it up at run time; the serialized ones are
    // those the screen description binds to the prefab.
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanDetail")
        ORVEX_FIELD(clanMgr)
        ORVEX_FIELD(trGrid)
        ORVEX_SERIALIZED_FIELD(goScroll)
        ORVEX_SERIALIZED_FIELD(prefMemberItem)
        ORVEX_SERIALIZED_FIELD(trClanInfo)
        ORVEX_SERIALIZED_FIELD(trTab)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(trPanelBack)
        ORVEX_SERIALIZED_FIELD(trPanelDummy)
        ORVEX_FIELD(viewMyClan)
        ORVEX_FIELD(clanMatchSeason)
        ORVEX_FIELD(backAssetName)
        ORVEX_FIELD(clanMatchResult)
        ORVEX_FIELD(initScrollRegion)
        ORVEX_FIELD(m_Answer)
        ORVEX_METHOD(OnMyClanTab)
        ORVEX_METHOD(OnEnemyClanTab)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnClanDetail);
}

} // namespace Game
