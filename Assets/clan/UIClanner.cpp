// Assets/clan/UIClanner.cpp
#include "Assets/clan/UIClanner.h"

#include "Assets/clan/ClanMainScreenParts.h"
#include "Assets/clan/ClanWidgets.h"
#include "Assets/clan/UIClanDailyReward.h"
#include "Assets/clan/UIClannerScreen.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_info.h"
#include "Assets/protocol/clan/clan_match_result_info.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIEventTrigger.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/data/LocalizedNumber.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <memory>

namespace Game {
namespace {

namespace S = UIClannerScreen;
using ClanWidgets::Child;
using ClanWidgets::ChildComponent;
using ClanWidgets::Grouped;
using ClanWidgets::SetText;
using ClanWidgets::Show;
using OrvexEngine::GameObject;

// Runs the clan main screen. Start2 asks for the player's clan, and OnPlayerClan fills the panels
// from ClanState or shows the error; FillClan then chooses between the ghost and the battle phase
// by the season's status. From there the screen opens the gift chest, the daily reward, the
// result, the manage pop-up and the chat, some of them through the ClanMainScreenParts interface.
// Two things are shared by these paths: enableClick, which is given back when the chest, the
// manage pop-up or the chat is done, and the chest camera, which is lowered while a pop-up stands
// over the screen.
constexpr int32_t kGhostPhaseEnd = 1;
constexpr int32_t kBattlePhase = 2;
// The value of mClanMatchResult with which the score and the enemy are shown. The other values
// pick one of the phase texts.
constexpr int32_t kMatched = 0;
constexpr int32_t kOpeningSound = 44;
constexpr float kCloseSeconds = 0.1f;
constexpr Orvex::ColorLayout kLiveCaption{1, 1, 1, 1};
constexpr const char* kDailyRewardPrefab = "ClanDailyRewardPopup";
constexpr const char* kManagePrefab = "ClanManage";

GameObject ObjectOf(OrvexEngine::Transform transform) {
    return transform ? transform.gameObject() : GameObject();
}

std::string L(const char* key) {
    return Localization::Localize(key);
}

// Wins and losses in orange, the words in white; draws are not shown.
std::string RecordText(int32_t wins, int32_t losses) {
    return "[ffbc00]" + std::to_string(wins) + "[-][ffffff]" + L("CLAN_WIN") + "[-] [ffbc00]" + std::to_string(losses) +
           "[-][ffffff]" + L("CLAN_LOST") + "[-]";
}

// A rank of 0 means the clan has none and shows as a dash.
std::string RankText(int32_t rank) {
    return rank == 0 ? std::string("-") : std::to_string(rank);
}

// Openings the badges pay for; none, with an empty bar, when the cost is not above 0.
int32_t Openings(int32_t badges, int32_t cost) {
    // Whole openings only: 25 badges at a cost of 10 give 2. The test also keeps a cost of 0 out
    // of the division.
    return cost > 0 ? badges / cost : 0;
}

DataStore* Store() {
    return DataManager::GetStore();
}

// Without a data store the player counts as having no badges, and the chest then reads as short of
// them.
int32_t Badges() {
    return Store() != nullptr ? Store()->playerClanBadge() : 0;
}

// With result 0 the number of entries decides: up to 3 give the first text, 4 or more the second.
// A result not listed gives an empty text.
std::string PhaseOfGhost(int32_t matchResult, int32_t entries) {
    switch (matchResult) {
    case 0:
        return L(entries <= 3 ? "CLANBATTLE_GHOSTPHASE_DESC1" : "CLANBATTLE_GHOSTPHASE_DESC2");
    case 10:
        return L("CLANBATTLE_GHOSTPHASE_DESC3");
    case 11:
        return L("CLANBATTLE_GHOSTPHASE_DESC4");
    default:
        return std::string();
    }
}

// Result 0 has no case, because FillBattlePhase asks for a text only when the clan is not matched.
// Results 12 and 13 share one text.
std::string PhaseOfBattle(int32_t matchResult) {
    switch (matchResult) {
    case 1:
        return L("CLANBATTLE_BATTLEPHASE_DESC4");
    case 10:
        return L("CLANBATTLE_BATTLEPHASE_DESC1");
    case 11:
        return L("CLANBATTLE_BATTLEPHASE_DESC2");
    case 12:
    case 13:
        return L("CLANBATTLE_BATTLEPHASE_DESC3");
    default:
        return std::string();
    }
}

// The experience an experience card gives.
int32_t ExperienceOf(int32_t itemNo) {
    switch (itemNo) {
    case 1998:
        return 500;
    case 2998:
        return 1000;
    case 3998:
        return 5000;
    case 4998:
        return 10000;
    case 5998:
        return 100;
    default:
        return 0;
    }
}

// One kind of exchange ticket: the item numbers from first to last, both included, and the base
// that is taken off to get the number in its text. Item 16014 gives 16014 - 16010 = 4. The ranges
// do not overlap, so the order of the table does not matter.
struct Exchange {
    int32_t first, last, base;
    const char* sprite;
    const char* key;
};
constexpr Exchange kExchanges[] = {
    {16013, 16016, 16010, "box_exchange_parts", "LABEL_EXCHANGE_NORMAL_TICKET"},
    {16024, 16026, 16020, "box_exchange_tarvik", "LABEL_EXCHANGE_TARVIK_TICKET"},
    {16034, 16036, 16030, "box_exchange_pipkar", "LABEL_EXCHANGE_PIPKAR_TICKET"},
};

// A booster item with its icon; kind is a localization key whose text is put into the longer
// booster text, not a text to show by itself.
struct Booster {
    int32_t itemNo;
    const char* sprite;
    const char* kind;
};
constexpr Booster kBoosters[] = {
    {22612, "booster_pipkar", "TITLE_PIPKAR"},
    {22613, "booster_tarvik", "TITLE_TARVIK"},
    {22614, "booster_unique", "LABEL_UNIQUE"},
    {22615, "booster_type", "LABEL_SPECIAL"},
};
constexpr int32_t kCouponBlue = 315;
constexpr int32_t kCouponRed = 320;
constexpr int32_t kEvolveItem = 22611;

void PlaySound(int32_t effect) {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(static_cast<VuxSoundEffect::EffectName>(effect));
}

} // namespace

bool ClanMainScreenParts::ShowClanResult(UIClanner&) {
    OrvexEngine::Debug::Log(Orvex::ManagedStringFromUTF8("The clan result pop-up is not built yet"));
    return false;
}

OrvexEngine::GameObject UIClanner::Box(const char* path) const {
    return Child(ObjectOf(trPanelBox), path);
}

// The request goes last, so that its answer finds clanMgr and popupUIManager already set.
void UIClanner::Start2() {
    clanMgr = ClanManager::get_instance();
    popupUIManager = ClanFrame::FindPopup();
    ClanFrame::SendEntryEvent();
    RequestClan();
}

// Also runs when the manage pop-up closes with a reload, so what follows the answer has to stand
// being run more than once on the same screen.
void UIClanner::RequestClan() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr)
        return;
    // The answer can come after the screen has been destroyed. The held reference is tested in the
    // callback, and a late answer is then dropped.
    const HeldBehaviour self(this);
    clan->RequestPlayerClan([self](int32_t result) {
        if (self)
            static_cast<UIClanner*>(self.GetLayout())->OnPlayerClan(result);
    });
}

