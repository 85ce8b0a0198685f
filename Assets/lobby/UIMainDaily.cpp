/*
 * Builds the attendance board and runs the daily quest form of the lobby screen. InitDailyReward
 * lays out one box per rewarded day and leaves today's stamp prepared but hidden;
 * ShowDailyRewardStampAndPopup later plays that stamp and opens the reward pop-up, so the board
 * has to be built first. The quest's buttons wait a short effect time, then open the form, claim
 * the reward or close it. A claim travels to the server and back through AnswerQuestReward, which
 * stores the money and the new quest state before the form reacts. The enableClick flag ties the
 * quest steps together: a press lowers it, and the step that ends the action raises it again.
 */
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/UIMain.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/LastRewardItem.h"
#include "Assets/lobby/LobbyWidgets.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/game_daily_reward_table_info.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/protocol/stage/game_daily_mission_info.h"
#include "Assets/protocol/stage/gc_ls_player_daily_mission_reward_ans.h"
#include "Assets/protocol/stage/gc_ls_player_daily_mission_reward_req.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/SendClockManager.h"
#include "OrvexEngine/Api/Debug.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Game {
// Named apart from the other topics' helpers, which share its unity source.
namespace main_daily {

using namespace brask::protocol;
using brask::prop;
using LobbyWidgets::ChildOf;
using LobbyWidgets::ChildWidget;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;
using RewardPair = NetSender<gc_ls_player_daily_mission_reward_req, gc_ls_player_daily_mission_reward_ans>;

constexpr float kButtonEffectSeconds = 0.1f;
constexpr float kStampWaitSeconds = 1.0f;
constexpr int32_t kBoardRows = 4;
constexpr int32_t kBoardColumns = 7;
// 4 rows of 7 give days 1 to 28, the range OnBoard lets through.
constexpr int32_t kBoardDays = kBoardRows * kBoardColumns;
constexpr float kFirstBoxX = -388.0f;
constexpr float kBoxStepX = 129.0f;
constexpr float kFirstBoxY = 172.0f;
constexpr float kBoxStepY = -92.0f;
constexpr float kStampStartScale = 12.0f;
constexpr float kStampDelay = 0.3f;
constexpr float kStampDuration = 0.3f;
// The value of m_daily_mission_reward once the coins are collected; CollectOrClose claims only
// while it is 0.
constexpr int32_t kRewardTaken = 1;
constexpr const char* kCarPictureBundle = "PartsCar";

// The values are those of the quest's daily_mission_type, so they must not be renumbered. Any
// other type gets an empty description.
enum class QuestType : int32_t { kMission = 1, kLeague = 2, kCup = 3 };

// How a reward item shows on its box and in the pop-up: a child of the box's "Rewards", the sprite
// it takes (experience only), and the name, a key or a text shown as it is.
struct RewardLook {
    int16_t itemNo;
    // Null when the item has no icon on the box, as for 5998, which then shows only its count
    // there and its name in the pop-up.
    const char* child;
    // Null leaves the child with the sprite it already has; the experience rows share one child
    // and differ only in this.
    const char* sprite;
    const char* name;
    // True when the name is a key to look up, false when it is the finished text.
    bool localized;
};

const RewardLook kRewardLooks[] = {
    {prop::coin, "Sprite_reward_coin", nullptr, "COIN", true},
    {prop::trophy, "Sprite_reward_trophy", nullptr, "GOODS_NAME_GEM", true},
    {prop::gacha_point, "Sprite_reward_coupon", nullptr, "GOODS_NAME_COUPON", true},
    {prop::gasoline_tank, "Sprite_reward_gasoline", nullptr, "GOODS_NAME_GASOLINE", true},
    {prop::clover, "Sprite_reward_clover", nullptr, "GOODS_NAME_CLOVER", true},
    {1998, "Sprite_reward_exp", "comm_class_c3", "500 EXP", false},
    {2998, "Sprite_reward_exp", "comm_class_c2", "1,000 EXP", false},
    {3998, "Sprite_reward_exp", "comm_class_c1", "5,000 EXP", false},
    {4998, "Sprite_reward_exp", "comm_class_c0", "10,000 EXP", false},
    {5998, nullptr, nullptr, "100 EXP", false},
};

// A null answer means more than "no icon": IsCarCard takes it as the condition for asking the
// garage about the number.
const RewardLook* LookOf(int32_t itemNo) {
    for (const RewardLook& look : kRewardLooks) {
        if (look.itemNo == itemNo)
            return &look;
    }
    return nullptr;
}

IGarageDataManager& Garage() {
    return Orvex::GetModuleInterface<IGarageDataManager>();
}

// The table goes first, so a listed number such as 1998 is never treated as a car card, whatever
// the garage would say of it.
bool IsCarCard(int32_t itemNo) {
    return LookOf(itemNo) == nullptr && Garage().IsValidCarCard(itemNo);
}

// Only the cards of a car's first two grades have a picture in the car bundle.
bool HasCarPicture(int32_t itemNo) {
    // The grade is the last decimal digit: a valid card 3012 ends in 2 and has a picture, while
    // 3013 ends in 3 and has none.
    return IsCarCard(itemNo) && (itemNo % 10 == 1 || itemNo % 10 == 2);
}

// Tries the reward table, then the car cards. An item known to neither gives an empty name, and
// the pop-up still opens with it.
std::string RewardName(int32_t itemNo) {
    if (const RewardLook* look = LookOf(itemNo))
        return look->localized ? Localization::Localize(look->name) : look->name;
    if (IsCarCard(itemNo))
        return Localization::Localize(Garage().GetCarName(itemNo));
    return std::string();
}

// The composite formatter takes managed objects, and a numeric format such as {0:n0} needs a boxed
// number rather than its text.
Orvex::ManagedObject* Boxed(int32_t value) {
    return Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value);
}

