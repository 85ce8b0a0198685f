// Assets/startup/DownloadListView.cpp
#include "Assets/startup/DownloadListView.h"

namespace Game::DownloadListView {

float CounterValue(int32_t current, int32_t total) {
    return total == 0 ? 0.0f : float(current) / float(total);
}

std::string CounterText(int32_t current, int32_t total) {
    return std::to_string(current) + "/" + std::to_string(total);
}

std::string TotalText(int32_t index, int32_t length) {
    return "Total (" + std::to_string(index) + "/" + std::to_string(length) + ")";
}

Answer OnTouch(DownloadState state, bool yes) {
    switch (state) {
    case Init:
        return yes ? Answer::StartDownload : Answer::TryAgainListCheck;
    case Retry:
        return yes ? Answer::DownloadRetry : Answer::TryAgainListCheck;
    case Error:
        return Answer::TryAgainListCheck;
    default:
        return Answer::Nothing;
    }
}

} // namespace Game::DownloadListView