// Result 1 is success; for other values the error is shown and the panels stay as they were.
// FinishFill runs in both cases.
void UIClanner::OnPlayerClan(int32_t result) {
    if (result != 1)
        ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
    else
        FillClan();
    FinishFill();
}

// Draws the whole screen from the state the answer left. It expects that state to exist, and it
// runs again on a reload, so one-time work in it needs its own guard, as the timeline has.
void UIClanner::FillClan() {
    const ClanState& clan = *ClanManager::GetState();
    // This has to come before ChestRayParticle, which works with the costClanBadge set here.
    DrawPresentBox();
    for (const OrvexEngine::Transform part : {trPanelTop, trPanelBottom, trPanelBox})
        Show(ObjectOf(part), true);
    ChestRayParticle();
    // The prize tint takes touches only while a prize shows.
    if (const OrvexEngine::Collider tint = ClanWidgets::ColliderOf(Box(S::kTint)))
        tint.enabled(false);
    Show(ObjectOf(trPanel), true);

    const GameObject panel = ObjectOf(trPanel);
    const GameObject bottom = ObjectOf(trPanelBottom);
    // The clan's name is text that a player chose, so it goes through SetPlayerText and not
    // SetText.
    ClanWidgets::SetPlayerText(ChildComponent<UILabel>(panel, S::kClanName), Orvex::ManagedStringFromUTF8(ToUTF8(clan.mClanName).c_str()));
    // Grades count from 0 in the data and from 1 on the screen: a stored 0 shows as 1.
    SetText(ChildComponent<UILabel>(panel, S::kClanGrade), std::to_string(clan.mClanGrade + 1));
    SetText(ChildComponent<UILabel>(panel, S::kMembers),
            std::to_string(clan.mClanEntryCount) + "/" + std::to_string(clan.mClanMemberCount));
    SetText(ChildComponent<UILabel>(panel, S::kClanPoint), std::to_string(clan.mClanPoint));
    SetText(ChildComponent<UILabel>(panel, S::kClanRanking), RankText(clan.mClanRank));
    SetText(ChildComponent<UILabel>(panel, S::kClanRecord), RecordText(clan.mClanWin, clan.mClanLose));
    SetText(ChildComponent<UILabel>(panel, S::kWinStreak), std::to_string(clan.mClanWinningStreak));

    // New members raise the mark for everyone, waiting join requests only for a player whose
    // mClanAuthority is 0.
    Show(Child(bottom, S::kMemberNew),
         clan.mClanNewbieCount >= 1 || (clan.mClanJoinRequestCount >= 1 && clan.mClanAuthority == 0));
    const PlayerDataManager* player = PlayerDataManager::get_instance();
    const RankData* marks = RankData::get_instance();
    Show(Child(bottom, S::kMissionNew),
         player != nullptr && marks != nullptr && marks->IsClanMissionButtonNew(player->maxClanMissionNo));

    // With no time left the labels keep what they show and the sand glass is not started.
    if (clan.mClanSeasonStatusExpireInSec >= 1) {
        SetText(ChildComponent<UILabel>(bottom, S::kRemainHour), clan.get_mRemainHour());
        SetText(ChildComponent<UILabel>(bottom, S::kRemainMinute), clan.get_mRemainMinute());
        if (SendClockManager* clock = ChildComponent<SendClockManager>(bottom, S::kSandGlass)) {
            const int64_t close = Common::Util::GetCloseTimeFromRemainTime(clan.mClanSeasonStatusExpireInSec);
            OrvexEngine::ScriptBehaviour(this).StartCoroutine(
                clock->StartSendClockAnimation(static_cast<int32_t>(close)).ToManagedObject());
        }
    }

    // An outcome of -1 means there is no result to show. Otherwise the result comes up unless
    // RankData already has its season marked as shown, so it does not return at each visit.
    const std::shared_ptr<brask::protocol::clan_match_result_info>& last = clan.mMatchResult;
    if (clan.mMatchOutcome != -1 && last != nullptr && marks != nullptr &&
        !RankData::get_instance()->IsClanResultShow(last->GetPropTable(brask::prop::clan_match_season)))
        ShowClanResult();

    // Status 0 and 1 are the ghost phase and 2 is the battle. With another status neither block is
    // filled, and the match part of the panel stays as it was.
    if (clan.mClanSeasonStatus >= 0 && clan.mClanSeasonStatus <= kGhostPhaseEnd)
        FillGhostPhase();
    else if (clan.mClanSeasonStatus == kBattlePhase)
        FillBattlePhase();

    DailyReward();
    // The chat is made once; a refill after a reload finds goTimeline set and keeps it. It is
    // attached through the interface with this screen as its owner, so that it can report new
    // messages and its closing.
    if (!goTimeline && prefTimeline) {
        goTimeline = UITools::AddChild(OrvexEngine::ScriptBehaviour(this).gameObject(), prefTimeline);
        Orvex::GetModuleInterface<ClanMainScreenParts>().AttachTimeline(goTimeline, this);
    }
    ClanFrame::ShowFirstHelp(CLAN, HELP_TITLE::CLAN_MAIN, OrvexEngine::ScriptBehaviour(this).gameObject());
}