std::string Format(std::string_view format, std::initializer_list<Orvex::ManagedObject*> values) {
    return Orvex::FormatComposite(format, std::vector<Orvex::ManagedObject*>(values));
}

// The board's title names the month of the server's date.
std::string BoardTitle() {
    const std::string month =
        Common::Util::TimeFormatStringMonth(Common::Util::GetCurTime() + Common::Util::timeGap);
    return Format(Localization::Localize("ATTENDENCE_TITLE"), {Orvex::ManagedStringFromUTF8(month.c_str())});
}

// Row and column count from 0, with rows going down. Day 10 is row 1, column 2, which gives x =
// -388 + 2 * 129 = -130 and y = 172 - 92 = 80.
OrvexEngine::Vector3 BoxPosition(int32_t row, int32_t column) {
    return {kFirstBoxX + kBoxStepX * static_cast<float>(column), kFirstBoxY + kBoxStepY * static_cast<float>(row), 0};
}

// Overwrites the positions in the screen's own array, whose shape decides how many are filled.
// AddDayBox indexes the same array, so it needs the full 4 by 7 layout.
void FillBoxPositions(UIMain& screen) {
    if (screen.m_vecDailyItemPosition == nullptr)
        return;
    int32_t row = 0;
    for (ArrayOf<OrvexEngine::Vector3>* positions : *screen.m_vecDailyItemPosition) {
        int32_t column = 0;
        for (OrvexEngine::Vector3& position : *positions)
            position = BoxPosition(row, column++);
        ++row;
    }
}

