// Assets/garage/GarageTutorial.cpp
// The guide's comments over the garage: the first visit (steps 110 to 131) and the tuning tutorial
// (201 to 221). A comment types in, completes on a tap or by itself, and then either waits for the
// highlighted action or moves on with the next tap; what each step shows and hides is one table.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_tutorial {

using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::SetLabel;
using GarageWidgets::Show;
using OrvexEngine::GameObject;

// Seconds between clearing the label and LoadString, which writes the whole comment at once, not
// letter by letter. A tap within this time completes the comment sooner and cancels the pending
// call.
constexpr float kTypingDelay = 0.1f;
constexpr float kAdvanceDelay = 0.2f;
constexpr float kAfterBrightDelay = 0.5f;
// The comment that greets the player by name, the one whose next tap fades the background in,
// and the step that ends the tuning tutorial instead of speaking.
constexpr int32_t kNamedStep = 201;
// Compared with tutorialIndex, which has already moved on when a comment completes: 202 completes
// and sets the index to 203, so the tap that follows finds 203 and starts the fade before comment
// 203 is shown.
constexpr int32_t kFadeStep = 203;
constexpr int32_t kTuningEndStep = 221;

enum class Speaker : int8_t { kKeep, kA, kB };
// Marks a row that leaves the shade as it is. SetShade tests for exact equality, which works
// because the value is only copied, so a row has to use this constant and not some other negative
// number.
constexpr float kNoShade = -1.0f;
// An unused object slot. Zero can't serve for this, since object 0 is a real entry.
constexpr int8_t kNone = -1;

// A child of a highlight: a level label to fill, or a sprite to hide.
struct StepPart {
    // Index into tutorialObject; the path is then looked up below that object.
    int8_t object = kNone;
    const char* path = nullptr;
};

// One row has two halves. The entry fields are applied by ShowTutorialComment before the text
// appears, the completion fields, wait and advance by CompleteStep once it is there. A highlight
// shown on completion stays until something hides it: 205 shows object 3 and 206 hides it on
// entry. No row that waits shows object 0, because there the highlighted action is expected and
// not a tap.
struct CommentStep {
    int32_t step;
    Speaker speaker;
    float entryShade;
    std::array<int8_t, 2> entryHide;
    StepPart entryHidePart;
    float completionShade;
    std::array<int8_t, 3> completionShow;
    StepPart levelLabel;
    bool wait;
    bool advance;
};

constexpr Speaker A = Speaker::kA;
constexpr Speaker B = Speaker::kB;
constexpr std::array<int8_t, 2> kHideNothing = {kNone, kNone};
constexpr std::array<int8_t, 3> kShowNothing = {kNone, kNone, kNone};
constexpr std::array<int8_t, 3> kMarker = {0, kNone, kNone};

// Fills the unused slots with kNone. A shorter brace list would fill them with 0 and so show the
// marker by accident.
constexpr std::array<int8_t, 3> Shows(int8_t a, int8_t b = kNone, int8_t c = kNone) { return {a, b, c}; }
// Pads with kNone for the same reason as Shows.
constexpr std::array<int8_t, 2> Hides(int8_t a, int8_t b = kNone) { return {a, b}; }