// Makes the race button pressable and gives it the phase's handler. The event binds by method
// name, so the pointer is turned into a name here; a handler other than ClanRaceStart becomes
// OnClanRaceAttend, and a third one would need its own branch.
void UIClanner::MakeRaceButton(void (UIClanner::*handler)()) {
    const GameObject button = Child(ObjectOf(trPanelBottom), S::kRaceAttend);
    if (!button)
        return;
    UITools::AddWidgetCollider(button);
    UIEventTrigger* trigger = UITools::AddMissingComponent<UIEventTrigger>(button);
    if (trigger == nullptr)
        return;
    const char* method = handler == &UIClanner::ClanRaceStart ? ScriptMethodName<&UIClanner::ClanRaceStart>()
                                                                : ScriptMethodName<&UIClanner::OnClanRaceAttend>();
    EventDelegate::Add(trigger->onClick, OrvexEngine::ScriptBehaviour(this), method);
}

// The score is hidden here unless the clan is matched, while the phase text shows in either case.
// The race button is live throughout this phase and leads to OnClanRaceAttend.
void UIClanner::FillGhostPhase() {
    const ClanState& clan = *ClanManager::GetState();
    const GameObject panel = ObjectOf(trPanel);
    const GameObject bottom = ObjectOf(trPanelBottom);
    if (clan.mClanMatchResult != kMatched)
        Show(Child(panel, S::kMatchScore), false);
    ClanWidgets::SetCaption(ChildComponent<UILocalize>(bottom, S::kRaceCaption), "CLAN_DEFENCE_READY", &kLiveCaption);
    MakeRaceButton(&UIClanner::OnClanRaceAttend);
    SetText(ChildComponent<UILabel>(panel, S::kPhaseText), PhaseOfGhost(clan.mClanMatchResult, clan.mClanEntryCount));
    Show(Child(panel, S::kMatchReady), true);
}