// The stamp of today's box: twelve times its size, invisible, with its shrink and fade-in ready to
// play; the shrink's end sounds it.
void PrepareTodaysStamp(UIMain& screen, const OrvexEngine::GameObject& stamp) {
    // The start size is set by hand because the tweens stay disabled for now and do not apply
    // their own start values yet.
    stamp.transform().localScale(OrvexEngine::Vector3(kStampStartScale, kStampStartScale, kStampStartScale));
    TweenScale* shrink = UITools::AddMissingComponent<TweenScale>(stamp);
    TweenAlpha* fade = UITools::AddMissingComponent<TweenAlpha>(stamp);
    if (shrink == nullptr || fade == nullptr)
        return;
    shrink->from = {kStampStartScale, kStampStartScale, kStampStartScale};
    shrink->to = {1.0f, 1.0f, 1.0f};
    fade->from = 0.0f;
    fade->to = 1.0f;
    for (UITweener* tween : {static_cast<UITweener*>(shrink), static_cast<UITweener*>(fade)}) {
        tween->delay = kStampDelay;
        tween->duration = kStampDuration;
        // Kept off so that the stamp does not animate before ShowDailyRewardStampAndPopup plays
        // it.
        OrvexEngine::ScriptBehaviour(tween).enabled(false);
    }
    // Only the shrink reports its end. The fade has the same delay and duration, so hooking both
    // would sound the stamp twice.
    EventDelegate::Add(shrink->onFinished, OrvexEngine::ScriptBehaviour(&screen),
                       ScriptMethodName<&UIMain::EndOfStampAni>());
    if (UIWidget* widget = stamp.GetComponent<UIWidget>())
        widget->set_alpha(0.0f);
    // Hands the stamp over to ShowDailyRewardStampAndPopup, which finds it through this field
    // alone.
    screen.m_goDailyRewardStamp = stamp;
}

// The car's picture arrives later: shown, with its grade, if the box still stands.
Orvex::ManagedCoroutine LoadCarPicture(OrvexEngine::ScriptBehaviour owner, OrvexEngine::GameObject icon,
                                       int32_t itemNo) {
    // The icon is checked before its component is fetched, since a box may have no such child.
    co_yield WaitForCoroutine(owner, LoadTextureOnto(owner, icon ? icon.GetComponent<UITexture>() : nullptr,
                                                     kCarPictureBundle, "parts_car_" + std::to_string(itemNo), false));
    // Fetched again instead of being kept from before the wait, because the box may have been
    // destroyed while the picture was loading.
    UITexture* texture = icon ? icon.GetComponent<UITexture>() : nullptr;
    // With no picture the icon stays hidden, as AddDayBox left it.
    if (texture == nullptr || !texture->material || !texture->material.mainTexture())
        co_return;
    Show(icon, true);
    // The thousands digit less one names the grade sprite: 3012 / 1000 is 3, so the sprite is
    // "popup_c2".
    if (UISprite* grade = ChildWidget<UISprite>(icon, "Sprite_grade"))
        grade->spriteName = Orvex::ManagedStringFromUTF8(("popup_c" + std::to_string(itemNo / 1000 - 1)).c_str());
}

// The two branches exclude each other: a car picture requires that the item is not in the reward
// table. An item that fits neither leaves the box with its count and day only.
void ShowRewardLook(UIMain& screen, const OrvexEngine::GameObject& box, int32_t itemNo) {
    const RewardLook* look = LookOf(itemNo);
    if (look != nullptr && look->child != nullptr) {
        const OrvexEngine::GameObject shown = ChildOf(ChildOf(box, "Rewards"), look->child);
        Show(shown, true);
        if (UISprite* sprite = look->sprite != nullptr && shown ? shown.GetComponent<UISprite>() : nullptr)
            sprite->spriteName = Orvex::ManagedStringFromUTF8(look->sprite);
    }
    if (HasCarPicture(itemNo)) {
        const OrvexEngine::ScriptBehaviour owner(&screen);
        owner.StartCoroutine(LoadCarPicture(owner, ChildOf(box, "Texture_car_icon"), itemNo).ToManagedObject());
    }
}

