// Assets/startup/Tests/DownloadListViewTests.cpp
// The download progress screen's counter and list texts, and what the dialog's answers do in each
// download state.
#include "Assets/startup/DownloadListView.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using namespace DownloadListView;

TEST(DownloadListView, CounterShowsTheShareAndTheCount) {
    EXPECT_FLOAT_EQ(CounterValue(3, 12), 0.25f);
    EXPECT_EQ(CounterText(3, 12), "3/12");
    EXPECT_FLOAT_EQ(CounterValue(12, 12), 1.0f);
    // An empty list shows an empty bar, not a division by zero.
    EXPECT_EQ(CounterValue(0, 0), 0.0f);
    EXPECT_EQ(CounterValue(3, 0), 0.0f);
    EXPECT_EQ(CounterText(0, 0), "0/0");
    EXPECT_EQ(TotalText(1, 3), "Total (1/3)");
}

TEST(DownloadListView, AnswersFollowTheState) {
    struct Case { DownloadState state; Answer yes; Answer no; };
    const Case cases[] = {
        {Init, Answer::StartDownload, Answer::TryAgainListCheck},
        {Retry, Answer::DownloadRetry, Answer::TryAgainListCheck},
        {Error, Answer::TryAgainListCheck, Answer::TryAgainListCheck},
        {None, Answer::Nothing, Answer::Nothing},
        {Download, Answer::Nothing, Answer::Nothing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnTouch(c.state, true), c.yes) << c.state;
        EXPECT_EQ(OnTouch(c.state, false), c.no) << c.state;
    }
}

} // namespace
} // namespace Game