// Has two outcomes. Without a match the button is dimmed and a text tells why; with one the button
// starts the race and the enemy's block is filled.
void UIClanner::FillBattlePhase() {
    const ClanState& clan = *ClanManager::GetState();
    const GameObject panel = ObjectOf(trPanel);
    const GameObject bottom = ObjectOf(trPanelBottom);
    UILocalize* caption = ChildComponent<UILocalize>(bottom, S::kRaceCaption);
    if (UISprite* sprite = ChildComponent<UISprite>(bottom, S::kRaceSprite)) {
        sprite->spriteName = Orvex::ManagedStringFromUTF8("add_btn_icon_battle");
        // Called after the name is changed, so that the sprite takes the size of the new picture
        // and not of the old one.
        sprite->MakePixelPerfect();
    }
    if (clan.mClanMatchResult != kMatched) {
        ClanWidgets::SetCaption(caption, "CLAN_CLANBATTLE_RACE", nullptr);
        Show(Child(panel, S::kMatchScore), false);
        SetText(ChildComponent<UILabel>(panel, S::kPhaseText), PhaseOfBattle(clan.mClanMatchResult));
        Show(Child(panel, S::kMatchReady), true);
        Show(Child(bottom, S::kRaceDim), true);
        // Returns before MakeRaceButton, so the dimmed button gets no handler from here.
        return;
    }
    ClanWidgets::SetCaption(caption, "CLAN_CLANBATTLE_RACE", &kLiveCaption);
    MakeRaceButton(&UIClanner::ClanRaceStart);
    // Without an enemy record the race button still works, but the score and the enemy's block are
    // not filled or shown.
    if (const brask::protocol::clan_simple_info* enemy = clan.mEnemyClan.get()) {
        using namespace brask;
        ClanWidgets::SetPlayerText(ChildComponent<UILabel>(panel, S::kEnemyName),
                                   Orvex::ManagedStringFromUTF8(ToUTF8(enemy->GetTextTable(prop::clan_name)).c_str()));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyGrade), std::to_string(enemy->GetPropTable(prop::clan_grade) + 1));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyRanking), RankText(enemy->GetPropTable(prop::clan_rank)));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyPoint), std::to_string(enemy->GetPropTable(prop::clan_point)));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyRecord),
                RecordText(enemy->GetPropTable(prop::clan_win), enemy->GetPropTable(prop::clan_lose)));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyStreak),
                std::to_string(enemy->GetPropTable(prop::clan_winning_streak)));
        SetText(ChildComponent<UILabel>(panel, S::kMyScore), std::to_string(clan.mClanMatchPoint));
        SetText(ChildComponent<UILabel>(panel, S::kEnemyScore), std::to_string(enemy->GetPropTable(prop::clan_match_point)));
        Show(Child(panel, S::kMatchScore), true);
        Show(Child(panel, S::kEnemyClan), true);
    }
}

// Stores the opening cost in costClanBadge as it draws, which ChestRayParticle and
// ChangeBadgeGachaButton rely on. With 7 badges at a cost of 10 the count is 0 and the bar stands
// at 0.7; with 25 the count is 2. A count above kMostOpenings is shown as that limit with the plus
// beside it.
void UIClanner::DrawPresentBox() {
    const int32_t badges = Badges();
    costClanBadge = Store() != nullptr ? Store()->costClanBadge() : 0;
    const GameObject box = ObjectOf(trPanelBox);
    SetText(ChildComponent<UILabel>(ObjectOf(trPanelTop), S::kBadges), Grouped(badges));
    SetText(ChildComponent<UILabel>(box, S::kCurrentKey), std::to_string(badges));
    SetText(ChildComponent<UILabel>(box, S::kPresentPrice), std::to_string(costClanBadge));
    const int32_t openings = Openings(badges, costClanBadge);
    SetText(ChildComponent<UILabel>(box, S::kOpenCount),
            openings <= 0 ? std::string("0") : std::to_string(openings > kMostOpenings ? kMostOpenings : openings));
    Show(Child(box, S::kPlus), openings > kMostOpenings);
    if (UIProgressBar* bar = ChildComponent<UIProgressBar>(box, S::kProgress))
        bar->set_value(costClanBadge > 0 ? static_cast<float>(badges) / static_cast<float>(costClanBadge) : 0.0f);
}

// The rays play while at least one opening can be paid for. Otherwise they are stopped and cleared
// as well, since stopping alone ends the emission and leaves the particles already out.
void UIClanner::ChestRayParticle() {
    const GameObject rays = Box(S::kRays);
    const OrvexEngine::ParticleSystem particles = rays ? rays.GetComponent<OrvexEngine::ParticleSystem>()
                                                       : OrvexEngine::ParticleSystem();
    if (!particles)
        return;
    if (Openings(Badges(), costClanBadge) >= 1) {
        particles.Play();
    } else {
        particles.Stop();
        particles.Clear();
    }
}

// The camera stays enabled and only its depth changes: 1 draws the chest over the screen, -1 puts
// it behind, so that it does not cover a pop-up. Whoever lowers it has to raise it again when the
// pop-up closes.
void UIClanner::ShowChestCamera(bool show) {
    const GameObject holder = Box(S::kChestCamera);
    if (const OrvexEngine::Camera camera = holder ? holder.GetComponent<OrvexEngine::Camera>() : OrvexEngine::Camera())
        camera.depth(show ? 1.0f : -1.0f);
}

void UIClanner::OnBadgeGacha() {
    Gated<&UIClanner::ChangeBadgeGachaButton>();
}