// One day's box, stamped and dimmed before today, today's stamp waiting for its animation.
void AddDayBox(UIMain& screen, int32_t day, int32_t rewardCnt, std::pair<int16_t, int32_t> item) {
    const OrvexEngine::GameObject box = UITools::AddChild(screen.m_goPanelDailyReward, screen.m_goDayRewardInfoItem);
    if (!box)
        return;
    const OrvexEngine::GameObject stamp = ChildOf(box, "Sprite_reward_stamp");
    const OrvexEngine::GameObject dim = ChildOf(box, "Sprite_dim");
    // Hidden until LoadCarPicture has a texture to show, so that no empty picture appears
    // meanwhile.
    Show(ChildOf(box, "Texture_car_icon"), false);
    // With rewardCnt 5, days 1 to 4 are stamped and dimmed, day 5 is dimmed with its stamp held
    // back, and day 6 onwards has no stamp and keeps the dimming state of the box template.
    if (day < rewardCnt) {
        Show(stamp, true);
        Show(dim, true);
    } else if (day == rewardCnt) {
        if (stamp)
            PrepareTodaysStamp(screen, stamp);
        Show(dim, true);
        Show(stamp, false);
    } else {
        Show(stamp, false);
    }
    const OrvexEngine::GameObject count = ChildOf(box, "Label_reward_cnt");
    const OrvexEngine::GameObject dayLabel = ChildOf(box, "Label_day_cnt");
    SetLabel(ChildWidget<UILabel>(box, "Label_reward_cnt"), "x" + std::to_string(item.second));
    SetLabel(ChildWidget<UILabel>(box, "Label_day_cnt"), std::to_string(day));
    Show(count, true);
    Show(dayLabel, true);
    ShowRewardLook(screen, box, item.first);
    // Counting from 0 lets division and remainder give the row and column: day 28 becomes 27, so
    // row 3, column 6. The day must already have passed OnBoard, or the index would leave the
    // array.
    const int32_t place = day - 1;
    if (screen.m_vecDailyItemPosition != nullptr)
        box.transform().localPosition(screen.m_vecDailyItemPosition->begin()[place / kBoardColumns]->begin()[place % kBoardColumns]);
    // Shown last, once its texts, reward and place are set.
    Show(box, true);
}

// Today's quest as the polling gave it: type, goal and reward coins; all 0 before any answer.
struct Quest {
    int32_t type = 0;
    int32_t goal = 0;
    int32_t rewardCoins = 0;
};

// Without a quest the zeros match no QuestType, so the description comes out empty.
Quest QuestOf(UIMain& screen) {
    if (!screen.m_dailyQuestInfo.IsMade())
        return {};
    const game_daily_mission_info& info = screen.m_dailyQuestInfo.Get();
    // The order must follow the fields of Quest: type, goal, reward coins. All three are plain
    // integers, so a swap would still compile.
    return {info.GetPropTable(prop::daily_mission_type), info.GetPropTable(prop::daily_mission_count),
            info.GetPropTable(prop::reward_count)};
}

std::string QuestDescription(const Quest& quest) {
    switch (static_cast<QuestType>(quest.type)) {
    case QuestType::kMission: return LocalizeWithNumber("DAILY_QUEST_MISSION", quest.goal);
    case QuestType::kLeague: return LocalizeWithNumber("DAILY_QUEST_LEAGUE", quest.goal);
    case QuestType::kCup: return LocalizeWithNumber("DAILY_QUEST_CUP", quest.goal);
    }
    return std::string();
}

// Used both for the form's texts and for what the OK button does, so the two agree on when the
// quest is complete.
bool QuestDone(const UIMain& screen, const Quest& quest) {
    return screen.m_daily_mission_count == quest.goal;
}

