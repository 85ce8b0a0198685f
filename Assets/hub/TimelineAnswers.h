// Assets/hub/TimelineAnswers.h
#pragma once
// A screen as the hub listener's timeline receiver: each answer goes on, unchanged, to the screen
// that owns the receiver, which registers it and takes it off again before it goes. The screen
// has the six answers as members of the same names.
#include "Assets/hub/ITimeline.h"

#include <string>

namespace Game {

template <typename Screen>
class TimelineAnswers : public ITimeline {
public:
    explicit TimelineAnswers(Screen* screen) : m_Screen(screen) {}

    void OnSendTimelineMessage(const std::string& msg) override { m_Screen->OnSendTimelineMessage(msg); }
    void OnFailedToSendTimelineMessage(const std::string& msg) override {
        m_Screen->OnFailedToSendTimelineMessage(msg);
    }
    void OnGetTimelineList(const std::string& msg) override { m_Screen->OnGetTimelineList(msg); }
    void OnNewTimeline(const std::string& msg) override { m_Screen->OnNewTimeline(msg); }
    void OnRefreshTimeline(const std::string& msg) override { m_Screen->OnRefreshTimeline(msg); }
    void OnInitTimeline(const std::string& msg) override { m_Screen->OnInitTimeline(msg); }

private:
    Screen* m_Screen;
};

} // namespace Game
