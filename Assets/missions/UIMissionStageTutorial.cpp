// Assets/missions/UIMissionStageTutorial.cpp
// The stage screen's tutorial guide: a comment at a time over the dimmed screen, each shown whole
// a tenth of a second after it starts or at a tap, until the guide waits for the tutorial race
// or, after stage B's clear, for the way back to the lobby.
#include "Assets/data/StageManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/MissionStageRecords.h"
#include "Assets/missions/UIMissionStage.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/EffectName.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using ResultWidgets::SetLabel;
using ResultWidgets::Show;
using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Steps the guide through its comments with two flags and the shared GameManager::tutorialIndex.
// ShowTutorialComment starts a comment and schedules LoadString; that timer, or an earlier tap,
// leads to SkipTutorialComment, which puts up the whole text, applies what belongs to the index
// and marks the comment complete. A further SkipTutorialComment call schedules
// TutorialCommentComplete, which starts the next comment. Once mIsTutorialEnableKey is set the
// chain stops, and StartTutorialRace begins to answer.
constexpr float kLoadStringSeconds = 0.1f;
constexpr float kNextCommentSeconds = 0.2f;

// A null array or an index past the end gives an empty object, so callers need no checks of their
// own. The index must not be negative, as only the upper bound is tested.
GameObject Element(ArrayOf<GameObject>* array, int32_t at) {
    return array != nullptr && at < static_cast<int32_t>(array->end() - array->begin()) ? array->begin()[at]
                                                                                         : GameObject();
}

GameObject Face(const GameObject& character, const char* name) {
    return UITools::FindChild(character, name);
}

// An empty object, or one without a TweenAlpha, is passed over.
void PlayFadeOf(const GameObject& object) {
    if (TweenAlpha* fade = object ? object.GetComponent<TweenAlpha>() : nullptr)
        fade->PlayForward();
}

} // namespace

void UIMissionStage::ShowTutorialComment() {
    if (mIsTutorialEnableKey || !mIsTutorialComplete)
        return;
    mIsTutorialComplete = false;
    // Cleared so that the next SkipTutorialComment call finishes this comment instead of
    // scheduling the one after it.
    mIsTutorialSkip = false;
    Show(Element(tutorialObject, 0), false);
    const int32_t index = GameManager::tutorialIndex;
    // Index 136 looks up no text: it goes straight to its closing step, and fullComment keeps the
    // words of the comment before, which then fade out.
    if (index == 136) {
        SkipTutorialComment();
        return;
    }
    // Index 116 looks up "TUTODIAL_116"; the spelling is part of the key.
    const std::string key = "TUTODIAL_" + std::to_string(index);
    fullComment = Orvex::ManagedStringFromUTF8(Localization::Localize(key).c_str());
    SetLabel(labelTutorial, "");
    // Doubles as the position in tutorialCharacter; -1 leaves both characters as the comment
    // before left them.
    int32_t speaker = -1;
    if (index == 109 || index == 117 || index == 135) {
        if (index == 109 && tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(0.01f);
        if (index == 117)
            Show(Element(tutorialObject, 2), false);
        speaker = 0;
    } else if (index == 116) {
        if (tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(0.1f);
        speaker = 1;
    }
    if (speaker >= 0) {
        Show(Element(tutorialCharacter, 0), speaker == 0);
        Show(Element(tutorialCharacter, 1), speaker == 1);
        const GameObject character = Element(tutorialCharacter, speaker);
        Show(Face(character, "GuideIcon"), false);
        Show(Face(character, "GuideIcon2"), true);
    }
    Game::Invoke<&UIMissionStage::LoadString>(*this, kLoadStringSeconds);
}

void UIMissionStage::LoadString() {
    // Nothing is left to do when a tap has already completed the comment.
    if (mIsTutorialSkip && mIsTutorialComplete)
        return;
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    SkipTutorialComment();
}

void UIMissionStage::SkipTutorialComment() {
    // The text is already whole, so this call means "go on" and only schedules the next comment.
    if (mIsTutorialSkip) {
        Game::Invoke<&UIMissionStage::TutorialCommentComplete>(*this, kNextCommentSeconds);
        return;
    }
    mIsTutorialSkip = true;
    Game::CancelInvoke<&UIMissionStage::LoadString>(*this);
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    switch (GameManager::tutorialIndex) {
    case 109:
    case 117:
        Show(Element(tutorialObject, 1), true);
        // From here ShowTutorialComment returns at once, so the guide stays on this comment.
        mIsTutorialEnableKey = true;
        break;
    case 116:
        Show(Element(tutorialObject, 0), true);
        Show(Element(tutorialObject, 2), true);
        // Moved on already here, so the next ShowTutorialComment picks 117; 135 leads to 136 in
        // the same way.
        GameManager::tutorialIndex = 117;
        break;
    case 135:
        Show(Element(tutorialObject, 0), true);
        GameManager::tutorialIndex = 136;
        break;
    case 136: {
        MissionStageRecords::ClearStageProgress();
        const GameObject guide = Element(tutorialCharacter, 0);
        Show(Face(guide, "GuideIcon"), false);
        PlayFadeOf(Face(guide, "GuideIcon2"));
        PlayFadeOf(labelTutorial != nullptr ? OrvexEngine::ScriptBehaviour(labelTutorial).gameObject() : GameObject());
        PlayFadeOf(Face(guide, "GuideIcon"));
        mIsTutorialEnableKey = true;
        break;
    }
    default:
        break;
    }
    mIsTutorialComplete = true;
}

void UIMissionStage::TutorialCommentComplete() {
    if (!mIsTutorialComplete)
        return;
    // Several taps within the 0.2 seconds can each have scheduled this call; the ones still
    // pending are dropped so that one comment is not skipped over.
    Game::CancelInvoke<&UIMissionStage::TutorialCommentComplete>(*this);
    ShowTutorialComment();
}

void UIMissionStage::StartTutorialRace() {
    if (!mIsTutorialEnableKey)
        return;
    UISoundEffectPlayer::PlayClip(EffectName::BASIC);
    Show(panelTutorial != nullptr ? OrvexEngine::ScriptBehaviour(panelTutorial).gameObject() : GameObject(), false);
    StartRace(tutorialMission != nullptr ? tutorialMission->get_raceNo() : 0);
}

void UIMissionStage::TutorialFinish() {
    Show(panelTutorial != nullptr ? OrvexEngine::ScriptBehaviour(panelTutorial).gameObject() : GameObject(), false);
    Leave("UIMain", "Main");
}

} // namespace Game