// Three cases: an unfinished quest shows "in progress" and a plain OK; a finished one offers the
// reward on the button; a finished and collected one goes back to OK and adds the completed note
// to the reward line. The coins are grouped by thousands, so 1000 reads as "x1,000" where the
// comma is the separator.
void ShowQuestState(UIMain& screen, const Quest& quest) {
    std::string reward = Localization::Localize("DAILY_QUEST_REWARD_COIN") + " x" + Format("{0:n0}", {Boxed(quest.rewardCoins)});
    const bool done = QuestDone(screen, quest);
    const bool taken = screen.m_daily_mission_reward == kRewardTaken;
    if (done && taken)
        reward += " " + Localization::Localize("DAILY_QUEST_REWARD_COMPLETE");
    SetLabel(screen.m_lbQuestReward, reward);
    SetLabel(screen.m_lbQuestOkButton, Localization::Localize(done && !taken ? "ACHIEVE_BUTTON_REWARD" : "OK"));
    SetLabel(screen.m_lbQuestTitle, Localization::Localize(done ? "DAILY_QUEST_DONE" : "DAILY_QUEST_ING"));
}

void OpenDailyQuest(UIMain& screen) {
    const Quest quest = QuestOf(screen);
    int32_t hours = 0;
    int32_t minutes = 0;
    // One call yields both forms of the deadline: hours and minutes for the labels, and the
    // returned time for the sand clock.
    const int32_t nextDay = Common::Util::RemainTimeToNextDay(Common::Util::GetCurTime(), hours, minutes);
    SetLabel(screen.m_lbQuestRemainHour, std::to_string(hours) + "h");
    SetLabel(screen.m_lbQuestRemainMin, std::to_string(minutes) + "m");
    ShowQuestState(screen, quest);
    // The clock takes a close time on the server clock: the server's next midnight.
    if (screen.m_scmSandClock != nullptr)
        OrvexEngine::ScriptBehaviour(&screen).StartCoroutine(
            screen.m_scmSandClock->StartSendClockAnimation(nextDay).ToManagedObject());
    // Progress follows the description, for example " (2/5)" for a count of 2 and a goal of 5.
    SetLabel(screen.m_lbQuestInfo, QuestDescription(quest) + Format(" ({0}/{1})", {Boxed(screen.m_daily_mission_count),
                                                                                    Boxed(quest.goal)}));
    Show(screen.m_plDailyQuest, true);
    // Returns the clicks taken by OnDailyQuestButtonClicked. Without this the form's OK button,
    // which checks the same flag, would ignore every press.
    screen.enableClick = true;
}

// Clicks come back and the form closes before the result is looked at, so a failed claim does not
// leave the screen locked.
void OnQuestRewardAnswer(UIMain& screen, int32_t result) {
    screen.enableClick = true;
    Show(screen.m_plDailyQuest, false);
    if (result != kResultSuccess) {
        screen.ShowErrorResult(result, false);
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::REWARD);
    Show(ChildOf(screen.m_goDailyQuestMainButton, "Sprite_state_end"), true);
}

// Claims only a finished quest whose reward is still open; in every other case the OK button just
// closes the form.
void CollectOrClose(UIMain& screen) {
    const Quest quest = QuestOf(screen);
    if (QuestDone(screen, quest) && screen.m_daily_mission_reward == 0) {
        const HeldBehaviour self(&screen);
        screen.RequestGetDailyQuestReward([self](int32_t result) {
            OnQuestRewardAnswer(*static_cast<UIMain*>(self.GetLayout()), result);
        });
        // Clicks stay off here on purpose: OnQuestRewardAnswer restores them when the answer
        // arrives.
        return;
    }
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    screen.enableClick = true;
    Show(screen.m_plDailyQuest, false);
}

