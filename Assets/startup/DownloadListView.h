// Assets/startup/DownloadListView.h
#pragma once
// The download progress screen's decisions apart from its widgets: the bundle counter's bar and
// text, the list view's texts, and what the dialog's answers do in each download state.
#include <cstdint>
#include <string>

namespace Game::DownloadListView {

enum DownloadState : int32_t { None = 0, Init = 1, Download = 2, Error = 3, Retry = 4 };
enum class Answer { Nothing, StartDownload, DownloadRetry, TryAgainListCheck };

// cur / total; an empty list shows an empty bar rather than dividing by zero.
float CounterValue(int32_t current, int32_t total);
// "cur/total".
std::string CounterText(int32_t current, int32_t total);
// "Total (i/n)".
std::string TotalText(int32_t index, int32_t length);
Answer OnTouch(DownloadState state, bool yes);

} // namespace Game::DownloadListView
