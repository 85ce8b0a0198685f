// Assets/league_cup/UILeagueClass.cpp: the league class pop-up: the ladder of classes with the
// arrow at the player's, the first-entry or change animation, the arrow's slide to the new class,
// the celebration of a rise and the OK that closes it.
#include "Assets/data/LeagueManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/league_cup/LeagueScreenParts.h"
#include "Assets/league_cup/UILeague.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/ActiveAnimation.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Animator.h"
#include "OrvexEngine/Api/Collider.h"

#include <cstdlib>
#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;
namespace Parts = LeagueParts;

// Drives the league class pop-up, a ladder of six classes with an arrow. One of two show routines
// fills the ladder, plays a clip and leaves the OK dead until the show is over. A first entry ends
// with its clip; otherwise the clip's end starts TweenClass, which slides the arrow from the old
// class to the new one, and OnClassTweenFinish recolours the cells and revives the OK. The OK then
// destroys the panel. Control passes between these steps through animation and tween callbacks, so
// each one reads the league state afresh.
constexpr float kClassLoadingSeconds = 0.2f;
constexpr float kArrowWaitSeconds = 1.0f;
constexpr float kArrowSeconds = 0.5f;
constexpr float kCloseSeconds = 0.1f;

// A class number with no key gives an empty name, and the empty key is never passed to the
// localizer.
std::string ClassName(int32_t classNo) {
    const std::string key = LeagueState::GetClassNoKey(classNo);
    return key.empty() ? key : Localization::Localize(key);
}

// The animation object's clip, played forwards once on its switched-on object, with the screen's
// handler as its one-shot end.
void PlayClassAnimation(UILeague& screen, const GameObject& object, const char* clip, const char* onFinished) {
    const OrvexEngine::Animator animator = object ? object.GetComponent<OrvexEngine::Animator>() : OrvexEngine::Animator();
    if (!animator)
        return;
    ActiveAnimation* playing =
        ActiveAnimation::Play(animator, clip, static_cast<int32_t>(UIAnimationDirection::Forward),
                              static_cast<int32_t>(UIEnableCondition::EnableThenPlay),
                              static_cast<int32_t>(UIDisableCondition::DoNotDisable));
    if (playing != nullptr)
        EventDelegate::Add(playing->onFinished, OrvexEngine::ScriptBehaviour(&screen), onFinished, true);
}

} // namespace

// Names all six cells and lights the one given. Other cells only get the dim label colour; their
// lit and unlit plates are not touched, so the method expects them unlit beforehand.
void UILeague::FillClassTable(int32_t highlighted) {
    const GameObject arrow = Parts::Child(trPanelGrade, "Arrow");
    const auto& arrowPos = m_native.Get().arrowPos;
    for (int32_t classNo = 1; classNo <= 6; ++classNo) {
        const GameObject cell = Parts::Child(trPanelGrade, "Class/" + std::to_string(classNo));
        if (!cell)
            continue;
        Parts::SetText(cell, "Label", ClassName(classNo));
        if (classNo != highlighted) {
            Parts::SetColour(cell, "Label", Parts::kColor3);
            continue;
        }
        Parts::SetColour(cell, "Label", Parts::kWhite);
        Parts::ShowChild(cell, "prefab_lgue_grade_cell", false);
        Parts::ShowChild(cell, "prefab_lgue_grade_cell_on", true);
        const auto at = arrowPos.find(classNo);
        if (arrow && at != arrowPos.end()) {
            const OrvexEngine::Vector3 now = arrow.transform().localPosition();
            // Only the height changes: the arrow keeps its x and takes the y stored for the class.
            // A class without a stored height leaves the arrow where it is.
            arrow.transform().localPosition({now.x, static_cast<float>(at->second), 0});
        }
    }
}

// Turns taps on the OK on or off through its collider; the button stays visible either way. A
// missing button or collider is ignored.
void UILeague::SetOkCollider(bool enabled) {
    const GameObject ok = Parts::Child(trPanelGrade, "OK");
    if (ok && ok.collider())
        ok.collider().enabled(enabled);
}

// The first-entry show, which always lights class 1 and has no arrow slide: the clip's end
// directly enables the OK.
Orvex::ManagedCoroutine UILeague::ShowFirstLeagueClass() {
    isShowLeagueClass = true;
    // Polls every 0.2 seconds until the loading screen's flag falls, so the clip does not play
    // behind it.
    while (isShowLoadingScreen)
        co_yield WaitForSeconds(kClassLoadingSeconds);
    if (!trPanelGrade)
        co_return;
    SetOkCollider(false);
    FillClassTable(1);
    co_yield WaitForEndOfFrame();
    const LeagueState* league = LeagueManager::GetState();
    const GameObject animation = Parts::Child(trPanelGrade, "prefab_league_first");
    Parts::SetText(animation, "grade_new_Label", league != nullptr ? league->get_classNoStringLocal() : std::string());
    trPanelGrade.gameObject().SetActive(true);
    Parts::Show(animation, true);
    // The animated object is switched on one frame before its clip starts.
    co_yield WaitForEndOfFrame();
    PlayClassAnimation(*this, animation, "Clip_first", ScriptMethodName<&UILeague::OnLeagueFirstShowFinish>());
    co_yield WaitForEndOfFrame();
}

