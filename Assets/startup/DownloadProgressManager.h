// Assets/startup/DownloadProgressManager.h
#pragma once
// The start-up's download progress panel: the loading bar of the long steps, the bundle counter,
// and a list view of data files with its confirmation and error questions on the title screen's
// dialog, whose answers it takes once a list was set. Nothing sets a list yet.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/DownloadListView.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Orvex {
struct ManagedArray;
struct ManagedString;
} // namespace Orvex

namespace Game {

struct InitialDialogController;
struct UILabel;
struct UISlider;

struct DownloadProgressManager : Orvex::ScriptBehaviourLayout {
    OrvexEngine::GameObject m_goDownLoadingProgress;
    UISlider* m_sldProgressBar;
    UISlider* m_sldAssetBundleCntProgress;
    UILabel* m_lbAssetCnt;
    OrvexEngine::GameObject selfGO;
    UILabel* currentLabel;
    UILabel* totalLabel;
    UISlider* currentProgress;
    UISlider* totalProgress;
    InitialDialogController* dialog;
    int32_t state;
    ArrayOf<Orvex::ManagedString*>* downloadList;
    int32_t totalLength;
    float totalPerGauge;
    float progressDelta;
    // What the start-up last reported, as the scene runs read it without the widgets.
    int32_t m_Current;
    int32_t m_Total;
    float m_Progress;
    bool m_TipsStopped;

    void ShowInitialLoadingProgress(float value);
    void StopShowInitialLoadingTips();
    void ShowAssetBundleCntProgress(int32_t current, int32_t total);
    void SetCurrentLabel(Orvex::ManagedString* msg);
    void SetTotalLabel(Orvex::ManagedString* msg);
    void SetCurrentProgress(float dst);
    void SetTotalProgress(float dst);
    void UpdateCurrentProgress(float progress) { SetCurrentProgress(progress); }
    void SetDownloadList(ArrayOf<Orvex::ManagedString*>* list);
    void ShowNewDatafileMessage();
    void LabelSetFirst();
    void UpdateTotalProgress(int32_t progress);
    Orvex::ManagedCoroutine DownloadCompleted();
    void OnError(Orvex::ManagedString* error);
    void OnSelfTimeout();
    void OnTouchYes() { Answer(true); }
    void OnTouchNo() { Answer(false); }
    void DownloadRetry();
    void TryAgainListCheck();
    Orvex::ManagedCoroutine ShowFakeDownLoaidngProgress();
    Orvex::ManagedCoroutine StopShowFakeDownLoadingTips();

private:
    void Answer(bool yes);
    Orvex::ManagedString* ListEntry(int32_t index) const;
    void ShowListMessage(Orvex::ManagedString* message);
};

} // namespace Game
