/*
 * Runs the lobby's event polling from request to opened screen. RequestMainEventPolling turns
 * clicks off, fills the request from the shared settings and player data and sends it. The answer
 * first updates the shared stores, then, if the screen still exists, the screen's own fields, and
 * ends in the caller's callback. OnMainEventPolling takes the same three values as that callback
 * and either opens the error popup or shows the reward, the pack and the rest of the lobby.
 * Missing managers and answer parts are mostly read as 0 or skipped, so a partial answer still
 * opens the screen.
 */
#include "Assets/lobby/UIMain.h"

#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/lobby/LastRewardItem.h"
#include "Assets/lobby/LobbyWidgets.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/gc_ls_player_event_polling_ans.h"
#include "Assets/protocol/account/gc_ls_player_event_polling_req.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/game_daily_reward_table_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/cup/game_cup_no_table_info.h"
#include "Assets/protocol/garage/player_card_table_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/stage/game_daily_mission_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/shop/ShopDataManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/IIABManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"

#include <memory>
#include <optional>
#include <string>

namespace Game {
// Named apart from the other topics' helpers, which share its unity source.
namespace main_polling {

using namespace brask::protocol;
using brask::prop;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using LobbyWidgets::ChildOf;
using ResultWidgets::ShowWidget;
using PollingAnswer = gc_ls_player_event_polling_ans;

constexpr int32_t kStarterPack = 1;
constexpr int32_t kMonthlyPackBought = 3;
constexpr int16_t kLastCupClassBeforeLimit = 1;
constexpr int16_t kLimitClass = 3;
constexpr int16_t kFirstCupClassAfterLimit = 5;
constexpr int32_t kTutorialComments = 3;
constexpr int32_t kFirstCommentIndex = 101;

DataStore* Store() {
    return DataManager::GetStore();
}

// Without a store this gives 0, the same value as outside the tutorial, so code that goes on to
// use the store has to check it separately, as StoreMainEventPolling does.
int32_t Tutorial() {
    return Store() != nullptr ? Store()->tutorial : 0;
}

// An answer without its header reads as 0 for any key, which the callers take as no reward, no
// unread badges and no pack to show.
int32_t AnswerValue(const PollingAnswer& ans, int16_t key) {
    const std::shared_ptr<player_answer_info>& header = ans.GetAnswerInfo();
    return header != nullptr ? header->GetPropTable(key) : 0;
}

// The store update and the screen's reading both ask this, so money and cards follow the same
// condition as the reward. A count of 2 with tutorial 0 grants; a count of 2 with tutorial 3 does
// not.
bool GrantsDailyReward(const PollingAnswer& ans) {
    return AnswerValue(ans, prop::daily_login_reward) > 0 && Tutorial() == 0;
}

// The server clock is set before the pack's closing time is taken from it, so that the time is on
// this answer's clock, not the previous one's.
void KeepPackCloseTime(const PollingAnswer& ans) {
    Common::Util::SetTimeGap(AnswerValue(ans, prop::server_side_time));
    const int32_t packType = AnswerValue(ans, prop::display_pack);
    const int64_t closeTime = Common::Util::GetCloseTimeFromRemainTime(AnswerValue(ans, prop::expire_in_sec));
    // A pack type of 3 replaces the monthly time and 1 the starter time; another value leaves both
    // times as an earlier answer set them.
    if (packType == kMonthlyPackBought)
        ShopDataManager::monthlyPackResetTime = closeTime;
    else if (packType == kStarterPack)
        ShopDataManager::starterPackCloseTime = closeTime;
}

// What a successful answer hands the clock, the shop, the player's data and the cups: none of it is
// the screen's, so it is kept even when the screen went while the answer was on its way.
void StoreMainEventPolling(const PollingAnswer& ans) {
    KeepPackCloseTime(ans);
    if (PlayerDataManager* player = PlayerDataManager::get_instance())
        player->maxClanMissionNo = AnswerValue(ans, prop::max_clan_mission_no);
    if (CupManager* cups = CupManager::get_instance())
        cups->State().t1CouponAcquireCnt = AnswerValue(ans, prop::point_acquire);
    // Money and cards are taken from the answer only together with a granted reward. The clan
    // mission number and the coupon count above do not depend on it.
    if (!GrantsDailyReward(ans) || Store() == nullptr)
        return;
    if (ans.GetMoneyInfo() != nullptr)
        Store()->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    if (ans.GetCardTableInfo() != nullptr)
        Store()->UpdatePlayerCardInfoDic(ans.GetCardTableInfo()->GetCardTable());
}

// A class with no entry, or a missing cup manager, has the limit 0 and so does not hold back a
// player of level 0 or more.
int32_t LimitLevel(const CupManagerState* cups, int32_t classNo) {
    const int32_t* level = cups != nullptr ? cups->dicLimitLv.Find(classNo) : nullptr;
    return level != nullptr ? *level : 0;
}

// Class 1 is for the players below class 3's level, class 5 for those at it or above; every class
// waits for its own level.
bool CupClassOpen(int16_t classNo, int32_t level, const CupManagerState* cups) {
    // Say the limits are 0 for class 1, 20 for class 3 and 30 for class 5. Level 19 opens class 1;
    // level 20 closes it and opens class 3; class 5 stays closed from 20 to 29, because its own
    // limit still applies, and opens at 30. If class 3 has no limit it reads as 0, and class 1 is
    // then closed from level 0 up.
    const int32_t limitOfClass3 = LimitLevel(cups, kLimitClass);
    if (classNo == kLastCupClassBeforeLimit && level >= limitOfClass3)
        return false;
    if (classNo == kFirstCupClassAfterLimit && level < limitOfClass3)
        return false;
    return level >= LimitLevel(cups, classNo);
}

bool AnyNewCup(const game_cup_no_table_info* cupNumbers) {
    RankData* rank = RankData::get_instance();
    PlayerDataManager* player = PlayerDataManager::get_instance();
    // Without the cup numbers, the rank data or the player data nothing counts as new. A missing
    // cup manager does not end the check, it only turns the limits into 0.
    if (cupNumbers == nullptr || rank == nullptr || player == nullptr)
        return false;
    CupManager* cupManager = CupManager::get_instance();
    const CupManagerState* cups = cupManager != nullptr ? &cupManager->State() : nullptr;
    const int32_t level = player->GetPlayerLevel();
    bool anyNew = false;
    // The test stands to the left of anyNew, so IsCupButtonNew is asked for each open class even
    // after a new cup was found; with the operands swapped the later classes would be skipped. A
    // closed class is not asked.
    for (const auto& [classNo, cupNo] : cupNumbers->GetCupNoTable())
        anyNew = (CupClassOpen(classNo, level, cups) && rank->IsCupButtonNew(classNo, cupNo)) || anyNew;
    return anyNew;
}

void ShowBadges(UIMain& screen, int32_t unreadAchieves, int32_t unreadMessages) {
    ShowWidget(screen.m_spAchieveBadge, unreadAchieves > 0);
    ShowWidget(screen.m_spMessageBadge, unreadMessages >= 1);
    // At 0 the label keeps its last number, which stays out of sight because the label lies under
    // the badge hidden above.
    if (unreadMessages >= 1)
        SetLabel(screen.m_lbMessageBadgeCnt, std::to_string(unreadMessages));
}

// The screen's part of a successful answer, in the answer's order; the reward item is absent
// unless today's reward was granted outside the tutorial.
std::shared_ptr<game_item_info> ReadMainEventPolling(UIMain& screen, const PollingAnswer& ans) {
    screen.packType = AnswerValue(ans, prop::display_pack);
    screen.packRemainTime = AnswerValue(ans, prop::monthly_pack_remain);
    // This is the remaining time as the answer gives it; KeepPackCloseTime has already turned the
    // same value into a closing time for the shop.
    screen.packExpiredTime = AnswerValue(ans, prop::expire_in_sec);
    screen.max_clan_mission_no = AnswerValue(ans, prop::max_clan_mission_no);
    screen.mClanNo = AnswerValue(ans, prop::clan_no);
    screen.mClanNewbieCount = AnswerValue(ans, prop::clan_newbie_count);
    screen.m_daily_mission_count = AnswerValue(ans, prop::daily_mission_count);
    screen.m_daily_mission_reward = AnswerValue(ans, prop::daily_mission_reward);
    // Released before the check, so an answer without a daily mission does not leave the mission
    // of the previous poll on the screen.
    screen.m_dailyQuestInfo.Release();
    if (ans.GetDailyMissionInfo() != nullptr)
        screen.m_dailyQuestInfo.Get(*ans.GetDailyMissionInfo());
    // The clan marks are only switched on here; a count of 0 leaves them as they are.
    if (screen.mClanNewbieCount >= 1) {
        Show(ChildOf(screen.m_goClanButton, "shine"), true);
        Show(ChildOf(screen.m_goClanButton, "Sprite_badge"), true);
    }
    std::shared_ptr<game_item_info> reward;
    if (GrantsDailyReward(ans)) {
        // Only a granted reward replaces the table. In other answers the table of an earlier one
        // is kept.
        screen.m_dailyRewardTable.Release();
        if (ans.GetDailyRewardTable() != nullptr)
            screen.m_dailyRewardTable.Get(*ans.GetDailyRewardTable());
        reward = ResultWidgets::CopyOf(ans.GetObtainedRewards().get());
    }
    ShowBadges(screen, AnswerValue(ans, prop::unread_achieve_count), AnswerValue(ans, prop::unread_message_count));
    // The flag is only raised, never lowered here, so a poll without a new cup does not take back
    // what an earlier one found.
    if (AnyNewCup(ans.GetCupNoInfo().get()))
        screen.m_needCupNewBadge = true;
    return reward;
}

void FillPollingRequest(gc_ls_player_event_polling_req& req) {
    // The request must come with its header object already made, since it is filled in place.
    player_request_info& header = *req.GetRequestInfo();
    header.SetPropTable(prop::invited_user, AuthConnector::isInvitedUser ? 1 : 0);
    header.SetPropTable(prop::local_no, IIABManager::shopLocale);
    const GameSettings* settings = GameSettings::GetInstance();
    header.SetPropTable(prop::controller_type, settings != nullptr ? settings->viewMode : 0);
    const RankData* rank = RankData::get_instance();
    const int32_t visited = rank != nullptr ? rank->get_ClanMemberLastVisitedTime() : 0;
    // A time below 1 stands for no visit, also when there is no rank data; the key is then left
    // out of the header rather than sent as 0.
    if (visited >= 1)
        header.SetPropTable(prop::clan_member_list_last_visited_time, visited);
    header.SetPropTable(prop::compressing, 1);
    req.SetMoneyInfo(PlayerDataManager::MoneySnapshot());
}

void OpenPollingErrorPopup(UIMain& screen) {
    // Clicks stay off behind the popup. Nothing on this path turns them on again, so that falls to
    // what follows the popup, such as a new poll that succeeds.
    screen.enableClick = false;
    if (screen.popupUIManager != nullptr)
        screen.popupUIManager->OpenSinglePopup(
            Localization::Localize("ERROR_POPUP_TITLE"),
            Localization::Localize("POPUP_MAIN_EVENT_POLLING_ERROR"), Localization::Localize("OK"),
            Common::PopupType::POPUP_ERROR_RETRY_MAIN_EVENT_POLLING, &screen);
}

void ShowTodaysReward(UIMain& screen, int32_t dailyRewardCnt, const game_item_info& reward) {
    screen.InitDailyReward(dailyRewardCnt);
    // The board is set up even if LastRewardItem finds nothing in the reward; only the stamp and
    // its popup are then left out.
    if (const std::optional<std::pair<int16_t, int32_t>> item = LastRewardItem(reward)) {
        const OrvexEngine::ScriptBehaviour self(&screen);
        self.StartCoroutine(screen.ShowDailyRewardStampAndPopup(item->first, item->second).ToManagedObject());
    }
}

void ShowOperators(UIMain& screen) {
    Show(screen.m_goOperator_gantrel, Tutorial() == 0);
    Show(screen.m_goOperator_mirven, false);
}

// The first tutorial comment's stage: the guide alone, its icon fading in; the comments' own
// course takes over from there.
void ShowFirstTutorialStage(UIMain& screen) {
    screen.mIsTutorialEffect = true;
    ShowWidget(screen.operatorIcon, false);
    Show(screen.m_goOperator_gantrel, false);
    Show(screen.m_goOperator_mirven, false);
    if (screen.panelTutorial != nullptr)
        Show(OrvexEngine::ScriptBehaviour(screen.panelTutorial).gameObject(), true);
    if (screen.tutorialObject != nullptr) {
        for (const OrvexEngine::GameObject& object : *screen.tutorialObject)
            Show(object, false);
    }
    // The first character is hidden and the second is the guide, so at least two are needed. With
    // fewer the stage stops here: the panel is shown, but tutorialIndex keeps its old value.
    if (screen.tutorialCharacter == nullptr || screen.tutorialCharacter->end() - screen.tutorialCharacter->begin() < 2)
        return;
    Show(screen.tutorialCharacter->begin()[0], false);
    const OrvexEngine::GameObject guide = screen.tutorialCharacter->begin()[1];
    Show(guide, true);
    GameManager::tutorialIndex = kFirstCommentIndex;
    Show(ChildOf(guide, "GuideIcon"), false);
    if (const OrvexEngine::GameObject icon = ChildOf(guide, "GuideIcon2")) {
        if (TweenAlpha* fade = icon.GetComponent<TweenAlpha>())
            fade->PlayForward();
    }
    Show(ChildOf(guide, "CommentBG"), false);
}

void AnswerMainEventPolling(const OrvexEngine::ScriptBehaviour& self, const UIMain::MainEventPollingComplete& OnComplete,
                            const PollingAnswer& ans) {
    // The callback runs once per answer and only for a screen that still exists, so it may use the
    // screen. On failure it gets a count of 0 and a null reward.
    const int32_t result = ans.GetResult();
    if (result == kResultSuccess)
        StoreMainEventPolling(ans);
    // A screen replaced while the answer was on its way is left alone.
    if (!self)
        return;
    UIMain& screen = *static_cast<UIMain*>(self.GetLayout());
    // Cleared before the result is looked at, so a failed poll does not leave the previous mission
    // numbers standing; after a success ReadMainEventPolling fills them again.
    screen.m_daily_mission_count = 0;
    screen.m_daily_mission_reward = 0;
    if (result != kResultSuccess) {
        OnComplete(0, nullptr, result);
        return;
    }
    const std::shared_ptr<game_item_info> reward = ReadMainEventPolling(screen, ans);
    // The reward is lent for the length of the call. The local shared pointer is let go when this
    // function returns, so a callback that needs the item later has to take over its values.
    OnComplete(AnswerValue(ans, prop::daily_login_reward), reward.get(), result);
}

// The opening sequence after the pack banner, today's reward and the review prompt.
void OpenMainScreen(UIMain& screen) {
    screen.InitChallengeStatus();
    ShowOperators(screen);
    Show(ChildOf(OrvexEngine::ScriptBehaviour(&screen).gameObject(), "PanelMid"), true);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && screen.atlasMain != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(screen.atlasMain).name());
    screen.InitClanTime();
    if (GameManager::isNewArticle)
        Show(screen.m_goBoardBtnBadge, true);
    PartytrackPlugIn::SendEvent(Activity::FIRST_TUTORIAL_START);
    // The tutorial stage comes last, so that what it hides is not shown again by the steps above.
    if (Tutorial() == kTutorialComments)
        ShowFirstTutorialStage(screen);
}

} // namespace main_polling

