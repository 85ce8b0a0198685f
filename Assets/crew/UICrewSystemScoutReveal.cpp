// Assets/crew/UICrewSystemScoutReveal.cpp: the scout result's reveal, each step started by the
// finish of the last one's tween or by a short coroutine; the experience count-up runs a step a
// frame.
#include "Assets/crew/UICrewSystemScout.h"

#include "Assets/crew/CrewAttribValue.h"
#include "Assets/crew/CrewWidgets.h"
#include "Assets/crew/UICrewSystemScoutParts.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_level_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "OrvexEngine/Api/Collider.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using CrewWidgets::Child;
using CrewWidgets::ChildWidget;
using CrewWidgets::SetSprite;
using CrewWidgets::SetText;
using CrewWidgets::Show;
using Vec = Orvex::Vector3Layout;

// The two spots mirror each other about x = 0. kLeftSpot also serves as the target of the right
// card when StartConsumAnimation sends it into the left one.
constexpr Vec kLeftSpot{-205, 70, 0};
constexpr Vec kRightSpot{205, 70, 0};
// These level-up widgets are switched as a set: SetLevelUpInfo shows them if a level was gained
// and hides them otherwise, and RunExpTimer hides them when the count-up is over.
constexpr const char* kLevelMarks[] = {"Label_lv_after", "Sprite_lv_ani", "Label_lv_up"};

// A tween added to the object, a new component each step, playing at once from its start.
template <typename T, typename V>
T* AddTween(const GameObject& object, V from, V to, float delay, float duration) {
    // A missing object gives null, which Then accepts. A step hung on that null tween has no
    // finish event to start it, so the reveal goes no further along that branch.
    if (!object)
        return nullptr;
    T* tween = object.AddComponent<T>();
    if (tween == nullptr)
        return nullptr;
    // Ends, timing and style are filled in before the reset and the play, so the tween starts from
    // these values and not from the component's defaults.
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = duration;
    tween->style = static_cast<int32_t>(UITweenStyle::Once);
    tween->method = 0;
    tween->m_Factor = 0;
    tween->ResetToBeginning();
    tween->PlayForward();
    return tween;
}

// Next is the member to call when the tween finishes; it is bound by its script method name, so a
// chained step must be a method known to the script registration. With once set, the callback is
// dropped after it has fired.
template <auto Next>
void Then(UITweener* tween, UICrewSystemScout* screen, bool once = false) {
    if (tween != nullptr)
        EventDelegate::Add(tween->onFinished, OrvexEngine::ScriptBehaviour(screen), ScriptMethodName<Next>(), once);
}

// Does nothing for a null object or one without a widget, so callers can pass the result of Child
// or RunScout unchecked. SetDepth below works the same way.
void SetAlpha(const GameObject& object, float alpha) {
    if (UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr)
        widget->set_alpha(alpha);
}

void SetDepth(const GameObject& object, int32_t depth) {
    if (UIWidget* widget = object ? object.GetComponent<UIWidget>() : nullptr)
        widget->depth = depth;
}

void SetBar(const GameObject& panel, const char* name, float value) {
    if (UISlider* bar = ChildWidget<UISlider>(panel, name))
        bar->set_value(value);
}

// A missing bar reads as 0.
float BarOf(const GameObject& panel, const char* name) {
    UISlider* bar = ChildWidget<UISlider>(panel, name);
    return bar != nullptr ? bar->get_value() : 0.0f;
}

// Reads one property of a crew member, or 0 if the table or the member is missing. Crew numbers
// arrive as 32 bits but the table is keyed by 16, so the range is checked before the cast; without
// that, 65537 would be narrowed to 1 and read another member.
int32_t Property(const std::shared_ptr<brask::protocol::player_crew_table_info>& table, int32_t crewNo, int16_t key) {
    std::shared_ptr<brask::protocol::player_crew_info> member;
    return table != nullptr && crewNo >= INT16_MIN && crewNo <= INT16_MAX &&
                   table->GetCrewTable(static_cast<int16_t>(crewNo), member) && member != nullptr
               ? member->GetPropTable(key)
               : 0;
}

} // namespace

