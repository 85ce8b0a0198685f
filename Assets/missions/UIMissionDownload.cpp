// Assets/missions/UIMissionDownload.cpp: the download of every missing track from the map's top
// bar, and the comments of the two tutorial steps that run on the map.
#include "Assets/data/DataManager.h"
#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/kit/Waits.h"
#include "Assets/missions/UIMission.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/net/Common/Util.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/LoadingScreenType.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "OrvexEngine/Api/PlayerPrefs.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Game {
namespace {

using Common::TutorialType;
using OrvexEngine::GameObject;
using ResultWidgets::Show;

// Offers the missing tracks for download from the top bar and runs the comments of two tutorial
// steps. The track half works on the stage state's `trackList`, which a query fills, a run hands
// to the bundle manager and a completed run empties; `clickEnable` is off during a run, and
// `m_downloadRun` tells a waiter whether its run is still the current one. The tutorial half goes
// round from ShowTutorialComment through LoadString, SkipTutorialComment and
// TutorialCommentComplete, steered by three flags and `GameManager::tutorialIndex`.
constexpr const char* kTrackDownload = "TrackDownload";
constexpr const char* kTrackDownloadNew = "TrackDownload/NewIcon";
constexpr float kLoadStringDelay = 0.1f;
constexpr float kNextCommentDelay = 0.2f;
constexpr float kDimAlpha = 0.7f;
constexpr float kClearAlpha = 0.01f;


} // namespace

void UIMission::SetUpTrackDownload() {
    StageState* stages = StageManager::GetState();
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (stages == nullptr)
        return;
    // The flag lives in the stage state, so a later entry reuses the list without a new query.
    // With no bundle manager the flag stays false and the next call tries again.
    if (!stages->isTrackDownloadableCheck && bundles != nullptr) {
        int64_t size = 0;
        bundles->GetDownloadableTrack(stages->trackList, size);
        stages->isTrackDownloadableCheck = true;
    }
    const GameObject button = UITools::FindChild(panelEnlargeTop, kTrackDownload);
    // Any tutorial value but 0 takes both the download button and the battery off the bar,
    // whatever the list holds.
    if (DataManager::GetStore()->tutorial != 0) {
        Show(button, false);
        Show(goBattery, false);
        return;
    }
    Show(button, !stages->trackList.empty());
    GameSettings* settings = GameSettings::GetInstance();
    if (!stages->trackList.empty())
        Show(UITools::FindChild(panelEnlargeTop, kTrackDownloadNew), settings != nullptr && settings->isShowTrackDownloadNewBtn);
    Show(goBattery, true);
}

void UIMission::OnTrackDownload() {
    StageState* stages = StageManager::GetState();
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (!clickEnable || stages == nullptr || bundles == nullptr)
        return;
    // Queried again despite the flag in SetUpTrackDownload, since the size is not kept anywhere
    // and the pop-up shows it.
    int64_t size = 0;
    bundles->GetDownloadableTrack(stages->trackList, size);
    GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->isShowTrackDownloadNewBtn) {
        settings->isShowTrackDownloadNewBtn = false;
        Show(UITools::FindChild(panelEnlargeTop, kTrackDownloadNew), false);
        OrvexEngine::PlayerPrefs::SetInt("TrackDownload", 0);
    }
    if (stages->trackList.empty()) {
        PartytrackPlugIn::SendEvent(Activity::FIRST_ALL_TRACK_DOWNLOAD_POP);
        if (popUiMgr != nullptr)
            popUiMgr->OpenSinglePopup(Localization::Localize("NEW_ALL_TRACK_DOWNLOAD"),
                                      Localization::Localize("NEW_ALL_TRACK_DOWNLOAD_NO_MORE"),
                                      Localization::Localize("OK"),
                                      Common::PopupType::POPUP_ALL_TRACK_DOWNLOAD, this);
        return;
    }
    const DataStore* store = DataManager::GetStore();
    // The owned tracks are derived as total less missing: 20 tracks in the table with 3 missing
    // give "17 / 20".
    const int32_t total = store->trackTableDic != nullptr ? static_cast<int32_t>(store->trackTableDic->GetTrackTable().Count()) : 0;
    const auto missing = static_cast<int32_t>(stages->trackList.size());
    const GameObject popup = trPopupDownload ? trPopupDownload.gameObject() : GameObject();
    ResultWidgets::SetLabel(UITools::FindChildComponent<UILabel>(popup, "DownloadableTrack/Sprite/Label"),
            std::to_string(missing) + "(" + std::to_string(Common::Util::ByteToMB(size)) + "MB)");
    ResultWidgets::SetLabel(UITools::FindChildComponent<UILabel>(popup, "DownloadedTrack/Sprite/Label"),
            std::to_string(total - missing) + " / " + std::to_string(total));
    Show(popup, true);
}

