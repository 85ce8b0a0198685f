// Assets/startup/DownloadProgressManager.h
#pragma once
// The start-up download's progress screen as the bundle download reports to it: the count of the
// bundle in flight, its progress and the end of the loading tips. It keeps what it was told; the
// screen's widgets come with the UI kit.
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

struct DownloadProgressManager : Orvex::ScriptBehaviourLayout {
    int32_t m_Current;
    int32_t m_Total;
    float m_Progress;
    bool m_TipsStopped;

    void ShowAssetBundleCntProgress(int32_t current, int32_t total) {
        m_Current = current;
        m_Total = total;
    }
    void ShowInitialLoadingProgress(float progress) { m_Progress = progress; }
    void StopShowInitialLoadingTips() { m_TipsStopped = true; }
};

} // namespace Game