// Uses the screen's own manager pointer, or the singleton while that is null. The 0 for a missing
// row matters to callers: the level after the table's last one starts "below" its predecessor,
// which SetLevelUpInfo uses to detect the end of the table.
int32_t UICrewSystemScout::LevelStart(int32_t level) const {
    const CrewDataManager* crew = crewDataMgr != nullptr ? crewDataMgr : CrewDataManager::get_instance();
    const auto table = crew != nullptr ? crew->gameCrewLevelInfo() : nullptr;
    std::shared_ptr<brask::protocol::game_crew_level_info> row;
    if (table == nullptr || level < INT16_MIN || level > INT16_MAX ||
        !table->GetLevelTable(static_cast<int16_t>(level), row) || row == nullptr)
        return 0;
    return row->GetPropTable(ScoutParts::kCrewExp);
}

// Example: 30 of 120 gives 0.25, 150 of 120 is clamped to 1, and a negative part is clamped to 0.
// With a span of 0, a part of 5 becomes 5 / 1 and so also 1.
float UICrewSystemScout::Share(int32_t part, int32_t span) {
    const float share = static_cast<float>(part) / static_cast<float>(span > 0 ? span : 1);
    return std::clamp(share, 0.0f, 1.0f);
}

// m_gaChaCard holds the side as text: "left" leads to "Sprite_character_left_bg". While it is null
// the name has an empty side; ShowCard and SetGachaCardDepth return early if no object is found.
GameObject UICrewSystemScout::DrawnCard() const {
    const std::string side = m_gaChaCard != nullptr ? Orvex::ManagedStringToUTF8(m_gaChaCard) : std::string();
    return RunScout(("Sprite_character_" + side + "_bg").c_str());
}

// Entry of the reveal. Touch is enabled before the first tween, because a tap during the animation
// has to reach EndShowScoutResult to fast-forward it.
void UICrewSystemScout::ShowCard() {
    const OrvexEngine::ScriptBehaviour self(this);
    EnableTouch(true);
    if (const GameObject touch = Child(Self(), ScoutParts::kTouchBackground)) {
        // The receiver is reused if the background already has one, so repeated scouts don't pile
        // up components that would each send the tap.
        if (UIButtonMessage* message = UITools::AddMissingComponent<UIButtonMessage>(touch)) {
            message->target = self.gameObject();
            message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UICrewSystemScout::EndShowScoutResult>());
        }
    }
    const GameObject card = DrawnCard();
    if (!card)
        return;
    Show(Child(card, "Sprite_card_back"), true);
    Show(card, true);
    // With 20 as the base, the card back lies at 28 and the card's white at 30, over the face
    // parts at 20 to 26.
    SetGachaCardDepth(20);
    const GameObject white = RunScout("Sprite_white_bg");
    Show(white, true);
    Then<&UICrewSystemScout::StartWhiteInCardBackAndHighBeam>(AddTween<TweenAlpha>(white, 1.0f, 0.0f, 0, 0.63f), this);
}

// Stacks the drawn card's parts from the given base; a higher depth is drawn on top. The back (+8)
// must stay above all face parts (up to +6) or the result would show before the card turns, and
// the white (+10) must stay above the back to hide the moment it is removed.
void UICrewSystemScout::SetGachaCardDepth(int32_t depth) {
    const GameObject card = DrawnCard();
    if (!card)
        return;
    SetDepth(card, depth);
    SetDepth(Child(card, "Sprite_character"), depth + 1);
    SetDepth(Child(card, "Sprite_character_frame"), depth + 2);
    SetDepth(Child(card, "Sprite_character_frame/Sprite_color"), depth + 3);
    SetDepth(Child(card, "Sprite_grad"), depth + 4);
    SetDepth(Child(card, "Label_character_name"), depth + 5);
    SetDepth(Child(card, "Label_character_lv"), depth + 6);
    SetDepth(Child(card, "Label_character_lv/Label_lv"), depth + 6);
    SetDepth(Child(card, "Sprite_card_back"), depth + 8);
    SetDepth(Child(card, "Sprite_white"), depth + 10);
}

// Three effects overlap here. The card's white runs from 0.24 to 0.54 s and the beam from 0.33 to
// 0.54 s, so both peak together and the beam's finish alone can carry the chain on. Changing one
// delay or duration means changing the other.
void UICrewSystemScout::StartWhiteInCardBackAndHighBeam() {
    Game::StartCoroutine<&UICrewSystemScout::TurnOnLightExplosion>(*this);
    const GameObject white = Child(DrawnCard(), "Sprite_white");
    Show(white, true);
    AddTween<TweenAlpha>(white, 0.0f, 1.0f, 0.24f, 0.3f);
    const GameObject beam = RunScout("Texture_high_beam");
    Show(beam, true);
    Then<&UICrewSystemScout::StartWhiteOutCardBackAndHighBeam>(AddTween<TweenAlpha>(beam, 0.0f, 1.0f, 0.33f, 0.21f), this);
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::GET_CREW_LIGHT);
}