// The badges are read afresh at the press, while the cost is the one DrawPresentBox last showed.
// Both go with the request.
Orvex::ManagedCoroutine UIClanner::ChangeBadgeGachaButton() {
    const int32_t badges = Badges();
    ClanState* clan = ClanManager::GetState();
    // A cost of 0 opens nothing: it reads as a shortage, as too few badges do.
    if (badges < costClanBadge || costClanBadge <= 0 || clan == nullptr) {
        ShowErrorResult(1, L("CLAN_GIFTBOX").c_str(), L("CLAN_GIFTBOX_SHORTAGEKEY").c_str(),
                        ClanFrame::kPopupBadgeShortage);
        co_return;
    }
    // As in RequestClan, the answer may find the screen gone and is then dropped.
    const HeldBehaviour self(this);
    clan->RequestPlayerBadgeGacha(
        [self](int32_t result, int32_t itemNo, int32_t gained) {
            if (self)
                static_cast<UIClanner*>(self.GetLayout())->OnBadgeGachaComplete(result, itemNo, gained);
        },
        costClanBadge, badges);
}

// The badge count and the rays are redrawn before the prize comes up, so the box already shows
// what is left after paying.
void UIClanner::OnBadgeGachaComplete(int32_t result, int32_t itemNo, int32_t itemCount) {
    if (result != 1) {
        ShowErrorResult(result, nullptr, nullptr, ClanFrame::kPopupDefault);
        return;
    }
    DrawPresentBox();
    ChestRayParticle();
    if (itemNo >= 1)
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(ShowBadgeGachaResult(itemNo, itemCount).ToManagedObject());
    else
        // An answer without a prize has nothing to close: the chest takes presses again.
        enableClick = true;
}

// Picks the one card that fits the item and fills it. shown is set at the start and taken back at
// the end, so each branch that returns early counts as a card shown. The caller uses false to give
// the chest back at once.
void UIClanner::ShowPrizeCard(int32_t itemNo, int32_t itemCount, bool& shown) {
    shown = true;
    const GameObject box = ObjectOf(trPanelBox);
    if (itemNo == kCouponBlue || itemNo == kCouponRed) {
        const GameObject coupon = Child(box, S::kCoupon);
        if (UISprite* sprite = coupon ? coupon.GetComponent<UISprite>() : nullptr)
            sprite->spriteName = Orvex::ManagedStringFromUTF8(itemNo == kCouponBlue ? "cn_tamp_0" : "cn_tamp_1");
        SetText(ChildComponent<UILabel>(coupon, "Count"), "X " + Grouped(itemCount));
        Show(coupon, true);
        return;
    }
    for (const Exchange& exchange : kExchanges) {
        // The bounds belong to the range: 16013 and 16016 are both tickets of the first kind,
        // 16017 is not.
        if (itemNo < exchange.first || itemNo > exchange.last)
            continue;
        const GameObject card = Child(box, S::kExchange);
        ClanWidgets::SetSprite(ChildComponent<UISprite>(card, "Icon"), exchange.sprite);
        SetText(ChildComponent<UILabel>(card, "Count"), LocalizeWithNumber(exchange.key, itemNo - exchange.base));
        Show(card, true);
        return;
    }
    if (itemNo == kEvolveItem) {
        const GameObject card = Child(box, S::kEvolve);
        ClanWidgets::SetSprite(ChildComponent<UISprite>(card, "Icon"), "evo_icon");
        SetText(ChildComponent<UILabel>(card, "Count"), L("LABEL_EVOLVE_ITEM"));
        Show(card, true);
        return;
    }
    for (const Booster& booster : kBoosters) {
        if (itemNo != booster.itemNo)
            continue;
        // Boosters use the same card as the evolve item, so both branches set icon and text;
        // leaving one out would show the last prize's.
        const GameObject card = Child(box, S::kEvolve);
        ClanWidgets::SetSprite(ChildComponent<UISprite>(card, "Icon"), booster.sprite);
        SetText(ChildComponent<UILabel>(card, "Count"),
                ClanWidgets::LocalizeWithText("LABEL_PERCENT_UP_EVOLVE_ITEM", L(booster.kind)));
        Show(card, true);
        return;
    }
    // The label shows the experience the card gives, not how many cards were won.
    if (GarageDataManager::IsExpCard(static_cast<int16_t>(itemNo))) {
        const GameObject card = Child(box, S::kExpCard);
        SetText(ChildComponent<UILabel>(card, "Label"), Grouped(ExperienceOf(itemNo)));
        Show(card, true);
        return;
    }
    GarageDataManager* garage = GarageDataManager::get_instance();
    if (garage != nullptr && garage->IsValidCarCard(static_cast<int16_t>(itemNo))) {
        const GameObject card = Child(box, S::kCarCard);
        // The thousands of the item number, less one, pick the frame: a number such as 3012 gives
        // 3012 / 1000 - 1 = 2 and so popup_c2.
        ClanWidgets::SetSprite(ChildComponent<UISprite>(card, "Grade"), ("popup_c" + std::to_string(itemNo / 1000 - 1)).c_str());
        if (UILocalize* name = ChildComponent<UILocalize>(card, "Name")) {
            // The name is set as a key and not as text, and OnLocalize() is called to put the new
            // key's text on the label.
            name->key = Orvex::ManagedStringFromUTF8(GarageDataManager::GetCarName(static_cast<int16_t>(itemNo)).c_str());
            name->OnLocalize();
        }
        Show(card, true);
        return;
    }
    shown = false;
}