void UIMission::CloseDownloadPopup() {
    if (trPopupDownload)
        trPopupDownload.gameObject().SetActive(false);
}

void UIMission::StartDownloadAllTrack() {
    StageState* stages = StageManager::GetState();
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (stages == nullptr || bundles == nullptr)
        return;
    clickEnable = false;
    CloseDownloadPopup();
    // Fixed before the download starts, so that the loading screen and the waiter work towards the
    // same number.
    const auto count = static_cast<int32_t>(stages->trackList.size());
    if (LoadingScreenController* loading = LoadingScreenController::GetInstance())
        loading->ShowLoadingScreen(LoadingScreenType::AllTrackDownload, count);
    OrvexEngine::ScriptBehaviour(bundles).StartCoroutine(bundles->DownloadTrackList(stages->trackList).ToManagedObject());
    // A new run retires the waiter of an earlier one.
    ++m_downloadRun;
    // The run number has to be raised before this start, because the waiter copies it at its first
    // step; a waiter that had copied the old number would retire itself.
    Game::StartCoroutine<&UIMission::WaitForDownloading>(*this, count);
}

// A closed gate is taken as the sign of a run, so a call while the buttons are live does nothing.
// The track list and the top bar's button are left as they are, which keeps a later start
// possible.
void UIMission::StopDownloadAllTrack() {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (clickEnable || bundles == nullptr)
        return;
    bundles->requestingStopTrackDownload(true);
    clickEnable = true;
    // The waiter of the stopped run ends with it, and the loading screen goes.
    ++m_downloadRun;
    if (LoadingScreenController* loading = LoadingScreenController::GetInstance())
        loading->HideLoadingScreen();
}

// Polls until the finished tracks reach the count, then tidies up after the run. A retired waiter
// leaves without touching the gate, the list or the loading screen: one that copied 3 and wakes to
// find 4 or 5 just ends.
Orvex::ManagedCoroutine UIMission::WaitForDownloading(int32_t count) {
    const int32_t run = m_downloadRun;
    while (true) {
        AssetBundleManager* bundles = AssetBundleManager::GetInstance();
        if (bundles == nullptr || run != m_downloadRun)
            co_return;
        if (bundles->trackDownloadCompleteCount() >= count)
            break;
        co_yield WaitForSeconds(kPollIntervalSeconds);
    }
    PartytrackPlugIn::SendEvent(Activity::FIRST_ALL_TRACK_DOWNLOAD_END);
    clickEnable = true;
    Show(UITools::FindChild(panelEnlargeTop, kTrackDownload), false);
    // With the list empty and the checked flag still set, the next SetUpTrackDownload hides the
    // button without a new query.
    StageManager::GetState()->trackList.clear();
    if (LoadingScreenController* loading = LoadingScreenController::GetInstance())
        loading->HideLoadingScreen();
}