Orvex::ManagedCoroutine UICrewSystemScout::TurnOnLightExplosion() {
    // The wait equals the delay of the card's white tween, so the burst appears just as the card
    // starts to whiten.
    co_yield WaitForSeconds(0.24f);
    Show(m_goLigthExplosion, true);
}

void UICrewSystemScout::StartWhiteOutCardBackAndHighBeam() {
    const GameObject card = DrawnCard();
    const GameObject white = Child(card, "Sprite_white");
    Show(white, true);
    // The back is taken away while the white over it is fully opaque, so the swap to the face is
    // not seen; the fade that follows uncovers the drawn card.
    Show(Child(card, "Sprite_card_back"), false);
    AddTween<TweenAlpha>(white, 1.0f, 0.0f, 0, 0.51f);
    const GameObject beam = RunScout("Texture_high_beam");
    Show(beam, true);
    // 0.11 + 0.4 s ends together with the white's 0.51 s, so the face is clear when the next flash
    // begins.
    Then<&UICrewSystemScout::StartOnlyWhiteIn>(AddTween<TweenAlpha>(beam, 1.0f, 0.0f, 0.11f, 0.4f), this);
}

// Sprite_white_bg is still active from ShowCard, where it ended at alpha 0, so it needs no Show
// before this second flash.
void UICrewSystemScout::StartOnlyWhiteIn() {
    Then<&UICrewSystemScout::StartOnlyWhiteOut>(AddTween<TweenAlpha>(RunScout("Sprite_white_bg"), 0.0f, 1.0f, 0, 0.21f), this);
}

void UICrewSystemScout::StartOnlyWhiteOut() {
    Then<&UICrewSystemScout::EndCardOpenAnimation>(AddTween<TweenAlpha>(RunScout("Sprite_white_bg"), 1.0f, 0.0f, 0, 0.18f), this);
}

// The mark and the card movement start in the same frame and don't wait for each other. DEFAULT
// and GACHA_CARD_IS_CONSUMER get no mark.
void UICrewSystemScout::EndCardOpenAnimation() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::GET_CREW_CARD);
    Show(RunScout("Texture_high_beam"), false);
    if (m_gachaStage == MAX_LEVEL_REACHED)
        ShowMaxEffect();
    else if (m_gachaStage == NEW_CARD)
        ShowNewEffect();
    StartMoveCardAnimation();
}

// The mark grows from nothing, rises 289 units and fades in, all within the same 0.2 s. No step is
// hung on these tweens, so the mark can be changed without affecting the chain.
void UICrewSystemScout::ShowMark(const char* name) {
    const GameObject mark = RunScout(name);
    Show(mark, true);
    SetAlpha(mark, 0);
    AddTween<TweenScale>(mark, Vec{0, 0, 0}, Vec{1, 1, 1}, 0, 0.2f);
    AddTween<TweenPosition>(mark, Vec{0, 0, 0}, Vec{0, 289, 0}, 0, 0.2f);
    AddTween<TweenAlpha>(mark, 0.0f, 1.0f, 0, 0.2f);
    // Both ends 0: the mark's ground stays clear while it pulses.
    if (TweenAlpha* ground = AddTween<TweenAlpha>(Child(mark, "Sprite_new_bg"), 0.0f, 0.0f, 0, 1.0f))
        ground->style = static_cast<int32_t>(UITweenStyle::PingPong);
}

void UICrewSystemScout::ShowNewEffect() {
    ShowMark("Sprite_new");
}

void UICrewSystemScout::ShowMaxEffect() {
    ShowMark("Sprite_max");
}