Orvex::ManagedCoroutine UILeague::ShowLeagueClass() {
    isShowLeagueClass = true;
    while (isShowLoadingScreen)
        co_yield WaitForSeconds(kClassLoadingSeconds);
    LeagueState* league = LeagueManager::GetState();
    if (!trPanelGrade || league == nullptr)
        co_return;
    SetOkCollider(false);
    // Lights the old class, not the new one, so that the arrow has a starting point from which
    // TweenClass can move it.
    FillClassTable(league->m_lastClassNo);
    co_yield WaitForEndOfFrame();
    // Read again because a frame has passed since the first lookup, and the state may have gone in
    // between.
    league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    const int32_t classNo = league->m_classNo;
    const int32_t lastClassNo = league->m_lastClassNo;
    // The size of the move without its direction: from class 2 to 4, or 4 to 2, gives "2". The
    // text after it says up or down.
    const std::string steps = std::to_string(std::abs(classNo - lastClassNo));
    const char* object = "prefab_league_stay";
    const char* clip = "Clip_stay";
    const GameObject panel = trPanelGrade.gameObject();
    if (lastClassNo != classNo) {
        // A higher number is a higher class, so going from 2 to 3 is a rise.
        const bool rise = lastClassNo < classNo;
        const std::string direction = Localization::Localize(rise ? "LABEL_GRADE_UP" : "LABEL_GRADE_DOWN");
        Parts::SetText(panel, "Desc", steps + Localization::Localize("LUI_LEAGUEGRADE_STAIR") + " " + direction);
        object = rise ? "prefab_league_up" : "prefab_league_down";
        clip = rise ? "Clip_up" : "Clip_down";
        const GameObject animation = Parts::Child(panel, object);
        Parts::SetText(animation, "emblem_cover/Label", direction);
        Parts::SetText(animation, "grade_old_Label", ClassName(lastClassNo));
        // The falling animation keeps the new class's label one level deeper, under its shield.
        Parts::SetText(animation, rise ? "grade_new_Label" : "shield_new/grade_new_Label", league->get_classNoStringLocal());
    } else {
        // Just in from the amateur league, staying in the class reads as a rise, once.
        const GameObject animation = Parts::Child(panel, object);
        Parts::SetText(animation, "emblem_cover/Label",
                       Localization::Localize(league->m_normalLeagueEnter ? "LABEL_GRADE_UP" : "LABEL_GRADE_SAME"));
        // Cleared once used, so the next show without a class change reads as staying.
        league->m_normalLeagueEnter = false;
        Parts::SetText(animation, "Grade_Label", league->get_classNoStringLocal());
    }
    const GameObject animation = Parts::Child(panel, object);
    panel.SetActive(true);
    Parts::Show(animation, true);
    co_yield WaitForEndOfFrame();
    PlayClassAnimation(*this, animation, clip, ScriptMethodName<&UILeague::OnAniFinish>());
}

Orvex::ManagedCoroutine UILeague::TweenClass() {
    co_yield WaitForSeconds(kArrowWaitSeconds);
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr)
        co_return;
    // With no class change there is nothing to slide or recolour, so the OK opens at once.
    if (league->m_classNo == league->m_lastClassNo) {
        SetOkCollider(true);
        co_return;
    }
    const GameObject arrow = Parts::Child(trPanelGrade, "Arrow");
    const auto& arrowPos = m_native.Get().arrowPos;
    const auto at = arrowPos.find(league->m_classNo);
    if (!arrow || at == arrowPos.end()) {
        // Without an arrow or a stored height no tween can report its end, so the finish step is
        // called directly; otherwise the OK would stay dead.
        OnClassTweenFinish();
        co_return;
    }
    const OrvexEngine::Vector3 now = arrow.transform().localPosition();
    TweenPosition* tween = TweenPosition::Begin(arrow, kArrowSeconds, {now.x, static_cast<float>(at->second), 0});
    if (tween != nullptr)
        EventDelegate::Add(tween->onFinished, Script(), ScriptMethodName<&UILeague::OnClassTweenFinish>());
}

Orvex::ManagedCoroutine UILeague::ChangeClassCloseButton() {
    // Switched off first, so a second tap during the short pause cannot start another close.
    SetOkCollider(false);
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    co_yield WaitForSeconds(kCloseSeconds);
    if (trPanelGrade)
        UITools::Destroy(trPanelGrade.gameObject());
    isShowLeagueClass = false;
}

void UILeague::OnLeagueFirstShowFinish() {
    SetOkCollider(true);
}

void UILeague::OnAniFinish() {
    Game::StartCoroutine<&UILeague::TweenClass>(*this);
}

// Moves the light from the old cell to the new one after the slide. The new class is handled
// second, so if both numbers were the same the cell would end up lit.
void UILeague::OnClassTweenFinish() {
    const LeagueState* league = LeagueManager::GetState();
    if (league == nullptr || !trPanelGrade)
        return;
    for (int32_t classNo = 1; classNo <= 6; ++classNo) {
        const GameObject cell = Parts::Child(trPanelGrade, "Class/" + std::to_string(classNo));
        if (!cell)
            continue;
        if (classNo == league->m_lastClassNo) {
            Parts::SetColour(cell, "Label", Parts::kColor3);
            Parts::ShowChild(cell, "prefab_lgue_grade_cell", true);
            Parts::ShowChild(cell, "prefab_lgue_grade_cell_on", false);
        }
        if (classNo == league->m_classNo) {
            Parts::SetColour(cell, "Label", Parts::kWhite);
            Parts::ShowChild(cell, "prefab_lgue_grade_cell_on", true);
            Parts::ShowChild(cell, "prefab_lgue_grade_cell", false);
        }
    }
    SetOkCollider(true);
    // The particles and sound are for a rise only: 2 to 3 plays them, 3 to 2 does not.
    if (league->m_classNo > league->m_lastClassNo) {
        Parts::ShowChild(trPanelGrade.gameObject(), "Particle", true);
        UISoundEffectPlayer::PlayClip(EffectName::STAR_DUST);
    }
}

void UILeague::OnCloseClass() {
    Game::StartCoroutine<&UILeague::ChangeClassCloseButton>(*this);
}

} // namespace Game