// Prepares the prize card behind the closed chest and then starts the opening. The box is raised
// to kPrizeDepth for the time of the prize; GachaResultClose puts it back to kBoxDepth.
Orvex::ManagedCoroutine UIClanner::ShowBadgeGachaResult(int32_t itemNo, int32_t itemCount) {
    const GameObject box = ObjectOf(trPanelBox);
    if (UIPanel* panel = box ? box.GetComponent<UIPanel>() : nullptr)
        panel->depth = kPrizeDepth;
    Show(Child(box, S::kExpCard), false);
    Show(Child(box, S::kCarCard), false);
    bool shown = false;
    ShowPrizeCard(itemNo, itemCount, shown);
    // An item without a card leaves nothing to close, so the presses are freed here and the
    // opening is not played.
    if (!shown) {
        enableClick = true;
        PlaySound(kOpeningSound);
        co_return;
    }
    // Runs for a car card only, and waits for the picture so that the card is complete before the
    // chest opens. The last digit is replaced by 1: 3012 and 3017 both load picture 3011.
    if (UITexture* car = ChildComponent<UITexture>(Child(box, S::kCarCard), "Car"); car != nullptr &&
                                                                                  Child(box, S::kCarCard).activeSelf())
        co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                                  ClanWidgets::LoadCarPicture(car, itemNo - itemNo % 10 + 1));
    // The chest takes no touches while its prize is up. GachaResultClose turns its collider on
    // again.
    if (const OrvexEngine::Collider chest = ClanWidgets::ColliderOf(Child(box, S::kChest)))
        chest.enabled(false);
    PlaySound(kOpeningSound);
    // The opening clip's last event tells the receiver; a chest without its clip is open at once.
    if (!ClanWidgets::PlayOpening(box, S::kSequencer, S::kChestClip))
        if (UIClanAniEventReceiver* receiver = ChildComponent<UIClanAniEventReceiver>(box, S::kChestBase))
            receiver->OnAniEnd();
}

// There is no flag for an open prize: the tint's collider being enabled is the state itself.
// FillClan and GachaResultClose switch it off, so other code must not use that collider for
// anything else.
bool UIClanner::PrizeShown() const {
    const OrvexEngine::Collider tint = ClanWidgets::ColliderOf(Box(S::kTint));
    return tint && tint.enabled();
}

// Presses before the prize is up or after its closing has begun do nothing.
void UIClanner::OnGachaResultClose() {
    if (!PrizeShown())
        return;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(GachaResultClose().ToManagedObject());
}

Orvex::ManagedCoroutine UIClanner::GachaResultClose() {
    const GameObject box = ObjectOf(trPanelBox);
    // Switched off before the first wait, so PrizeShown turns false at once and a second touch or
    // the back key cannot start another closing.
    if (const OrvexEngine::Collider tint = ClanWidgets::ColliderOf(Child(box, S::kTint)))
        tint.enabled(false);
    for (const char* effect : {S::kPrize, S::kCardGlows, S::kStarPop, S::kOpenEffects})
        ClanWidgets::StopParticles(box, effect);
    ClanWidgets::ShrinkAway(box, S::kPrize);
    // The cards are hidden only after this wait, which leaves the shrinking time to be seen.
    co_yield WaitForSeconds(kCloseSeconds);
    ChestRayParticle();
    for (const char* card : {S::kCoupon, S::kExchange, S::kEvolve, S::kExpCard, S::kCarCard, S::kCardCount, S::kCardTitle})
        Show(Child(box, card), false);
    if (const OrvexEngine::Collider chest = ClanWidgets::ColliderOf(Child(box, S::kChest)))
        chest.enabled(true);
    if (UIPanel* panel = box ? box.GetComponent<UIPanel>() : nullptr)
        panel->depth = kBoxDepth;
    // Comes last, when the cards are hidden and the chest is ready, so the next opening starts
    // from a clean box.
    enableClick = true;
}

// The reward is set to 0 in the shared state once it has been handed on, so a refill of the screen
// does not show it a second time.
void UIClanner::DailyReward() {
    ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || clan->mClanDailyReward <= 0)
        return;
    ShowDailyReward(clan->mClanDailyReward);
    clan->mClanDailyReward = 0;
}

void UIClanner::ShowDailyReward(int32_t reward) {
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(LoadDailyReward(reward).ToManagedObject());
}