// Moves the cards apart and picks the next step by the case of the draw: coins for a maximum-level
// member, the attributes for a new one, the absorbing of the right card for the other two stages.
void UICrewSystemScout::StartMoveCardAnimation() {
    const GameObject left = RunScout("Sprite_character_left_bg");
    Show(left, true);
    const GameObject right = RunScout("Sprite_character_right_bg");
    // With one card on show the right one goes by the name kNotUsed, so looking it up under its
    // usual name fails. It is hidden and the attributes follow as soon as the left card has moved.
    if (!right) {
        Show(RunScout(ScoutParts::kNotUsed), false);
        Then<&UICrewSystemScout::StartShowAttribEffect>(
            AddTween<TweenPosition>(left, Vec(left.transform().localPosition()), kLeftSpot, 0.2f, 0.5f), this);
        return;
    }
    Show(right, true);
    // Both cards move for the same 0.2 + 0.5 s, starting from wherever they stand. The follow-up
    // hangs on the left tween alone; adding it to both would start the next step twice.
    TweenPosition* moving = AddTween<TweenPosition>(left, Vec(left.transform().localPosition()), kLeftSpot, 0.2f, 0.5f);
    AddTween<TweenPosition>(right, Vec(right.transform().localPosition()), kRightSpot, 0.2f, 0.5f);
    if (m_gachaStage == MAX_LEVEL_REACHED)
        Then<&UICrewSystemScout::ChangeCardToCoinAnimation>(moving, this);
    else if (m_gachaStage == NEW_CARD)
        Then<&UICrewSystemScout::StartShowAttribEffect>(moving, this);
    else
        Then<&UICrewSystemScout::StartConsumAnimation>(moving, this);
}

void UICrewSystemScout::ChangeCardToCoinAnimation() {
    const GameObject card = RunScout("Sprite_character_right_bg");
    const GameObject white = Child(card, "Sprite_white");
    SetAlpha(white, 0);
    Show(white, true);
    AddTween<TweenAlpha>(white, 0.0f, 1.0f, 0, 0.7f);
    AddTween<TweenAlpha>(card, 1.0f, 0.0f, 0.9f, 0.05f);
    Then<&UICrewSystemScout::ShowGetCoinValue>(AddTween<TweenScale>(card, Vec{1, 1, 1}, Vec{3, 3, 35}, 0.9f, 0.2f), this,
                                               true);
}

void UICrewSystemScout::ShowGetCoinValue() {
    const GameObject coin = RunScout("Sprite_max_coin");
    // The amount comes from the data manager's scoutBonus; without a manager the label reads "+0".
    const int32_t coins = crewDataMgr != nullptr ? crewDataMgr->scoutBonus : 0;
    SetText(ChildWidget<UILabel>(coin, "Label_max_coin_value"), "+" + std::to_string(coins));
    Show(coin, true);
    Game::StartCoroutine<&UICrewSystemScout::WaitInCoinValueAndCallAttib>(*this);
}

// The coin stays for a second, and a gap of 0.1 s separates its disappearance from the attributes.
Orvex::ManagedCoroutine UICrewSystemScout::WaitInCoinValueAndCallAttib() {
    co_yield WaitForSeconds(1.0f);
    Show(RunScout("Sprite_max_coin"), false);
    co_yield WaitForSeconds(0.1f);
    StartShowAttribEffect();
}

void UICrewSystemScout::StartConsumAnimation() {
    // The numbers are set before the panel fades in, and before the card's tweens end, since
    // RunExpTimer works on the levels and bar values SetLevelUpInfo stores.
    SetLevelUpInfo();
    ShowExpDetail();
    const GameObject card = RunScout("Sprite_character_right_bg");
    const GameObject white = Child(card, "Sprite_white");
    // Depth 100 lifts the white well over the 30 that ShowCard gives the drawn card's white, so
    // the card flies as a plain white shape.
    SetDepth(white, 100);
    SetAlpha(white, 1);
    Show(white, true);
    // The flight and the shrinking share delay and duration, so the card vanishes as it reaches
    // the left one, and the count-up and the left card's twinkle start at that moment.
    Then<&UICrewSystemScout::StartExpSlideEffect>(
        AddTween<TweenPosition>(card, Vec(card.transform().localPosition()), kLeftSpot, 0.2f, 0.5f), this);
    Then<&UICrewSystemScout::TwinkleLeftCard_1>(
        AddTween<TweenScale>(card, Vec(card.transform().localScale()), Vec{0, 0, 0}, 0.2f, 0.5f), this);
    // The rotation's first three quaternion components as angles: the card tumbles as it shrinks.
    const Orvex::QuaternionLayout turn = card ? card.transform().localRotation() : Orvex::QuaternionLayout{0, 0, 0, 1};
    AddTween<TweenRotation>(card, Vec{turn.x, turn.y, turn.z}, Vec{999999, 999999, 0}, 0.2f, 0.5f);
}