// The claim's money is the player's, kept even when the screen went while the answer was on its way.
void AnswerQuestReward(const OrvexEngine::ScriptBehaviour& self, const ResultCallback& OnComplete,
                       const gc_ls_player_daily_mission_reward_ans& ans) {
    // Read as a signed 16-bit number, so a code of 0xFFFF is compared and reported as -1.
    const int32_t result = static_cast<int16_t>(ans.GetResult());
    DataStore* store = DataManager::GetStore();
    // The result alone is not enough: a successful answer may carry no money info, and the store
    // is left as it was then.
    if (result == kResultSuccess && store != nullptr && ans.GetMoneyInfo() != nullptr)
        store->UpdatePlayerMoneyInfo(ans.GetMoneyInfo()->GetPropTable());
    // OnComplete is skipped too, as the claim's callback works directly on the screen.
    if (!self)
        return;
    UIMain& screen = *static_cast<UIMain*>(self.GetLayout());
    if (result == kResultSuccess) {
        // Comes after the store has taken the new money, so the refresh does not run ahead of it.
        screen.RefreshPlayerInfo();
        const std::shared_ptr<player_answer_info>& header = ans.GetAnswerInfo();
        // The quest state now follows the answer, so the next opening of the form shows what the
        // server reported for the reward and the count.
        screen.m_daily_mission_reward = header != nullptr ? header->GetPropTable(prop::daily_mission_reward) : 0;
        screen.m_daily_mission_count = header != nullptr ? header->GetPropTable(prop::daily_mission_count) : 0;
    }
    // Called for failures as well, and after the fields above are set, so the callback sees the
    // new state.
    OnComplete(result);
}

// Days outside the board's 28 have no box; the first one of a board is logged.
bool OnBoard(int32_t day, bool& logged) {
    if (day >= 1 && day <= kBoardDays)
        return true;
    if (!logged)
        OrvexEngine::Debug::LogWarning(Orvex::ManagedStringFromUTF8(
            ("The attendance board has no box for day " + std::to_string(day) + "; such days are left out").c_str()));
    logged = true;
    return false;
}

} // namespace main_daily

// The positions have to be filled before any box is added, because each box reads its place from
// them. Without a reward table the panel still opens, with its title only.
void UIMain::InitDailyReward(int32_t rewardCnt) {
    main_daily::FillBoxPositions(*this);
    ResultWidgets::SetLabel(m_lbDailyRewardTitle, main_daily::BoardTitle());
    if (m_dailyRewardTable.IsMade()) {
        // Shared by all days of this one board, so that several days out of range cause a single
        // warning.
        bool logged = false;
        for (const auto& [day, items] : m_dailyRewardTable.Get().GetItemTable()) {
            const auto item = items != nullptr ? LastRewardItem(*items) : std::nullopt;
            // The item is checked first, so a day without a reward is passed over silently and
            // never reaches the warning.
            if (item && main_daily::OnBoard(day, logged))
                main_daily::AddDayBox(*this, day, rewardCnt, *item);
        }
    }
    ResultWidgets::Show(m_goPanelDailyReward, true);
}

// The stamp appears after 1 second and takes 0.3 + 0.3 = 0.6 seconds to land, which fits into the
// second wait; the pop-up opens about 2 seconds after the start, some 0.4 seconds after the
// landing.
Orvex::ManagedCoroutine UIMain::ShowDailyRewardStampAndPopup(int32_t itemNo, int32_t itemCnt) {
    co_yield WaitForSeconds(main_daily::kStampWaitSeconds);
    // May be null when the board made no box for today; the pop-up then opens at the same time
    // without a stamp.
    const OrvexEngine::GameObject stamp = m_goDailyRewardStamp;
    // Activated before the tweens are played, since they do not run on an inactive object. It is
    // still invisible, because PrepareTodaysStamp set its alpha to 0.
    ResultWidgets::Show(stamp, true);
    if (stamp) {
        for (UITweener* tween : {static_cast<UITweener*>(stamp.GetComponent<TweenScale>()),
                                 static_cast<UITweener*>(stamp.GetComponent<TweenAlpha>())}) {
            if (tween != nullptr)
                tween->PlayForward();
        }
    }
    co_yield WaitForSeconds(main_daily::kStampWaitSeconds);
    ResultWidgets::SetLabel(m_lbDailyRewardPopupTitle, main_daily::BoardTitle());
    const std::string name = main_daily::RewardName(itemNo);
    ResultWidgets::SetLabel(m_lbDailyRewardPopupDesc,
                            main_daily::Format(Localization::Localize("MAIN_DAILY_POPUP_DETAIL"),
                                               {Orvex::ManagedStringFromUTF8(name.c_str()),
                                                Orvex::ManagedStringFromUTF8(std::to_string(itemCnt).c_str())}));
    ResultWidgets::Show(m_goDailyRewardPopup, true);
}

