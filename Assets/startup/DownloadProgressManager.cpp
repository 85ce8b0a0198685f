// Assets/startup/DownloadProgressManager.cpp
#include "Assets/startup/DownloadProgressManager.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/RequiredObject.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using DownloadListView::DownloadState;

constexpr float kCompletedWait = 0.1f;
constexpr float kFakeStartWait = 0.2f;
constexpr float kFakeTick = 0.1f;
constexpr float kFakeCrawl = 0.00005f;
constexpr float kFakeFinish = 0.2f;
constexpr float kCloseWait = 0.5f;

Orvex::ManagedString* Managed(const std::string& text) {
    return Orvex::ManagedStringFromUTF8(text.c_str());
}

// The first "{0}" of a localized text, as the texts' formatting fills it.
std::string FormatFirst(std::string text, const std::string& argument) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, argument);
    return text;
}

void SetText(UILabel* label, Orvex::ManagedString* text) { RequiredObject(label).text = text; }
void SetValue(UISlider* slider, float value) { RequiredObject(slider).set_value(value); }
template <typename Widget>
void Show(Widget* widget) {
    OrvexEngine::ScriptBehaviour(&RequiredObject(widget)).gameObject().SetActive(true);
}

} // namespace

void DownloadProgressManager::ShowInitialLoadingProgress(float value) {
    m_Progress = value;
    if (m_sldProgressBar != nullptr)
        m_sldProgressBar->set_value(value);
    if (m_goDownLoadingProgress)
        m_goDownLoadingProgress.SetActive(true);
}

void DownloadProgressManager::StopShowInitialLoadingTips() {
    m_Progress = 1.0f;
    m_TipsStopped = true;
    if (m_sldProgressBar != nullptr)
        m_sldProgressBar->set_value(1.0f);
    if (m_goDownLoadingProgress)
        m_goDownLoadingProgress.SetActive(false);
}

void DownloadProgressManager::ShowAssetBundleCntProgress(int32_t current, int32_t total) {
    m_Current = current;
    m_Total = total;
    if (m_sldAssetBundleCntProgress == nullptr || m_lbAssetCnt == nullptr)
        return;
    Show(m_sldAssetBundleCntProgress);
    m_sldAssetBundleCntProgress->set_value(DownloadListView::CounterValue(current, total));
    m_lbAssetCnt->text = Managed(DownloadListView::CounterText(current, total));
}

void DownloadProgressManager::SetCurrentLabel(Orvex::ManagedString* msg) { SetText(currentLabel, msg); }
void DownloadProgressManager::SetTotalLabel(Orvex::ManagedString* msg) { SetText(totalLabel, msg); }
void DownloadProgressManager::SetCurrentProgress(float dst) { SetValue(currentProgress, dst); }
void DownloadProgressManager::SetTotalProgress(float dst) { SetValue(totalProgress, dst); }

// The dialog is taken for good on the first list: later lists ask on the same one.
void DownloadProgressManager::SetDownloadList(ArrayOf<Orvex::ManagedString*>* list) {
    if (state == DownloadState::None) {
        state = DownloadState::Init;
        Show(currentLabel);
        Show(totalLabel);
        Show(currentProgress);
        Show(totalProgress);
        SetCurrentProgress(0.0f);
        SetTotalProgress(0.0f);
        dialog = RequiredObject(GameManager::GetInstance()).dialog;
    } else {
        state = DownloadState::Retry;
    }
    downloadList = list;
    if (list == nullptr)
        return;
    totalLength = Orvex::ManagedArrayGetLength(list);
    totalPerGauge = 1.0f / float(totalLength);
    ShowNewDatafileMessage();
}

void DownloadProgressManager::ShowNewDatafileMessage() {
    InitialDialogController& shown = RequiredObject(dialog);
    shown.SetListener(OrvexEngine::ScriptBehaviour(this));
    OrvexEngine::ScriptBehaviour(&shown).gameObject().SetActive(true);
    shown.TypeConvertTo(InitialDialogController::OneButton);
    shown.ShowMessage(Managed(FormatFirst(Localization::Localize("DOWNLOAD_PROGRESS"),
                                          std::to_string(Orvex::ManagedArrayGetLength(downloadList)))),
                      Managed(Localization::Localize("OK")));
    selfGO.SetActive(false);
}

Orvex::ManagedString* DownloadProgressManager::ListEntry(int32_t index) const {
    if (index < 0 || index >= Orvex::ManagedArrayGetLength(&RequiredObject(downloadList)))
        Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(
            Orvex::kCoreIndexOutOfRangeException, "Index was outside the bounds of the array."));
    return *static_cast<Orvex::ManagedString**>(
        Orvex::ManagedArrayElementAddress(downloadList, size_t(index), sizeof(void*)));
}

void DownloadProgressManager::LabelSetFirst() {
    SetCurrentLabel(ListEntry(0));
    SetTotalLabel(Managed(DownloadListView::TotalText(1, totalLength)));
    selfGO.SetActive(true);
    OrvexEngine::ScriptBehaviour(&RequiredObject(dialog)).gameObject().SetActive(false);
}

void DownloadProgressManager::UpdateTotalProgress(int32_t progress) {
    const int32_t next = progress + 1;
    if (next == totalLength) {
        SetCurrentLabel(Managed("Completed"));
        SetTotalLabel(Managed("Completed"));
        SetCurrentProgress(1.0f);
        SetTotalProgress(1.0f);
        Game::StartCoroutine<&DownloadProgressManager::DownloadCompleted>(*this);
        return;
    }
    SetCurrentLabel(ListEntry(next));
    SetTotalLabel(Managed(DownloadListView::TotalText(next, totalLength)));
    SetTotalProgress(float(next) * totalPerGauge);
}

