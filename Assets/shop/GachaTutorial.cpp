// Assets/shop/GachaTutorial.cpp
// The guide's three comments over the premium tab before the tutorial's free draw (steps 120 to
// 122 of the game-wide counter): each shows whole 0.1 s after it is set up or at the first touch,
// and a later touch moves on 0.2 s after it.
#include "Assets/shop/GachaUIManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/ShopTexts.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITexture.h"

#include <string>

namespace Game {
namespace gacha_tutorial {

// Runs a small loop of timed calls over the shared tutorialIndex. ShowTutorialComment prepares a
// step with an empty label and schedules LoadString, which fills in the text and calls
// SkipTutorialComment to finish the step. Once a step is finished, the next SkipTutorialComment
// call schedules TutorialCommentComplete, which starts the loop again with the counter already
// moved on. mIsTutorialSkip says that the current text is out, mIsTutorialComplete that the step
// is finished, and mIsTutorialEnableKey ends the loop after the last step.
constexpr float kShowDelay = 0.1f;
constexpr float kAdvanceDelay = 0.2f;
constexpr int32_t kFirstStep = 120;
constexpr int32_t kSecondStep = 121;
constexpr int32_t kLastStep = 122;
// The stars the tutorial shows on top of the player's own until its draw.
constexpr int32_t kTutorialStars = 25;

// The guide that speaks, with its second picture.
void ShowGuide(ArrayOf<OrvexEngine::GameObject>* characters, int32_t speaking) {
    GachaWidgets::Show(GachaWidgets::At(characters, speaking), true);
    // The other guide is found as 1 - speaking, so the array is taken to hold two guides and
    // speaking must be 0 or 1.
    GachaWidgets::Show(GachaWidgets::At(characters, 1 - speaking), false);
    GachaWidgets::Show(GachaWidgets::Child(GachaWidgets::At(characters, speaking), "GuideIcon"), false);
    GachaWidgets::Show(GachaWidgets::Child(GachaWidgets::At(characters, speaking), "GuideIcon2"), true);
}

} // namespace gacha_tutorial

void GachaUIManager::ShowTutorialComment() {
    using namespace gacha_tutorial;
    // mIsTutorialComplete must already be true for a comment to start, the first one included.
    // While a comment is still being set up it is false, so a repeated call cannot restart it.
    if (mIsTutorialEnableKey || !mIsTutorialComplete)
        return;
    mIsTutorialComplete = false;
    mIsTutorialSkip = false;
    // Object 0 is put up when step 120 finishes, so this takes it down as the comment of step 121
    // begins.
    GachaWidgets::Show(GachaWidgets::At(tutorialObject, 0), false);
    const int32_t step = GameManager::tutorialIndex;
    // The step number is part of the text key, so step 121 looks up TUTODIAL_EX_121. The text is
    // kept in fullComment because either the timer or a touch may be the one to show it.
    fullComment =
        Orvex::ManagedStringFromUTF8(Localization::Localize("TUTODIAL_EX_" + std::to_string(step)).c_str());
    // Clears the previous comment, which would otherwise stay readable under the new guide until
    // the delay runs out.
    GachaWidgets::SetLabel(labelTutorial, "");
    if (step == gacha_tutorial::kLastStep) {
        // Object 2 was put up at the end of step 121 and gives way here to the last comment,
        // spoken by guide 0 instead of guide 1.
        GachaWidgets::Show(GachaWidgets::At(tutorialObject, 2), false);
        ShowGuide(tutorialCharacter, 0);
    } else if (step == gacha_tutorial::kFirstStep || step == gacha_tutorial::kSecondStep) {
        ShowGuide(tutorialCharacter, 1);
    }
    Game::Invoke<&GachaUIManager::LoadString>(*this, gacha_tutorial::kShowDelay);
}

void GachaUIManager::LoadString() {
    // With both flags set, a touch has already shown this comment. Going on would make
    // SkipTutorialComment take the timer for a second touch and move to the next step unasked.
    if (mIsTutorialSkip && mIsTutorialComplete)
        return;
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    SkipTutorialComment();
}

void GachaUIManager::SkipTutorialComment() {
    using namespace gacha_tutorial;
    // The text is already out, so this call means moving on. The flag stays set until
    // ShowTutorialComment clears it for the next step.
    if (mIsTutorialSkip) {
        Game::Invoke<&GachaUIManager::TutorialCommentComplete>(*this, gacha_tutorial::kAdvanceDelay);
        return;
    }
    mIsTutorialSkip = true;
    // The touch came before the timer, so the pending LoadString is dropped. When LoadString
    // itself is the caller, there is nothing left to wait for.
    Game::CancelInvoke<&GachaUIManager::LoadString>(*this);
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    switch (GameManager::tutorialIndex) {
    case gacha_tutorial::kFirstStep:
        GachaWidgets::Show(GachaWidgets::At(tutorialObject, 0), true);
        // The counter moves when the comment is shown, not when the next one starts. A step that
        // began at 120 leaves 121 behind, and the next ShowTutorialComment reads that value.
        ++GameManager::tutorialIndex;
        break;
    case gacha_tutorial::kSecondStep:
        if (tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(0.7f);
        GachaWidgets::Show(GachaWidgets::At(tutorialObject, 2), true);
        ++GameManager::tutorialIndex;
        break;
    case gacha_tutorial::kLastStep:
        // Only the label gets the extra stars, the player's data is not changed here. A player
        // with 10 stars sees 35.
        GachaWidgets::SetLabel(labelTrophyCount, ShopTexts::Number(playerDataManager->GetPlayerStar() +
                                                                   gacha_tutorial::kTutorialStars));
        GachaWidgets::Show(GachaWidgets::At(tutorialObject, 1), true);
        ++GameManager::tutorialIndex;
        // Stops the loop: the counter is now 123, and a further touch still schedules
        // TutorialCommentComplete, but ShowTutorialComment returns at its first test.
        mIsTutorialEnableKey = true;
        break;
    // At a counter value outside the three steps the text still appears and the comment still
    // counts as finished, but no object is shown and the counter stays where it is.
    default:
        break;
    }
    // Set after the switch, so TutorialCommentComplete can go on only when the step's objects and
    // counter are in place.
    mIsTutorialComplete = true;
}

void GachaUIManager::TutorialCommentComplete() {
    if (!mIsTutorialComplete)
        return;
    // Repeated touches within the 0.2 s each schedule this call again. Dropping the rest keeps a
    // leftover one from skipping the comment that is about to start.
    Game::CancelInvoke<&GachaUIManager::TutorialCommentComplete>(*this);
    ShowTutorialComment();
}

} // namespace Game