// Reached through the shrink tween's onFinished, where PrepareTodaysStamp registers it by method
// name.
void UIMain::EndOfStampAni() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::RANK_PANEL);
}

void UIMain::OnDailyRewardPopupButton() {
    RefreshPlayerInfo();
    ResultWidgets::Show(m_goDailyRewardPopup, false);
}

// Neither reads nor changes enableClick, unlike the quest's open and OK buttons.
void UIMain::OnDailyRewardCloseButtonClicked() {
    Game::StartCoroutine<&UIMain::DailyRewardCloseButtonEffect>(*this);
}

// Closing the board is also what leads on to the starter pack offer.
void UIMain::DailyRewardClose() {
    ResultWidgets::Show(m_goPanelDailyReward, false);
    ShowStarterPackForce();
}

// Lowering the flag at once makes a second press during the button effect do nothing;
// OpenDailyQuest raises it when the form is up.
void UIMain::OnDailyQuestButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMain::DailyQuestMainButtonEffect>(*this);
}

// The flag stays down through the effect and, if a claim is sent, until its answer. CollectOrClose
// raises it itself when there is nothing to claim.
void UIMain::OnDailyQuestOkButtonClicked() {
    if (!enableClick)
        return;
    enableClick = false;
    Game::StartCoroutine<&UIMain::DailyQuestOkButtonEffect>(*this);
}

void UIMain::OnDailyQuestCloseButtonClicked() {
    Game::StartCoroutine<&UIMain::DailyQuestCloseButtonEffect>(*this);
}

void UIMain::DailyQuestClose() {
    ResultWidgets::Show(m_plDailyQuest, false);
}

// Turns clicks off and does not turn them on again: that is up to OnComplete, which receives the
// result of success and failure alike but is not called once the screen is gone.
void UIMain::RequestGetDailyQuestReward(ResultCallback OnComplete) {
    enableClick = false;
    main_daily::RewardPair pair;
    pair.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    pair.GetReq()->GetRequestInfo()->SetPropTable(brask::prop::compressing, 1);
    // The answer comes after this method has returned, so the callback keeps a handle it can test
    // rather than a bare pointer to the screen.
    const HeldBehaviour self(this);
    pair.Send([self, OnComplete = std::move(OnComplete)](
                  const std::shared_ptr<brask::protocol::gc_ls_player_daily_mission_reward_ans>& ans) {
        main_daily::AnswerQuestReward(self, OnComplete, *ans);
    });
}

Orvex::ManagedCoroutine UIMain::DailyRewardCloseButtonEffect() {
    co_yield WaitForSeconds(main_daily::kButtonEffectSeconds);
    DailyRewardClose();
}

Orvex::ManagedCoroutine UIMain::DailyQuestMainButtonEffect() {
    co_yield WaitForSeconds(main_daily::kButtonEffectSeconds);
    main_daily::OpenDailyQuest(*this);
}

// Only hides the form; unlike the OK button's path it never claims, so an open reward stays open.
Orvex::ManagedCoroutine UIMain::DailyQuestCloseButtonEffect() {
    co_yield WaitForSeconds(main_daily::kButtonEffectSeconds);
    DailyQuestClose();
}

Orvex::ManagedCoroutine UIMain::DailyQuestOkButtonEffect() {
    co_yield WaitForSeconds(main_daily::kButtonEffectSeconds);
    main_daily::CollectOrClose(*this);
}

} // namespace Game