// Steps not listed only mark their comment complete. Object 0 is the marker that a comment is done.
constexpr CommentStep kSteps[] = {
    {110, B, kNoShade, kHideNothing, {}, 0.7f, Shows(18, 0), {18, "UI-CarInfo/Label-Level"}, false, true},
    {111, A, kNoShade, Hides(18), {}, kNoShade, Shows(1), {}, true, true},
    {112, B, 0.01f, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {113, A, 0.7f, kHideNothing, {}, kNoShade, Shows(2), {}, true, true},
    {118, B, 0.7f, kHideNothing, {}, kNoShade, Shows(0, 18, 9), {}, false, true},
    // The player acts on the highlight without the step moving on.
    {119, B, kNoShade, Hides(18, 9), {}, kNoShade, Shows(10), {}, true, false},
    {127, B, 0.7f, kHideNothing, {}, kNoShade, kShowNothing, {}, false, false},
    {128, B, kNoShade, kHideNothing, {}, kNoShade, Shows(0, 7), {7, "CarItem1/UI-CarInfo/Label-Level"}, false, true},
    {129, B, kNoShade, kHideNothing, {7, "ArrowIcon"}, kNoShade, Shows(0, 8), {}, false, true},
    {130, A, kNoShade, Hides(7, 8), {}, kNoShade, Shows(1), {}, true, true},
    {131, A, kNoShade, kHideNothing, {}, kNoShade, Shows(2), {}, true, true},
    {201, A, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {202, A, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {203, A, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {204, B, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {205, A, 0.7f, kHideNothing, {}, kNoShade, Shows(3), {}, true, true},
    {206, A, 0.01f, Hides(3), {}, kNoShade, kMarker, {}, false, true},
    {207, A, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {208, A, 0.7f, kHideNothing, {}, kNoShade, Shows(16), {}, true, true},
    {209, B, 0.7f, kHideNothing, {}, kNoShade, Shows(0, 17), {}, false, true},
    {210, B, 0.01f, Hides(17), {}, kNoShade, kMarker, {}, false, true},
    {211, B, kNoShade, kHideNothing, {}, kNoShade, Shows(0, 11), {}, false, true},
    {212, A, 0.7f, Hides(11), {}, kNoShade, Shows(4), {}, true, true},
    {213, B, 0.01f, Hides(4), {}, kNoShade, kMarker, {}, false, true},
    {214, B, 0.7f, kHideNothing, {}, kNoShade, Shows(14), {}, true, true},
    {215, B, 0.01f, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {216, A, 0.7f, kHideNothing, {}, kNoShade, Shows(5), {}, true, true},
    {217, A, kNoShade, Hides(5), {}, kNoShade, Shows(0, 15), {}, false, true},
    {218, A, kNoShade, Hides(15), {}, kNoShade, Shows(6), {}, true, true},
    {219, B, 0.01f, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
    {220, B, kNoShade, kHideNothing, {}, kNoShade, kMarker, {}, false, true},
};

// Searches from the front, so the rows need no order, but a second row with the same step would
// never be found. The result points into the constant table and stays valid. A step without a row,
// such as 114, gives null: its comment still appears, while shade, speaker, highlights and index
// stay unchanged.
const CommentStep* StepOf(int32_t step) {
    const auto found = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [step](const CommentStep& row) { return row.step == step; });
    return found != std::end(kSteps) ? found : nullptr;
}

// Gives an empty object for a row without a part, so the caller passes the result to Show without
// a test of its own.
GameObject PartOf(ArrayOf<GameObject>* objects, const StepPart& part) {
    return part.object == kNone ? GameObject() : UITools::FindChild(At(objects, part.object), part.path);
}

void SetShade(UISprite* shade, float alpha) {
    if (shade != nullptr && alpha != kNoShade)
        shade->set_alpha(alpha);
}

// The speaker shows its second face; the other guide leaves the screen.
void ShowSpeaker(ArrayOf<GameObject>* characters, Speaker speaker) {
    if (speaker == Speaker::kKeep)
        return;
    // The two guides sit at indices 0 and 1, so 1 - shown is the other one: kB gives 1 and hides
    // 0.
    const int32_t shown = speaker == Speaker::kA ? 0 : 1;
    Show(At(characters, shown), true);
    Show(At(characters, 1 - shown), false);
    Show(UITools::FindChild(At(characters, shown), "GuideIcon"), false);
    Show(UITools::FindChild(At(characters, shown), "GuideIcon2"), true);
}

TweenAlpha* TweenOf(const GameObject& object) {
    return object ? object.GetComponent<TweenAlpha>() : nullptr;
}

// What the step shows once its text is on screen, and whether it waits or moves on.
void CompleteStep(GarageUIManager& garage, const CommentStep& row) {
    SetShade(garage.tutorialDimBG, row.completionShade);
    // Unused slots are not skipped here, so At is also called with kNone and has to accept -1.
    for (int8_t shown : row.completionShow)
        Show(At(garage.tutorialObject, shown), true);
    // The level is read when the comment completes, for the car selected at that moment. The rows
    // for 110 and 128 use this, each with a label at a different path.
    if (row.levelLabel.object != kNone) {
        const int32_t level = GarageDataManager::get_instance()->GetCarLevel(garage.mSelectCarNo);
        SetLabel(UITools::FindChildComponent<UILabel>(At(garage.tutorialObject, row.levelLabel.object),
                                                      row.levelLabel.path),
                 std::to_string(level));
    }
    // From here ShowTutorialComment returns at once, so taps can't bring up the next comment until
    // the flag is cleared.
    if (row.wait)
        garage.mIsTutorialEnableKey = true;
    // The index moves on now, not at the next tap, so from completion onwards tutorialIndex names
    // the comment to come.
    if (row.advance)
        ++GameManager::tutorialIndex;
}

} // namespace garage_tutorial

// Starts the comment for the current tutorialIndex. It refuses while a fade or intro runs, while
// an action is awaited, or while the last comment is still unfinished, so a caller that opens a
// new sequence must set mIsTutorialComplete first.
void GarageUIManager::ShowTutorialComment() {
    using namespace garage_tutorial;
    if (mIsTutorialEffect || mIsTutorialEnableKey || !mIsTutorialComplete)
        return;
    mIsTutorialComplete = false;
    // With this flag down, the next SkipTutorialComment completes the comment instead of moving
    // on.
    mIsTutorialSkip = false;
    Show(At(tutorialObject, 0), false);
    const int32_t step = GameManager::tutorialIndex;
    // Step 110 looks up "TUTODIAL_110". The spelling is part of the lookup key, so changing it
    // here alone would lose the texts.
    const std::string key = "TUTODIAL_" + std::to_string(step);
    // Reached on the tap after comment 220, whose row advances the index to 221. The raised flag
    // keeps later calls out of ShowTutorialComment.
    if (step == kTuningEndStep) {
        mIsTutorialEnableKey = true;
        TuningTutorialComplete();
        return;
    }
    const DataStore* store = DataManager::GetStore();
    const std::string comment =
        step == kNamedStep
            ? GarageTexts::LocalizeFormatted(key, store != nullptr ? store->playerNickName : std::string())
            : Localization::Localize(key);
    // Kept in a member because both the delayed LoadString and an early tap write it to the label.
    fullComment = Orvex::ManagedStringFromUTF8(comment.c_str());
    SetLabel(labelTutorial, "");
    if (const CommentStep* row = StepOf(step)) {
        SetShade(tutorialDimBG, row->entryShade);
        for (int8_t hidden : row->entryHide)
            Show(At(tutorialObject, hidden), false);
        Show(PartOf(tutorialObject, row->entryHidePart), false);
        ShowSpeaker(tutorialCharacter, row->speaker);
    }
    // The entry changes come first; LoadString then finishes the step unless a tap has done so
    // already.
    Game::Invoke<&GarageUIManager::LoadString>(*this, kTypingDelay);
}

void GarageUIManager::LoadString() {
    using namespace garage_tutorial;
    // Both flags are up once the comment is complete. Going on would call SkipTutorialComment a
    // second time, which counts as the tap that asks for the next comment.
    if (mIsTutorialSkip && mIsTutorialComplete)
        return;
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    // mIsTutorialSkip is still false here, so this takes the completing branch, just as an early
    // tap would.
    SkipTutorialComment();
}

// Works in two stages. The first call for a comment, from a tap or from LoadString, puts up the
// full text and applies the row; a later one asks for the next comment. Example: the first call at
// 201 completes it and sets the index to 202, and the second schedules comment 202.
void GarageUIManager::SkipTutorialComment() {
    using namespace garage_tutorial;
    // Taps during the intro or the fade are dropped.
    if (mIsTutorialEffect)
        return;
    const int32_t step = GameManager::tutorialIndex;
    if (mIsTutorialSkip) {
        if (step != kFadeStep) {
            Game::Invoke<&GarageUIManager::TutorialCommentComplete>(*this, kAdvanceDelay);
            return;
        }
        // The fade's end reaches BrightOpenBG through the tween's finish event.
        mIsTutorialEffect = true;
        if (TweenAlpha* fade = TweenOf(UITools::FindChild(ObjectOf(panelTutorial), "Background")))
            fade->PlayForward();
        return;
    }
    mIsTutorialSkip = true;
    // Without this, the delayed LoadString would still run after the tap has completed the
    // comment.
    Game::CancelInvoke<&GarageUIManager::LoadString>(*this);
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    if (const CommentStep* row = StepOf(step))
        CompleteStep(*this, *row);
    // Set last, after the row has been applied, since it opens the way for the next comment.
    mIsTutorialComplete = true;
}

void GarageUIManager::TutorialCommentComplete() {
    using namespace garage_tutorial;
    if (!mIsTutorialComplete)
        return;
    // Several taps within the 0.2 seconds can each schedule a call. The first to run cancels the
    // rest, so a comment isn't skipped.
    Game::CancelInvoke<&GarageUIManager::TutorialCommentComplete>(*this);
    ShowTutorialComment();
}

// Sets the stage for step 201 without showing a comment. mIsTutorialEffect stays up and blocks
// taps until ShowFirstTutorial lowers it.
void GarageUIManager::ShowTuningTutorial() {
    using namespace garage_tutorial;
    mIsTutorialEffect = true;
    const GameObject panel = ObjectOf(panelTutorial);
    Show(panel, true);
    if (tutorialObject != nullptr)
        for (const GameObject& object : *tutorialObject)
            Show(object, false);
    // The fade before comment 203 plays the tween on this same "Background" object.
    if (UISprite* background = UITools::FindChildComponent<UISprite>(panel, "Background"))
        background->set_alpha(1.0f);
    const GameObject guide = At(tutorialCharacter, 0);
    Show(guide, true);
    Show(At(tutorialCharacter, 1), false);
    // ShowFirstTutorial doesn't set the index, so it must already be right here.
    GameManager::tutorialIndex = kNamedStep;
    Show(UITools::FindChild(guide, "GuideIcon"), false);
    if (TweenAlpha* face = TweenOf(UITools::FindChild(guide, "GuideIcon2")))
        face->PlayForward();
    Show(UITools::FindChild(guide, "CommentBG"), false);
}

// Ends the intro: the comment box hidden by ShowTuningTutorial returns, and both flags are set
// before the call, because ShowTutorialComment would otherwise return without doing anything.
void GarageUIManager::ShowFirstTutorial() {
    using namespace garage_tutorial;
    Show(UITools::FindChild(At(tutorialCharacter, 0), "CommentBG"), true);
    mIsTutorialEffect = false;
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

// mIsTutorialEffect stays up through this extra half second, so taps are still ignored.
void GarageUIManager::BrightOpenBG() {
    using namespace garage_tutorial;
    Game::Invoke<&GarageUIManager::AfterBrightBG>(*this, kAfterBrightDelay);
}

// The index is still 203, so comment 203 appears now. Its completion moves the index to 204, which
// is why the fade doesn't start again on the next tap.
void GarageUIManager::AfterBrightBG() {
    using namespace garage_tutorial;
    Game::CancelInvoke<&GarageUIManager::AfterBrightBG>(*this);
    mIsTutorialEffect = false;
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

} // namespace Game