// Clicks go off before the request is sent. In this file only OnMainEventPolling's success path
// turns them on again, so a callback that does not lead there has to do it itself.
void UIMain::RequestMainEventPolling(MainEventPollingComplete OnComplete) {
    enableClick = false;
    NetSender<brask::protocol::gc_ls_player_event_polling_req, main_polling::PollingAnswer> pair;
    main_polling::FillPollingRequest(*pair.GetReq());
    // Held through a handle: the collector never scans the pending answer's closure, and a lobby
    // replaced meanwhile must stay a destroyed lobby, not memory handed to another object.
    const auto kept = std::make_shared<ManagedRef<UIMain*>>(this);
    // The closure owns the callback until the answer comes, and its copies share one handle. The
    // screen is wrapped only when the answer arrives, so the test in AnswerMainEventPolling sees
    // its state at that moment, not at sending.
    pair.Send([kept, OnComplete = std::move(OnComplete)](const std::shared_ptr<main_polling::PollingAnswer>& ans) {
        main_polling::AnswerMainEventPolling(OrvexEngine::ScriptBehaviour(kept->Get()), OnComplete, *ans);
    });
}

void UIMain::OnMainEventPolling(int32_t dailyRewardCnt, const brask::protocol::game_item_info* reward, int32_t result) {
    if (result != kResultSuccess) {
        main_polling::OpenPollingErrorPopup(*this);
        return;
    }
    RefreshPackInfo();
    // A count granted in the tutorial comes without its item: no board, no stamp.
    if (dailyRewardCnt > 0 && reward != nullptr)
        main_polling::ShowTodaysReward(*this, dailyRewardCnt, *reward);
    Game::StartCoroutine<&UIMain::ShowEvaluatePopup>(*this, dailyRewardCnt);
    // A reward goes before the starter pack: with the flag set, a count of 0 takes the pack
    // branch, while a count of 1 goes straight to turning clicks on.
    if (GameManager::isShowStarterPack && dailyRewardCnt <= 0)
        ShowStarterPackForce();
    else
        enableClick = true;
    main_polling::OpenMainScreen(*this);
}

} // namespace Game