// Compares the member after the scout (scoutedCrewTable) with its record from before
// (removedCrewInfo), fills the experience panel and stores the start and end points of the
// count-up. Without a manager it leaves the panel and fields as they are.
void UICrewSystemScout::SetLevelUpInfo() {
    if (crewDataMgr == nullptr)
        return;
    CrewState& scout = crewDataMgr->State();
    const int32_t consumer = crewDataMgr->scoutedCrewNo;
    const int32_t afterLv = Property(scout.scoutedCrewTable, consumer, ScoutParts::kCrewLevel);
    const int32_t afterExp = Property(scout.scoutedCrewTable, consumer, ScoutParts::kCrewExp);
    const auto removed = crewDataMgr->removedCrewInfo();
    const int32_t removedNo = crewDataMgr->removedCrewNo();
    // For GACHA_CARD_IS_CONSUMER the old level counts as 1, whatever the removed record says.
    const int32_t beforeLv =
        m_gachaStage == GACHA_CARD_IS_CONSUMER ? 1 : Property(removed, removedNo, ScoutParts::kCrewLevel);
    const int32_t beforeExp = Property(removed, removedNo, ScoutParts::kCrewExp);
    const GameObject panel = RunScout("Sprite_exp_bg");
    SetText(ChildWidget<UILabel>(panel, "Label_lv_before"), std::to_string(beforeLv));
    mBeforeLvl = beforeLv;
    mAfterLvl = afterLv;
    const int32_t beforeStart = LevelStart(beforeLv);
    int32_t shown = 0;
    int32_t span = 0;
    float beforeBar = 0;
    float afterBar = 0;
    bool levelUp = false;
    // No level gained. With level 3 starting at 300 and level 4 at 500, going from 350 to 420
    // shows 120 of 200, with bars at 0.25 and 0.6. At level 1 the label shows the experience as it
    // is, without subtracting a start.
    if (afterLv == 1 || afterLv == beforeLv) {
        shown = afterLv == 1 ? afterExp : afterExp - beforeStart;
        span = LevelStart(afterLv + 1) - beforeStart;
        beforeBar = Share(beforeExp - beforeStart, span);
        afterBar = Share(afterExp - beforeStart, span);
    } else {
        // A level gained: label and after bar refer to the new level. If level 4 starts at 500 and
        // level 5 at 800, 520 shows 20 of 300 and a bar of about 0.067, while the before bar stays
        // at 0.
        levelUp = true;
        shown = afterExp - LevelStart(afterLv);
        span = LevelStart(afterLv + 1) - LevelStart(afterLv);
        afterBar = Share(shown, span);
    }
    // Past the table's last level there is no next row: the bar stands full.
    if (LevelStart(afterLv + 1) <= LevelStart(afterLv))
        afterBar = 1;
    // The bracketed code colours only the gain, and [-] ends the colour; 350 to 420 reads
    // "120/200(+70)".
    SetText(ChildWidget<UILabel>(panel, "Label_exp_detail"),
            std::to_string(shown) + "/" + std::to_string(span) + "[5a99e8](+" + std::to_string(afterExp - beforeExp) +
                ")[-]");
    SetBar(panel, "Progress_exp_before", beforeBar);
    SetBar(panel, "Progress_exp_after", afterBar);
    // The values are read back from the sliders, so the count-up runs on what the bars really
    // hold.
    mBeforeTuningSlideValue = BarOf(panel, "Progress_exp_before");
    mAfterTuningSlideValue = BarOf(panel, "Progress_exp_after");
    for (const char* mark : kLevelMarks)
        Show(Child(panel, mark), levelUp);
    m_isLevelUp = levelUp;
    if (levelUp) {
        SetText(ChildWidget<UILabel>(panel, "Label_lv_after"), std::to_string(afterLv));
        // Replaces the 0 read from the before bar, so that the count-up starts at the old
        // standing: 350 between the starts 300 and 500 gives 50 / 200 = 0.25.
        mBeforeTuningSlideValue = Share(beforeExp - beforeStart, LevelStart(afterLv) - beforeStart);
    }
}

void UICrewSystemScout::ShowExpDetail() {
    const GameObject panel = RunScout("Sprite_exp_bg");
    // Made transparent before it is activated, so the panel can't appear at full strength ahead of
    // its fade.
    SetAlpha(panel, 0);
    Show(panel, true);
    Show(m_spBotBg, false);
    AddTween<TweenAlpha>(panel, 0.0f, 1.0f, 0, 0.6f);
}