void UIMission::SetUpTutorial() {
    const int32_t tutorial = DataManager::GetStore()->tutorial;
    if (tutorial != TutorialType::TUTORIAL_1 && tutorial != TutorialType::TUTORIAL_3)
        return;
    const GameObject layer = panelTutorial != nullptr ? OrvexEngine::ScriptBehaviour(panelTutorial).gameObject()
                                                      : GameObject();
    Show(layer, true);
    if (tutorialObject != nullptr)
        for (const GameObject& object : *tutorialObject)
            Show(object, false);
    Show(UITools::FindChild(layer, "UI-Default/GuideIcon"), false);
    if (tutorial == TutorialType::TUTORIAL_1)
        Show(UITools::FindChild(layer, "UI-Default/GuideIcon2"), true);
    // The index is both the number at the end of the text key and the place in the sequence: 107
    // leads to 108, and 114 to 115.
    GameManager::tutorialIndex = tutorial == TutorialType::TUTORIAL_1 ? 107 : 114;
    // ShowTutorialComment returns unless both flags hold exactly these values, so they are set
    // before the call.
    mIsTutorialEnableKey = false;
    mIsTutorialComplete = true;
    ShowTutorialComment();
}

void UIMission::SetTutorialObjectShown(int32_t index, bool shown) {
    // Only the upper end is checked, so callers must pass 0 or more; an index past the end is
    // ignored.
    if (tutorialObject != nullptr && index < tutorialObject->end() - tutorialObject->begin())
        Show(tutorialObject->begin()[index], shown);
}

void UIMission::ShowTutorialComment() {
    if (mIsTutorialEnableKey || !mIsTutorialComplete)
        return;
    mIsTutorialSkip = false;
    mIsTutorialComplete = false;
    SetTutorialObjectShown(0, false);
    const std::string key = "TUTODIAL_" + std::to_string(GameManager::tutorialIndex);
    fullComment = Orvex::ManagedStringFromUTF8(Localization::Localize(key).c_str());
    ResultWidgets::SetLabel(labelTutorial, "");
    if (GameManager::tutorialIndex == 107 || GameManager::tutorialIndex == 114)
        SetTutorialObjectShown(2, true);
    Game::Invoke<&UIMission::LoadString>(*this, kLoadStringDelay);
}

void UIMission::LoadString() {
    if (mIsTutorialSkip && mIsTutorialComplete)
        return;
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    SkipTutorialComment();
}

// Works in two strokes, told apart by `mIsTutorialSkip`. The first shows the whole text, cancels
// the delayed LoadString and moves the sequence on; the next one asks for the following comment
// after 0.2 seconds. LoadString ends here as well, so the first stroke comes even without any
// other caller.
void UIMission::SkipTutorialComment() {
    if (mIsTutorialSkip) {
        Game::Invoke<&UIMission::TutorialCommentComplete>(*this, kNextCommentDelay);
        return;
    }
    mIsTutorialSkip = true;
    Game::CancelInvoke<&UIMission::LoadString>(*this);
    if (labelTutorial != nullptr)
        labelTutorial->text = fullComment;
    switch (GameManager::tutorialIndex) {
    case 107:
    case 114:
        if (tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(kClearAlpha);
        SetTutorialObjectShown(0, true);
        ++GameManager::tutorialIndex;
        break;
    case 108:
        if (tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(kDimAlpha);
        // Ends the sequence: with this flag up ShowTutorialComment returns at once, so a further
        // stroke brings no new comment.
        mIsTutorialEnableKey = true;
        SetTutorialObjectShown(1, true);
        break;
    case 115:
        mIsTutorialEnableKey = true;
        if (tutorialDimBG != nullptr)
            tutorialDimBG->set_alpha(kDimAlpha);
        SetTutorialObjectShown(4, true);
        break;
    default:
        break;
    }
    // Set for every index, even one the switch does not list; without it TutorialCommentComplete
    // would refuse and the sequence would stall.
    mIsTutorialComplete = true;
}

void UIMission::TutorialCommentComplete() {
    if (!mIsTutorialComplete)
        return;
    // Each stroke within the delay schedules this method again; dropping the remaining calls keeps
    // the next comment from starting twice.
    Game::CancelInvoke<&UIMission::TutorialCommentComplete>(*this);
    ShowTutorialComment();
}

} // namespace Game