Orvex::ManagedCoroutine UIClanner::LoadDailyReward(int32_t reward) {
    // Shared by this coroutine and the loader's callback, which puts the prefab in; it stays empty
    // when the load fails.
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(kClanBundle), Orvex::ManagedStringFromUTF8(kDailyRewardPrefab),
                                  AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    if (!prefab)
        co_return;
    // The camera and the flag change only after the prefab has arrived, so a failed load leaves
    // the screen as it was and the back key working.
    ShowChestCamera(false);
    isDailyRewardShow = true;
    const GameObject popup = UITools::AddChild(ClanWidgets::ParentOf(*this), prefab);
    // The pop-up gets its opener, through which it can report its closing; until
    // OnDailyRewardClose runs, BackEvent ignores the back key.
    if (UIClanDailyReward* daily = popup ? popup.GetComponent<UIClanDailyReward>() : nullptr)
        daily->clanner = this;
    SetText(ChildComponent<UILabel>(popup, "Panel/LabelReward"), LocalizeWithNumber("CLAN_TAKEKEY", reward));
}

void UIClanner::OnDailyRewardClose() {
    ShowChestCamera(true);
    isDailyRewardShow = false;
}

// The camera is lowered first and raised again when no pop-up is on its way. With true it stays
// down, and the flag stays set, until OnClanResultClose.
void UIClanner::ShowClanResult() {
    ShowChestCamera(false);
    isResultPopupShow = Orvex::GetModuleInterface<ClanMainScreenParts>().ShowClanResult(*this);
    if (!isResultPopupShow)
        ShowChestCamera(true);
}

void UIClanner::OnClanResultClose() {
    ShowChestCamera(true);
    isResultPopupShow = false;
}

void UIClanner::OnClanMember() {
    Gated<&UIClanner::ChangeClanMemberButton>();
}

// The status is tested at the press and not just when the button was made, because the handler
// stays on the button when a reload moves the season on. Here 0 and 1 pass and ClanRaceStart takes
// 2 alone, so with both handlers on the button no more than one of them acts.
void UIClanner::OnClanRaceAttend() {
    const ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || clan->mClanSeasonStatus < 0 || clan->mClanSeasonStatus > kGhostPhaseEnd)
        return;
    Gated<&UIClanner::ChangeClanRaceAttendButton>();
}

void UIClanner::ClanRaceStart() {
    const ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || clan->mClanSeasonStatus != kBattlePhase)
        return;
    Gated<&UIClanner::ChangeClanRaceStartButton>();
}

void UIClanner::OnClanRanking() {
    Gated<&UIClanner::ChangeRankingButton>();
}

void UIClanner::OnClanMission() {
    Gated<&UIClanner::ClanMissionButton>();
}

Orvex::ManagedCoroutine UIClanner::ClanMissionButton() {
    // Cleared before the panel loads, so that the panel finds 0 there and not a number left from
    // earlier.
    if (StageState* stages = StageManager::GetState())
        stages->clanMissionNo = 0;
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadPanel("UIClanMission", "ClanMission"));
}

void UIClanner::OnLastResult() {
    Gated<&UIClanner::ChangeLastResultButton>();
}

// Reads mLatestMatchOutcome and mLatestMatchResult, not the pair that FillClan tests for the
// pop-up. Both have to be there: an outcome of -1 or a missing result shows the note that there is
// no last battle.
Orvex::ManagedCoroutine UIClanner::ChangeLastResultButton() {
    const ClanState* clan = ClanManager::GetState();
    if (clan == nullptr || clan->mLatestMatchOutcome == -1 || clan->mLatestMatchResult == nullptr) {
        ShowErrorResult(1, L("CLANBATTLE_LASTCLANBATTLE_RESULT").c_str(), L("CLANBATTLE_LASTCLANBATTLE_BLANK").c_str(),
                        ClanFrame::kPopupLastResultBlank);
        co_return;
    }
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), LoadPanel(kClanBundle, "ClanLastResult"));
}

void UIClanner::OnManage() {
    Gated<&UIClanner::ChangeManageButton>();
}

// On success enableClick is not set here: the screen waits for the pop-up, whose closing comes
// back through OnClanManageClose.
Orvex::ManagedCoroutine UIClanner::ChangeManageButton() {
    const auto kept = std::make_shared<ManagedRef<GameObject>>();
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              AssetBundleManager::LoadPrefab<Orvex::GameObjectLayout>(
                                  Orvex::ManagedStringFromUTF8(kClanBundle), Orvex::ManagedStringFromUTF8(kManagePrefab),
                                  AssetBundleManager::KeepPrefabIn(kept)));
    const GameObject prefab = kept->Get();
    // No pop-up to wait on: the screen takes presses again.
    if (!prefab) {
        enableClick = true;
        co_return;
    }
    ShowChestCamera(false);
    const GameObject popup = UITools::AddChild(ClanWidgets::ParentOf(*this), prefab);
    // When the pop-up cannot be attached nobody would report its closing. It is destroyed and the
    // closing is run by hand, which raises the camera and frees the presses.
    if (!Orvex::GetModuleInterface<ClanMainScreenParts>().AttachManage(popup, this)) {
        UITools::Destroy(popup);
        OnClanManageClose(false);
    }
}

// With reload the clan is asked for again and the screen is refilled by the answer. Without it
// nothing has changed, and the presses are freed at once.
void UIClanner::OnClanManageClose(bool reload) {
    ShowChestCamera(true);
    if (reload)
        RequestClan();
    else
        enableClick = true;
}