// Flashes the left card as it swallows the right one: 0.07 s up, then 0.07 s down in
// TwinkleLeftCard_2.
void UICrewSystemScout::TwinkleLeftCard_1() {
    Show(m_goTwincle, true);
    const GameObject white = Child(RunScout("Sprite_character_left_bg"), "Sprite_white");
    SetAlpha(white, 0);
    Show(white, true);
    Then<&UICrewSystemScout::TwinkleLeftCard_2>(AddTween<TweenAlpha>(white, 0.0f, 1.0f, 0, 0.07f), this, true);
}

void UICrewSystemScout::TwinkleLeftCard_2() {
    AddTween<TweenAlpha>(Child(RunScout("Sprite_character_left_bg"), "Sprite_white"), 1.0f, 0.0f, 0, 0.07f);
}

void UICrewSystemScout::StartExpSlideEffect() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::EXP_START);
    // The loop is tied to this screen's object; RunExpTimer stops it through the same object when
    // the bar arrives, so both calls must name the same one.
    VuxSoundEffect::UISoundEffectPlayer::PlayLoopClip(VuxSoundEffect::EffectName::EXP_LOOP, 1.0f, Self());
    Game::StartCoroutine<&UICrewSystemScout::RunExpTimer>(*this);
}

// Does one step of the count-up, waits a frame and starts itself anew; progress lives in
// mBeforeLvl and mBeforeTuningSlideValue, not in locals. At kExpStep 0.02 a whole bar takes 50
// frames, so the speed follows the frame rate. Going from 0.25 to a full bar takes 38 steps.
Orvex::ManagedCoroutine UICrewSystemScout::RunExpTimer() {
    const GameObject panel = RunScout("Sprite_exp_bg");
    // At the table's last level the next start is 0 and the difference negative; the minimum of 1
    // keeps the label's denominator positive.
    const int32_t span = std::max(LevelStart(mBeforeLvl + 1) - LevelStart(mBeforeLvl), 1);
    // The points are worked back from the bar's share and cut to a whole number: 200 * 0.25 reads
    // "50/200".
    SetText(ChildWidget<UILabel>(panel, "Label_exp_detail"),
            std::to_string(static_cast<int32_t>(static_cast<float>(span) * mBeforeTuningSlideValue)) + "/" +
                std::to_string(span));
    SetText(ChildWidget<UILabel>(panel, "Label_lv_before"), std::to_string(mBeforeLvl));
    if (mBeforeLvl < mAfterLvl) {
        // While a level is still to be passed, the gain reaches to the end of the current one, so
        // the after bar stands full.
        SetBar(panel, "Progress_exp_after", 1);
        if (mBeforeTuningSlideValue < 1) {
            SetBar(panel, "Progress_exp_before", mBeforeTuningSlideValue);
            mBeforeTuningSlideValue += kExpStep;
        } else {
            // The bar is full: it is emptied and drawn so for one frame before the level goes up.
            // The next run then takes its span from the new level and fills from 0.
            mBeforeTuningSlideValue = 0;
            SetBar(panel, "Progress_exp_before", 0);
            co_yield nullptr;
            ++mBeforeLvl;
            Game::StartCoroutine<&UICrewSystemScout::RunExpTimer>(*this);
            co_return;
        }
        co_yield nullptr;
        Game::StartCoroutine<&UICrewSystemScout::RunExpTimer>(*this);
        co_return;
    }
    SetBar(panel, "Progress_exp_after", mAfterTuningSlideValue);
    // The last level: the bar climbs to its final share instead of to 1.
    if (mBeforeTuningSlideValue < mAfterTuningSlideValue) {
        SetBar(panel, "Progress_exp_before", mBeforeTuningSlideValue);
        mBeforeTuningSlideValue += kExpStep;
        co_yield nullptr;
        Game::StartCoroutine<&UICrewSystemScout::RunExpTimer>(*this);
        co_return;
    }
    // The steps can pass the target: toward 0.067 they go 0.04, 0.06, 0.08. Setting the exact
    // value here takes the excess back.
    mBeforeTuningSlideValue = mAfterTuningSlideValue;
    SetBar(panel, "Progress_exp_before", mAfterTuningSlideValue);
    VuxSoundEffect::UISoundEffectPlayer::StopLoopClip(Self());
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::EXP_END);
    // Holds the finished bar for half a second before the texts are cleared.
    co_yield WaitForSeconds(0.5f);
    SetText(ChildWidget<UILabel>(panel, "Label_exp_detail"), "");
    SetText(ChildWidget<UILabel>(panel, "Label_lv_before"), std::to_string(mAfterLvl));
    for (const char* mark : kLevelMarks)
        Show(Child(panel, mark), false);
    if (m_isLevelUp)
        ChangeCardLevel();
    else
        HideExpDetail();
}