Orvex::ManagedCoroutine DownloadProgressManager::DownloadCompleted() {
    co_yield WaitForSeconds(kCompletedWait);
    selfGO.SetActive(false);
    RequiredObject(GameManager::GetInstance()).OnCheckAssetBundleCompleted();
}

void DownloadProgressManager::ShowListMessage(Orvex::ManagedString* message) {
    state = DownloadState::Error;
    RequiredObject(dialog).ShowMessage(message);
    selfGO.SetActive(false);
}

void DownloadProgressManager::OnError(Orvex::ManagedString* error) {
    const std::string quoted = "\"" + Orvex::ManagedStringToUTF8(error) + "\"";
    ShowListMessage(Managed(Localization::Localize("ERROR_POPUP_TITLE") + "\n" + quoted + "\n" +
                            Localization::Localize("CONFIRM_RETRY")));
}

void DownloadProgressManager::OnSelfTimeout() { ShowListMessage(Managed(Localization::Localize("CHECK_INTERNET"))); }

void DownloadProgressManager::Answer(bool yes) {
    switch (DownloadListView::OnTouch(DownloadState(state), yes)) {
    case DownloadListView::Answer::StartDownload:
        state = DownloadState::Download;
        RequiredObject(AssetBundleManager::GetInstance()).StartDownload();
        LabelSetFirst();
        break;
    case DownloadListView::Answer::DownloadRetry:
        DownloadRetry();
        break;
    case DownloadListView::Answer::TryAgainListCheck:
        TryAgainListCheck();
        break;
    case DownloadListView::Answer::Nothing:
        break;
    }
}

void DownloadProgressManager::DownloadRetry() {
    selfGO.SetActive(true);
    state = DownloadState::Download;
    RequiredObject(AssetBundleManager::GetInstance()).StartDownload();
    LabelSetFirst();
}

void DownloadProgressManager::TryAgainListCheck() {
    selfGO.SetActive(true);
    RequiredObject(GameManager::GetInstance()).CheckAssetBundle();
}

// Crawls until StopShowFakeDownLoadingTips speeds it up.
Orvex::ManagedCoroutine DownloadProgressManager::ShowFakeDownLoaidngProgress() {
    SetValue(m_sldProgressBar, 0.0f);
    m_goDownLoadingProgress.SetActive(true);
    co_yield WaitForSeconds(kFakeStartWait);
    float progressLoading = 0.0f;
    progressDelta = kFakeCrawl;
    for (;;) {
        co_yield WaitForSeconds(kFakeTick);
        progressLoading += progressDelta;
        if (progressLoading > 0.0f)
            SetValue(m_sldProgressBar, progressLoading);
        if (progressLoading >= 1.0f) {
            m_goDownLoadingProgress.SetActive(false);
            co_return;
        }
    }
}

Orvex::ManagedCoroutine DownloadProgressManager::StopShowFakeDownLoadingTips() {
    progressDelta = kFakeFinish;
    co_yield WaitForEndOfFrame();
    co_yield WaitForSeconds(kCloseWait);
    m_goDownLoadingProgress.SetActive(false);
    OrvexEngine::ScriptBehaviour(this).gameObject().SetActive(false);
}

ORVEX_SCRIPT_CLASS(DownloadProgressManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "DownloadProgressManager")
        ORVEX_SERIALIZED_FIELD(m_goDownLoadingProgress)
        ORVEX_SERIALIZED_FIELD(m_sldProgressBar)
        ORVEX_SERIALIZED_FIELD(m_sldAssetBundleCntProgress)
        ORVEX_SERIALIZED_FIELD(m_lbAssetCnt)
        ORVEX_SERIALIZED_FIELD(selfGO)
        ORVEX_SERIALIZED_FIELD(currentLabel)
        ORVEX_SERIALIZED_FIELD(totalLabel)
        ORVEX_SERIALIZED_FIELD(currentProgress)
        ORVEX_SERIALIZED_FIELD(totalProgress)
        ORVEX_FIELD(dialog)
        ORVEX_FIELD(state)
        ORVEX_FIELD(downloadList)
        ORVEX_FIELD(totalLength)
        ORVEX_FIELD(totalPerGauge)
        ORVEX_FIELD(progressDelta)
        ORVEX_FIELD(m_Current)
        ORVEX_FIELD(m_Total)
        ORVEX_FIELD(m_Progress)
        ORVEX_FIELD(m_TipsStopped)
        ORVEX_METHOD(ShowAssetBundleCntProgress)
        ORVEX_METHOD(ShowInitialLoadingProgress)
        ORVEX_METHOD(StopShowInitialLoadingTips)
        ORVEX_METHOD(SetCurrentLabel)
        ORVEX_METHOD(SetTotalLabel)
        ORVEX_METHOD(SetCurrentProgress)
        ORVEX_METHOD(SetTotalProgress)
        ORVEX_METHOD(UpdateCurrentProgress)
        ORVEX_METHOD(SetDownloadList)
        ORVEX_METHOD(ShowNewDatafileMessage)
        ORVEX_METHOD(LabelSetFirst)
        ORVEX_METHOD(UpdateTotalProgress)
        ORVEX_METHOD(DownloadCompleted)
        ORVEX_METHOD(OnError)
        ORVEX_METHOD(OnSelfTimeout)
        ORVEX_METHOD(OnTouchYes)
        ORVEX_METHOD(OnTouchNo)
        ORVEX_METHOD(DownloadRetry)
        ORVEX_METHOD(TryAgainListCheck)
        ORVEX_METHOD(ShowFakeDownLoaidngProgress)
        ORVEX_METHOD(StopShowFakeDownLoadingTips);
}

} // namespace Game
