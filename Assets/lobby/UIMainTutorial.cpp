#include "Assets/lobby/UIMain.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using ResultWidgets::Show;

// The three comments of the lobby's tutorial, in their order.
constexpr int32_t kFirstComment = 101;
constexpr int32_t kBrightComment = 105;
constexpr int32_t kLastComment = 106;

constexpr float kTypingDelay = 0.1f;
constexpr float kAdvanceDelay = 0.2f;
constexpr float kAfterBrightDelay = 0.5f;
constexpr float kLastCommentBackgroundAlpha = 0.7f;

constexpr int32_t kCharacterGuide = 0;
constexpr int32_t kCharacterFirst = 1;

OrvexEngine::GameObject At(ArrayOf<OrvexEngine::GameObject>* objects, int32_t index) {
    if (objects == nullptr || index < 0 || index >= int32_t(objects->end() - objects->begin()))
        return {};
    return objects->begin()[index];
}

OrvexEngine::GameObject ChildOf(const OrvexEngine::GameObject& parent, const char* name) {
    if (!parent)
        return {};
    const OrvexEngine::Transform child = parent.transform().Find(name);
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

void SetComment(UILabel* label, Orvex::ManagedString* text) {
    if (label != nullptr)
        label->text = text;
}

// The character who speaks the comment shows its second face; the other one is off.
void ShowSpeaker(UIMain& lobby, int32_t speaker) {
    const int32_t other = speaker == kCharacterGuide ? kCharacterFirst : kCharacterGuide;
    const OrvexEngine::GameObject shown = At(lobby.tutorialCharacter, speaker);
    UITools::SetActive(shown, true);
    UITools::SetActive(At(lobby.tutorialCharacter, other), false);
    Show(ChildOf(shown, "GuideIcon"), false);
    Show(ChildOf(shown, "GuideIcon2"), true);
}

TweenAlpha* BackgroundTween(UISprite* background) {
    if (background == nullptr)
        return nullptr;
    return OrvexEngine::ScriptBehaviour(background).gameObject().GetComponent<TweenAlpha>();
}

} // namespace

void UIMain::ShowFirstTutorial() {
    Show(ChildOf(At(tutorialCharacter, kCharacterFirst), "CommentBG"), true);
    mIsTutorialEffect = false;
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

void UIMain::ShowTutorialComment() {
    if (mIsTutorialEffect || !mIsTutorialComplete)
        return;
    mIsTutorialSkip = false;
    mIsTutorialComplete = false;
    UITools::SetActive(At(tutorialObject, 0), false);
    const int32_t comment = GameManager::tutorialIndex;
    fullComment = Orvex::ManagedStringFromUTF8(Localization::Localize("TUTODIAL_" + std::to_string(comment)).c_str());
    SetComment(labelTutorial, Orvex::ManagedStringFromUTF8(""));
    if (comment == kBrightComment || comment == kLastComment)
        ShowSpeaker(*this, kCharacterGuide);
    else if (comment == kFirstComment)
        ShowSpeaker(*this, kCharacterFirst);
    Game::Invoke<&UIMain::LoadString>(*this, kTypingDelay);
}

void UIMain::LoadString() {
    if (mIsTutorialSkip && mIsTutorialComplete)
        return;
    SetComment(labelTutorial, fullComment);
    SkipTutorialComment();
}

// The first call shows the whole comment; once it shows, the player's touch moves on.
void UIMain::SkipTutorialComment() {
    if (mIsTutorialEffect)
        return;
    const int32_t comment = GameManager::tutorialIndex;
    if (mIsTutorialSkip) {
        if (comment != kBrightComment) {
            Game::Invoke<&UIMain::TutorialCommentComplete>(*this, kAdvanceDelay);
            return;
        }
        // The background brightens first; its tween's end calls BrightOpenBG.
        mIsTutorialEffect = true;
        if (TweenAlpha* brighten = BackgroundTween(tutorialBackground))
            brighten->PlayForward();
        return;
    }
    mIsTutorialSkip = true;
    Game::CancelInvoke<&UIMain::LoadString>(*this);
    SetComment(labelTutorial, fullComment);
    if (comment == kFirstComment || comment == kBrightComment) {
        UITools::SetActive(At(tutorialObject, 0), true);
        GameManager::tutorialIndex = comment == kFirstComment ? kBrightComment : kLastComment;
    } else if (comment == kLastComment) {
        if (tutorialBackground != nullptr)
            tutorialBackground->set_alpha(kLastCommentBackgroundAlpha);
        UITools::SetActive(At(tutorialObject, 1), true);
        // The sequence ends here; tutorial object 1 leads on.
        mIsTutorialEffect = true;
    }
    mIsTutorialComplete = true;
}

void UIMain::BrightOpenBG() {
    Game::Invoke<&UIMain::AfterBrightBG>(*this, kAfterBrightDelay);
}

void UIMain::AfterBrightBG() {
    Game::CancelInvoke<&UIMain::AfterBrightBG>(*this);
    mIsTutorialEffect = false;
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

void UIMain::TutorialCommentComplete() {
    if (mIsTutorialEffect || !mIsTutorialComplete)
        return;
    Game::CancelInvoke<&UIMain::TutorialCommentComplete>(*this);
    ShowTutorialComment();
}

} // namespace Game