// Writes the new level on the left card and lets it drop from twelve times its size to normal.
// HideExpDetail follows on landing, so its level-up sound coincides with the impact.
void UICrewSystemScout::ChangeCardLevel() {
    const GameObject level = Child(RunScout("Sprite_character_left_bg"), "Label_character_lv");
    SetText(level ? level.GetComponent<UILabel>() : nullptr, std::to_string(mAfterLvl));
    if (level)
        level.transform().localScale({0, 0, 0});
    Then<&UICrewSystemScout::HideExpDetail>(AddTween<TweenScale>(level, Vec{12, 12, 12}, Vec{1, 1, 1}, 0.2f, 0.3f), this,
                                            true);
}

// Reached directly from RunExpTimer or, after a level-up, through ChangeCardLevel; m_isLevelUp
// keeps the sound to the second case. The panel stays for 0.5 s more before it fades.
void UICrewSystemScout::HideExpDetail() {
    if (m_isLevelUp)
        VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::CREW_LV_UP);
    Then<&UICrewSystemScout::StartShowAttribEffect>(AddTween<TweenAlpha>(RunScout("Sprite_exp_bg"), 1.0f, 0.0f, 0.5f, 0.2f),
                                                    this, true);
}

// Where all cases of the draw meet again. The texts are filled in first, so the rows fly in with
// their values already set.
void UICrewSystemScout::StartShowAttribEffect() {
    SetAttribInfo();
    Show(RunScout("Sprite_exp_bg"), false);
    if (crewDataMgr == nullptr)
        return;
    // At the maximum level the member shown is the one that absorbed the draw, not the scouted
    // one; SetAttribInfo makes the same choice.
    const int32_t crewNo = m_gachaStage == MAX_LEVEL_REACHED ? crewDataMgr->absorbedCrewNo : crewDataMgr->scoutedCrewNo;
    const int32_t job = CrewDataManager::GetCrewJob(crewNo);
    SetText(m_lbCrewJob, CrewDataManager::GetCrewJobString(job));
    Show(m_lbCrewJob, true);
    Show(m_goBonus, true);
    // Job 3 has five attributes and a list of its own; the other jobs use the list of four.
    const int32_t rows = job == 3 ? 5 : 4;
    const GameObject list = RunScout(job == 3 ? "AttribLabelList_type_2" : "AttribLabelList_type_1");
    for (int32_t i = 1; i <= rows; ++i) {
        const GameObject row = Child(list, ("Sprite_attrib_bg_" + std::to_string(i)).c_str());
        if (!row)
            continue;
        SetAlpha(row, 0);
        // Rows follow each other by 0.2 s: row 1 starts at 0.2 s, row 4 at 0.8 s and lands at 1.1
        // s.
        AddTween<TweenAlpha>(row, 0.0f, 1.0f, 0.2f * i, 0.3f);
        // The row's place in the layout is the tween's end; it has to be read before the tween
        // moves the row 650 units to the right.
        const Vec at = row.transform().localPosition();
        TweenPosition* flying = AddTween<TweenPosition>(row, Vec{at.x + 650, at.y, 0}, at, 0.2f * i, 0.3f);
        // The last row has the longest delay, so its landing ends the whole reveal.
        if (i == rows)
            Then<&UICrewSystemScout::EndOfAllAnimation>(flying, this, true);
        else
            Then<&UICrewSystemScout::EndOfAttribEffect>(flying, this, true);
    }
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(playStatSoundEffect(rows).ToManagedObject());
    // Activated after the rows have been made transparent, so they aren't seen at rest before they
    // fly in.
    Show(list, true);
}