void UIClanner::OnTimeLineOpen() {
    Gated<&UIClanner::ChangeTimeLineOpenButton>();
}

// Opening the chat counts as reading it, so the new-message icon goes. With a chat the presses
// stay blocked until OnTimeLineClose; without one they are freed here.
Orvex::ManagedCoroutine UIClanner::ChangeTimeLineOpenButton() {
    const GameObject bottom = ObjectOf(trPanelBottom);
    Show(Child(bottom, S::kChatIcon), true);
    Show(Child(bottom, S::kChatNewIcon), false);
    if (goTimeline)
        Orvex::GetModuleInterface<ClanMainScreenParts>().OpenChat(goTimeline);
    else
        enableClick = true;
    // Nothing is waited for, but this statement is what makes the function a coroutine, the form
    // the other functions given to Gated have.
    co_return;
}

// Called by the chat as it closes. The icons are reset here too, so the screen comes back without
// a new-message mark.
void UIClanner::OnTimeLineClose() {
    enableClick = true;
    const GameObject bottom = ObjectOf(trPanelBottom);
    Show(Child(bottom, S::kChatIcon), true);
    Show(Child(bottom, S::kChatNewIcon), false);
}

// The two chat icons take turns: one is hidden whenever the other is shown.
void UIClanner::OnNewTimeLineMessage() {
    const GameObject bottom = ObjectOf(trPanelBottom);
    Show(Child(bottom, S::kChatIcon), false);
    Show(Child(bottom, S::kChatNewIcon), true);
}

void UIClanner::OnBack() {
    Gated<&UIClanner::ChangeBackButton>();
}

// Closes one layer for each press. A daily reward or result pop-up keeps the key from this screen;
// next come an open prize and an open chat, and only with none of them up does the screen itself
// go back. A new layer has to be tested before the last line, or the key would leave the screen
// from under it.
void UIClanner::BackEvent() {
    if (isDailyRewardShow || isResultPopupShow)
        return;
    if (PrizeShown()) {
        OrvexEngine::ScriptBehaviour(this).StartCoroutine(GachaResultClose().ToManagedObject());
        return;
    }
    ClanMainScreenParts& parts = Orvex::GetModuleInterface<ClanMainScreenParts>();
    if (goTimeline && parts.IsChatOpen(goTimeline)) {
        parts.CloseChat(goTimeline);
        return;
    }
    OnBack();
}

// The chat is torn down while its object still exists, and the chest camera is lowered so that the
// chest does not stay in front of what comes next.
void UIClanner::BeforeLeave() {
    if (goTimeline)
        Orvex::GetModuleInterface<ClanMainScreenParts>().DestroyTimeline(goTimeline);
    ShowChestCamera(false);
}

// The pop-up handlers and the back key are taken off before the object goes, so neither calls into
// a destroyed screen. The atlas is unloaded last, after the object that draws with it.
void UIClanner::Destroy() {
    RemovePopupDelegate();
    RemoveBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    UIClanAtlasLoader::UnloadAtlas(atlasClan);
}

// Methods are found by the names registered here. MakeRaceButton binds ClanRaceStart and
// OnClanRaceAttend in this way, so they have to stay in the list.
ORVEX_SCRIPT_CLASS(UIClanner) {
    DefineScriptClass<Self, ClanScreenLayout>(image, nameSpace, "UIClanner")
        ORVEX_FIELD(clanMgr)
        ORVEX_SERIALIZED_FIELD(trPanelTop)
        ORVEX_SERIALIZED_FIELD(trPanelBottom)
        ORVEX_SERIALIZED_FIELD(trPanel)
        ORVEX_SERIALIZED_FIELD(trPanelBox)
        ORVEX_FIELD(costClanBadge)
        ORVEX_SERIALIZED_FIELD(prefTimeline)
        ORVEX_FIELD(isDailyRewardShow)
        ORVEX_FIELD(isResultPopupShow)
        ORVEX_FIELD(goTimeline)
        ORVEX_METHOD(OnBadgeGacha)
        ORVEX_METHOD(OnGachaResultClose)
        ORVEX_METHOD(OnClanMission)
        ORVEX_METHOD(OnClanMember)
        ORVEX_METHOD(OnClanRaceAttend)
        ORVEX_METHOD(ClanRaceStart)
        ORVEX_METHOD(OnClanRanking)
        ORVEX_METHOD(OnManage)
        ORVEX_METHOD(OnLastResult)
        ORVEX_METHOD(OnTimeLineOpen)
        ORVEX_METHOD(OnTimeLineClose)
        ORVEX_METHOD(OnNewTimeLineMessage)
        ORVEX_METHOD(OnBack)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(OnHelpShow)
        ORVEX_METHOD(OnHelpClose)
        ORVEX_METHOD(OnDailyRewardClose)
        ORVEX_METHOD(OnClanResultClose)
        ORVEX_METHOD(OnClanManageClose)
        ORVEX_METHOD(Destroy)
        ORVEX_METHOD(OnPlayerClan)
        ORVEX_METHOD(OnBadgeGachaComplete);
}

} // namespace Game