// Fills the attribute rows with the values at the current level and the change from the level
// before the scout. The list chosen by job must match the one StartShowAttribEffect animates.
void UICrewSystemScout::SetAttribInfo() {
    if (crewDataMgr == nullptr)
        return;
    CrewState& scout = crewDataMgr->State();
    int32_t crewNo = crewDataMgr->scoutedCrewNo;
    int32_t now = 0;
    int32_t before = 0;
    if (m_gachaStage == MAX_LEVEL_REACHED) {
        crewNo = crewDataMgr->absorbedCrewNo;
        // Both levels are the member's maximum, so the changes come out as 0.
        now = before = Property(scout.absorbedCrewTable, crewNo, ScoutParts::kCrewMaxLevel);
    } else {
        now = Property(scout.scoutedCrewTable, crewNo, ScoutParts::kCrewLevel);
        // A new member has no earlier level; using the current one for both makes the changes 0 as
        // well.
        before = m_gachaStage == NEW_CARD ? now
                                          : Property(crewDataMgr->removedCrewInfo(), crewDataMgr->removedCrewNo(),
                                                     ScoutParts::kCrewLevel);
    }
    const int32_t job = CrewDataManager::GetCrewJob(crewNo);
    // For a job outside 1 to 4 the rows keep their present texts.
    if (job < 1 || job > 4)
        return;
    std::shared_ptr<brask::protocol::game_crew_info> info;
    const auto table = crewDataMgr->gameCrewInfo();
    const bool known = table != nullptr && crewNo >= INT16_MIN && crewNo <= INT16_MAX &&
                       table->GetCrewTable(static_cast<int16_t>(crewNo), info) && info != nullptr &&
                       info->GetLevelStatTableInfo() != nullptr;
    // Gives null for a level out of 16-bit range or a member without level data; the rows below
    // then count its properties as 0.
    auto statsAt = [&](int32_t level) {
        std::shared_ptr<brask::protocol::game_crew_level_stat_info> stats;
        if (known && level >= INT16_MIN && level <= INT16_MAX)
            info->GetLevelStatTableInfo()->GetLevelStatTable(static_cast<int16_t>(level), stats);
        return stats;
    };
    const auto statsNow = statsAt(now);
    const auto statsBefore = statsAt(before);
    const GameSettings* settings = GameSettings::GetInstance();
    const bool mph = settings != nullptr && settings->MPH;
    const std::span<const int16_t> keys = CrewAttribValue::Keys(job);
    const GameObject list = RunScout(job == 3 ? "AttribLabelList_type_2" : "AttribLabelList_type_1");
    // Rows count from 1 to match the widget names, the keys from 0, hence keys[i - 1] below.
    for (int32_t i = 1; i <= static_cast<int32_t>(keys.size()); ++i) {
        const std::string n = std::to_string(i);
        const GameObject row = Child(list, ("Sprite_attrib_bg_" + n).c_str());
        SetText(ChildWidget<UILabel>(row, ("Label_attrib_" + n).c_str()),
                Localization::Localize(CrewAttribValue::RowKey(job, i)));
        const int16_t key = keys[i - 1];
        // Both values are whole tenths, so their difference is exact: 253 against 250 is a change
        // of 3 tenths.
        const int64_t tenthsNow = CrewAttribValue::Tenths(job, i, statsNow ? statsNow->GetPropTable(key) : 0, mph);
        const int64_t tenthsBefore =
            CrewAttribValue::Tenths(job, i, statsBefore ? statsBefore->GetPropTable(key) : 0, mph);
        SetText(ChildWidget<UILabel>(row, ("Label_attrib_value_" + n).c_str()), CrewAttribValue::Text(tenthsNow));
        CrewWidgets::ShowAttribChange(ChildWidget<UILabel>(row, ("Label_attrib_change_value_" + n).c_str()),
                                      ChildWidget<UISprite>(row, ("Sprite_arrow_" + n).c_str()), tenthsNow - tenthsBefore);
    }
}

// Plays the first sound at once and the rest 0.262 s apart; four rows sound at 0, 0.262, 0.524 and
// 0.786 s. It runs on its own timer, not on the rows' tweens.
Orvex::ManagedCoroutine UICrewSystemScout::playStatSoundEffect(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        VuxSoundEffect::UISoundEffectPlayer::PlayClip(VuxSoundEffect::EffectName::CREW_LV_UP);
        co_yield WaitForSeconds(0.262f);
    }
}

// Runs when the last attribute row lands. isEnded marks the reveal as finished, and the touch
// prompt and sparkle take the place of the twinkle and the light burst.
void UICrewSystemScout::EndOfAllAnimation() {
    isEnded = true;
    Show(RunScout("Sprite_touch_me_bot_bg"), true);
    Show(m_goScreenSparkle, true);
    Show(m_spBotBg, false);
    Show(m_goTwincle, false);
    Show(m_goLigthExplosion, false);
}

} // namespace Game
